#pragma once
// The window-size limiter: a 48 x 48 pixel face that keeps the form it sits on between a minimum
// and a maximum size. Its properties are in twips; its record in the thread's colSpecs holds
// pixels and answers the form's sizing query once the form is subclassed.

#include "controls/XFrameClamp/XFrameClamp.h"
#include "controls/XFrameClamp/XFrameClampModule.h"
#include "platform/activex/COleControl.h"

class CXLimiter : public COleControl<CXLimiter, _XLimiter, __XLimiter>, public XFrameClampObject {
public:
    static constexpr const CLSID& kClassId = CLSID_XLimiter;

    HRESULT get_MaxWidth(LONG* pVal) override;
    HRESULT put_MaxWidth(LONG newVal) override;
    HRESULT get_MaxHeight(LONG* pVal) override;
    HRESULT put_MaxHeight(LONG newVal) override;
    HRESULT get_MinWidth(LONG* pVal) override;
    HRESULT put_MinWidth(LONG newVal) override;
    HRESULT get_MinHeight(LONG* pVal) override;
    HRESULT put_MinHeight(LONG newVal) override;
    HRESULT get_LimitMinSize(VARIANT_BOOL* pVal) override;
    HRESULT put_LimitMinSize(VARIANT_BOOL newVal) override;
    HRESULT get_LimitMaxSize(VARIANT_BOOL* pVal) override;
    HRESULT put_LimitMaxSize(VARIANT_BOOL newVal) override;
    HRESULT ShowAbout() override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The key of the control's record ("k" and its window handle); empty before its window exists.
    const std::u16string& Key() const { return m_key; }

private:
    // The values of a record, held until the control's window (and so its record) exists.
    struct Limits {
        LONG minWidth = 0;
        LONG minHeight = 0;
        LONG maxWidth = 0;
        LONG maxHeight = 0;
        bool limitMin = false;
        bool limitMax = false;
    };

    Limits limits() const;
    HRESULT store(const Limits& limits, LPCTSTR changed);
    void subclassParentForm();

    std::u16string m_key;
    Limits m_pending;
    bool m_loaded = false;
};
