#include "filesystem/types/CFileTypesManager.h"

#include "core/errors/IStringLocalizer.h"
#include "core/object/Cast.h"
#include "core/win32/CLibrary.h"
#include "core/win32/NativePath.h"
#include "data/uri/IPathes.h"
#include "filesystem/icons/IIconFactory.h"
#include "filesystem/icons/IconURIs.h"
#include "filesystem/shell/ShellQueries.h"
#include "filesystem/types/CFileType.h"
#include "strings/WideText.h"

namespace vimo::win32 {

namespace {

struct Group {
    PERCEIVED perceivedType;
    const wchar_t* nameId;
    const wchar_t* defaultName;
};

constexpr Group kGroups[] = {
    {PERCEIVED_TYPE_IMAGE, L"vimo.CFileTypesManager.ImageFiles", L"Image Files"},
    {PERCEIVED_TYPE_AUDIO, L"vimo.CFileTypesManager.AudioFiles", L"Audio Files"},
    {PERCEIVED_TYPE_VIDEO, L"vimo.CFileTypesManager.VideoFiles", L"Video Files"},
    {PERCEIVED_TYPE_TEXT, L"vimo.CFileTypesManager.TextFiles", L"Text Files"},
    {PERCEIVED_TYPE_COMPRESSED, L"vimo.CFileTypesManager.CompressedFiles", L"Compressed Files"},
    {PERCEIVED_TYPE_SYSTEM, L"vimo.CFileTypesManager.SystemFiles", L"System Files"},
};

/// The shell gives this index to a file that has no icon of its own.
constexpr int kDefaultIconIndex = 0;

std::vector<std::wstring> readRegisteredExtensions() {
    constexpr DWORD kKeyNameSize = 256;
    std::vector<std::wstring> extensions;
    for (DWORD index = 0;; ++index) {
        wchar_t name[kKeyNameSize];
        DWORD length = kKeyNameSize;
        if (RegEnumKeyExW(HKEY_CLASSES_ROOT, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return extensions;
        if (length <= 1)
            continue;
        // The keys come sorted, so the thousands behind the extensions need not be read.
        if (name[0] > L'.')
            return extensions;
        if (name[0] == L'.')
            extensions.emplace_back(name, length);
    }
}

P<CFileType> makeType(const SHFILEINFOW& info, const String& extension) {
    P<CFileType> type = make<CFileType>(info);
    type->addExtension(extension);
    return type;
}

P<CFileType> readRegisteredType(const std::wstring& extension) {
    P<CFileType> type = makeType(queryTypeInfo(extension.c_str()).value_or(SHFILEINFOW{}), fromWide(extension));
    const auto classify = findFunction<decltype(AssocGetPerceivedType)>(L"shlwapi.dll", "AssocGetPerceivedType");
    PERCEIVED perceivedType{};
    PERCEIVEDFLAG source{};
    if (classify && SUCCEEDED(classify(extension.c_str(), &perceivedType, &source, nullptr)))
        type->setPerceivedType(perceivedType);
    return type;
}

/// Null when it has no members.
P<CFileType> makeGroup(const Group& kind, const std::vector<P<CFileType>>& types) {
    const P<CFileType> group = make<CFileType>();
    group->setDescription(localize(kind.nameId, kind.defaultName));
    group->setPerceivedType(kind.perceivedType);
    group->setGroup(true);
    for (const P<CFileType>& type : types) {
        if (type->getPerceivedType() != kind.perceivedType)
            continue;
        if (group->getIconIndex() <= kDefaultIconIndex)
            group->setIconIndex(type->getIconIndex());
        for (const P<IConstEnum> extensions = type->getExtensions(); extensions->hasMore();) {
            const PC<IBase> extension = extensions->next();
            group->addExtension(cast<IString>(extension));
        }
    }
    return group->getExtensions()->hasMore() ? group : nullptr;
}

P<CFileType> makeTypeWithIcon(const String& extension, std::wstring_view description, const String& iconLocation) {
    if (description.empty() || iconLocation->isEmpty())
        return nullptr;
    P<CFileType> type = make<CFileType>();
    type->addExtension(extension);
    type->setDescription(fromWide(description));
    type->setIconURI(makeResourceIconURI(iconLocation).get());
    return type;
}

String getStandardIconLocation(int kind) {
    return getGlobalObject<IIconFactory>()->getStandardIconURI(kind)->getPath();
}

P<CFileType> readDescriptionAndIcon(const String& extension) {
    const WideText name(extension);
    const auto description = queryAssociation(ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_FRIENDLYDOCNAME, name.c_str());
    if (!description)
        return nullptr;

    // The association of a program only says that each has its own icon.
    if (extension->equalsNoCase(L".exe"))
        return makeTypeWithIcon(extension, *description, getStandardIconLocation(IIconFactory::kProgramIcon));

    if (auto location = queryAssociation(ASSOCF_INIT_IGNOREUNKNOWN | ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_DEFAULTICON,
                                         name.c_str())) {
        std::erase_if(*location, [](wchar_t ch) { return ch == L'"' || ch == L'\''; });
        return makeTypeWithIcon(extension, *description, fromWide(*location));
    }

    const std::wstring pattern = (name.view().starts_with(L'*') ? L"" : L"*") + std::wstring(name.view());
    if (const auto info = queryTypeInfo(pattern.c_str()); info && info->iIcon > kDefaultIconIndex)
        return makeType(*info, extension);
    return makeTypeWithIcon(extension, *description, getStandardIconLocation(IIconFactory::kDocumentIcon));
}

P<IFileType> readAssociatedType(const String& extension) {
    const P<CFileType> type = readDescriptionAndIcon(extension);
    if (!type)
        return nullptr;
    const WideText name(extension);
    if (const auto program = queryAssociation(0, ASSOCSTR_EXECUTABLE, name.c_str()))
        type->setApplicationURI(getURIFromNativePath(fromWide(*program)).get());
    if (const auto programName = queryAssociation(0, ASSOCSTR_FRIENDLYAPPNAME, name.c_str()))
        type->setApplicationName(fromWide(*programName));
    return type;
}

} // namespace

template <class Read>
P<IFileType> CFileTypesManager::getCached(const String& name, Read read) {
    const std::wstring key(WideText(name.toLowerCase()).view());
    {
        const CScopedLock lock(m_lock);
        if (const auto found = m_cache.find(key); found != m_cache.end())
            return found->second;
    }
    const P<IFileType> type = read();
    if (!type)
        return nullptr;
    const CScopedLock lock(m_lock);
    return m_cache.try_emplace(key, type).first->second;
}

bool CFileTypesManager::enumerateFileTypes(IFileTypeVisitor* visitor, int userArg) {
    const std::shared_ptr<const Table> table = getTable();
    if (!table)
        return scan(visitor, userArg);
    for (const P<IFileType>& type : *table) {
        if (visitor && !visitor->visit(type.get(), userArg))
            return false;
    }
    return true;
}

P<IFileType> CFileTypesManager::getFileType(const String& extension) {
    return getCached(extension, [&] { return readAssociatedType(extension); });
}

P<IFileType> CFileTypesManager::getFileTypeOfFile(const IURI* file) {
    const String extension = file->getExtension().toLowerCase();
    if (!file->isDirectory() && extension != L".exe" && extension != L".lnk")
        return getFileType(extension);

    const String path = getPathFromURI(file, false);
    const auto read = [&]() -> P<IFileType> {
        // The shell does not understand a long path, but the name tells it enough.
        const bool isLong = WideText(path).view().starts_with(kLongPathPrefix);
        const auto info = queryTypeInfo(WideText(isLong ? file->getName() : path).c_str(), file->isDirectory());
        return info ? makeType(*info, extension) : nullptr;
    };
    return path->isEmpty() ? read() : getCached(path, read);
}

std::shared_ptr<const CFileTypesManager::Table> CFileTypesManager::getTable() const {
    const CScopedLock lock(m_lock);
    return m_table;
}

bool CFileTypesManager::scan(IFileTypeVisitor* visitor, int userArg) {
    std::vector<P<CFileType>> types;
    for (const std::wstring& extension : readRegisteredExtensions()) {
        types.push_back(readRegisteredType(extension));
        if (visitor && !visitor->visit(types.back().get(), userArg))
            return false;
    }

    const auto table = std::make_shared<Table>(types.begin(), types.end());
    for (const Group& kind : kGroups) {
        if (const P<CFileType> group = makeGroup(kind, types)) {
            table->push_back(group);
            if (visitor)
                visitor->visit(group.get(), userArg);
        }
    }

    const CScopedLock lock(m_lock);
    if (!m_table)
        m_table = table;
    return true;
}

} // namespace vimo::win32
