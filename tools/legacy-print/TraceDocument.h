#pragma once
// A trace file as the file manager holds it: each trace of the file's first fibre is one
// acquisition, its events analysed when the file holds no event table.

#include "platform/dockeeper/DocKeeperTypes.h"

#include <optional>
#include <string>

namespace legacy_print {

// Nothing when the converter cannot read the file.
std::optional<dockeeper::Document> ReadTraceDocument(const std::string& path);

} // namespace legacy_print
