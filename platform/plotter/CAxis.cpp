#include "platform/plotter/CAxis.h"

#include "platform/gdi/GdiApi.h"
#include "platform/plotter/CStyle.h"
#include "platform/plotter/CText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace qpg {
namespace {

constexpr long kMajorTick = 6;
constexpr long kMinorTick = 3;
constexpr long kLabelGap = 3;

bool overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

HRESULT CAxis::SetDirection(long direction)
{
    m_direction = direction;
    return S_OK;
}

HRESULT CAxis::SetStyle(IUnknown* style)
{
    m_style.Reset(style);
    return S_OK;
}

HRESULT CAxis::SetFormatter(IFormatter* formatter)
{
    m_formatter.Reset(formatter);
    return S_OK;
}

HRESULT CAxis::SetDivision(IDivision* division)
{
    m_division.Reset(division);
    return S_OK;
}

HRESULT CAxis::SetLabelMode(long mode)
{
    m_labelMode = mode;
    return S_OK;
}

// Only the major level is labelled.
HRESULT CAxis::SetTickText(long level, IText* text)
{
    if (level != 0)
        return E_INVALIDARG;
    m_tickText.Reset(text);
    return S_OK;
}

HRESULT CAxis::SetUnitLabel(IUnknown* label)
{
    m_unitLabel.Reset(label);
    return S_OK;
}

void CAxis::Draw(HDC dc)
{
    const RECT rect = Rect();
    {
        SelectedPen pen(dc, CStyle::PenOf(m_style.get()));
        MoveToEx(dc, int(rect.left), int(rect.top), nullptr);
        if (m_direction == 2)
            LineTo(dc, int(rect.left), int(rect.bottom));
        else
            LineTo(dc, int(rect.right), int(rect.top));
        DrawTicks(dc, rect);
    }
    if (auto* label = plotObjectOf(m_unitLabel.get()))
        label->Draw(dc);
}

// Ticks point into the plot: up from the bottom axis, right from the left one; the labels sit
// outside it. A label that would run into the one drawn before it or into the unit label is left
// out, its tick kept; so is a label of the left axis that would stand above or below the plot,
// where the unit label and the bottom axis's labels are.
void CAxis::DrawTicks(HDC dc, const RECT& rect)
{
    if (!m_division)
        return;
    IEnumDivision* ticks = nullptr;
    if (FAILED(m_division->GetEnum(&ticks)) || !ticks)
        return;
    const bool labelled = m_tickText && m_labelMode != 0;
    std::vector<RECT> taken;
    if (auto* unit = dynamic_cast<CText*>(plotObjectOf(m_unitLabel.get())); unit && !unit->Text().empty())
        taken.push_back(unit->DrawnRect(dc));
    double value = 0.0;
    long x = 0, y = 0, level = 0;
    ticks->Reset();
    while (ticks->Next(&value, &x, &y, &level) == S_OK) {
        const long length = level == 0 ? kMajorTick : kMinorTick;
        char label[64] = "";
        if (labelled && level == 0) {
            if (m_formatter)
                m_formatter->Format(value, label, sizeof label);
            else
                std::snprintf(label, sizeof label, "%g", value);
        }
        POINT at {};
        long referencePoint = 0;
        if (m_direction == 2) {
            MoveToEx(dc, int(rect.left), int(y), nullptr);
            LineTo(dc, int(rect.left + length), int(y));
            at = { LONG(rect.left - kLabelGap), LONG(y) };
            referencePoint = 2;
        } else {
            MoveToEx(dc, int(x), int(rect.top), nullptr);
            LineTo(dc, int(x), int(rect.top - length));
            at = { LONG(x), LONG(rect.top + kLabelGap) };
            referencePoint = 4;
        }
        if (!label[0])
            continue;
        const RECT box = textRectAt(dc, at.x, at.y, referencePoint, label);
        if (m_direction == 2 && (box.top < rect.top || box.bottom > rect.bottom))
            continue;
        if (std::any_of(taken.begin(), taken.end(), [&](const RECT& other) { return overlap(box, other); }))
            continue;
        drawTextAt(dc, at.x, at.y, referencePoint, label);
        taken.push_back(box);
    }
    ticks->Release();
}

} // namespace qpg
