#pragma once

#include "core/object/CObject.h"
#include "tav2_plugins/common/ITAVPlugin.h"

#include <vector>

namespace tav2::common {

/// An ordered list of file extensions. Its serialised form is the count followed by the texts.
class CPluginExtensions final : public vimo::CObject, public IPluginExtensions {
public:
    /// Appends a lower-case UTF-16 copy; false when the list has it already.
    bool add(const vimo::String& extension);

    /// Compares exactly.
    bool contains(const vimo::String& extension) const;

    int getCount() const override { return static_cast<int>(m_extensions.size()); }
    /// Throws `vimo::CInvalidArgError` for an index outside the list.
    vimo::String getExtension(int index) const override;

    void serialize(vimo::IDataOutStream* out) const override;

    /// Appends the texts as they are read, duplicates and capitals included.
    bool deserialize(vimo::IDataInStream* in) override;

private:
    std::vector<vimo::String> m_extensions;
};

} // namespace tav2::common
