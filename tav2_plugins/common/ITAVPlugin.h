#pragma once

#include "core/object/ISerializable.h"
#include "tav2_plugins/common/IFormat.h"
#include "tav2_plugins/common/IHost.h"

namespace tav2::common {

/// The bits of a mask of format kinds.
enum FormatKind : std::uint32_t {
    Video = 8, ///< A video output: `IVideoFormat`.
};

/// File extensions, in lower case and without a dot.
class IPluginExtensions : public virtual vimo::IBase, public virtual vimo::ISerializable {
public:
    virtual int getCount() const = 0;

    /// The index must be below the count.
    virtual vimo::String getExtension(int index) const = 0;
};

/// A plug-in. Release it, and every object, string and exception that came from it, before its module is unloaded.
class ITAVPlugin : public virtual vimo::IBase {
public:
    virtual vimo::String getName() const = 0;

    /// A mask of `FormatKind` bits.
    virtual std::uint32_t getSupportedFormatKinds() const = 0;

    /// The extensions of the files that the formats of these kinds write.
    virtual vimo::P<IPluginExtensions> getExtensions(std::uint32_t kinds) const = 0;

    /// A request of the framework's that this plug-in answers with null.
    virtual vimo::P<IFormat> createOtherFormat(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) = 0;

    /// A format for the target, not yet open, with copies of the target and of the `VideoSettings`, which may be null.
    /// Never throws: a null target, a mask without a supported kind and any failure give null.
    virtual vimo::P<IFormat> createFormat(const vimo::IURI* target, std::uint32_t kinds, std::uint32_t reserved,
                                          const void* settings) = 0;

    /// A request of the framework's that this plug-in answers with null.
    virtual vimo::P<vimo::IBase> createOtherObject(std::uint32_t, std::uint32_t) = 0;
};

/// The type and the name of the one function that a plug-in module exports.
using PluginCreateFunction = vimo::P<ITAVPlugin> __stdcall(IHost* host);
inline constexpr char kPluginCreateName[] = "tav2_pluginCreate";

} // namespace tav2::common
