#pragma once

#include "core/errors/CException.h"
#include "core/errors/URIErrors.h"
#include "tav2_plugins/common/CTAVError.h"

#include <optional>
#include <string>
#include <tuple>

namespace tav2::host {

/// Tells the user which file a failure to write is about, and what became of the output.
///
/// The library's message says only what went wrong ("Sharing violation.", "Disk full."). The plug-in writes two files,
/// the output and its side file, and leaves both as they were when it cannot open them; once it has written, what it
/// wrote stays, and so does a partial output.
class COutputWatch {
public:
    /// Notes how the output stands, and which of the two files another program holds, before the format opens them.
    /// `output` is the path as the user gave it.
    explicit COutputWatch(std::wstring output);

    /// Runs a call of the format. A `vimo::CError` about writing comes back as one that names the file and tells what
    /// is left. The plug-in's own errors, which are about the settings or the encoder, and a missing file pass as
    /// they are.
    template <class Call>
    void run(Call call) const;

    /// The message for a failure to write.
    vimo::String describe(const vimo::String& problem) const;

private:
    /// The size and the time of the last write, or nothing when there is no file.
    using Stamp = std::optional<std::tuple<unsigned long long, unsigned long long>>;

    static Stamp stampOf(const std::wstring& path);

    const std::wstring m_output;
    const Stamp m_before;
    /// The file that a failure is about: the output, unless only the side file was held.
    const std::wstring m_named;
};

template <class Call>
void COutputWatch::run(Call call) const {
    try {
        call();
    } catch (const common::CTAVError&) {
        throw;
    } catch (const vimo::CFileNotFoundError&) {
        throw;
    } catch (const vimo::CError& error) {
        throw vimo::CError(describe(error.getMessage()));
    }
}

} // namespace tav2::host
