#pragma once
// The list of the result, data and setup pages, with the one-row selection the pages work with.
// Its columns keep the widths the page gave them: the list's header offers no divider to drag.

#include "platform/framework/CListCtrl.h"

class CXListCtrl : public CListCtrl {
public:
    // The row selected and focused; a single-selection list loses its former row first. The row
    // takes the focus state only while the list has the keyboard focus.
    BOOL SetCurSel(int index);
    // The first selected row; -1 when none.
    int GetCurSel() const { return GetNextItem(-1, LVNI_SELECTED); }
};
