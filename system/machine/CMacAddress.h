#pragma once

#include "core/object/CObject.h"

#include <array>
#include <cstdint>
#include <span>

namespace vimo {

/// The hardware address of a network adapter.
class CMacAddress final : public CObject {
public:
    static constexpr std::size_t kSize = 6;

    explicit CMacAddress(std::span<const std::uint8_t, kSize> bytes);

    /// Six pairs of hex digits, all joined by "-", by ":" or by nothing. Any other text throws `CException`.
    explicit CMacAddress(const String& text);

    /// As in "00-1A-2B-3C-4D-5E".
    String getDescription() const override;

private:
    std::array<std::uint8_t, kSize> m_bytes{};
};

} // namespace vimo
