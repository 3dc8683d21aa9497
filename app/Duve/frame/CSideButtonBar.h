#pragma once
// The side button bar of the main frame: eleven buttons (commands 9002 to 9012) of two faces each,
// on a dialog bar along one side. The picture buttons of the finished bar come with the custom
// controls; this bar keeps their interface (index, face, texts, enabling, visibility) over push
// buttons.

#include "platform/framework/CDialogBar.h"

#include <array>

class CSideButtonBar : public CDialogBar {
public:
    static constexpr int kButtonCount = 11;
    static constexpr UINT kFirstCommand = 9002;

    CWnd* GetButton(int index);
    // The face shown: 0 the first, 1 the second.
    int GetState(int index) const;
    void SetState(int index, int state);
    void SetButtonText(int index, const CString& text, int state);
    void EnableButton(int index, BOOL enable);
    void ShowButton(int index, BOOL show);
    void SetWidth(int width);

private:
    bool valid(int index) const { return index >= 0 && index < kButtonCount; }
    void showFace(int index);

    std::array<int, kButtonCount> m_states{};
    std::array<std::array<CString, 2>, kButtonCount> m_texts;
};
