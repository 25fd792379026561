#pragma once

#include "core/object/CObject.h"

#include <memory>

class TiXmlDocument;
class TiXmlElement;

namespace vimo {

class IURI;

/// The file of an XML value store and its document, shared by the store and all its sections.
class CXmlStoreFile final : public CObject {
public:
    /// Reads the file if it exists.
    explicit CXmlStoreFile(const IURI* uri);
    ~CXmlStoreFile() override;

    const IURI* getURI() const noexcept { return m_uri.get(); }

    /// It and all below it are valid until the next `reload`.
    TiXmlElement& getRoot() const;

    /// Raises `CParseError`. The document stays if that fails, or if the file does not exist.
    void reload();

    /// Writes the file after a change of the document.
    void commit();

    /// Writes the file again if the document has ever been changed.
    void flush() const;

private:
    const P<IURI> m_uri;
    std::unique_ptr<TiXmlDocument> m_document;
    bool m_isChanged = false;
};

} // namespace vimo
