#pragma once
// Which stored documents a retest takes from the result list: the highlighted row's document, or
// every document with a trace whose status the user chose. Only documents measured through the
// optical switch can be measured again.

#include <functional>
#include <vector>

class CResultListCtrl;
class CSrzRetestChannels;

struct RetestRow {
    int document;
    // -1 on a document's own row.
    int trace;
    // 1 pass, 2 fail, 3 warning, 0 not judged.
    int statusIcon;
};

std::vector<RetestRow> RetestRowsOf(const CResultListCtrl& list);

// The documents in list order, each once. selectedRow: -1 when no row is highlighted.
std::vector<int> ChooseRetestDocuments(const std::vector<RetestRow>& rows, int selectedRow,
    const CSrzRetestChannels& choice, const std::function<bool(int document)>& measuredOnSwitch);
