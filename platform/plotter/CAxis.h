#pragma once
// One side of a plot's frame: its line, the ticks of its division with their labels, and its
// unit label.

#include "platform/plotter/PlotObject.h"

namespace qpg {

class CAxis final : public GraphObject<IAxis> {
public:
    HRESULT SetDirection(long direction) override;
    HRESULT SetStyle(IUnknown* style) override;
    HRESULT SetFormatter(IFormatter* formatter) override;
    HRESULT SetDivision(IDivision* division) override;
    HRESULT SetLabelMode(long mode) override;
    HRESULT SetTickText(long level, IText* text) override;
    HRESULT SetUnitLabel(IUnknown* label) override;

    void Draw(HDC dc) override;

private:
    void DrawTicks(HDC dc, const RECT& rect);

    long m_direction = 1;
    long m_labelMode = 0;
    Held<IUnknown> m_style;
    Held<IFormatter> m_formatter;
    Held<IDivision> m_division;
    Held<IText> m_tickText;
    Held<IUnknown> m_unitLabel;
};

} // namespace qpg
