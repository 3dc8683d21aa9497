#pragma once
// The vertical slider: a thumb picture box dragged up and down a sunken groove. The thumb's
// height maps linearly onto Value between Min (bottom) and Max (top); dragging raises
// ValueIsChanging, the release ValueChanged. The surface works in twips; the groove is drawn in
// pixels.

#include "controls/ReraGlider/ReraGlider.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CPictureBox.h"
#include "platform/com/ServerModule.h"
#include "platform/activex/StoredProperty.h"

class CGlider : public StockProperties<COleControl<CGlider, _Glider, __Glider>>, private CPictureBoxEvents {
public:
    static constexpr const CLSID& kClassId = CLSID_Glider;
    static ServerModule& serverModule();

    CGlider();

    HRESULT get_ActiveControl(IDispatch** pVal) override;
    HRESULT get_Value(LONG* pVal) override;
    HRESULT put_Value(LONG newVal) override;
    DUVE_STORED_PROPERTY_REF(_Glider, Picture, m_picture, PropertyChanged("Picture"), layout())
    HRESULT get_Max(LONG* pVal) override;
    HRESULT put_Max(LONG newVal) override;
    HRESULT get_Min(LONG* pVal) override;
    HRESULT put_Min(LONG newVal) override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The thumb, for the container's tests and scripts.
    const CPictureBox& Thumb() const { return m_thumb; }

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    HRESULT layout();
    void drawGroove();
    double surfaceHeightTwips() const;
    void OnPictureMouseDown(const MouseEventArgs& args) override;
    void OnPictureMouseMove(const MouseEventArgs& args) override;
    void OnPictureMouseUp(const MouseEventArgs& args) override;

    CPictureBox m_thumb;
    ComPtr<IPictureDisp> m_picture;
    ComPtr<IPictureDisp> m_thumbEnabled;
    ComPtr<IPictureDisp> m_thumbDisabled;
    LONG m_value = 0;
    LONG m_max = 100;
    LONG m_min = 0;
    double m_grabOffset = 0;
    bool m_layingOut = false;
};
