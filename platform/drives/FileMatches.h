#pragma once
// The Basic runtime's Dir with normal attributes: the plain, read-only and archive files of a
// folder whose names match a pattern, as the file browsers list them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drives {

// Whether a name matches a wildcard pattern as the file system matches names: "*" any run of
// characters, "?" one, without regard to case; "*.*" matches names without a point too.
bool MatchesWildcard(std::u16string_view name, std::u16string_view pattern);

// The names (without folder) of the files in the pattern's folder that match its last component,
// in name order; folders and hidden files (a leading point) are left out. Null when the folder
// cannot be read (no such folder, a drive not ready).
std::optional<std::vector<std::u16string>> MatchingFileNames(std::u16string_view pattern);

} // namespace drives
