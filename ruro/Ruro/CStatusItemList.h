#pragma once
// The items of one status bar pane in drawing order; the list does not own them.

#include "ruro/Ruro/CStatusItem.h"

#include "platform/framework/CObList.h"

class CStatusItemList : public CObList {
public:
    static constexpr UINT kStretch = 0x08000000;

    explicit CStatusItemList(UINT width = 0, UINT style = 0);
    // The items belong to the caller.
    ~CStatusItemList() override { RemoveAll(); }

    void AddItem(CStatusItem* item) { AddTail(item); }
    void SetID(UINT id);
    UINT ReturnID() const { return m_nID; }
    void ChangeWidth(UINT width) { m_nWidth = width; }
    UINT Width() const { return m_nWidth; }
    void ChangeStyle(UINT style);
    UINT ReturnStyle() const { return m_nStyle; }
    void ChangeStatusID(UINT stamp) { m_nStatusID = stamp; }
    UINT ReturnStatusID() const { return m_nStatusID; }
    UINT CalcWidth() const;
    void DrawList(CDC* pDC, CRect& rect);
    BOOL RefreshItem(UINT nItemID, CDC* pDC, CRect& rect);

private:
    template <typename Visit>
    void forEachItem(Visit visit) const;

    UINT m_nID = 0;
    UINT m_nWidth;
    UINT m_nStyle;
    UINT m_nStatusID = 0;
};
