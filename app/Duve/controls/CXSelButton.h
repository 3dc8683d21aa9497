#pragma once
// A rotary selector for the touch screen: a round knob whose dot points at one of the labelled
// positions around it. A tap on the knob steps to the next enabled position, dragging points it,
// Space and the wheel step it; each change the user makes is told to the parent (WM_NOTIFY,
// code 0). Dialog templates place it by the class name "XSELBUTTON".

#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/MessageMap.h"

#include <array>

struct XSelButtonItem {
    const char* text = nullptr;
    LONG enabled = 1;
    RECT label{}; // where the label was painted, in client pixels
};

class CXSelButton : public CWnd {
public:
    static constexpr const char* kClassName = "XSELBUTTON";
    enum LayoutField {
        FaceColour,
        PointerColour,
        OutlineColour,
        HighlightColour,
        LabelColour,
        DisabledColour,
        KnobRadius,
        LabelRadiusX,
        LabelRadiusY,
        LabelWidth,
        ItemCount,
        ShowTicks,
        TickColour,
        LayoutSize
    };
    using Layout = std::array<LONG, LayoutSize>;

    CXSelButton();

    static BOOL RegisterWndClass(HINSTANCE instance);
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    BOOL SetLayout(const Layout* layout);
    void GetLayout(Layout* layout) const;
    // The table stays the caller's and must outlive its use here.
    BOOL SetItems(XSelButtonItem* items, int count, int selection);
    BOOL SetSelection(int index);
    int GetSelection() const { return m_nSelected; }
    void EnableItem(int index, bool enable);
    void SetStartAngle(double degrees);
    void SetLabelFont(HFONT font);
    // The first enabled position from the selected one on, cyclically; -1 when none is enabled.
    int NextEnabledItem() const;
    // The position a client point points at, as a drag reads it.
    int ItemAt(CPoint point) const;
    CPoint Centre() const { return m_centre; }
    CPoint LabelCentre(int index) const;

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd*) { Invalidate(FALSE); }
    void OnKillFocus(CWnd* next);

protected:
    void PostNcDestroy() override;

private:
    int count() const { return static_cast<int>(m_layout[ItemCount]); }
    bool enabledAt(int index) const { return index >= 0 && index < count() && m_pItems[index].enabled == 1; }
    double angleOf(int index) const;
    // How a label's text stands by its centre: left of it, right of it or centred on it.
    UINT alignmentOf(int index) const;
    // Where the label's text is drawn, in the dc's font.
    CRect textRectOf(int index, CDC& dc) const;
    // The enabled position whose label's text holds the point; -1 when none.
    int labelAt(CPoint point);
    bool onKnob(CPoint point) const;
    // The next enabled position forward (or backward), never the start itself; -1 when none.
    int stepFrom(int start, int direction) const;
    void changeTo(int index);
    void notifyParent();
    void refreshGeometry();
    void paintLabels(CDC& dc);
    void paintKnob(CDC& dc);

    Layout m_layout;
    XSelButtonItem m_defaultItem{"0", 1, {}};
    XSelButtonItem* m_pItems = &m_defaultItem;
    int m_nSelected = 0;
    double m_step = 6.283185307;
    double m_start = 4.71238898025;
    CPoint m_centre{0, 0};
    CRect m_knob;
    HFONT m_font = nullptr;
    int m_textHeight = 13;
    bool m_tracking = false;
    bool m_moved = false;
    bool m_created = false;

    DECLARE_MESSAGE_MAP()
};
