#pragma once
// The board panel: a three-dimensional edge of one of nine styles around the whole control and a
// caption of one or more lines, placed by alignment or at a user position and clipped two pixels
// inside the edge. It contains other controls and raises Resize after drawing at a new size.

#include "controls/XBoardCtrl/XBoardCtrl.h"
#include "controls/common/PanelControl.h"
#include "platform/activex/COleControl.h"
#include "platform/com/ServerModule.h"
#include "platform/activex/StoredProperty.h"

class CXPanel : public PanelControl<COleControl<CXPanel, _XPanel, __XPanel>> {
public:
    static constexpr const CLSID& kClassId = CLSID_XPanel;
    static ServerModule& serverModule();

    CXPanel();

    DUVE_STORED_PROPERTY(_XPanel, UserDefTop, m_userTop, changed("Top"))
    DUVE_STORED_PROPERTY(_XPanel, UserDefLeft, m_userLeft, changed("Left"))
    DUVE_STORED_PROPERTY(_XPanel, BorderStyle, m_borderStyle, changed("BorderStyle"))
    DUVE_STORED_PROPERTY(_XPanel, Alignment, m_alignment, changed("Alignment"))
    DUVE_STORED_PROPERTY(_XPanel, VerticalAlignment, m_verticalAlignment, changed("VerticalAlign"))

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HRESULT Redraw() override;

    LONG m_borderStyle = XBS_SunkenOuter;
    LONG m_alignment = XA_AlignLeft;
    LONG m_verticalAlignment = XVA_AlignMiddle;
    LONG m_userTop = 2;
    LONG m_userLeft = 2;
};
