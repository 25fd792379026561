#pragma once

#include "tests/support/ImportPatch.h"

namespace vimo::test {

/// Windows opens a marked link itself when asked not to follow it, and so can remove it alone; Wine opens what the link
/// leads to. While this lives, a handle asked for its attributes and tag says that it is on a reparse point, as one on
/// a link itself does on Windows. Only the library's check before it deletes a marked link asks that.
class LinkItselfPatch {
public:
    LinkItselfPatch()
        : m_patch([](HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID info, DWORD size) {
              const BOOL done = ImportPatch<GetFileInformationByHandleEx>::real(file, kind, info, size);
              if (done && kind == FileAttributeTagInfo)
                  static_cast<FILE_ATTRIBUTE_TAG_INFO*>(info)->FileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
              return done;
          }) {}

private:
    ImportPatch<GetFileInformationByHandleEx> m_patch;
};

} // namespace vimo::test
