#pragma once
// The value area of the up-down lists: a child window with a sunken border two pixels wide that
// keeps what is drawn into it (a paint only copies the image). Drawing goes through its surface in
// pixels of the inner area, W x H.

#include "platform/activex/CBackImage.h"
#include "platform/activex/CControlSurface.h"
#include "platform/framework/CWnd.h"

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

    CControlSurface m_surface;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HDC prepare();

    CBackImage m_back;
};
