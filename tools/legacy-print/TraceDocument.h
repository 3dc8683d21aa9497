#pragma once
// A trace file as the file manager holds it: each trace of the file's first fibre is one
// acquisition, its events analysed when the file holds no event table; a file of bidirectional
// fibres is its first pair, A->B and B->A with their aligned faults.

#include "platform/dockeeper/DocKeeperTypes.h"

#include <optional>
#include <string>

namespace legacy_print {

// Why the converter cannot read the file, in its words; empty when it reads it.
std::string UnreadableReason(const std::string& path);
// Nothing when the converter cannot read the file. A file the file manager saved in this run
// (KeepDocument) is read as it was saved.
std::optional<dockeeper::Document> ReadTraceDocument(const std::string& path);
// The file manager's saver: the document kept for this run under the path.
bool KeepDocument(const dockeeper::Document& document, const std::string& path);
// The fibres after the first, which the report does not print.
int FibresLeftOut(const std::string& path);

} // namespace legacy_print
