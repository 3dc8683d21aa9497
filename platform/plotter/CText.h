#pragma once
// A line of text placed on the chart: tick and unit labels, curve labels.

#include "platform/plotter/PlotObject.h"

#include <string>

namespace qpg {

class CText final : public GraphObject<IText> {
public:
    HRESULT SetText(const char* text) override;
    HRESULT SetFont(IUnknown* font) override;
    const std::string& Text() const { return m_text; }

    void Draw(HDC dc) override;
    // Where Draw puts the text on the context with its font.
    RECT DrawnRect(HDC dc);

private:
    POINT ReferencePoint();

    std::string m_text;
    Held<IUnknown> m_font;
};

// The rectangle a text drawn with its reference point at (x, y) takes.
RECT textRectAt(HDC dc, long x, long y, long referencePoint, const std::string& text);
// Draws a text with its reference point at (x, y) (the codes of a graph object's reference point).
void drawTextAt(HDC dc, long x, long y, long referencePoint, const std::string& text);

} // namespace qpg
