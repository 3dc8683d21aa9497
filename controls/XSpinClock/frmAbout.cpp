/*
 * Builds the About dialog's template in memory and runs it modally. showModal passes the object as
 * the creation parameter, procedure stores it in the dialog at WM_INITDIALOG, and later messages
 * fetch it from there. The controls of both tabs are children of the one dialog, so changing tabs
 * means showing one set and hiding the other. The blinking notice depends on both m_tab and
 * m_noticeShown, which showTab and blink each combine in the same way.
 */
#include "controls/XSpinClock/frmAbout.h"

#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/win/WinApi.h"

#include <array>

namespace xspinclock {

namespace {

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;
constexpr int kMajor = 1;
constexpr int kMinor = 0;
constexpr int kRevision = 6;
constexpr UINT_PTR kBlinkTimer = 1;

// A line's index sets both its control id and its row. The thirteenth line starts at 24 + 12 * 9 =
// 132 and ends at 141, inside the tab control's bottom edge at 145; another line would cross it.
constexpr std::array<const char16_t*, 13> kSupportLines = {u"Rera Instruments",
    u"Fibre Test Lane 1", u"Lakeside", u"Phone and fax", u"Toll free (domestic)", u"1-800-555-0100",
    u"International:", u"+1 555 0100", u"Fax:", u"+1 555 0199", u"Internet", u"support@rera.example",
    u"www.rera.example/support"};

} // namespace

std::u16string frmAbout::VersionText(int major, int minor, int revision)
{
    // Digits and a minus sign are ASCII, so each char widens to one char16_t unchanged.
    const auto number = [](int value) {
        const std::string text = std::to_string(value);
        return std::u16string(text.begin(), text.end());
    };
    return u"Version " + number(major) + u"." + number(minor) + u" (Build " + number(revision) + u")";
}

void frmAbout::showModal(HWND owner)
{
    DialogTemplate box;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
    box.title = u"About";
    box.hasFont = true;
    box.pointSize = 8;
    box.faceName = u"Tahoma";
    box.cx = 240;
    box.cy = 170;
    DialogItemTemplate tabs;
    tabs.style = WS_CHILD | WS_VISIBLE;
    tabs.x = 5;
    tabs.y = 5;
    tabs.cx = 230;
    tabs.cy = 140;
    tabs.id = kTabs;
    tabs.windowClass.name = u"SysTabControl32";
    box.items.push_back(tabs);
    box.items.push_back(DialogItemTemplate::child(kStaticClass, u"XSpinClock", kTitle, SS_LEFT, 15, 25, 210, 12));
    box.items.push_back(DialogItemTemplate::child(kStaticClass, u"", kVersion, SS_LEFT, 15, 40, 210, 10));
    box.items.push_back(DialogItemTemplate::child(kStaticClass,
        u"This control is part of the Rera field tester software.", kDescription, SS_LEFT, 15, 58, 210, 20));
    // The two ids after kDescription have no names of their own; showTab addresses them by the
    // same offsets, so other controls must not use them.
    box.items.push_back(DialogItemTemplate::child(kStaticClass, u"(c) Rera Instruments", kDescription + 1, SS_LEFT, 15,
        95, 210, 10));
    box.items.push_back(DialogItemTemplate::child(kStaticClass, u"All rights reserved.", kDescription + 2, SS_LEFT, 15,
        107, 210, 10));
    for (std::size_t i = 0; i < kSupportLines.size(); ++i) {
        const auto row = static_cast<short>(i);
        auto line = DialogItemTemplate::child(kStaticClass, kSupportLines[i], kFirstSupportLine + static_cast<int>(i),
            SS_LEFT, 15, static_cast<short>(24 + row * 9), 210, 9);
        // The box opens on the first tab, so the support lines start hidden until showTab reveals
        // them.
        line.style &= ~static_cast<DWORD>(WS_VISIBLE);
        box.items.push_back(line);
    }
    box.items.push_back(DialogItemTemplate::child(kButtonClass, u"OK", kOk, BS_DEFPUSHBUTTON, 185, 150, 50, 14));
    ::DialogBoxFromTemplate(box, nullptr, owner, &frmAbout::procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR frmAbout::procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer. Windows sends a dialog messages such as
    // WM_SETFONT before that, hence the checks of self below.
    auto* self = reinterpret_cast<frmAbout*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        // self was read before the pointer was stored, so the object has to come from lParam here.
        reinterpret_cast<frmAbout*>(lParam)->onLoad(dialog);
        return TRUE;
    case WM_NOTIFY:
        // TCN_SELCHANGE arrives after the selection has moved, so TCM_GETCURSEL already returns
        // the new tab.
        if (self && reinterpret_cast<NMHDR*>(lParam)->idFrom == kTabs && reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE)
            self->showTab(dialog, static_cast<int>(::SendMessageW(::GetDlgItem(dialog, kTabs), TCM_GETCURSEL, 0, 0)));
        return TRUE;
    case WM_TIMER:
        if (self && wParam == kBlinkTimer)
            self->blink(dialog);
        return TRUE;
    case WM_COMMAND:
        // Escape arrives as IDCANCEL. Either way the dialog ends with IDOK, and showModal ignores
        // the result.
        if (LOWORD(wParam) == kOk || LOWORD(wParam) == IDCANCEL)
            ::EndDialog(dialog, IDOK);
        return TRUE;
    case WM_CLOSE:
        ::EndDialog(dialog, IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

void frmAbout::onLoad(HWND dialog)
{
    HWND tabs = ::GetDlgItem(dialog, kTabs);
    // The order fixes the tab indexes: showTab and blink take 0 as Information, and showTab takes
    // 1 as Technical Support.
    const std::array<const char16_t*, 2> captions = {u"Information", u"Technical Support"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // The structure wants a writable pointer, but inserting an item only reads the text.
        item.pszText = const_cast<LPWSTR>(captions[i]);
        ::SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    ::SetDlgItemTextW(dialog, kVersion, VersionText(kMajor, kMinor, kRevision).c_str());
    ::SetTimer(dialog, kBlinkTimer, kBlinkMilliseconds, nullptr);
}

// The notice on the Information tab comes and goes; on the other tab it stays hidden.
void frmAbout::blink(HWND dialog)
{
    // The phase flips on the other tab too; only the display is held back there. The first tick,
    // after 350 ms, hides the notice because it starts as shown.
    m_noticeShown = !m_noticeShown;
    ::ShowWindow(::GetDlgItem(dialog, kDescription), m_tab == 0 && m_noticeShown ? SW_SHOW : SW_HIDE);
}

void frmAbout::showTab(HWND dialog, int tab)
{
    m_tab = tab;
    // kDescription is missing from this list because its visibility also depends on the blink
    // phase; showing it here would break the rhythm until the next tick.
    for (int id : {kTitle, kVersion, kDescription + 1, kDescription + 2})
        ::ShowWindow(::GetDlgItem(dialog, id), tab == 0 ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(dialog, kDescription), tab == 0 && m_noticeShown ? SW_SHOW : SW_HIDE);
    for (std::size_t i = 0; i < kSupportLines.size(); ++i)
        ::ShowWindow(::GetDlgItem(dialog, kFirstSupportLine + static_cast<int>(i)), tab == 1 ? SW_SHOW : SW_HIDE);
}

} // namespace xspinclock
