#include "core/errors/ObjectErrors.h"
#include "core/log/ILogManager.h"
#include "tav2_plugins/common/CPluginExtensions.h"
#include "tav2_plugins/common/CTAVError.h"
#include "tav2_plugins/common/CVimoToTavLog.h"
#include "tav2_plugins/common/HostLogRegistry.h"
#include "tests/support/ImportPatch.h"
#include "tests/support/VirtualSlot.h"
#include "tests/tav2_plugins/CRecordingHostLog.h"

#include <gmock/gmock.h>

#include <climits>
#include <deque>

namespace tav2::test {
namespace {

using namespace common;
using namespace vimo;
using namespace vimo::test;
using testing::ElementsAre;

/// A data stream of the host's that keeps each value as a text.
class CTape final : public CObject, public IDataOutStream, public IDataInStream {
public:
    void writeInt32(std::int32_t value) override { items.push_back(std::to_string(value)); }
    void writeString(const String& text) override { items.push_back(utf8(text)); }
    // Throws if the next item is not a number, so a read out of step does not pass unnoticed.
    std::int32_t readInt32() override { return std::stoi(next()); }
    String readString() override { return fromUTF8(next()); }

    std::deque<std::string> items;

private:
    std::string next() {
        // The access with at throws on an empty tape, before pop_front, whose behaviour would be
        // undefined there.
        std::string item = items.at(0);
        items.pop_front();
        return item;
    }
};

/// The slots of some operations, counted from the first of them.
template <class First, class... Others>
std::vector<int> slotsFrom(First first, Others... others) {
    // The first operation is the origin and is not listed itself, so a list of one number names
    // the distance of the second operation.
    return {slotsBetween(first, others)...};
}

TEST(HostInterfaces, KeepTheirSlotNumbers) {
    // Both sides call each other through virtual tables, where a method is known by its position
    // alone. A method added, removed or moved ahead of getLog would change the 7, and calls would
    // reach the wrong function.
    EXPECT_THAT(slotsFrom(&IHost::reserved0, &IHost::getLog), ElementsAre(7));
    EXPECT_THAT(slotsFrom(&IHostLog::reserved0, &IHostLog::getLevel, &IHostLog::log, &IHostLog::logException),
                ElementsAre(1, 3, 4));
    EXPECT_THAT(slotsFrom(&IPicture::reserved0, &IPicture::getWidth, &IPicture::getHeight, &IPicture::getFormat,
                          &IPicture::getPlane),
                ElementsAre(1, 2, 7, 8));
    EXPECT_THAT(slotsFrom(&IPicturePlane::reserved0, &IPicturePlane::getData), ElementsAre(7));
    EXPECT_THAT(slotsFrom(&ITAVPlugin::getName, &ITAVPlugin::getSupportedFormatKinds, &ITAVPlugin::getExtensions,
                          &ITAVPlugin::createOtherFormat, &ITAVPlugin::createFormat, &ITAVPlugin::createOtherObject),
                ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(slotsFrom(&IPluginExtensions::getCount, &IPluginExtensions::getExtension), ElementsAre(1));
    EXPECT_THAT(slotsFrom(&IFormat::isOpen, &IFormat::open, &IFormat::close, &IFormat::getTarget, &IFormat::queryOption,
                          &IFormat::getPluginName, &IFormat::queryValue64, &IVideoFormat::getSettings,
                          &IVideoFormat::encodePicture, &IVideoFormat::getPictureFormat),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));

    // The first slots of these are private, so they are counted from where another interface starts.
    EXPECT_THAT(slotsFrom(&IHost::reserved0, &IDataOutStream::writeInt32, &IDataOutStream::writeString,
                          &IDataInStream::readInt32, &IDataInStream::readString),
                ElementsAre(2, 10, 2, 13));
    EXPECT_THAT(slotsFrom(&IURI::isEmpty, &IURI::getScheme, &IURI::getPort, &IURI::getRawPath, &IURI::getParent,
                          &IURI::getRawFragment, &IURI::clone, &IURI::toUTF8String),
                ElementsAre(6, 19, 22, 36, 45, 50, 52));
}

TEST(PluginExtensions, AddIgnoresCaseButDeserializeKeepsWhatItReads) {
    CPluginExtensions extensions;
    EXPECT_TRUE(extensions.add("H264"));
    EXPECT_FALSE(extensions.add("h264"));

    CTape tape;
    // The number of texts comes first, then the texts. Reading takes all three items off, so the
    // tape is empty when serialize writes to it.
    tape.items = {"2", "h264", "MKV"};
    EXPECT_TRUE(extensions.deserialize(&tape));
    extensions.serialize(&tape);
    // The count is the added extension plus the two that were read. The added "H264" was stored in
    // small letters, while "MKV" stays as read and the second "h264" is kept although it is a
    // duplicate.
    EXPECT_THAT(tape.items, ElementsAre("3", "h264", "h264", "MKV"));
}

TEST(PluginExtensions, RefusesAnIndexOutsideTheList) {
    CPluginExtensions extensions;
    extensions.add("264");
    EXPECT_EQ(extensions.getExtension(0), "264");
    // With one entry, 1 is the first index past the end.
    for (const int index : {-1, 1, INT_MAX, INT_MIN})
        EXPECT_THROW(extensions.getExtension(index), CInvalidArgError) << index;
}

TEST(TAVError, ReachesTheDebuggerAndClonesAsItself) {
    std::wstring debugOutput;
    const ImportPatch<OutputDebugStringW> debugger([&](const wchar_t* text) { debugOutput += text; });
    // The original dies at the end of this statement, so the clone has to stand on its own. The
    // text is expected once, so cloning must not send it to the debugger again.
    const P<CException> clone = CTAVError("failed").clone();
    EXPECT_EQ(debugOutput, L"failed\n");
    // Compares the dynamic type; a clone made by a base class would have lost the derived one.
    EXPECT_EQ(typeid(*clone), typeid(CTAVError));
    EXPECT_EQ(utf8(clone->getTitle()), "CTAVError");
}

TEST(LogBridge, TurnsTheLevelsRound) {
    const P<CRecordingHostLog> hostLog = make<CRecordingHostLog>();
    CVimoToTavLog bridge(hostLog.get());
    bridge.logLevel0("channel", "a");
    bridge.logLevel1("channel", "b");
    bridge.logLevel2("channel", "c");
    bridge.logLevel3("channel", "d");
    // Levels 0 to 3 become 3 minus the level. Level 7 would give -4 and is held at 0 instead.
    bridge.log(7, "channel", "e", 1, 2);
    const CError error("f");
    bridge.logException("channel", &error);
    EXPECT_THAT(hostLog->take(), ElementsAre("3:a", "2:b", "1:c", "0:d", "0:e", "0:exception f"));

    // The way back uses the same rule, so host level 1 gives 2. A host level of 5 lies outside the
    // range and gives 3.
    for (const auto& [host, library] : {std::pair(0, 3), {1, 2}, {2, 1}, {3, 0}, {5, 3}}) {
        hostLog->level = static_cast<HostLogLevel>(host);
        EXPECT_EQ(bridge.getLevel(), library) << host;
    }
}

TEST(LogBridge, ConnectsEachHostLogOnceUntilUnregistered) {
    const P<CRecordingHostLog> hostLog = make<CRecordingHostLog>();
    EXPECT_FALSE(registerHostLog(nullptr));
    // The second round shows that unregistering forgets the log, as it could not be registered
    // again otherwise.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(registerHostLog(hostLog.get()));
        EXPECT_FALSE(registerHostLog(hostLog.get()));
        getGlobalObject<ILogManager>()->logLevel3("any channel", "heard");
        unregisterHostLogs();
        getGlobalObject<ILogManager>()->logLevel3("any channel", "unheard");

        // One line, not two: the refused second registration has not connected another bridge.
        EXPECT_THAT(hostLog->take(), ElementsAre("0:heard"));
        // Only the test's own reference is left, so the registry and the bridge have let go.
        EXPECT_EQ(hostLog->getReferenceCount(), 1);
    }
}

} // namespace
} // namespace tav2::test
