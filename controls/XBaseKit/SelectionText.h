#pragma once
// The texts of the open and save dialog's selection: what the file-name box holds while the user
// browses ("a.txt", or "\"a.txt\" \"b.txt\""), and what the dialog returns when it closes (one
// path, or the folder and each name, each ended by a NUL and the list by another).

#include <string>
#include <string_view>
#include <vector>

namespace selection {

// The separator paths of that folder use: a backslash for a drive path, else a slash.
char16_t SeparatorFor(std::u16string_view folder);
std::u16string Join(std::u16string_view folder, std::u16string_view name);

// Each name of the file-name box as a full path in the folder.
std::vector<std::u16string> ParseSelectionText(std::u16string_view text, std::u16string_view folder);

// The dialog's returned buffer, however long: the text up to the closing double NUL (a single
// NUL for a dialog without multi-selection), trailing spaces dropped.
std::u16string ResultText(std::u16string_view buffer, bool multiSelect);
// The full paths of a returned text: the one path, or the folder joined with each name. With
// several, the folder comes first, then the paths.
std::vector<std::u16string> ParseResult(std::u16string_view text);
// The folder of a chosen path: a folder itself stays as it is.
std::u16string FolderOfPath(std::u16string_view path);

} // namespace selection
