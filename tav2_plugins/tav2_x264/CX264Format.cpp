#include "tav2_plugins/tav2_x264/CX264Format.h"

#include "core/win32/Handles.h"
#include "core/win32/Windows.h"
#include "data/streams/IStreamManager.h"
#include "data/uri/CURI.h"
#include "strings/CStringFormat.h"
#include "system/ISystem.h"
#include "tav2_plugins/common/CTAVError.h"
#include "tav2_plugins/tav2_x264/X264Parameters.h"

#include <tlhelp32.h>

#include <array>
#include <cstdio>

namespace tav2::x264 {

using common::CTAVError;

namespace {

constexpr int kPlaneCount = 3;
constexpr std::size_t kLogLineSize = 4096;

// These numbers appear in error messages, where they tell the two checks apart.
constexpr int kPresetCheckLine = 98;
constexpr int kProfileCheckLine = 162;

/// A host's picture as x264 takes it. Nothing is copied: the planes are held, which keeps their bytes valid.
class InputPicture {
public:
    /// Throws `CTAVError` for a picture that x264 could not read safely.
    InputPicture(common::IPicture* picture, const common::VideoSettings& settings) {
        if (!picture)
            throw CTAVError("CX264Format: no picture");
        const std::optional<int> colourSpace = toX264ColourSpace(picture->getFormat());
        if (!colourSpace)
            throw CTAVError("picture format not supported by x264 encoder");
        const int width = picture->getWidth();
        const int height = picture->getHeight();
        if (width != settings.width || height != settings.height)
            throw CTAVError("CX264Format: picture size differs from the settings");

        x264_picture_init(&m_picture);
        x264_image_t& image = m_picture.img;
        image.i_csp = *colourSpace;
        image.i_plane = kPlaneCount;
        for (int index = 0; index < kPlaneCount; ++index) {
            m_planes[index] = picture->getPlane(index, 0, 0, width, height);
            image.plane[index] = m_planes[index] ? m_planes[index]->getData() : nullptr;
            image.i_stride[index] = index == 0 ? width : width / 2;
            if (!image.plane[index])
                throw CTAVError("CX264Format: picture lacks a plane");
        }
    }

    x264_picture_t* withTimeStamp(std::int64_t pts) {
        m_picture.i_pts = pts;
        return &m_picture;
    }

private:
    x264_picture_t m_picture{};
    std::array<vimo::P<common::IPicturePlane>, kPlaneCount> m_planes;
};

/// Whether a thread that began at `since` or later is running in this process. One that cannot be asked counts.
bool hasThreadBegunSince(const FILETIME& since) noexcept {
    const vimo::win32::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot)
        return true;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL found = Thread32First(snapshot.get(), &entry); found; found = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == GetCurrentThreadId())
            continue;
        const vimo::win32::KernelHandle thread(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID));
        FILETIME created{};
        FILETIME exited{};
        FILETIME kernel{};
        FILETIME user{};
        if (!thread || !GetThreadTimes(thread.get(), &created, &exited, &kernel, &user) ||
            CompareFileTime(&created, &since) >= 0)
            return true;
    }
    return false;
}

/// When x264 runs out of memory while it opens, it abandons the threads that it has started already. They would crash
/// the host if their code were unloaded along with the plug-in, so x264 then stays loaded for the rest of the process.
/// Settings that x264 refuses are refused before it starts any thread, and cost nothing. A thread that the host starts
/// meanwhile cannot be told from x264's, and keeps x264 loaded too.
void keepX264LoadedIfItLeftThreads(const FILETIME& openStarted) {
    if (!hasThreadBegunSince(openStarted))
        return;
    // By an address of x264's data: every version imports that from its DLL, while some declare the functions so that
    // their addresses are stubs inside the plug-in.
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCWSTR>(&x264_levels[0]), &module);
}

} // namespace

CX264Format::CX264Format(common::IHost* host, const vimo::String& pluginName, const vimo::IURI* target,
                         const common::VideoSettings& settings)
    : m_settings(settings), m_host(host), m_target(vimo::make<vimo::CURI>(target)), m_pluginName(pluginName) {}

CX264Format::~CX264Format() {
    try {
        CX264Format::close();
    } catch (...) {
        // There is no caller to tell; the encoder and the files are closed all the same.
    }
}

void CX264Format::open() {
    if (!isSizeSafe(m_settings))
        throw CTAVError(vimo::formatString("CX264Format: a picture of %dx%d cannot be encoded; each side takes 1 to %d",
                                           m_settings.width, m_settings.height, kMaxPictureSide));
    if (!isFrameRateSafe(m_settings))
        throw CTAVError(
            vimo::formatString("CX264Format: the frame rate %d/%d cannot be encoded; it has a negative part",
                               m_settings.frameRateNumerator, m_settings.frameRateDenominator));
    close();
    m_pictureCount = 0;
    m_encoderFailed = false;

    // The encoder first: settings that it refuses must leave the files that are there as they are.
    x264_param_t parameters = makeParameters();
    FILETIME openStarted{};
    GetSystemTimeAsFileTime(&openStarted);
    Encoder encoder(x264_encoder_open(&parameters));
    if (!encoder) {
        keepX264LoadedIfItLeftThreads(openStarted);
        throw CTAVError("CX264Format: could not open encoder");
    }
    x264_encoder_parameters(encoder.get(), &parameters);
    openFiles();
    writeHeaders(encoder.get());

    // Last, so that a failure above leaves the format closed.
    m_encoder = std::move(encoder);
}

void CX264Format::encodePicture(common::IPicture* picture) {
    if (!isOpen())
        throw CTAVError("CX264Format: not open");
    InputPicture input(picture, m_settings);
    encode(m_encoder.get(), input.withTimeStamp(++m_pictureCount));
}

void CX264Format::close() {
    if (!isOpen())
        return;
    try {
        const Encoder encoder = std::move(m_encoder);
        while (x264_encoder_delayed_frames(encoder.get()) > 0)
            encode(encoder.get(), nullptr);
    } catch (...) {
        closeFiles();
        throw;
    }
    closeFiles();
}

void CX264Format::openFiles() {
    // A failed `open` leaves its files held, and they would lock this attempt out.
    closeFiles();
    // The side file is opened after the stream has been emptied, and one that cannot be had must not cost it that.
    m_metadata = vimo::make<metadata::CX264MetadataWriter>(m_target.get());
    m_metadata->reserve();
    try {
        m_output = vimo::openOutStream(m_target.get(), vimo::ShareMode::None, vimo::OpenMode::CreateAlways, false);
    } catch (...) {
        // Removes a side file that was made for it.
        m_metadata->close();
        throw;
    }
    m_metadata->open();
}

void CX264Format::closeFiles() {
    if (m_output)
        m_output->close();
    if (m_metadata)
        m_metadata->close();
}

x264_param_t CX264Format::makeParameters() {
    x264_param_t parameters{};
    checkResult(x264_param_default_preset(&parameters, "fast", "film"), "", kPresetCheckLine);
    applySettings(m_settings, parameters);
    parameters.i_threads = threadCountFor(vimo::getGlobalObject<vimo::ISystem>()->getProcessorCount());
    if (const vimo::P<common::IHostLog> log = m_host->getLog()) {
        parameters.pf_log = x264LogCallback;
        parameters.p_log_private = this;
        parameters.i_log_level = toX264LogLevel(log->getLevel());
    }
    checkResult(x264_param_apply_profile(&parameters, "high"), "", kProfileCheckLine);
    return parameters;
}

void CX264Format::checkResult(int result, const vimo::String& text, int line) {
    if (result != 0)
        throw CTAVError(vimo::formatString("CX264Format (%d): %s", line, text));
}

void CX264Format::writeHeaders(x264_t* encoder) {
    x264_nal_t* units = nullptr;
    int count = 0;
    if (x264_encoder_headers(encoder, &units, &count) < 0)
        throw CTAVError("CX264Format: could not encode headers");
    writeUnits(units, count);
}

void CX264Format::encode(x264_t* encoder, x264_picture_t* input) {
    x264_nal_t* units = nullptr;
    int count = 0;
    x264_picture_t output{};
    // x264 does not recover: after it has run out of memory, the next call crashes or never returns.
    const int bytes = m_encoderFailed ? -1 : x264_encoder_encode(encoder, &units, &count, input, &output);
    m_encoderFailed = bytes < 0;
    if (m_encoderFailed)
        throw CTAVError("CX264Format: could not encode frame");
    if (bytes == 0)
        return;

    writeUnits(units, count);
    const metadata::MetadataRecord record{.keyFrame = output.b_keyframe != 0, .pts = output.i_pts, .dts = output.i_dts};
    m_metadata->writeRecord(&record);
}

void CX264Format::writeUnits(const x264_nal_t* units, int count) {
    for (int index = 0; index < count; ++index)
        m_output->write(units[index].p_payload, units[index].i_payload);
}

void CX264Format::onX264Log(int level, const char* format, std::va_list arguments) const {
    std::array<char, kLogLineSize> line{};
    std::vsnprintf(line.data(), line.size(), format, arguments);
    // A copy, since the host may keep the string.
    if (const vimo::P<common::IHostLog> log = m_host->getLog())
        log->log(toHostLogLevel(level), vimo::String::copyOf(line.data()));
}

void x264LogCallback(void* format, int level, const char* text, std::va_list arguments) noexcept {
    try {
        static_cast<const CX264Format*>(format)->onX264Log(level, text, arguments);
    } catch (...) {
        // x264 is C and cannot be unwound; a lost line is the lesser evil.
    }
}

} // namespace tav2::x264
