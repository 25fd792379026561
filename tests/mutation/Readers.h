#pragma once

#include "core/errors/CException.h"
#include "tests/mutation/Mutator.h"

#include <functional>

namespace vimo::test {

/// Takes one input through the code under test. It may return or throw a `CException`; anything else is a finding.
using Read = std::function<void(std::string_view input)>;

struct Reader {
    std::string_view name;

    /// Its part of a pass. The readers with a planted fault, which show that the checks work, have none.
    int percent;

    const Corpus& corpus;

    /// The result owns the files and modules that all the inputs of a pass share.
    Read (*prepare)();
};

std::span<const Reader> getReaders();

extern const Corpus kURIs, kShellURIs, kIconURIs, kJson, kXml, kTextFiles, kBase64, kFormats, kSettings;

void readURI(std::string_view input);
void readShellURI(std::string_view input);
void readJson(std::string_view input);
void readTextFile(std::string_view input);
void readBase64(std::string_view input);
void readFormat(std::string_view input);
Read prepareIconReader();
Read prepareXmlReader();
Read prepareSettingsReader();

/// Makes a finding of a wrong result.
void require(bool condition, const char* expectation);

/// False if the action throws a `CException`.
bool succeeds(const std::function<void()>& action);

/// The input as a string, in an encoding that its length selects.
String toText(std::string_view input);

} // namespace vimo::test
