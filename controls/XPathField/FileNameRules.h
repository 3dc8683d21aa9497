#pragma once
// What the file-name field accepts and completes: the characters a file name cannot hold, the
// default extension added when the box is left, and the check a host makes before it uses a name.

#include <optional>
#include <string>
#include <string_view>

namespace xpathfield {

// Whether a typed character may go into the box; a folder separator or a drive colon only where
// full paths are allowed.
bool AcceptsCharacter(char16_t character, bool allowFullPath);

// The text the box holds once left: empty when the name has no base name (the text ends with a
// separator, or is only an extension), the default extension added when the name's own extension
// is another one or there is none; nothing when the text stays as it is.
std::optional<std::u16string> CompletedFileName(std::u16string_view text, std::u16string_view defaultExtension);

// Whether a host may use the text as a file name (an empty text may).
bool IsValidFileName(std::u16string_view text, bool allowFullPath);

} // namespace xpathfield
