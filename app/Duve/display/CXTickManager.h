#pragma once
// The event tick marks of the graph: made with one red pen, numbered, placed by the graph window,
// drawn and hit-tested as one group.

#include "app/Duve/display/CXGraphItemTickMark.h"
#include "platform/framework/CPen.h"

#include <memory>
#include <vector>

class CXTickManager : public CXGraphItem {
public:
    CXTickManager();

    BOOL HitTest(const POINT* point) override;
    void Draw(CDC* dc) override;
    // Only ticks added later take the scheme's colour.
    void SetDarkScheme(BOOL dark) override { m_bDark = dark; }

    CXGraphItemTickMark* AddTickMark(int trace, const CString& label, int sample, int id, int offset, int side);
    void InvalidateAll();
    void RemoveAll() { m_ticks.clear(); }
    void SetTraceTicksSelectable(int trace, BOOL selectable);
    void LabelTicks(int trace, BOOL reversed, int first, int last, BOOL span, const int* unnumbered, int count);
    CXGraphItemTickMark* FindTickMark(int n, int trace) const;
    static BOOL IsInList(int key, const int* values, int count);
    int GetCount() const { return static_cast<int>(m_ticks.size()); }
    CXGraphItemTickMark* GetTick(int index) const { return m_ticks[static_cast<size_t>(index)].get(); }

private:
    void layOutLabels(HDC dc);

    std::vector<std::unique_ptr<CXGraphItemTickMark>> m_ticks;
    CPen m_pen;
    BOOL m_bDark = FALSE;
};
