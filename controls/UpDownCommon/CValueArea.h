#pragma once
// The value area of the up-down lists: a child window with a sunken border two pixels wide that
// keeps what is drawn into it (a paint only copies the image). Drawing goes through its surface in
// pixels of the inner area, W x H.

#include "platform/activex/CBackImage.h"
#include "platform/activex/CControlSurface.h"
#include "platform/framework/CWnd.h"

#include <string>

// How the value is shown: box and text colours while enabled, the alignment (0 left, 1 right, 2
// centre), and the font.
struct ValueLook {
    bool enabled = true;
    OLE_COLOR box = 0x80000005;
    OLE_COLOR text = 0;
    long alignment = 0;
    IFontDisp* font = nullptr;
};

class CValueArea : public CWnd {
public:
    static constexpr int kBorder = 2;

    BOOL Create(HWND parent, UINT id);
    // The inner size.
    SIZE InnerSize() const;
    // Draws into the image through the surface for as long as the scope lives, then shows it.
    class Drawing {
    public:
        explicit Drawing(CValueArea& area);
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

    private:
        CValueArea& m_area;
        CControlSurface::Drawing m_drawing;
    };

    // Clears the area and draws the box and the text, cut to fit with "..." and placed by the
    // alignment; disabled, on button face and embossed. The text is placed at the height of the
    // text shown before (previous), as the list measures it before taking the new one.
    void DrawValue(const ValueLook& look, const std::u16string& previous, const std::u16string& text);

    CControlSurface m_surface;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HDC prepare();

    CBackImage m_back;
};
