#pragma once
// Colour codes carried between the colour-code list and "*.clr" exchange files: the codes a file
// offers, the chosen ones added to the list, the chosen ones of the list written to a file.

#include "app/SetupModel/CColorCodeList.h"

#include <functional>
#include <vector>

namespace color_code_transfer {

// The codes of an exchange file; none when it cannot be read completely, so that a damaged file
// never brings half a code.
std::vector<CColorCode> ReadCodes(const CString& path);

struct Imported {
    std::vector<CString> added;
    std::vector<CString> existing; // a code of that name (any case) was already in the list
};
// The checked codes, in the file's order, appended to the list.
Imported Import(CColorCodeList& list, const std::vector<CColorCode>& codes, const std::vector<bool>& checked);
// "a, b, c", for the message naming the imported codes.
CString JoinedNames(const std::vector<CString>& names);

enum class Exported { Written, Kept, Failed };
// The checked codes of the list, in its order, into a file of their own. An existing file is
// replaced only when `overwrite` agrees.
Exported Export(const CColorCodeList& list, const std::vector<bool>& checked, const CString& path,
    const std::function<bool()>& overwrite);

} // namespace color_code_transfer
