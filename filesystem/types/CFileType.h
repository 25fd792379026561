#pragma once

#include "core/object/CObject.h"
#include "core/win32/Windows.h"
#include "data/IArray.h"
#include "filesystem/types/IFileType.h"

#include <shellapi.h>
#include <shtypes.h>

namespace vimo::win32 {

/// A file type that is filled in and then shared: the setters take no lock.
class CFileType : public CObject, public IWin32FileType {
public:
    CFileType();

    /// Takes the type name as its description, and the icon index.
    explicit CFileType(const SHFILEINFOW& info);

    /// The icon at the index if there is one, else the URI that was set.
    P<IURI> getIconURI() const override;
    String getDescription() const override { return m_description; }
    P<IConstEnum> getExtensions() const override { return m_extensions->getConstEnum(); }
    String getApplicationName() const override { return m_applicationName; }
    P<IURI> getApplicationURI() const override { return m_applicationURI; }
    bool isGroup() const override { return m_isGroup; }
    int getPerceivedType() const override { return m_perceivedType; }

    /// This and `setApplicationURI` keep a clone.
    virtual void setIconURI(const IURI* uri) { m_iconURI = uri ? uri->clone() : nullptr; }
    virtual void setDescription(const String& description) { m_description = description; }
    virtual void setPerceivedType(int perceivedType) { m_perceivedType = perceivedType; }
    virtual void addExtension(const String& extension) { m_extensions->add(extension.get()); }

    void setApplicationName(const String& name) { m_applicationName = name; }
    void setApplicationURI(const IURI* uri) { m_applicationURI = uri ? uri->clone() : nullptr; }

    /// An index into the system's image list; negative for none.
    void setIconIndex(int index) noexcept { m_iconIndex = index; }
    int getIconIndex() const noexcept { return m_iconIndex; }

    void setGroup(bool group) noexcept { m_isGroup = group; }

private:
    String m_description = String::empty();
    String m_applicationName = String::empty();
    P<IURI> m_applicationURI;
    int m_perceivedType = PERCEIVED_TYPE_UNSPECIFIED;
    const P<IArray> m_extensions;
    bool m_isGroup = false;
    P<IURI> m_iconURI;
    int m_iconIndex = -1;
};

} // namespace vimo::win32
