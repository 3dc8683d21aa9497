/*
 * Wraps the common tab control by sending one TCM_ message per call, so the control holds the
 * items and the selection and this class adds no state. Create must succeed before the other calls
 * have a window to reach.
 */
#pragma once
// The tab control's wrapper. Text is UTF-8 framework text.

#include "platform/controls/ControlsApi.h"
#include "platform/framework/CWnd.h"

class CImageList;

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)

public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Returns the new tab's index, or -1 on failure.
    LONG InsertItem(int item, LPCTSTR text, int image = -1);
    BOOL DeleteItem(int item) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(item))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    // Returns the index selected before, or -1; the parent gets no TCN_SELCHANGE for a selection
    // made this way.
    int SetCurSel(int item) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item))); }
    BOOL GetItemRect(int item, LPRECT rect) const { return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect))); }
    // TRUE turns a display area into the window rectangle around it; FALSE does the reverse.
    void AdjustRect(BOOL larger, LPRECT rect) { SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect)); }
    CSize SetItemSize(CSize size);
    int HitTest(TCHITTESTINFO* info) const { return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
    HIMAGELIST SetImageList(CImageList* list);
};
