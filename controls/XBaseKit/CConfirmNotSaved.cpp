#include "controls/XBaseKit/CConfirmNotSaved.h"

#include "controls/XBaseKit/CallbackValues.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/win/WinApi.h"

using xbasekit::TextOf;
using xbasekit::TextOut;

namespace {

const char16_t kCaption[] = u"Caption";
const char16_t kQuestion[] = u"Question";
const char16_t kInfo[] = u"Info";

int px(int twips) { return TwipsToPixels(twips, Axis::Horizontal); }
int py(int twips) { return TwipsToPixels(twips, Axis::Vertical); }

struct Element {
    const char16_t* key;
    const char16_t* windowClass;
    int id;
    DWORD style;
    int left;
    int top;
    int width;
    int height;
};

// In tab order: Save, Cancel, the labels, Don't Save.
const Element kElements[] = {
    {u"Save", u"BUTTON", ConfirmForm::kSave, BS_DEFPUSHBUTTON | WS_TABSTOP, 3450, 1575, 1500, 525},
    {u"Cancel", u"BUTTON", ConfirmForm::kCancel, BS_PUSHBUTTON | WS_TABSTOP, 5025, 1575, 1500, 525},
    {u"Question", u"STATIC", 10, 0, 1050, 210, 5460, 195},
    {u"Info", u"STATIC", 11, 0, 1050, 525, 5460, 750},
    {u"DontSave", u"BUTTON", ConfirmForm::kDontSave, BS_PUSHBUTTON | WS_TABSTOP, 180, 1575, 2025, 525},
};

} // namespace

ConfirmForm::ConfirmForm()
    : WeakReferenceSource(this),
      m_texts{{kCaption, u"Document not saved"}, {kQuestion, u"Do you want to save your unsaved document?"},
          {kInfo, u"One or more files have been modified and were not saved. Processing further without saving will "
                  u"cause lost of these modifications. It is recommended to save your data before continuing!"},
          {u"DontSave", u"Don't Save"}, {u"Save", u"Save"}, {u"Cancel", u"Cancel"}}
{
}

std::u16string ConfirmForm::text(const std::u16string& key) const
{
    const auto found = m_texts.find(key);
    return found == m_texts.end() ? std::u16string() : found->second;
}

void ConfirmForm::setText(const std::u16string& key, const std::u16string& text)
{
    if (!m_texts.contains(key))
        return;
    m_texts[key] = text;
    if (!m_dialog)
        return;
    if (key == kCaption) {
        ::SetWindowTextW(m_dialog, text.c_str());
        return;
    }
    for (const auto& element : kElements)
        if (key == element.key)
            ::SetDlgItemTextW(m_dialog, element.id, text.c_str());
}

HRESULT ConfirmForm::get_Text(BSTR sKey, BSTR* pVal) { return TextOut(text(TextOf(sKey)), pVal); }

HRESULT ConfirmForm::put_Text(BSTR sKey, BSTR newVal)
{
    setText(TextOf(sKey), TextOf(newVal));
    return S_OK;
}

HRESULT ConfirmForm::get_Font(BSTR, IFontDisp** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return S_OK;
}

EConfirmAnswer ConfirmForm::ask(HWND owner)
{
    DialogTemplate box;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    box.title = text(kCaption);
    box.cx = 100;
    box.cy = 50;
    m_answer = ceaUndefined;
    ::DialogBoxFromTemplate(box, nullptr, owner, &ConfirmForm::procedure, reinterpret_cast<LPARAM>(this));
    m_dialog = nullptr;
    return m_answer == ceaUndefined ? ceaCancel : m_answer;
}

void ConfirmForm::build()
{
    RECT frame{0, 0, px(6645), py(2220)};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(m_dialog, GWL_STYLE)), FALSE,
        static_cast<DWORD>(::GetWindowLongPtrW(m_dialog, GWL_EXSTYLE)));
    ::SetWindowPos(m_dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER);
    for (const auto& element : kElements)
        ::CreateWindowExW(0, element.windowClass, text(element.key).c_str(), WS_CHILD | WS_VISIBLE | element.style,
            px(element.left), py(element.top), px(element.width), py(element.height), m_dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(element.id)), nullptr, nullptr);
    ::SetFocus(::GetDlgItem(m_dialog, kSave));
}

INT_PTR ConfirmForm::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ConfirmForm*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<ConfirmForm*>(lParam);
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        self->m_dialog = hwnd;
        self->build();
        return FALSE;
    }
    if (!self)
        return FALSE;
    if (message == WM_CLOSE) {
        ::EndDialog(hwnd, IDCANCEL);
        return TRUE;
    }
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case kSave:
        self->m_answer = ceaSave;
        break;
    case kDontSave:
        self->m_answer = ceaDontSave;
        break;
    case kCancel:
        self->m_answer = ceaCancel;
        break;
    default:
        return FALSE;
    }
    ::EndDialog(hwnd, LOWORD(wParam));
    return TRUE;
}

CConfirmNotSaved::CConfirmNotSaved() : m_form(ComObject<ConfirmForm>::make()) {}

HRESULT CConfirmNotSaved::get_Answer(EConfirmAnswer* pVal) { return valueOut(m_answer, pVal); }

HRESULT CConfirmNotSaved::Show()
{
    m_answer = ceaUndefined;
    m_answer = m_form->ask(nullptr);
    return S_OK;
}

HRESULT CConfirmNotSaved::get_Caption(BSTR* pVal) { return TextOut(m_form->text(kCaption), pVal); }
HRESULT CConfirmNotSaved::put_Caption(BSTR newVal)
{
    m_form->setText(kCaption, TextOf(newVal));
    return S_OK;
}
HRESULT CConfirmNotSaved::get_Question(BSTR* pVal) { return TextOut(m_form->text(kQuestion), pVal); }
HRESULT CConfirmNotSaved::put_Question(BSTR newVal)
{
    m_form->setText(kQuestion, TextOf(newVal));
    return S_OK;
}
HRESULT CConfirmNotSaved::get_Info(BSTR* pVal) { return TextOut(m_form->text(kInfo), pVal); }
HRESULT CConfirmNotSaved::put_Info(BSTR newVal)
{
    m_form->setText(kInfo, TextOf(newVal));
    return S_OK;
}

HRESULT CConfirmNotSaved::get_XControls(_XTranslationCollection** pVal)
{
    if (!pVal)
        return E_POINTER;
    auto collection = ComObject<CXTranslationCollection>::make();
    Variant missing = Variant::missing();
    for (const char16_t* key : {u"Question", u"Info", u"DontSave", u"Save", u"Cancel"}) {
        auto element = ComObject<CTranslationItem>::make();
        Bstr name(key);
        element->Init(m_form.get(), name.get(), missing.get(), missing.get());
        Variant collectionKey(key);
        collection->Add(static_cast<_TranslationItem*>(element.get()), collectionKey.get());
    }
    auto caption = ComObject<CTranslationItem>::make();
    Bstr captionKey(kCaption);
    caption->Init(m_form.get(), captionKey.get(), missing.get(), missing.get());
    collection->Add(static_cast<_TranslationItem*>(caption.get()), missing.get());
    *pVal = collection.get();
    (*pVal)->AddRef();
    return S_OK;
}
