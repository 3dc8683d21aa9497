#pragma once
// The file-type rows of the open browser: which rows a flag word gives, in which order, and the
// folder list's filter of each row.

#include "platform/framework/CString.h"
#include "platform/win/WinTypes.h"

#include <vector>

struct OpenFileTypeRow {
    UINT flag;
    CString text;
    CString filter;
};

namespace open_file_types {

inline constexpr UINT kTraces = 0x1;
inline constexpr UINT kBidirectional = 0x2;
inline constexpr UINT kColourCodes = 0x4;
inline constexpr UINT kAll = 0x8000;

// Trace files, bidirectional files, all files, colour codes, each when its flag is given; all
// files alone for an empty word. Each row keeps its own flag.
std::vector<OpenFileTypeRow> RowsFor(UINT fileTypes);
// "*.*" when the row's text holds it, else the fixed patterns it names, joined by ";".
CString FilterOf(const CString& rowText);

} // namespace open_file_types
