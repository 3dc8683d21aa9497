#pragma once
// The pen shared by the elements of a chart.

#include "platform/plotter/PlainObject.h"

namespace qpg {

class CStyle final : public PlainObject<IStyle> {
public:
    HRESULT SetKind(long kind) override;
    HRESULT SetWidth(long width) override;
    HRESULT SetColor(COLORREF color) override;

    // A new pen of the style, or a thin black one for no style; the caller deletes it.
    static HPEN PenOf(IUnknown* style);

private:
    long m_kind = 0;
    long m_width = 0;
    COLORREF m_color = 0;
};

// Selects a pen into a context for a scope and deletes it after.
class SelectedPen {
public:
    SelectedPen(HDC dc, HPEN pen);
    SelectedPen(const SelectedPen&) = delete;
    SelectedPen& operator=(const SelectedPen&) = delete;
    ~SelectedPen();

private:
    HDC m_dc;
    HPEN m_pen;
    HGDIOBJ m_old;
};

} // namespace qpg
