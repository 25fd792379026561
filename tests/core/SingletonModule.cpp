// A module with its own copy of the library, so that the tests can watch a real teardown.

#include "core/errors/CException.h"
#include "core/object/GlobalObject.h"
#include "core/threading/CMutex.h"
#include "strings/StringEncoding.h"
#include "tests/core/CProbe.h"

#include <string>

namespace {

using namespace vimo;
using test::CProbe;

std::string* journal = nullptr;

P<CProbe> makeNamed(const char* name) {
    return make<CProbe>([name] { journal->append(name).append(";"); });
}

P<CProbe> createInner() {
    return makeNamed("inner");
}

P<CProbe> createOuter() {
    getGlobalObject<CProbe, createInner>();
    return makeNamed("outer");
}

P<CProbe> createLast() {
    return makeNamed("last");
}

/// Needs strings, the localizer, thread-local storage and a lock.
std::string raiseAnError() {
    const CMutex mutex;
    const CScopedLock lock(mutex);
    try {
        throw CError(toUTF16String(CNoSuchObjectError().getMessage()));
    } catch (const std::exception& error) {
        return error.what();
    }
}

P<CProbe> createNeedy() {
    return make<CProbe>([] { *journal += raiseAnError() + ";"; });
}

P<CProbe> createPhoenix() {
    return make<CProbe>([] {
        *journal += "phoenix;";
        getGlobalObject<CProbe, createPhoenix>();
    });
}

/// Older than the factory, so it dies after the teardown.
struct Latecomer {
    ~Latecomer() {
        if (isActive)
            *journal += raiseAnError() + ";";
    }

    bool isActive = false;
};
[[gnu::init_priority(190)]] Latecomer latecomer;

/// Older than the factory too, so it asks for the factory after the teardown.
struct LateAsker {
    ~LateAsker() {
        if (isActive)
            *journal += CGlobalObjFactory::getInstance().factory ? "factory;" : "no factory;";
    }

    bool isActive = false;
};
[[gnu::init_priority(190)]] LateAsker lateAsker;

} // namespace

extern "C" __declspec(dllexport) void makeThree(std::string& deaths) {
    journal = &deaths;
    getGlobalObject<CProbe, createOuter>();
    getGlobalObject<CProbe, createLast>();
}

extern "C" __declspec(dllexport) void makeNeedy(std::string& deaths) {
    journal = &deaths;
    getGlobalObject<CProbe, createNeedy>();
    raiseAnError(); // What this makes is younger than the needy object, and so dies before it.
}

extern "C" __declspec(dllexport) void makePhoenix(std::string& deaths) {
    journal = &deaths;
    getGlobalObject<CProbe, createPhoenix>();
}

extern "C" __declspec(dllexport) void makeLatecomer(std::string& deaths) {
    journal = &deaths;
    latecomer.isActive = true;
    getGlobalObject<CProbe, createLast>();
    raiseAnError();
}

extern "C" __declspec(dllexport) void askAfterTheTeardown(std::string& deaths) {
    journal = &deaths;
    lateAsker.isActive = true;
    *journal += CGlobalObjFactory::getInstance().factory ? "factory;" : "no factory;";
    getGlobalObject<CProbe, createLast>();
}
