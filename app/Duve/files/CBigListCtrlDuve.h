#pragma once
// An owner-drawn report list with rows tall enough for a finger: one current row, an optional
// multiple selection in which each tap toggles its row, and a note to the parent after each tap
// (kRowTapped, posted) and each double tap (kRowDoubleTapped, sent).

#include "platform/framework/CListCtrl.h"
#include "platform/framework/MessageMap.h"

class CBigListCtrlDuve : public CListCtrl {
public:
    static constexpr UINT kRowTapped = 1897;
    static constexpr UINT kRowDoubleTapped = 1899;
    static constexpr int kRowHeight = 32;

    // -1 or a valid row; the row before loses its selection.
    void SetCurrentRow(int row);
    int GetCurrentRow() const { return m_nCurrent; }
    void SetMultipleSelection(bool on);
    bool IsMultipleSelection() const { return m_bMultiple; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }

    void MeasureItem(MEASUREITEMSTRUCT* item);

protected:
    void PreSubclassWindow() override;
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnChar(UINT character, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    // What a tap on a row does beyond making it current (the tree opens or closes it).
    virtual void OnRowTapped(int) { }

    DECLARE_MESSAGE_MAP()

private:
    void setFocused(bool focused);

    int m_nCurrent = -1;
    int m_nHeaderHeight = 0;
    bool m_bMultiple = false;
};
