#pragma once

namespace vimo {

/// A character that is written as a backslash and a letter.
struct JsonEscape {
    wchar_t unit;
    wchar_t letter;
};

inline constexpr JsonEscape kJsonEscapes[] = {{L'"', L'"'},  {L'\\', L'\\'}, {L'\b', L'b'}, {L'\f', L'f'},
                                              {L'\n', L'n'}, {L'\r', L'r'},  {L'\t', L't'}};

} // namespace vimo
