#pragma once
// A button drawn as a connector face (body, four screws, central sleeve) with a state dot:
// on, off or disabled colour.

#include "ruro/Ruro/CButtonGraph.h"

class CButtonConnector : public CButtonGraph {
    DECLARE_DYNCREATE(CButtonConnector)

public:
    void SetOnColor(COLORREF colour) { m_rgbOn = colour; }
    void SetOffColor(COLORREF colour) { m_rgbOff = colour; }
    void SetDisabledColor(COLORREF colour) { m_rgbDisabled = colour; }

    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    void DrawFocus(DRAWITEMSTRUCT*) override { }
    virtual void Connector(DRAWITEMSTRUCT* item);
    virtual void On(DRAWITEMSTRUCT* item) { drawDot(item, m_rgbOn); }
    virtual void Off(DRAWITEMSTRUCT* item) { drawDot(item, m_rgbOff); }
    virtual void Disabled(DRAWITEMSTRUCT* item) { drawDot(item, m_rgbDisabled); }

    COLORREF m_rgbOn = RGB(255, 0, 0);
    COLORREF m_rgbOff = RGB(255, 255, 255);
    COLORREF m_rgbDisabled = RGB(192, 192, 192);

    DECLARE_MESSAGE_MAP()

private:
    void drawDot(DRAWITEMSTRUCT* item, COLORREF colour);
};
