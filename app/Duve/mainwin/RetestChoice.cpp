/*
 * Copies the result list into plain rows, then picks the documents to measure again from those
 * rows alone. Both ways of choosing go through the same filter.
 */
#include "app/Duve/mainwin/RetestChoice.h"

#include "app/Duve/results/CResultListCtrl.h"
#include "app/SetupModel/CSrzRetestChannels.h"

#include <algorithm>

namespace {

bool statusChosen(int icon, const CSrzRetestChannels& choice)
{
    switch (icon) {
    case 1: return choice.m_retestPass != 0;
    case 2: return choice.m_retestFail != 0;
    case 3: return choice.m_retestWarning != 0;
    default: return false;
    }
}

} // namespace

std::vector<RetestRow> RetestRowsOf(const CResultListCtrl& list)
{
    std::vector<RetestRow> rows;
    for (int row = 0; row < list.GetRowCount(); ++row)
        rows.push_back({list.GetDocumentIndex(row), list.GetTraceIndex(row), list.GetStatusIcon(row)});
    return rows;
}

std::vector<int> ChooseRetestDocuments(const std::vector<RetestRow>& rows, int selectedRow,
    const CSrzRetestChannels& choice, const std::function<bool(int document)>& measuredOnSwitch)
{
    std::vector<int> documents;
    // Drops negative indices, documents not measured through the switch and repeats, so a document
    // with two failed traces is taken once, at its first place.
    const auto take = [&](int document) {
        if (document >= 0 && measuredOnSwitch(document)
            && std::find(documents.begin(), documents.end(), document) == documents.end())
            documents.push_back(document);
    };
    // Any non-zero m_retestBy takes the highlighted row whatever its status. With no row
    // highlighted the result is empty.
    if (choice.m_retestBy != 0) {
        if (selectedRow >= 0 && selectedRow < static_cast<int>(rows.size()))
            take(rows[static_cast<std::size_t>(selectedRow)].document);
        return documents;
    }
    for (const RetestRow& row : rows)
        if (row.trace >= 0 && statusChosen(row.statusIcon, choice))
            take(row.document);
    return documents;
}
