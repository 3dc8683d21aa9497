// The on-screen keypad on a screen wider than the window it is sized for (Xvfb's 1600 pixels,
// where the screen's font would be 33 pixels high): every key's caption, "Enter" among them,
// fits its key.

#include "ruro/Ruro/CKeyPad.h"

#include "platform/gdi/GdiApi.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The keys whose caption is wider or higher than the key, in the key's font.
std::vector<std::string> captionsCut(HWND dialog)
{
    std::vector<std::string> cut;
    for (HWND key = ::GetWindow(dialog, GW_CHILD); key; key = ::GetWindow(key, GW_HWNDNEXT)) {
        char16_t name[16] = {};
        ::GetClassNameW(key, name, 16);
        if (std::u16string_view(name) != u"Button" || !(::GetWindowLongW(key, GWL_STYLE) & WS_VISIBLE))
            continue;
        const auto text = CWnd::FromHandle(key)->GetWindowText().toUtf16();
        HDC dc = ::GetDC(key);
        HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(key, WM_GETFONT, 0, 0)));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        ::SelectObject(dc, previous);
        ::ReleaseDC(key, dc);
        RECT client{};
        ::GetClientRect(key, &client);
        if (size.cx > client.right + 1 || size.cy > client.bottom + 1)
            cut.push_back(CWnd::FromHandle(key)->GetWindowText().str());
    }
    return cut;
}

class MeasuredKeyPad : public CKeyPad {
public:
    // It ends itself once measured.
    win::ExpectedModalLoops m_answered;

    BOOL OnInitDialog() override
    {
        const BOOL result = CKeyPad::OnInitDialog();
        cut = captionsCut(GetSafeHwnd());
        EndDialog(0);
        return result;
    }
    std::vector<std::string> cut;
};

TEST(KeyCaptions, EveryKeypadCaptionFitsItsKey)
{
    MeasuredKeyPad pad;
    pad.DoModal();
    EXPECT_TRUE(pad.cut.empty()) << "cut: " << testing::PrintToString(pad.cut) << " on a screen "
                                 << GetSystemMetrics(SM_CXSCREEN) << " wide";
}

} // namespace
