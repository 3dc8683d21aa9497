#pragma once
// The flat panel: the button colours inside a three-dimensional edge whose kinds and sides are
// chosen bit by bit, and one line of caption placed left, right or centred, clipped inside the
// edge. Its surface works in twips.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/Rera3DCtrl/Rera3DModule.h"
#include "controls/common/PanelControl.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/StoredProperty.h"

class CReraPanel : public PanelControl<COleControl<CReraPanel, rera3d::_ReraPanel, rera3d::__ReraPanel>>, public Rera3DObject {
public:
    static constexpr const CLSID& kClassId = rera3d::CLSID_ReraPanel;

    CReraPanel();

    DUVE_STORED_PROPERTY(_ReraPanel, BackStyle, m_backStyle, changed("BackStyle"))
    HRESULT get_BorderPart(rera3d::EDEDBorderParts ePart, VARIANT_BOOL* pVal) override;
    HRESULT put_BorderPart(rera3d::EDEDBorderParts ePart, VARIANT_BOOL newVal) override;
    HRESULT get_BorderStyle(rera3d::EDEDBorderStyle eStyle, VARIANT_BOOL* pVal) override;
    HRESULT put_BorderStyle(rera3d::EDEDBorderStyle eStyle, VARIANT_BOOL newVal) override;
    HRESULT Draw() override;
    DUVE_STORED_PROPERTY(_ReraPanel, Alignment, m_alignment, changed("Alignment"))

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HRESULT Redraw() override;

    LONG m_styleMask = 2;
    LONG m_partMask = 15;
    LONG m_alignment = 0;
    SHORT m_backStyle = 1;
};
