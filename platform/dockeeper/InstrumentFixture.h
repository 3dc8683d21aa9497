#pragma once
// Results of the wavelength meter, the spectrum analyser and the loss test set as the file
// manager holds them, read from a JSON file of our own (README.md beside this file says its
// fields).

#include "platform/dockeeper/DocKeeperTypes.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace dockeeper {

class FixtureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws FixtureError naming what is wrong: a file that cannot be read, is not JSON, names no
// instrument or holds a field of the wrong kind.
Document ReadInstrumentFixture(const std::string& path);
// The same for a loader: nothing when the file is not such a fixture.
std::optional<Document> LoadInstrumentFixture(const std::string& path);

} // namespace dockeeper
