#pragma once

#include "data/streams/CDiskStreamFactory.h"
#include "data/uri/CURI.h"

namespace vimo::test {

/// Serves the input and output streams of one scheme from a folder on disk: "scheme:/a/b" is the file "a/b" in it.
class RedirectingStreamFactory final : public win32::CDiskStreamFactory {
public:
    RedirectingStreamFactory(const String& scheme, P<IURI> folder) : m_scheme(scheme), m_folder(std::move(folder)) {}

    P<IURI> toDisk(const IURI* uri) const {
        return make<CURI>(m_folder->getDescription() + uri->getRawPath().substring(1));
    }

    P<ISeekableInStream> tryOpenSeekableInStream(const IURI* uri, int shareMode) override {
        if (!uri->hasScheme(m_scheme))
            return nullptr;
        return CDiskStreamFactory::tryOpenSeekableInStream(toDisk(uri).get(), shareMode);
    }

    P<ISeekableOutStream> tryOpenSeekableOutStream(const IURI* uri, int shareMode, int openMode,
                                                   bool deleteOnClose) override {
        if (!uri->hasScheme(m_scheme))
            return nullptr;
        return CDiskStreamFactory::tryOpenSeekableOutStream(toDisk(uri).get(), shareMode, openMode, deleteOnClose);
    }

private:
    const String m_scheme;
    const P<IURI> m_folder;
};

} // namespace vimo::test
