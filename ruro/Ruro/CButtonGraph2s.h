#pragma once
// A graphic button with two complete sets of items and face colours: every completed click and
// every SetState shows the other set. Set 2 is shown first.

#include "ruro/Ruro/CButtonGraph.h"

class CButtonGraph2s : public CButtonGraph {
    DECLARE_DYNCREATE(CButtonGraph2s)

public:
    CButtonGraph2s();

    // nState non-zero: set 1; 0: set 2.
    void AddString(int nState, const CString& text, UINT flags, int x = 0, int y = 0);
    void AddIcon(int nState, LPCTSTR name, UINT flags, int x, int y);
    void AddBitmap(int nState, UINT idBitmap, UINT flags, int x, int y);
    void AddDIB(int nState, UINT idBitmap, UINT flags, int x, int y);
    void DelString(int nState);
    CString GetFirstString(int nState) const;

    // Shows the other set as well; the press of a click goes through the base's SetState.
    void SetState(BOOL bDown, BOOL bRedraw);
    void ChangeState() override;
    BOOL GetExState() override { return m_pLists == &m_set1 ? 1 : 0; }

    void SetRgbBkColor1(COLORREF colour);
    void SetRgbFgColor1(COLORREF colour);
    void SetRgbBkColor2(COLORREF colour);
    void SetRgbFgColor2(COLORREF colour);

private:
    CButtonItemLists& setOf(int nState) { return nState ? m_set1 : m_set2; }
    const CButtonItemLists& setOf(int nState) const { return nState ? m_set1 : m_set2; }
    void showSet(CButtonItemLists& set);

    CButtonItemLists m_set1;
    CButtonItemLists m_set2;
    COLORREF m_rgbFaceDown1;
    COLORREF m_rgbFaceUp1;
    COLORREF m_rgbFaceDown2;
    COLORREF m_rgbFaceUp2;

    DECLARE_MESSAGE_MAP()
};
