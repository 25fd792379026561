#pragma once

#include "core/errors/CException.h"

namespace vimo {

/// A JSON value that is malformed or nested too deeply.
class CJsonParserError : public CError {
public:
    explicit CJsonParserError(const String& message) : CError(message, L"JSONParser Error") {}
};

/// How deep arrays and objects may lie within each other, the outermost counted. The printer has the parser's limit,
/// so that it writes nothing that cannot be read back.
inline constexpr int kMaxJsonDepth = 512;

/// Throws `CJsonParserError` for an array or object that `depth` others enclose, if that is too many.
inline void checkJsonDepth(int depth) {
    if (depth >= kMaxJsonDepth)
        throw CJsonParserError(L"arrays and objects are nested too deeply");
}

} // namespace vimo
