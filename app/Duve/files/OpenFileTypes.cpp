/*
 * Builds the type rows of the open browser from a flag word and derives the filter of a row from
 * the patterns in its visible text. RowsFor passes its texts through FilterOf, so what the user
 * reads and what the list admits come from the same string.
 */
#include "app/Duve/files/OpenFileTypes.h"

#include "app/Duve/core/ProgramStrings.h"

namespace open_file_types {

std::vector<OpenFileTypeRow> RowsFor(UINT fileTypes)
{
    // The patterns are appended outside the looked-up words, so the filter does not depend on
    // their translation.
    auto row = [](UINT flag, const std::string& text) {
        return OpenFileTypeRow{flag, CString(text), FilterOf(CString(text))};
    };
    const std::string all = ProgramString(2027, "All Files") + " (*.*)";
    std::vector<OpenFileTypeRow> rows;
    if (fileTypes == 0)
        rows.push_back(row(kAll, all));
    if (fileTypes & kTraces)
        rows.push_back(row(kTraces, ProgramString(2025, "DUVE Files") + " (*.trc, *.sor)"));
    if (fileTypes & kBidirectional)
        rows.push_back(row(kBidirectional, ProgramString(2026, "Bidirectional Files") + " (*.bdr)"));
    if (fileTypes & kAll)
        rows.push_back(row(kAll, all));
    if (fileTypes & kColourCodes)
        rows.push_back(row(kColourCodes, ProgramString(2035, "Color Code Files") + " (*.clr)"));
    return rows;
}

// "DUVE Files (*.trc, *.sor)" gives "*.trc;*.sor". The order is that of the array below, not of
// the text, and a text naming none of the patterns gives an empty filter.
CString FilterOf(const CString& rowText)
{
    const std::string text = rowText.str();
    if (text.find("*.*") != std::string::npos)
        return "*.*";
    std::string filter;
    for (const char* pattern : {"*.trc", "*.sor", "*.bdr", "*.clr"})
        if (text.find(pattern) != std::string::npos)
            filter += (filter.empty() ? "" : ";") + std::string(pattern);
    return CString(filter);
}

} // namespace open_file_types
