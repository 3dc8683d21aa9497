#pragma once
// What the push-like buttons share: the stock properties, a caption that starts as the name the
// container gave the button, the back image they draw into and copy to the window, and the click
// of their surface. Every put tells the container, then redraws the button its own way.

#include "controls/common/BackImagePaint.h"
#include "controls/common/ClickTracker.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/CBackImage.h"
#include "platform/activex/StoredProperty.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

#include <string>

template <class Base>
class ButtonControl : public StockProperties<Base> {
public:
    DUVE_STORED_PROPERTY(Base::DispatchInterface, Caption, m_caption, this->PropertyChanged("Caption"), CaptionChanged(), Redraw())

    HRESULT InitNew() override
    {
        HRESULT hr = Base::InitNew();
        m_caption = this->AmbientDisplayName();
        return hr;
    }
    void OnDraw(CDC* dc, const CRect& bounds) override
    {
        PaintBackImage(dc->GetSafeHdc(), bounds, m_back, TranslateColor(this->m_surface.m_backColor));
    }

protected:
    ButtonControl() { this->m_surface.m_scaleMode = ScaleMode::Pixels; }

    virtual HRESULT Redraw() = 0;
    virtual void CaptionChanged() { }
    HRESULT StockPropertyChanged(StockProperty property) override
    {
        this->PropertyChanged(StockPropertyName(property));
        return Redraw();
    }
    // Draws the button into its back image at the window's size, draw(dc, size) working on the
    // image's DC within the surface's drawing, then has the window show the image.
    template <class Draw>
    HRESULT DrawBack(Draw draw)
    {
        CRect bounds;
        if (this->m_window.m_hWnd)
            this->m_window.GetClientRect(&bounds);
        const SIZE size{bounds.Width(), bounds.Height()};
        HDC dc = m_back.Prepare(size);
        if (!dc)
            return S_OK;
        HRESULT hr = S_OK;
        {
            CControlSurface::Drawing drawing(this->m_surface, dc, size);
            hr = draw(dc, size);
        }
        this->InvalidateControl();
        return hr;
    }
    // DrawBack for a face with a fore colour of its own: the surface is cleared first and has its
    // fore colour back afterwards, draw(dc, size, foreColor) being given it, and an enabled button
    // shows its focus.
    template <class Draw>
    HRESULT DrawFace(Draw draw)
    {
        return DrawBack([&](HDC dc, SIZE size) {
            const OLE_COLOR foreColor = this->m_surface.m_foreColor;
            this->m_surface.Cls();
            const HRESULT hr = draw(dc, size, foreColor);
            this->m_surface.m_foreColor = foreColor;
            if (SUCCEEDED(hr) && this->m_surface.m_enabled)
                DrawFocus(dc, size);
            return hr;
        });
    }
    // The focus rectangle 4 pixels inside the edge while the button has the focus.
    void DrawFocus(HDC dc, SIZE size) const
    {
        if (!m_hasFocus)
            return;
        const RECT focus{4, 4, size.cx - 4, size.cy - 4};
        DrawFocusRect(dc, &focus);
    }
    HRESULT PictureChanged(ComPtr<IPictureDisp>& picture, IPictureDisp* newVal, LPCTSTR name)
    {
        picture = newVal;
        this->PropertyChanged(name);
        return Redraw();
    }
    // A change of focus or size redraws the button; true for those messages, which the default
    // handling gets as well.
    bool RedrawForFocusOrSize(UINT message)
    {
        if (message != WM_SETFOCUS && message != WM_KILLFOCUS && message != WM_SIZE)
            return false;
        if (message != WM_SIZE)
            m_hasFocus = message == WM_SETFOCUS;
        Redraw();
        return true;
    }

    CBackImage m_back;
    ClickTracker m_click;
    std::u16string m_caption;
    bool m_pressed = false;
    bool m_hasFocus = false;
};
