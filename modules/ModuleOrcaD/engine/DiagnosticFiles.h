#pragma once
// Where the engine's diagnostic files go (register dumps, ".pgr" acquisition files, the memory
// test): the folder the platform names, else the system's temporary folder. A serial number read
// from the module becomes part of a file name only after SafeFileNamePart.

#include <filesystem>
#include <string>
#include <string_view>

namespace module_orcad {

std::filesystem::path DiagnosticsFolder();
// Letters, digits, '-' and '_' kept, any other character '_', at most 32 characters.
std::string SafeFileNamePart(std::string_view text);
// Writes the whole file or nothing; false when it cannot be written.
bool WriteDiagnosticFile(const std::filesystem::path& path, std::string_view text);

} // namespace module_orcad
