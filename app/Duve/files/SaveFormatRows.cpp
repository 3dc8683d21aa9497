/*
 * Filters a fixed table of save formats by machine and restriction, and maps a format back to the
 * item data of its row. The item data in the table and in SaveFormatItemData have to agree, and
 * rows come out in table order, not in the order of those numbers.
 */
#include "app/Duve/files/SaveFormatRows.h"

#include "platform/registry/OemId.h"

namespace {

struct FormatRowEntry {
    SaveFormatRow row;
    bool ownOnly;
    bool unrestrictedOnly;
};

constexpr FormatRowEntry kFormatRowEntries[] = {
    {{0, 2028, "Native", TraceStoreFormat, ".trc", false}, false, false},
    {{1, 2029, "Crate 6.7 - 6.20", Qvt290, ".trc", true}, true, true},
    {{7, 2037, "Bellcore Version 100 (.sor)", Bellcore100, ".sor", false}, false, false},
    {{2, 2038, "Bellcore Version 200 (.sor)", Bellcore, ".sor", false}, false, false},
    {{3, 2031, "QVT-250 Version 2.7 (.qvt250)", Qvt250, ".qvt250", true}, true, true},
    {{4, 2032, "QVT-270  (.qvt270)", Qvt270, ".qvt270", true}, true, true},
    {{5, 2033, "ASCII       (.asc)", Ascii, ".asc", true}, false, true},
    {{6, 2034, "ASCII+     (.asc)", AsciiPlus, ".asc", true}, false, true},
};

} // namespace

std::vector<SaveFormatRow> SaveFormatRowsFor(bool ownMachine, bool restricted, bool bidirectionalFile)
{
    std::vector<SaveFormatRow> rows;
    for (const auto& entry : kFormatRowEntries) {
        // A foreign, unrestricted machine gets five rows; restricting it leaves the native row and
        // the two Bellcore ones.
        if ((entry.ownOnly && !ownMachine) || (entry.unrestrictedOnly && restricted))
            continue;
        SaveFormatRow row = entry.row;
        if (row.itemData == 0 && bidirectionalFile)
            row.extension = ".bdr";
        rows.push_back(row);
    }
    return rows;
}

int SaveFormatItemData(ESaveFormat format)
{
    switch (format) {
    case Qvt290: return 1;
    case Bellcore: return 2;
    case Qvt250: return 3;
    case Qvt270: return 4;
    case Bellcore100: return 7;
    case Ascii: return 5;
    case AsciiPlus: return 6;
    default: return 0;
    }
}

bool IsOwnMachine() { return registry::isMakersOwnBrand(); }

CString ReplaceExtension(const CString& name, const CString& extension)
{
    const std::string text = name.str();
    const auto point = text.rfind('.');
    // The new extension brings its own point: "x.trc" with ".sor" gives "x.sor", and a name
    // without a point gets it appended.
    return CString(point == std::string::npos ? text : text.substr(0, point)) + extension;
}
