#include "controls/XRotary/Ticks.h"

#include "controls/XRotary/XRotary.h"
#include "platform/activex/OleColor.h"
#include "platform/activex/PageFields.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"

#include <string>
#include <vector>

namespace xrotary {

using namespace page_fields;

namespace {

constexpr int kFrameLeft = 2490;
constexpr int kFrameTop = 870;

} // namespace

Ticks::Ticks() : COlePropertyPage(u"Ticks", SIZE{5925, 3495}) { }

Ticks::~Ticks()
{
    if (m_captionBrush)
        DeleteObject(m_captionBrush);
}

colKnobItems& Ticks::ticks()
{
    if (!m_colTicks)
        m_colTicks = ComObject<colKnobItems>::make();
    return *m_colTicks;
}

void Ticks::OnCreatePage()
{
    HWND page = PageWindow().m_hWnd;
    AddLabel(page, u"Ticks:", {105, 120, 405, 195});
    ::CreateWindowExW(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY,
        TwipsToPixels(105, Axis::Horizontal), TwipsToPixels(390, Axis::Vertical), TwipsToPixels(2250, Axis::Horizontal),
        TwipsToPixels(2790, Axis::Vertical), page, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTicks)), nullptr, nullptr);
    AddPushButton(page, kAdd, u"Add Tick", {2490, 375, 1155, 390});
    AddPushButton(page, kDelete, u"Delete Tick", {3720, 375, 1155, 390});
    m_frame = AddGroupBox(page, u"Selected Tick Properties", {kFrameLeft, kFrameTop, 3270, 1335});
    m_captionLabel = AddLabel(page, u"Caption:", {kFrameLeft + 180, kFrameTop + 450, 615, 195});
    AddEdit(page, kCaption, {kFrameLeft + 900, kFrameTop + 405, 2145, 315});
    AddCheckBox(page, kEnabled, u"Enabled", {kFrameLeft + 900, kFrameTop + 810, 1080, 225});
    EnableTickEditors(false);
}

void Ticks::EnableTickEditors(bool enabled)
{
    m_editorsEnabled = enabled;
    for (HWND window : {Field(kDelete), m_frame, m_captionLabel, Field(kCaption), Field(kEnabled)}) {
        if (window)
            ::EnableWindow(window, enabled);
    }
    if (m_captionBrush) {
        DeleteObject(m_captionBrush);
        m_captionBrush = nullptr;
    }
    if (HWND caption = Field(kCaption))
        ::InvalidateRect(caption, nullptr, TRUE);
}

void Ticks::clearEditors()
{
    HWND page = PageWindow().m_hWnd;
    ::SendMessageW(Field(kTicks), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetText(page, kCaption, u"");
    SetChecked(page, kEnabled, false);
    EnableTickEditors(false);
}

void Ticks::RefreshTickList()
{
    HWND list = Field(kTicks);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < ticks().Count(); ++i)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ticks().At(i)->Caption().c_str()));
    clearEditors();
}

void Ticks::addTick(const std::u16string& caption, bool enabled)
{
    ticks().Add(*Variant(Bstr(caption)).get(), *Variant(enabled).get(), *Variant::missing().get(), nullptr);
}

void Ticks::OnSelectionChanged()
{
    HWND list = Field(kTicks);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    ticks().Clear();
    if (!SelectedControls().empty()) {
        ComPtr<_colKnobItems> items;
        if (auto knob = comQuery<_XSelKnob>(SelectedControls().front().get()))
            knob->get_KnobItems(items.put());
        LONG count = 0;
        if (items)
            items->get_Count(&count);
        for (LONG i = 1; i <= count; ++i) {
            ComPtr<_CKnobItem> item;
            if (FAILED(items->get_Item(*Variant(i).get(), item.put())))
                continue;
            Bstr caption;
            VARIANT_BOOL enabled = VARIANT_TRUE;
            item->get_Caption(caption.put());
            item->get_Enabled(&enabled);
            const std::u16string text(caption.view());
            ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            addTick(text, enabled != VARIANT_FALSE);
        }
    }
    clearEditors();
    SetChanged(false);
}

// Every item of the knob is replaced by the page's copies, keys and tags included.
HRESULT Ticks::OnApplyChanges()
{
    if (SelectedControls().empty())
        return S_OK;
    auto knob = comQuery<_XSelKnob>(SelectedControls().front().get());
    ComPtr<_colKnobItems> items;
    HRESULT hr = knob ? knob->get_KnobItems(items.put()) : E_NOINTERFACE;
    if (SUCCEEDED(hr))
        hr = items->Clear();
    for (int i = 0; SUCCEEDED(hr) && i < ticks().Count(); ++i) {
        const CKnobItem* tick = ticks().At(i);
        hr = items->Add(*Variant(Bstr(tick->Caption())).get(), *Variant(tick->Enabled()).get(), *Variant::missing().get(),
            nullptr);
    }
    if (SUCCEEDED(hr))
        hr = knob->Refresh();
    return hr;
}

int Ticks::selected() { return static_cast<int>(::SendMessageW(Field(kTicks), LB_GETCURSEL, 0, 0)); }

bool Ticks::OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    HWND page = PageWindow().m_hWnd;
    if ((message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) && reinterpret_cast<HWND>(lParam) == Field(kCaption)) {
        const COLORREF colour = TranslateColor(m_editorsEnabled ? 0x80000005 : 0x8000000F);
        if (!m_captionBrush)
            m_captionBrush = CreateSolidBrush(colour);
        SetBkColor(reinterpret_cast<HDC>(wParam), colour);
        result = reinterpret_cast<LRESULT>(m_captionBrush);
        return true;
    }
    if (message != WM_COMMAND)
        return false;
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    result = 0;
    const int entry = selected();
    switch (id) {
    case kTicks:
        if (code != LBN_SELCHANGE)
            return false;
        if (entry < 0) {
            EnableTickEditors(false);
            return true;
        }
        SetText(page, kCaption, ticks().At(entry)->Caption());
        SetChecked(page, kEnabled, ticks().At(entry)->Enabled());
        EnableTickEditors(true);
        return true;
    case kCaption:
        if (code != EN_CHANGE || entry < 0)
            return code == EN_CHANGE;
        {
            const std::u16string text = Text(page, kCaption);
            ticks().At(entry)->put_Caption(Bstr(text).get());
            HWND list = Field(kTicks);
            ::SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(entry), 0);
            ::SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(text.c_str()));
            ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(entry), 0);
            SetChanged();
        }
        return true;
    case kEnabled:
        if (code != BN_CLICKED || entry < 0)
            return code == BN_CLICKED;
        ticks().At(entry)->put_Enabled(Checked(page, kEnabled) ? VARIANT_TRUE : VARIANT_FALSE);
        SetChanged();
        return true;
    case kAdd:
        if (code != BN_CLICKED)
            return false;
        {
            const std::string number = std::to_string(ticks().Count() + 1);
            addTick(u"{Item " + std::u16string(number.begin(), number.end()) + u"}", true);
        }
        RefreshTickList();
        SetChanged();
        return true;
    case kDelete:
        if (code != BN_CLICKED)
            return false;
        if (entry >= 0) {
            ticks().Remove(*Variant(entry + 1).get());
            RefreshTickList();
            SetChanged();
        }
        return true;
    default:
        return false;
    }
}

} // namespace xrotary
