#pragma once

#include "core/object/IBase.h"
#include "strings/String.h"

namespace vimo {

/// A text, whole or line by line. Lines end at line feeds and hold no carriage returns.
class ITextFileReader : public virtual IBase {
public:
    virtual bool hasMoreLines() const = 0;

    /// Goes back to the first line.
    virtual void rewind() = 0;

    /// The null string for an empty line. Throws `CException` behind the last line.
    virtual String readLine() = 0;

    /// The remaining lines joined by "\n", without the empty ones at their start.
    virtual String readRemainingText() = 0;

    /// The lines of the whole text, however many have been read.
    virtual int getLineCount() const = 0;

    /// The whole text, with its line breaks as they were.
    virtual String getText() const = 0;
};

} // namespace vimo
