/*
 * Drives the plug-in's DLL the way a host does and checks what x264 is told, what ends up on disk
 * and which errors come out. Most tests create a format, then call open(), encodePictures() and
 * close() in that order, and read the side file back with timeStamps() to learn which pictures
 * were kept. To watch a call or make it fail, a test puts an ImportPatch on an import of the
 * loaded module; the patch lasts as long as its object, so the braces around it decide which steps
 * it affects. Files are read once the format has closed or released them.
 */
#include "core/errors/URIErrors.h"
#include "core/errors/Win32Errors.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/CURI.h"
#include "tav2_plugins/common/CTAVError.h"
#include "tav2_plugins/tav2_x264/CX264MetadataWriter.h"
#include "tav2_plugins/tav2_x264/X264.h"
#include "tav2_plugins/tav2_x264/X264Parameters.h"
#include "tests/support/ImportPatch.h"
#include "tests/tav2_plugins/PluginFixture.h"

#include <gmock/gmock.h>
#include <tlhelp32.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <numeric>
#include <thread>

namespace tav2::test {
namespace {

using namespace common;
using namespace vimo;
using namespace vimo::test;
using testing::ElementsAre;
using x264::metadata::MetadataRecord;

/// The time stamps 1 to `count`.
std::vector<std::int64_t> upTo(int count) {
    std::vector<std::int64_t> numbers(count);
    // A count of 0 gives an empty list, which the tests use to state that no picture was recorded.
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

/// A stream that was begun twice holds its sequence parameter sets twice.
int countSequenceHeaders(const std::string& stream) {
    // The length is given because the text starts with null bytes, at which a view made from the
    // literal alone would end. The low five bits of 0x67 are 7, the type of a sequence parameter
    // set in H.264.
    constexpr std::string_view kStartOfSet("\0\0\1\x67", 4);
    int count = 0;
    for (std::size_t at = stream.find(kStartOfSet); at != std::string::npos; at = stream.find(kStartOfSet, at + 1))
        ++count;
    return count;
}

// Tests compare two results of this to see whether threads were started or left behind.
int countThreads() {
    const win32::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{};
    // Thread32First fails unless the size is filled in, and the count would then stay 0.
    thread.dwSize = sizeof(thread);
    int count = 0;
    // The snapshot holds the threads of the whole system, so those of other processes are passed
    // over by their owner.
    for (BOOL found = Thread32First(snapshot.get(), &thread); found; found = Thread32Next(snapshot.get(), &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    return count;
}

// Adds two ways of looking at a format to the fixture: what it left in its side file, and what it
// passed to x264.
class Format : public PluginFixture {
protected:
    /// The presentation time stamps in a side file, sorted. Reading it also shows that it has been closed.
    std::vector<std::int64_t> timeStamps(const std::wstring& name = L"out.264") const {
        const std::string bytes = folder.read(name + L".metadata");
        // A remainder would mean that a record was cut off in the middle.
        EXPECT_EQ(bytes.size() % sizeof(MetadataRecord), 0U);
        std::vector<std::int64_t> stamps(bytes.size() / sizeof(MetadataRecord));
        // The stamp starts one byte into its record and so is not aligned, hence the memcpy. With
        // records of 17 bytes, that of index 2 is taken from bytes 35 to 42.
        for (std::size_t index = 0; index < stamps.size(); ++index)
            std::memcpy(&stamps[index], &bytes[index * sizeof(MetadataRecord) + 1], sizeof(std::int64_t));
        // x264 gives out frames in decoding order, which can differ from the order of
        // presentation, so the order in the file is no sign of an error.
        std::ranges::sort(stamps);
        return stamps;
    }

    /// What x264 is given when the format opens.
    x264_param_t parametersOf(IVideoFormat& format) const {
        x264_param_t parameters{};
        // The structure is copied before the real call, so the result shows what the plug-in
        // passed, and the encoder still opens as usual.
        const ImportPatch<x264_encoder_open> spy(
            [&](x264_param_t* given) {
                parameters = *given;
                return ImportPatch<x264_encoder_open>::real(given);
            },
            module.getHandle());
        // The format is left open. Where the caller passed a temporary, it is released at the end
        // of the caller's statement, so only the plain values in the copy should be used after
        // that.
        format.open();
        return parameters;
    }
};

TEST_F(Format, TranslatesTheSettings) {
    VideoSettings settings = kSmallVideo;
    // The odd 999 tells cutting from rounding: the maximum is expected to be 2000, not 2001. The
    // average lies 100 below that, and the buffer holds a tenth of it.
    settings.bitRate = 2'000'999;
    settings.aspectWidth = 4; // Without its height, this counts for nothing.
    settings.frameRateNumerator = 30000;
    settings.frameRateDenominator = 1001;
    const x264_param_t parameters = parametersOf(*createFormat(settings));

    EXPECT_EQ(parameters.rc.i_bitrate, 1900);
    EXPECT_EQ(parameters.rc.i_vbv_max_bitrate, 2000);
    EXPECT_EQ(parameters.rc.i_vbv_buffer_size, 200);
    EXPECT_EQ(std::pair(parameters.rc.f_rf_constant, parameters.rc.f_rf_constant_max), std::pair(25.0F, 35.0F));
    EXPECT_EQ(parameters.b_vfr_input, 0);
    EXPECT_EQ(parameters.i_keyint_max, 250);
    EXPECT_EQ(std::pair(parameters.vui.i_sar_width, parameters.vui.i_sar_height), std::pair(1, 1));
    // The time base is the frame rate turned over: at 30000/1001 pictures a second, one tick lasts
    // 1001/30000 seconds, so a time stamp advances by one for each picture.
    EXPECT_EQ(std::pair(parameters.i_timebase_num, parameters.i_timebase_den), std::pair(1001U, 30000U));
}

TEST_F(Format, UsesOneThreadForEachProcessorUpToFour) {
    // The pairs cover both limits: a reported count of 0 still gives one thread, and 8 processors
    // give no more than four.
    for (const auto& [processors, threads] : {std::pair(0, 1), {1, 1}, {3, 3}, {8, 4}}) {
        const ImportPatch<GetSystemInfo> machine(
            [count = processors](SYSTEM_INFO* information) {
                // The real call fills in the whole structure first, so that the processor count is
                // the only field that differs from the true machine.
                ImportPatch<GetSystemInfo>::real(information);
                information->dwNumberOfProcessors = count;
            },
            module.getHandle());
        EXPECT_EQ(parametersOf(*createFormat()).i_threads, threads) << processors;
    }
}

TEST_F(Format, AsksForAsMuchLogAsTheHostWants) {
    // Host levels 0 to 3 match x264's own levels one to one. The 7 lies outside them and is
    // expected to fall back to 0, which is X264_LOG_ERROR.
    for (const auto& [hostLevel, x264Level] :
         {std::pair(0, X264_LOG_ERROR), {1, X264_LOG_WARNING}, {2, X264_LOG_INFO}, {3, X264_LOG_DEBUG}, {7, 0}}) {
        log->level = static_cast<HostLogLevel>(hostLevel);
        EXPECT_EQ(parametersOf(*createFormat()).i_log_level, x264Level) << hostLevel;
    }

    // A host may come without a log. The plug-in is made anew for it, and x264 must then get a
    // null pointer as its log context.
    plugin = module.createPlugin(make<host::CHost>(nullptr).get());
    EXPECT_EQ(parametersOf(*createFormat()).p_log_private, nullptr);
}

// x264's callback takes a va_list, which only a variadic function can build, so this stands in for
// x264 as the caller.
void logThrough(const x264_param_t& parameters, int level, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    parameters.pf_log(parameters.p_log_private, level, format, arguments);
    va_end(arguments);
}

TEST_F(Format, LogLinesReachTheHostAsCopiesCutToLength) {
    // Held in a variable so that the format is still open while its log callback is called below.
    const P<IVideoFormat> format = createFormat();
    const x264_param_t parameters = parametersOf(*format);
    logThrough(parameters, X264_LOG_WARNING, "%s %d", "first", 1);
    // The text belongs to a temporary that is gone after this statement, while the log is read
    // later, so a line kept as a mere pointer would show up here. Of the 5000 letters, 4095 are
    // expected to arrive.
    logThrough(parameters, X264_LOG_INFO, "%s", std::string(5000, 'x').c_str());
    // Level 9 is above x264's highest and is expected to reach the host as 3.
    logThrough(parameters, 9, "last");
    EXPECT_THAT(log->take(), ElementsAre("1:first 1", "2:" + std::string(4095, 'x'), "3:last"));
}

TEST_F(Format, LogThatThrowsDoesNotDisturbTheEncoder) {
    // Debug asks for the most lines, which gives the log the most occasions to throw. An exception
    // must not pass through x264's C code, and all ten pictures must still be recorded.
    log->level = HostLogLevel::Debug;
    log->throws = true;
    const P<IVideoFormat> format = createFormat();
    format->open();
    encodePictures(*format, 10);
    format->close();
    EXPECT_EQ(timeStamps(), upTo(10));
}

TEST_F(Format, RefusedSettingsLeaveItClosedAndTheFilesAsTheyWere) {
    const ScratchFolder::Tree before = {{L"out.264", "a stream"}, {L"out.264.metadata", "its records"}};
    folder.write(before);

    // Each case spoils one field of settings that are otherwise accepted, so the refusal can be
    // put down to that field. The last member tells who refuses: x264, or the plug-in before it
    // calls x264 at all. A bit rate of 999 is positive, but cut to thousands it becomes 0.
    const struct {
        std::int32_t VideoSettings::*field;
        int value;
        bool reachesX264;
    } cases[] = {
        // x264 refuses these itself.
        {&VideoSettings::width, 33, true},
        {&VideoSettings::height, 9, true},
        {&VideoSettings::bitRate, 999, true},
        {&VideoSettings::bitRate, -50000, true},
        // x264 must never see these: some of its versions would overflow, or read a negative part as a huge one.
        {&VideoSettings::width, 0, false},
        {&VideoSettings::height, -2, false},
        {&VideoSettings::width, x264::kMaxPictureSide + 2, false},
        {&VideoSettings::height, 617'344'742, false},
        {&VideoSettings::width, 0x7FFF'FFFE, false},
        {&VideoSettings::frameRateDenominator, -1, false},
        {&VideoSettings::frameRateNumerator, INT32_MIN, false},
    };
    for (const auto& [field, value, reachesX264] : cases) {
        SCOPED_TRACE(value);
        VideoSettings settings = kSmallVideo;
        settings.*field = value;
        const P<IVideoFormat> format = createFormat(settings);
        int presets = 0;
        // Counts how often the plug-in asks for a preset. One call shows that the settings were
        // passed on towards x264, none that they were stopped before.
        const ImportPatch<x264_param_default_preset> spy(
            [&](x264_param_t* parameters, const char* preset, const char* tune) {
                ++presets;
                return ImportPatch<x264_param_default_preset>::real(parameters, preset, tune);
            },
            module.getHandle());

        const std::string message = messageOf<CTAVError>([&] { format->open(); });
        EXPECT_FALSE(format->isOpen());
        EXPECT_EQ(presets, reachesX264 ? 1 : 0);
        if (reachesX264) {
            EXPECT_EQ(message, "CX264Format: could not open encoder");
            // Level 0 is the error level, so x264's own reason for the refusal must have reached
            // the host's log.
            EXPECT_THAT(log->take(), testing::Contains(testing::StartsWith("0:")));
        } else {
            EXPECT_THAT(message, testing::HasSubstr("cannot be encoded"));
        }
        // After a failed open the format behaves as closed: encoding throws, while close() is
        // accepted and does nothing to the files.
        EXPECT_THROW(format->encodePicture(nullptr), CError);
        format->close();
        // Compares names as well as contents, so a left-over file fails the test just as a changed
        // one does.
        EXPECT_EQ(folder.tree(), before);
    }
}

TEST_F(Format, TakesTheLongestSideThatX264Takes) {
    VideoSettings settings = kSmallVideo;
    // The other side of the limit: two more are refused in the test above. That step is two
    // because an odd width would be refused for being odd.
    settings.width = x264::kMaxPictureSide;
    settings.height = 16;
    const P<IVideoFormat> format = createFormat(settings);
    format->open();
    encodePictures(*format, 2);
    format->close();
    EXPECT_EQ(timeStamps(), upTo(2));
}

TEST_F(Format, X264StaysLoadedOnlyAfterItLeftThreadsBehind) {
    // This program imports x264 itself, so only the plug-in's requests to keep it can be seen.
    std::vector<HMODULE> pinned;
    const ImportPatch<GetModuleHandleExW> spy(
        [&](DWORD flags, LPCWSTR name, HMODULE* found) {
            // The real call comes first because it fills in the handle that is recorded below.
            const BOOL result = ImportPatch<GetModuleHandleExW>::real(flags, name, found);
            if (flags & GET_MODULE_HANDLE_EX_FLAG_PIN)
                pinned.push_back(*found);
            return result;
        },
        module.getHandle());
    // With four processors reported, x264 starts threads of its own even on a machine that has
    // only one. Without them, the last part of this test would have nothing to leave behind.
    const ImportPatch<GetSystemInfo> fourProcessors(
        [](SYSTEM_INFO* information) {
            ImportPatch<GetSystemInfo>::real(information);
            information->dwNumberOfProcessors = 4;
        },
        module.getHandle());

    // The temporary is released at the end of the statement, so this covers an open that succeeds
    // and is then cleaned up.
    createFormat()->open();
    for (const auto& [field, value] : {std::pair(&VideoSettings::width, 33), {&VideoSettings::bitRate, 999}}) {
        VideoSettings refused = kSmallVideo;
        refused.*field = value;
        EXPECT_THROW(createFormat(refused)->open(), CTAVError) << value;
    }
    // Has to be checked before memory runs out below, since that is the one open that is expected
    // to pin x264.
    EXPECT_THAT(pinned, testing::IsEmpty());

    // x264 runs out of memory once it has started threads of its own, and abandons them.
    HMODULE x264 = nullptr;
    // Finds the module by the address of a table that lies inside x264. The reference count stays
    // as it is, so there is no handle to give back, and without the pin flag this asks for nothing
    // that the test looks for.
    ASSERT_TRUE(
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&x264_levels[0]), &x264));
    // Taken before the patch, as the mark from which an additional thread is noticed.
    const int threadsBefore = countThreads();
    // Patches the imports of x264, not those of the plug-in. Allocations succeed until the process
    // has more threads than before, so x264 fails only after it has started one.
    const ImportPatch<malloc> starving(
        [&](std::size_t size) { return countThreads() > threadsBefore ? nullptr : ImportPatch<malloc>::real(size); },
        x264);
    EXPECT_THROW(createFormat()->open(), CTAVError);
    // An assertion, because front() must not be called on an empty list.
    ASSERT_EQ(pinned.size(), 1U);
    EXPECT_EQ(pinned.front(), x264);
}

TEST_F(Format, FailuresOfX264WhileOpeningAreNamedAndCanBeRetried) {
    const P<IVideoFormat> format = createFormat();
    // Takes the function to fail as a template argument, because ImportPatch needs it at compile
    // time. The patch ends with each call, so one failure does not carry over to the next.
    const auto failure = [&]<auto Function>() {
        // The generic parameters let the same lambda stand in for functions of different
        // signatures; x264 reports failure with a negative number.
        const ImportPatch<Function> failing([](auto...) { return -1; }, module.getHandle());
        std::string message = messageOf<CError>([&] { format->open(); });
        EXPECT_FALSE(format->isOpen());
        return message;
    };
    EXPECT_EQ(failure.operator()<x264_param_default_preset>(), "CX264Format (98): ");
    EXPECT_EQ(failure.operator()<x264_param_apply_profile>(), "CX264Format (162): ");
    EXPECT_EQ(failure.operator()<x264_encoder_headers>(), "CX264Format: could not encode headers");

    // The same object is used again with no close() in between, so each failed open must have
    // cleaned up after itself.
    format->open();
    EXPECT_TRUE(format->isOpen());
}

TEST_F(Format, ReportsATargetThatItCannotOpenAndLeavesTheFilesAsTheyWere) {
    // The folder itself does not exist here, so neither file can be made.
    EXPECT_THROW(createVideoFormat(*plugin, folder.uri(L"missing\\out.264"))->open(), CFileNotFoundError);

    const ScratchFolder::Tree both = {{L"out.264", "a stream"}, {L"out.264.metadata", "its records"}};
    // Without a side file, the one that was made before the stream was refused goes again.
    const ScratchFolder::Tree streamOnly = {{L"out.264", "a stream"}};
    // Locks each of the two files in turn, then the stream alone with no side file present.
    // Whichever file is opened first, the other must come out unchanged.
    for (const auto& [before, locked] :
         {std::pair(both, L"out.264"), {both, L"out.264.metadata"}, {streamOnly, L"out.264"}}) {
        folder.write(before);
        {
            // Shares the file with nobody, so the plug-in's open fails with a sharing violation.
            // The block ends the lock before the folder is read again.
            const P<IOutStream> lock =
                openOutStream(folder.uri(locked).get(), ShareMode::None, OpenMode::OpenAlways, false);
            const P<IVideoFormat> format = createFormat();
            EXPECT_EQ(messageOf<CError>([&] { format->open(); }),
                      utf8(win32::getWin32ErrorDescription(ERROR_SHARING_VIOLATION)));
            EXPECT_FALSE(format->isOpen());
        }
        EXPECT_EQ(folder.tree(), before) << utf8(String(locked)) << " of " << before.size();
        // Gives the last round a folder without a side file, which is the state it is about.
        DeleteFileW(folder.path(L"out.264.metadata").c_str());
    }
}

TEST_F(Format, SideFileOfATargetWithAQueryOrAFragmentLiesBesideTheStream) {
    // Neither names another file; joined to the suffix, they made the side file the stream itself.
    const auto encode = [&](const P<IURI>& target) {
        const P<IVideoFormat> format = createVideoFormat(*plugin, target);
        format->open();
        encodePictures(*format, 3);
        format->close();
    };
    // The stream to compare with: the same pictures and settings under a name without a tail.
    encode(folder.uri(L"plain.264"));
    const String stream = folder.uri(L"out.264")->getDescription();
    for (const wchar_t* tail : {L"?a=b", L"#frag", L"?a=b#c"}) {
        // Old contents are put back each time, so an encode that went to some other file would
        // leave them in place and be noticed.
        folder.write({{L"out.264", "a stream"}, {L"out.264.metadata", "its records"}});
        EXPECT_NO_THROW(encode(make<CURI>(stream + tail))) << tail;
        EXPECT_EQ(folder.read(L"out.264"), folder.read(L"plain.264")) << tail;
        EXPECT_EQ(folder.read(L"out.264.metadata"), folder.read(L"plain.264.metadata")) << tail;
        // Two streams and their two side files. A fifth file would mean that the tail had become
        // part of a name.
        EXPECT_EQ(folder.tree().size(), 4U) << tail;
    }
}

TEST_F(Format, RefusesATargetWhoseSideFileWouldNotLieBesideItAndLeavesTheFilesAsTheyWere) {
    const ScratchFolder::Tree before = {{L"out.264", "a stream"}, {L"out.264.metadata", "its records"}};
    folder.write(before);
    // The dot segments of the target go before the suffix is added, and those of the side file's URI after.
    for (const wchar_t* tail : {L"/.", L"/.."}) {
        const P<IURI> target = make<CURI>(folder.uri(L"out.264")->getDescription() + tail);
        const P<IVideoFormat> format = createVideoFormat(*plugin, target);
        // The message must show the target, so that the user can tell which name was refused.
        EXPECT_THAT(messageOf<CTAVError>([&] { format->open(); }), testing::HasSubstr(utf8(target->getDescription())));
        EXPECT_FALSE(format->isOpen());
        EXPECT_EQ(folder.tree(), before) << tail;
    }
}

// A target whose name Windows trims or splits, or whose side file is the stream under another name: either the open
// is refused and leaves both files as they were, or the stream and its side file are written where a reader looks.
TEST_F(Format, TargetsThatWindowsReadsAsAnotherNameKeepTheStreamAndItsSideFileTogether) {
    const auto encode = [&](const P<IURI>& target) {
        const P<IVideoFormat> format = createVideoFormat(*plugin, target);
        // A refused open is followed by close() before the error goes on, so that the comparison
        // in the caller sees the files as the format finally leaves them.
        try {
            format->open();
        } catch (...) {
            format->close();
            throw;
        }
        encodePictures(*format, 3);
        format->close();
    };
    encode(folder.uri(L"plain.264"));
    const std::string plainStream = folder.read(L"plain.264");
    const std::string plainSide = folder.read(L"plain.264.metadata");
    const String stream = folder.uri(L"out.264")->getDescription();
    // %5C is an encoded backslash, %2F a slash and %20 a space. Windows drops dots and spaces at
    // the end of a name, so several of these can lead back to out.264 itself.
    for (const wchar_t* tail : {L"%5C.", L"%5C", L"/", L".", L"%20", L"%2F.", L". "}) {
        // Holds the plain pair as well, so that a target which strays into those files is noticed
        // too.
        const ScratchFolder::Tree before = {{L"out.264", "a stream"},
                                            {L"out.264.metadata", "its records"},
                                            {L"plain.264", plainStream},
                                            {L"plain.264.metadata", plainSide}};
        folder.write(before);
        const P<IURI> target = make<CURI>(stream + tail);
        const std::string shown = utf8(target->getDescription());
        // Both outcomes are accepted, but nothing between them: after a success both files must be
        // new and no other name may appear, and after an error the whole folder must be as before.
        try {
            encode(target);
            const ScratchFolder::Tree after = folder.tree();
            // Compared inside EXPECT_TRUE, so that a failure prints the message and not two binary
            // streams.
            EXPECT_TRUE(folder.read(L"out.264") == plainStream) << shown << ": the stream is not the new one";
            EXPECT_TRUE(folder.read(L"out.264.metadata") == plainSide) << shown << ": the side file is not the new one";
            for (const auto& [name, bytes] : after)
                EXPECT_TRUE(before.contains(name)) << shown << ": wrote " << utf8(String(name.c_str()));
        } catch (const CError& error) {
            EXPECT_TRUE(folder.tree() == before)
                << shown << " refused, but the files changed: " << utf8(error.getMessage());
        }
        // Removes what a failed round may have added, so that it does not count against the next
        // tail. The loop runs over a snapshot, which deleting files does not disturb.
        for (const auto& [name, bytes] : folder.tree())
            if (!before.contains(name))
                DeleteFileW(folder.path(name).c_str());
    }
}

TEST_F(Format, ARefusedOpenKeepsTheStreamWhenItsSideFileIsTheStreamUnderAnotherName) {
    const auto hardLink = [&](const wchar_t* name, const wchar_t* existing) {
        ASSERT_TRUE(CreateHardLinkW(folder.path(name).c_str(), folder.path(existing).c_str(), nullptr));
    };
    const auto softLink = [&](const wchar_t* name, const wchar_t* existing) {
        folder.createLink(name, existing, ScratchFolder::LinkTo::File);
    };
    using Make = std::function<void(const wchar_t*, const wchar_t*)>;
    // The two lambdas have different types, so std::function gives them a common one to be listed
    // under.
    for (const auto& [what, makeLink] :
         {std::pair<const char*, Make>("hard link", hardLink), {"symbolic link", softLink}}) {
        folder.write(L"out.264", "a stream");
        makeLink(L"out.264.metadata", L"out.264");
        {
            const P<IVideoFormat> format = createFormat();
            try {
                format->open();
                encodePictures(*format, 3);
                format->close();
                ADD_FAILURE() << what << ": encoded into a side file that is the stream itself";
            } catch (const CError& error) {
                // Closing after the refusal must not touch the stream either, which is checked
                // once the format is gone.
                format->close();
                std::cout << what << ": " << utf8(error.getMessage()) << "\n";
                // Refused as what it is, and not by the chance of a sharing violation.
                EXPECT_NE(dynamic_cast<const CTAVError*>(&error), nullptr) << what;
                EXPECT_THAT(utf8(error.getMessage()), testing::HasSubstr(utf8(format->getTarget()->getDescription())));
            }
        }
        EXPECT_EQ(folder.read(L"out.264"), "a stream") << what;
        // Deletes the second name and then the stream, since a link cannot be made under a name
        // that still exists.
        DeleteFileW(folder.path(L"out.264.metadata").c_str());
        DeleteFileW(folder.path(L"out.264").c_str());
    }
}

TEST_F(Format, ARefusedOpenKeepsTheStreamWhenTheSideFileCannotBeMadeBesideIt) {
    // The longest name that a folder takes: the side file's is longer.
    const std::wstring streamName = std::wstring(255 - 4, L'n') + L".264";
    // 251 letters and the four of the ending make 255 characters. With its suffix the side file
    // would need 264.
    folder.write(streamName, "a stream");
    {
        const P<IVideoFormat> format = createVideoFormat(*plugin, folder.uri(streamName));
        try {
            format->open();
            ADD_FAILURE() << "opened a stream whose side file cannot exist";
        } catch (const CError& error) {
            // Any CError will do here; what counts is that neither the refusal nor the close()
            // after it harms the stream.
            format->close();
            std::cout << "long name: " << utf8(error.getMessage()) << "\n";
        }
    }
    EXPECT_EQ(folder.read(streamName), "a stream");
}

TEST_F(Format, ARefusedOpenKeepsTheStreamWhenTheFolderTakesNoNewFile) {
    // A folder where the user may change the files that are there but may not add one, as an access list allows.
    const ImportPatch<CreateFileW> noNewFile(
        [](LPCWSTR name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
           HANDLE model) {
            // Only a call that would create the file is denied: one of these three dispositions
            // together with a name that does not exist yet. Files that are there can still be
            // opened, and even emptied.
            if ((disposition == CREATE_ALWAYS || disposition == CREATE_NEW || disposition == OPEN_ALWAYS) &&
                GetFileAttributesW(name) == INVALID_FILE_ATTRIBUTES) {
                SetLastError(ERROR_ACCESS_DENIED);
                return INVALID_HANDLE_VALUE;
            }
            return ImportPatch<CreateFileW>::real(name, access, share, security, disposition, flags, model);
        },
        module.getHandle());
    folder.write(L"out.264", "a stream");
    {
        const P<IVideoFormat> format = createFormat();
        try {
            format->open();
            ADD_FAILURE() << "opened a stream whose side file cannot be made";
        } catch (const CError& error) {
            format->close();
            std::cout << "no new file: " << utf8(error.getMessage()) << "\n";
        }
    }
    EXPECT_EQ(folder.read(L"out.264"), "a stream");
}

TEST_F(Format, ReportsAFullDiskAndStillCloses) {
    const P<IVideoFormat> format = createFormat();
    format->open();
    encodePictures(*format, 5);
    {
        // Starts after five pictures were accepted on a working disk, and lasts through the
        // encoding, the close and the second open.
        const ImportPatch<WriteFile> fullDisk(
            [](auto...) {
                SetLastError(ERROR_DISK_FULL);
                return FALSE;
            },
            module.getHandle());
        const std::string diskFull = utf8(win32::getWin32ErrorDescription(ERROR_DISK_FULL));
        // x264 may hold pictures back before it gives out a frame, so a single picture need not
        // cause a write. A hundred are enough for the error to appear.
        EXPECT_EQ(messageOf<CError>([&] { encodePictures(*format, 100); }), diskFull);
        // close() reports the error again, yet must still end up closed, or the files would stay
        // locked.
        EXPECT_EQ(messageOf<CError>([&] { format->close(); }), diskFull);
        EXPECT_FALSE(format->isOpen());
        // Reading is not affected, since only the plug-in's WriteFile is patched. The pictures
        // were accepted, but none of their records reached the disk.
        EXPECT_EQ(timeStamps(), upTo(0));

        EXPECT_EQ(messageOf<CError>([&] { format->open(); }), diskFull);
        EXPECT_FALSE(format->isOpen());
    }
}

TEST_F(Format, FailureWhileDrainingIsThrownAfterEverythingIsClosed) {
    const P<IVideoFormat> format = createFormat();
    format->open();
    encodePictures(*format, 5);

    // Installed only after the five pictures went in, so the first call to fail is one that
    // close() makes to fetch the frames still held in x264.
    const ImportPatch<x264_encoder_encode> failing([](auto...) { return -1; }, module.getHandle());
    EXPECT_EQ(messageOf<CError>([&] { format->close(); }), "CX264Format: could not encode frame");
    EXPECT_FALSE(format->isOpen());
    // None of the five had left the encoder yet, so there is no record, although the stream
    // already has bytes.
    EXPECT_EQ(timeStamps(), upTo(0));
    EXPECT_FALSE(folder.read(L"out.264").empty());
}

TEST_F(Format, EncoderThatHasFailedIsNeverAskedAgain) {
    const P<IVideoFormat> format = createFormat();
    format->open();
    encodePictures(*format, 5);
    {
        int calls = 0;
        // Returns -1 and would return -2 the next time: a failure on each call, and a count of the
        // calls at once.
        const ImportPatch<x264_encoder_encode> failing([&](auto...) { return -++calls; }, module.getHandle());
        // The second attempt must give the same message without reaching x264, as must the close()
        // below. Hence a single call in the end.
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_EQ(messageOf<CError>([&] { encodePictures(*format, 1); }), "CX264Format: could not encode frame");
        EXPECT_EQ(messageOf<CError>([&] { format->close(); }), "CX264Format: could not encode frame");
        EXPECT_EQ(calls, 1);
    }
    // A new open clears the failure. The stamps start again at 1, and the five earlier pictures
    // leave no trace.
    format->open();
    encodePictures(*format, 3);
    format->close();
    EXPECT_EQ(timeStamps(), upTo(3));
}

/// A picture whose last plane is missing, or has no bytes.
class CBrokenPicture final : public CObject, public IPicture, public IPicturePlane {
public:
    explicit CBrokenPicture(bool hasPlaneObject) : m_hasPlaneObject(hasPlaneObject) {}

    int getWidth() const override { return m_whole->getWidth(); }
    int getHeight() const override { return m_whole->getHeight(); }
    PixelFormat getFormat() const override { return m_whole->getFormat(); }
    std::uint8_t* getData() override { return nullptr; }

    P<IPicturePlane> getPlane(int index, int x, int y, int width, int height) override {
        // The first two planes are sound, so a refusal can only come from the third.
        if (index < 2)
            return m_whole->getPlane(index, x, y, width, height);
        // Either there is no plane object at all, or the picture hands out itself as a plane whose
        // data pointer is null.
        return m_hasPlaneObject ? this : nullptr;
    }

private:
    const bool m_hasPlaneObject;
    // Has the size and format that the small video asks for, so the picture passes those checks
    // and fails only at its plane.
    const P<IPicture> m_whole = make<host::CPlanarPicture>(kSmallVideo.width, kSmallVideo.height, PixelFormat::YV12);
};

TEST_F(Format, RefusedPictureSpendsNoTimeStamp) {
    const std::pair<P<IPicture>, const char*> cases[] = {
        {nullptr, "no picture"},
        {make<host::CPlanarPicture>(64, 48, PixelFormat{5}), "picture format not supported by x264 encoder"},
        {make<host::CPlanarPicture>(32, 48, PixelFormat::YV12), "size differs"},
        {make<host::CPlanarPicture>(64, 2, PixelFormat::I420), "size differs"},
        {make<CBrokenPicture>(false), "lacks a plane"},
        {make<CBrokenPicture>(true), "lacks a plane"},
    };
    const P<IVideoFormat> format = createFormat();
    format->open();
    // Each refused picture is followed by a good one. Six good ones must get the stamps 1 to 6;
    // had the refused ones used up stamps, there would be gaps, as in 2, 4, 6.
    for (const auto& refused : cases) {
        EXPECT_THAT(messageOf<CTAVError>([&] { format->encodePicture(refused.first.get()); }),
                    testing::HasSubstr(refused.second));
        encodePictures(*format, 1);
    }
    format->close();
    EXPECT_EQ(timeStamps(), upTo(std::size(cases)));
    EXPECT_EQ(messageOf<CError>([&] { encodePictures(*format, 1); }), "CX264Format: not open");
}

TEST_F(Format, SecondOpenStartsAfresh) {
    const P<IVideoFormat> format = createFormat();
    format->open();
    encodePictures(*format, 9);
    // Opened again without a close(). The nine earlier pictures must be gone, so the expected
    // stamps are 1 to 4. The second close() below must change nothing.
    format->open();
    encodePictures(*format, 4);
    format->close();
    format->close();
    EXPECT_EQ(timeStamps(), upTo(4));

    const P<IVideoFormat> once = createVideoFormat(*plugin, folder.uri(L"once.264"));
    once->open();
    encodePictures(*once, 4);
    once->close();
    // Compared with a stream that was opened once, so the test does not depend on how many sets
    // x264 writes for one open.
    EXPECT_EQ(countSequenceHeaders(folder.read(L"out.264")), countSequenceHeaders(folder.read(L"once.264")));
}

TEST_F(Format, ReleasedWhileOpenItKeepsItsPicturesAndEndsItsThreads) {
    const int threadsBefore = countThreads();
    P<IVideoFormat> format = createFormat();
    format->open();
    encodePictures(*format, 12);
    // Drops the last reference without close(), so the release itself has to fetch the frames
    // still in x264 and write them out.
    format.reset();
    EXPECT_EQ(timeStamps(), upTo(12));
    // Not an equality, because threads that have nothing to do with the format may end in the
    // meantime.
    EXPECT_LE(countThreads(), threadsBefore);
}

TEST_F(Format, HandsX264TheHostsOwnBytes) {
    const P<IVideoFormat> format = createFormat();
    format->open();
    const auto picture = make<host::CPlanarPicture>(kSmallVideo.width, kSmallVideo.height, PixelFormat::YV12);
    x264_image_t image{};
    // Does not call x264; the 0 it returns means that no frame is ready yet. The patch is
    // destroyed before the format, which therefore closes with the real encoder.
    const ImportPatch<x264_encoder_encode> spy(
        [&](x264_t*, x264_nal_t**, int*, x264_picture_t* input, x264_picture_t*) {
            image = input->img;
            return 0;
        },
        module.getHandle());
    format->encodePicture(picture.get());
    for (int plane = 0; plane < 3; ++plane)
        EXPECT_EQ(image.plane[plane], picture->getSamples(plane).data()) << plane;
}

// Lies outside the test because the function below goes into the import table as a plain pointer
// and cannot capture anything.
int allocations = 0;

void* countAllocation(std::size_t size) {
    ++allocations;
    return operator new(size);
}

TEST_F(Format, AllocatesNothingForAPicture) {
    // The mangled name of operator new contains the type of its size argument: j for unsigned int
    // in 32-bit code, y for unsigned long long in 64-bit code.
    void** const operatorNew = detail::findImport(module.getHandle(), sizeof(void*) == 4 ? "_Znwj" : "_Znwy");
    void* const real = *operatorNew;
    detail::writeImport(operatorNew, reinterpret_cast<void*>(countAllocation));

    const P<IVideoFormat> format = createFormat();
    format->open();
    // Opening must have allocated something, which proves that the counter is in place; otherwise
    // the 0 expected below would say nothing. The exchange also resets it for the pictures.
    EXPECT_GT(std::exchange(allocations, 0), 0);
    encodePictures(*format, 100);
    EXPECT_EQ(allocations, 0);
    // Put back by hand, as no ImportPatch does it here. A failed EXPECT does not end the test, so
    // this line is still reached.
    detail::writeImport(operatorNew, real);
}

TEST_F(Format, TwoEncodeAtOnceOnTwoThreads) {
    const auto encode = [&](const wchar_t* name, int count) {
        const P<IVideoFormat> format = createVideoFormat(*plugin, folder.uri(name));
        format->open();
        encodePictures(*format, count);
        format->close();
    };
    {
        // Both threads are joined at the end of the block, so the files are complete when they are
        // read. The counts differ, so that pictures landing in the wrong file would show.
        const std::jthread first(encode, L"first.264", 70);
        const std::jthread second(encode, L"second.264", 90);
    }
    EXPECT_EQ(timeStamps(L"first.264"), upTo(70));
    EXPECT_EQ(timeStamps(L"second.264"), upTo(90));
}

} // namespace
} // namespace tav2::test
