#pragma once
// A picture box placed inside a control (a constituent control): a child window that shows a
// picture from its top left corner on its back colour and hands its mouse messages to its owner.
// Its position and size are given in twips of the control, as a control's design gives them.

#include "platform/activex/ControlInput.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/OleColor.h"
#include "platform/framework/CWnd.h"

class CPictureBoxEvents {
public:
    virtual void OnPictureMouseDown(const MouseEventArgs&) { }
    virtual void OnPictureMouseMove(const MouseEventArgs&) { }
    virtual void OnPictureMouseUp(const MouseEventArgs&) { }

protected:
    ~CPictureBoxEvents() = default;
};

class CPictureBox : public CWnd {
public:
    explicit CPictureBox(CPictureBoxEvents& events) : m_events(events) { }

    BOOL Create(HWND parent, UINT id, double leftTwips, double topTwips, double widthTwips, double heightTwips);
    void SetPicture(ComPtr<IPictureDisp> picture);
    IPictureDisp* GetPicture() const { return m_picture.get(); }
    void SetBackColor(OLE_COLOR color) { m_backColor = color; }
    // Moves the box; the size stays unless given.
    void MoveTwips(double leftTwips, double topTwips);
    double LeftTwips() const;
    double TopTwips() const;
    double WidthTwips() const;
    double HeightTwips() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CRect parentRect() const;
    void paint();

    CPictureBoxEvents& m_events;
    ComPtr<IPictureDisp> m_picture;
    OLE_COLOR m_backColor = SystemColor(COLOR_BTNFACE);
};
