/*
 * Owns the tick marks, numbers them trace by trace and spreads their labels so that they do not
 * print over each other. Ticks keep the order in which they were added, and LabelTicks and
 * FindTickMark both count within one trace from 0 in that order. Placing is left to the graph
 * window, which InvalidateAll asks once for every tick.
 */
#include "app/Duve/display/CXTickManager.h"

#include "platform/framework/CDC.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cstdlib>

CXTickManager::CXTickManager()
{
    // Each tick holds a pointer to this pen, so it must live as long as they are drawn. Width 0
    // gives a line one pixel wide at any scale.
    m_pen.CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
}

BOOL CXTickManager::HitTest(const POINT* point)
{
    if (!m_bSelectable || m_ticks.empty())
        return FALSE;
    CXGraphItemTickMark* hit = nullptr;
    long best = 0;
    for (const auto& tick : m_ticks) {
        if (!tick->HitTest(point))
            continue;
        const long distance = std::labs(point->x - tick->GetPos().x);
        // On equal distances the tick added later wins, and just the winner is reported to the
        // graph window.
        if (!hit || distance <= best) {
            hit = tick.get();
            best = distance;
        }
    }
    if (!hit)
        return FALSE;
    if (m_hWnd)
        SendMessage(m_hWnd, kGraphItemMessage, kItemTickHit, reinterpret_cast<LPARAM>(hit));
    return TRUE;
}

void CXTickManager::Draw(CDC* dc)
{
    if (!m_bVisible)
        return;
    // The drops must be settled before the first tick is drawn, because Draw reads them.
    layOutLabels(dc->GetSafeHdc());
    for (const auto& tick : m_ticks)
        tick->Draw(dc);
}

namespace {

bool overlapsAny(const RECT& rect, const std::vector<RECT>& taken)
{
    return std::any_of(taken.begin(), taken.end(), [&rect](const RECT& other) {
        return rect.left < other.right && other.left < rect.right && rect.top < other.bottom && other.top < rect.bottom;
    });
}

} // namespace

// The events of two traces shown together often lie at one distance: a label that would print
// over one placed before it goes above its tick, else a line further below, then further above.
void CXTickManager::layOutLabels(HDC dc)
{
    std::vector<RECT> taken;
    for (const auto& tick : m_ticks) {
        tick->SetLabelDrop(0);
        if (!tick->IsVisible() || tick->GetLabel().IsEmpty())
            continue;
        const RECT under = tick->LabelRectAt(dc, 0);
        const int line = under.bottom - under.top + 1;
        const int above = tick->AboveDrop(dc);
        // The places tried lie apart from each other, so a label of the same height can block two
        // of them at most, and two more tries than that leave one free.
        const int tries = 2 * static_cast<int>(taken.size()) + 2;
        for (int k = 0; k < tries; ++k) {
            // With a line of 17 and an above drop of -86 the order is 0, -86, 17, -103, 34 and so
            // on.
            const int drop = k % 2 == 0 ? (k / 2) * line : above - (k / 2) * line;
            const RECT rect = tick->LabelRectAt(dc, drop);
            if (!overlapsAny(rect, taken)) {
                tick->SetLabelDrop(drop);
                taken.push_back(rect);
                break;
            }
        }
    }
}

CXGraphItemTickMark* CXTickManager::AddTickMark(int trace, const CString& label, int sample, int id, int offset,
    int side)
{
    auto tick = std::make_unique<CXGraphItemTickMark>();
    tick->SetId(id);
    tick->SetWnd(m_hWnd);
    tick->SetAlign(TA_CENTER);
    tick->SetTrace(trace);
    tick->SetLabel(label);
    tick->SetSample(sample);
    tick->SetPen(&m_pen);
    tick->SetColor(m_bDark ? RGB(255, 255, 255) : RGB(0, 0, 0));
    tick->SetFillColor(RGB(255, 0, 0));
    tick->SetOffset(offset);
    tick->SetLabelSide(side);
    m_ticks.push_back(std::move(tick));
    // The manager keeps ownership; the pointer is good until RemoveAll.
    return m_ticks.back().get();
}

void CXTickManager::InvalidateAll()
{
    for (const auto& tick : m_ticks)
        tick->RequestPosition();
}

void CXTickManager::SetTraceTicksSelectable(int trace, BOOL selectable)
{
    for (const auto& tick : m_ticks) {
        if (tick->GetTrace() == trace)
            tick->SetSelectable(selectable);
    }
}

void CXTickManager::LabelTicks(int trace, BOOL reversed, int first, int last, BOOL span, const int* unnumbered,
    int count)
{
    int i = 0;
    int k = 1;
    // Without a span, numbering starts at the trace's first tick; in both cases it stops after
    // tick `last`.
    bool numbering = !span;
    for (const auto& tick : m_ticks) {
        if (tick->GetTrace() != trace)
            continue;
        int style = 0;
        if (span && i == first) {
            numbering = true;
            // The arrows at the two ends point towards each other, and reversing swaps them. If
            // first and last are the same tick, it gets the opening style.
            style = reversed ? 2 : 1;
        } else if (span && i == last) {
            style = reversed ? 1 : 2;
        }
        tick->SetStyle(style);
        CString label;
        // A listed tick shows a question mark and uses up no number: with a span from 2 to 4 and 3
        // listed, ticks 2, 3 and 4 read 1, ? and 2, and the others are blank.
        if (numbering && IsInList(i, unnumbered, count))
            label = "?";
        else if (numbering)
            label.Format("%d", k++);
        tick->SetLabel(label);
        if (i == last)
            numbering = false;
        ++i;
    }
}

CXGraphItemTickMark* CXTickManager::FindTickMark(int n, int trace) const
{
    int i = 0;
    for (const auto& tick : m_ticks) {
        if (tick->GetTrace() != trace)
            continue;
        // The count goes up for each tick of the trace, matched or not; a negative or too large n
        // ends in null.
        if (i++ == n)
            return tick.get();
    }
    return nullptr;
}

BOOL CXTickManager::IsInList(int key, const int* values, int count)
{
    if (!values)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        if (values[i] == key)
            return TRUE;
    }
    return FALSE;
}
