#pragma once

#include "data/streams/TStreamWrapper.h"

#include <string_view>

namespace vimo {

/// Reads a private copy of a text's bytes, without a terminator; wide text gives two bytes for each unit.
class CStringInStream final : public TStreamWrapper<IInStream> {
public:
    explicit CStringInStream(std::string_view text);
    explicit CStringInStream(std::wstring_view text);

    void readExact(void* buffer, int count) override { inner().readExact(buffer, count); }
    int read(void* buffer, int count) override { return inner().read(buffer, count); }
    int readSome(void* buffer, int count) override { return inner().readSome(buffer, count); }
    void skipExact(int count) override { inner().skipExact(count); }
    int skip(int count) override { return inner().skip(count); }
    int skipSome(int count) override { return inner().skipSome(count); }
    bool isEndOfStream() const override { return inner().isEndOfStream(); }
};

} // namespace vimo
