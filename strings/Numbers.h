#pragma once

#include "strings/String.h"

#include <cstdint>

namespace vimo {

/// Read the digits at the start of a text, in a radix from 2 to 36; the value wraps where it overflows. `consumed`
/// (may be null) receives the number of characters read. Without a digit they throw `CParseError`.
int parseDigits(const String& text, int* consumed = nullptr, int radix = 10);
std::uint64_t parseDigits64(const String& text, int* consumed = nullptr, int radix = 10);

/// The same behind an optional "+" or "-".
int parseInt(const String& text, int* consumed = nullptr, int radix = 10);
std::int64_t parseInt64(const String& text, int* consumed = nullptr, int radix = 10);

/// These also throw when anything follows the number.
int parseDigitsStrict(const String& text, int radix = 10);
std::uint64_t parseUInt64Strict(const String& text, int radix = 10);
int parseIntStrict(const String& text, int radix = 10);
std::int64_t parseInt64Strict(const String& text, int radix = 10);

/// `parseIntStrict`, with `defaultValue` in place of the error.
int parseIntOr(const String& text, int defaultValue, int radix = 10);

/// Reads the floating-point number at the start of a text, or throws `CParseError`. The decimal point is "." or that
/// of the run-time library's locale.
double parseDouble(const String& text, int* consumed = nullptr);
double parseDoubleStrict(const String& text);

String intToString(int value);
String int64ToString(std::int64_t value);

/// As "%g" prints it: six significant digits, and the decimal point of the run-time library's locale.
String doubleToString(double value);

/// Whether the text is one or more decimal digits and nothing else.
bool isAllDigits(const String& text);

} // namespace vimo
