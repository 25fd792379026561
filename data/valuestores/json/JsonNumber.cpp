#include "data/valuestores/json/JsonNumber.h"

#include "data/variants/CVariant.h"

#include <charconv>
#include <limits>
#include <optional>

namespace vimo {

namespace {

// from_chars, unlike the C library, does not follow the locale that the host may have set.
template <class T>
std::optional<T> convert(const std::string& text) {
    T value;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> toInteger(const JsonNumber& number) {
    if (number.exponent < -1 || number.exponent > 1 || number.fraction.find_first_not_of('0') != std::string::npos)
        return std::nullopt;

    std::string text = number.negative ? "-0" : "0";
    text += number.whole;
    if (number.exponent == 1) {
        text += '0';
    } else if (number.exponent == -1 && !number.whole.empty()) {
        if (text.back() != '0')
            return std::nullopt;
        text.pop_back();
    }
    return convert<std::int64_t>(text);
}

double toMagnitude(const JsonNumber& number) {
    std::string text = "0";
    text.append(number.whole).append(1, '.').append(number.fraction);
    if (number.exponent != 0)
        text.append(1, 'e').append(std::to_string(number.exponent));
    if (const std::optional<double> value = convert<double>(text))
        return *value;

    // Out of range: the place of the first significant digit tells at which end.
    const std::int64_t place = number.whole.empty() ? -static_cast<std::int64_t>(number.fraction.find_first_not_of('0'))
                                                    : static_cast<std::int64_t>(number.whole.size());
    return place + number.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

} // namespace

P<IVariant> JsonNumber::toVariant() const {
    if (const std::optional<std::int64_t> integer = toInteger(*this))
        return make<CVariantInt64>(*integer);
    const double magnitude = toMagnitude(*this);
    return make<CVariantDouble>(negative ? -magnitude : magnitude);
}

} // namespace vimo
