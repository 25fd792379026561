#pragma once

// What the system's work loop calls besides its workers.

#include "core/object/IBase.h"
#include "core/object/PFrail.h"

namespace vimo {

/// Something to be done once, on the system's thread.
class IAction : public virtual IBase {
public:
    virtual void execute() = 0;
};

class IWorkLoopListener : public virtual IBase {
public:
    /// `ISystem::run` has emptied the message queue and is about to wait.
    virtual void onWorkLoop() = 0;
};

/// A link in the system's list of idle callbacks. It is made with `new`, and the system deletes it when it dies.
struct SIdleCallback {
    PFrail<IBase> keepAlive;
    void (*callback)(void* callbackObject) = nullptr;
    void* callbackObject = nullptr;
    SIdleCallback* next = nullptr;
};

} // namespace vimo
