#pragma once

#include "core/object/IBase.h"

namespace vimo {

class IWorkerManager;

/// An object that wants to be called now and then to do a slice of work.
class IWorker : public virtual IBase {
public:
    virtual void work() = 0;

    /// The milliseconds that the worker wants between two calls of `work`; 0 when it does not care.
    virtual int getInterval() const = 0;

    /// The worker has been added to that manager.
    virtual void addManager(IWorkerManager* manager) = 0;

    /// The worker has been removed from that manager. False when it did not know of it.
    virtual bool removeManager(IWorkerManager* manager) = 0;
};

/// A group of workers that is a worker itself, so that groups nest.
class IWorkerManager : public IWorker {
public:
    /// Keeps no reference: the worker must be removed before it dies. One that is added twice runs twice.
    virtual void addWorker(IWorker* worker) = 0;

    /// Keeps the worker alive until it is removed.
    virtual void addOwnedWorker(IWorker* worker) = 0;

    virtual void removeWorker(IWorker* worker) = 0;

    /// For a worker of this manager to call when `getInterval` has a new answer.
    virtual void onWorkerIntervalChanged(IWorker* worker) = 0;
};

} // namespace vimo
