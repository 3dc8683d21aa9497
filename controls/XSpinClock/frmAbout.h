#pragma once
// The About box of the controls: the library's title and version and a blinking notice on an
// Information tab, the maker's support contacts on a Technical Support tab, and OK.

#include "platform/controls/ControlTypes.h"
#include "platform/win/WinTypes.h"

#include <string>

namespace xspinclock {

class frmAbout {
public:
    static constexpr int kOk = 1;
    static constexpr int kTabs = 100;
    static constexpr int kTitle = 101;
    static constexpr int kVersion = 102;
    static constexpr int kDescription = 103;
    static constexpr int kFirstSupportLine = 110;
    // The notice blinks: shown, then hidden, each for this long.
    static constexpr UINT kBlinkMilliseconds = 350;

    // Runs until OK (or the close box).
    void showModal(HWND owner);

    // "Version 1.0 (Build 6)".
    static std::u16string VersionText(int major, int minor, int revision);

private:
    static INT_PTR procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void onLoad(HWND dialog);
    void showTab(HWND dialog, int tab);
    void blink(HWND dialog);

    int m_tab = 0;
    bool m_noticeShown = true;
};

} // namespace xspinclock
