#pragma once
// The side button bar of the main frame: a column of eleven two-face graphic buttons (commands
// 9002 to 9012) sized for a finger, on a dialog bar along one side. A press never takes the focus
// from where the user works; the last two buttons keep to the bottom edge as the frame grows.

#include "ruro/Ruro/CBasicBar.h"
#include "ruro/Ruro/CButtonGraph2s.h"

#include "platform/framework/CFont.h"

#include <array>
#include <utility>

// Indexes of the bar's buttons.
namespace side_bar {
enum Button : int { kRealTime = 2, kOpen = 3, kSave = 4, kClose = 5, kSetup = 6, kPrint = 7, kAbout = 8, kExit = 9, kStart = 10 };
inline constexpr int kCount = 11;
} // namespace side_bar

class CXQvtButtonBar : public CBasicBar {
public:
    static constexpr int kButtonCount = 11;
    static constexpr UINT kFirstCommand = 9002;
    // The placement code of a caption's two lines.
    static constexpr UINT kTwoLineFormat = 0x202;
    static constexpr UINT kCentred = 0x12;
    // Mode 1: a keyboard command shows a momentary press; any other mode inverts the pressed look.
    static constexpr int kMomentaryMode = 1;

    CXQvtButtonBar();
    ~CXQvtButtonBar() override;

    void InitBar() override;

    CButtonGraph2s* GetButton(int index);
    // The face shown: 0 the first, 1 the second (the pressed face of a mode-0 button).
    int GetState(int index);
    void SetState(int index, int state);
    // 0 a toggle (a press shows the other face until the frame sets it back), 1 a push button.
    void SetButtonMode(int index, int mode);
    int GetButtonMode(int index);
    // Drawn pressed (sunken).
    bool IsPressed(int index);
    // Both colours of each face: `first` for state 0, `second` for state 1.
    void SetColours(int index, COLORREF first, COLORREF second);
    // One face's text: one line in `format`, or the face's former first line over the new one.
    void SetButtonText(int index, const CString& text, int state, BOOL twoLines = FALSE, UINT format = kCentred);
    void EnableButton(int index, BOOL enable);
    void ShowButton(int index, BOOL show);
    void SetWidth(int width);
    // Redraw 1 also repaints the bar; any other value leaves that to the buttons.
    void SetFont(CFont* font, BOOL redraw);
    // The font set, else the bar window's own; null without either.
    CFont* GetFont();

protected:
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    bool valid(int index) const { return index >= 0 && index < kButtonCount; }
    CButtonGraph2s& button(int index) { return m_buttons[static_cast<std::size_t>(index)]; }
    void keepLastButtonsAtTheBottom();

    std::array<CButtonGraph2s, kButtonCount> m_buttons;
    CFont* m_pFont = nullptr;
    // Points at the window's font without owning it.
    CFont m_windowFont;
};
