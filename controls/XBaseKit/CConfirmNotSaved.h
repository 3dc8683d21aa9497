#pragma once
// The "not saved" question: Save, Don't Save or Cancel in a small modal dialog whose caption,
// question and explanation the client may replace or translate. Each Show builds its dialog
// afresh, so the question can be asked again on the same object.

#include "controls/XBaseKit/TranslationItems.h"
#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/WeakReference.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/controls/ControlTypes.h"
#include "platform/win/WinTypes.h"

#include <map>
#include <string>

// The dialog's texts by key, and its window while it is shown.
class ConfirmForm : public ObjectRoot, public DispatchImpl<_ITranslationItem>, public WeakReferenceSource,
                    public XBaseKitObject {
public:
    using Interfaces = InterfaceList<_ITranslationItem, Entry<IDispatch, _ITranslationItem>, IWeakReferenceSource>;

    ConfirmForm();

    HRESULT FontChanged(BSTR, BSTR) override { return S_OK; }
    HRESULT get_Text(BSTR sKey, BSTR* pVal) override;
    HRESULT put_Text(BSTR sKey, BSTR newVal) override;
    HRESULT get_Font(BSTR, IFontDisp** pVal) override;

    std::u16string text(const std::u16string& key) const;
    void setText(const std::u16string& key, const std::u16string& text);
    // Runs the dialog; the answer, ceaCancel when it closed any other way.
    EConfirmAnswer ask(HWND owner);

    static constexpr int kSave = 1;
    static constexpr int kCancel = 2;
    static constexpr int kDontSave = 3;

private:
    static INT_PTR procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void build();

    std::map<std::u16string, std::u16string> m_texts;
    HWND m_dialog = nullptr;
    EConfirmAnswer m_answer = ceaUndefined;
};

class CConfirmNotSaved : public ObjectRoot, public DispatchImpl<_ConfirmNotSaved>, public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_ConfirmNotSaved;
    using Interfaces = InterfaceList<_ConfirmNotSaved, Entry<IDispatch, _ConfirmNotSaved>>;

    CConfirmNotSaved();

    HRESULT get_Answer(EConfirmAnswer* pVal) override;
    HRESULT Show() override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;
    HRESULT get_Question(BSTR* pVal) override;
    HRESULT put_Question(BSTR newVal) override;
    HRESULT get_Info(BSTR* pVal) override;
    HRESULT put_Info(BSTR newVal) override;
    // A new collection on every call: the five texts by key, then the caption item by position.
    HRESULT get_XControls(_XTranslationCollection** pVal) override;

private:
    ComPtr<ComObject<ConfirmForm>> m_form;
    EConfirmAnswer m_answer = ceaUndefined;
};
