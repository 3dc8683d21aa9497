#pragma once
// A group of markers and pointers over the plot; finds the one under the mouse and owns them.

#include "app/Duve/display/CXGraphItem.h"
#include "app/Duve/display/CXGraphItemMarker.h"

#include <memory>
#include <vector>

class CXGraphItemContainer : public CXGraphItem {
public:
    BOOL HitTest(const POINT* point) override;
    void Draw(CDC* dc) override;
    void Track(POINT* point) override;
    void Invalidate(CWnd* wnd, BOOL force) override;
    void SetDarkScheme(BOOL dark) override;
    void SetColor(COLORREF color) override;

    // Kind 0 a marker, 1 a pointer; null for another kind.
    CXGraphItemMarker* AddMarker(int kind, char label, int id, UINT align);
    CXGraphItemMarker* FindMarker(int id) const;
    CXGraphItemMarker* GetMarker(UINT index) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CXGraphItemMarker* GetSelectedItem() const { return m_pHit; }
    void SetSelectedItem(CXGraphItemMarker* item) { m_pHit = item; }
    void RemoveAll();
    void SetArea(const RECT& area) { m_rcArea = area; }
    const RECT& GetArea() const { return m_rcArea; }

protected:
    RECT m_rcArea{0, 0, 0, 0};
    std::vector<std::unique_ptr<CXGraphItemMarker>> m_items;
    CXGraphItemMarker* m_pHit = nullptr;
    COLORREF m_crItems = 0;
};
