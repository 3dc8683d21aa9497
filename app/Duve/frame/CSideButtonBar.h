#pragma once
// The side button bar of the main frame: eleven buttons (commands 9002 to 9012) of two faces each,
// on a dialog bar along one side. Each face has its texts (one line, or the earlier text above a
// new one), placed by the graphic buttons' format codes, and a colour; the bar draws them itself.

#include "platform/framework/CDialogBar.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <vector>

class CSideButtonBar : public CDialogBar {
public:
    static constexpr int kButtonCount = 11;
    static constexpr UINT kFirstCommand = 9002;
    // A face given no colour is drawn in the system's button face.
    static constexpr COLORREF kNoColour = 0xFFFFFFFF;
    // Mode 1: a keyboard command shows a momentary press; any other mode inverts the pressed look.
    static constexpr int kMomentaryMode = 1;

    CWnd* GetButton(int index);
    // The face shown: 0 the first, 1 the second.
    int GetState(int index) const;
    void SetState(int index, int state);
    // One line replaces the face's texts; two lines keep the face's first text above the new one.
    void SetButtonText(int index, const CString& text, int state, bool twoLines = false, UINT format = 0x12);
    // The texts of a face, top line first.
    std::vector<CString> GetFaceTexts(int index, int state) const;
    void SetColours(int index, COLORREF first, COLORREF second);
    COLORREF GetColour(int index, int state) const;
    void SetMode(int index, int mode);
    int GetMode(int index) const;
    // Drawn pressed (sunken) whatever the mouse does.
    void SetPressed(int index, bool pressed);
    bool IsPressed(int index) const;
    void EnableButton(int index, BOOL enable);
    void ShowButton(int index, BOOL show);
    void SetWidth(int width);

protected:
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    // A quick second tap on a drawn button is a second press, not a double click.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    struct Line {
        CString text;
        UINT format = 0x12;
        int row = 0;
    };
    struct Button {
        int state = 0;
        int mode = 0;
        bool pressed = false;
        std::array<std::vector<Line>, 2> faces;
        std::array<COLORREF, 2> colours{kNoColour, kNoColour};
    };

    bool valid(int index) const { return index >= 0 && index < kButtonCount; }
    Button& at(int index) { return m_buttons[static_cast<std::size_t>(index)]; }
    const Button& at(int index) const { return m_buttons[static_cast<std::size_t>(index)]; }
    // The face's texts, the first face's when it has none of its own.
    const std::vector<Line>& shownLines(int index) const;
    void showFace(int index);

    std::array<Button, kButtonCount> m_buttons{};
};
