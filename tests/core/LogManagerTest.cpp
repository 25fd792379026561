#include "core/log/CLogManager.h"
#include "tests/core/CRecordingLog.h"

#include <vector>

namespace vimo::test {
namespace {

class LogManager : public testing::Test {
protected:
    P<CRecordingLog> addSink(const String& channel, char name) {
        P<CRecordingLog> sink = make<CRecordingLog>([this, name](const std::string&) { m_reached += name; });
        manager->addLog(channel, sink.get());
        return sink;
    }

    /// The names of the sinks that a message reaches, in order.
    std::string reachedBy(const String& channel) {
        manager->logLevel1(channel, "text");
        return std::exchange(m_reached, {});
    }

    const P<ILogManager> manager = make<CLogManager>();

private:
    std::string m_reached;
};

TEST_F(LogManager, CallsTheSinksOfTheChannelAndThenThoseOfAll) {
    addSink({}, 'A');
    for (const char name : {'1', '2', '3'})
        addSink("video", name);
    addSink("", 'B');

    EXPECT_EQ(reachedBy("video"), "132BA");
    EXPECT_EQ(reachedBy("Video"), "BA");
}

TEST_F(LogManager, RemovesOneAdditionAtATime) {
    const P<CRecordingLog> twice = addSink("video", '1');
    manager->addLog("video", twice.get());
    const P<CRecordingLog> other = addSink("video", '2');
    const P<CRecordingLog> all = addSink({}, 'A');

    manager->removeLog("audio", twice.get());
    manager->removeLog({}, twice.get());
    manager->removeLog("video", twice.get());
    EXPECT_EQ(reachedBy("video"), "21A");

    manager->removeLog("video", twice.get());
    manager->removeLog("video", other.get());
    manager->removeLog("", all.get());
    addSink("video", '3');
    EXPECT_EQ(reachedBy("video"), "3");
    EXPECT_EQ(twice->getReferenceCount(), 1);
}

TEST_F(LogManager, PassesOnWhatReachesItsLevel) {
    std::vector<std::string> calls;
    manager->addLog({}, make<CRecordingLog>([&](const std::string& call) { calls.push_back(call); }).get());
    const CError error("broken");

    manager->logLevel0("c", "dropped");
    manager->log(1, "c", "full", 7, 8);
    manager->setLevel(0);
    manager->logLevel0("c", "debug");
    manager->logLevel2("c", "warning");
    manager->logException("c", &error);
    manager->setLevel(4);
    manager->logLevel3("c", "dropped");
    manager->setChannelOption("c", 5);

    const std::vector<std::string> expected = {"1 c full 7 8", "0 c debug -1 -1", "2 c warning -1 -1",
                                               "3 c broken -1 -1", "c=5"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(manager->getLevel(), 4);
}

TEST_F(LogManager, ASinkMayRemoveItselfAndLogWhileItIsCalled) {
    P<ILog> leaving;
    leaving = make<CRecordingLog>([&](const std::string&) {
        manager->removeLog("video", leaving.get());
        leaving.reset();
        manager->logLevel1("video", "gone");
    });
    manager->addLog("video", leaving.get());
    addSink("video", '2');

    EXPECT_EQ(reachedBy("video"), "22");
    EXPECT_EQ(reachedBy("video"), "2");
}

} // namespace
} // namespace vimo::test
