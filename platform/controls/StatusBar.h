#pragma once
// The status bar ("msctls_statusbar32"): parts with texts along the bottom of its parent, or one
// simple text. It places itself at the bottom of the parent when it is made and on WM_SIZE.

#include "platform/controls/ControlWindow.h"

#include <vector>

class StatusBar : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    struct Part {
        int right = -1;
        std::u16string text;
        UINT type = 0;
        ULONG_PTR ownerData = 0;
    };

    Part* part(WPARAM index);
    const Part* part(WPARAM index) const;
    LRESULT setText(WPARAM which, LPARAM text);
    LRESULT getText(WPARAM index, LPARAM buffer) const;
    LRESULT setParts(WPARAM count, LPARAM rights);
    LRESULT getParts(WPARAM count, LPARAM rights) const;
    RECT partRect(std::size_t index) const;
    void placeAtBottom();
    int barHeight() const;
    void paintPart(HDC dc, const Part& part, RECT rect, UINT index);

    std::vector<Part> m_parts{Part{}};
    Part m_simple;
    bool m_isSimple = false;
    int m_minHeight = 0;
};
