#pragma once
// EDIT: single-line and multi-line text entry, read-only, limited, with margins, selection,
// keyboard and mouse editing, the EN_* notifications and a balloon tip (EM_SHOWBALLOONTIP) that
// the next key, a click, the focus leaving or its time hides.

#include "platform/controls/ControlWindow.h"
#include "platform/controls/EditBalloon.h"
#include "platform/controls/EditBuffer.h"

class Edit : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    bool isMultiLine() const { return style() & ES_MULTILINE; }
    bool isReadOnly() const { return style() & ES_READONLY; }
    LRESULT dialogCode(LPARAM lParam) const;
    LRESULT onCreate(LPARAM lParam);
    void onChar(WCHAR character);
    void onKeyDown(WPARAM key);
    void onMouse(UINT message, LPARAM lParam);
    void onFocus(bool gained);
    LRESULT getText(WPARAM bufferChars, LPARAM buffer) const;
    LRESULT getLine(WPARAM line, LPARAM buffer) const;
    LRESULT setMargins(WPARAM which, LPARAM margins);
    LRESULT showBalloon(LPARAM tip);

    // Typing: replaces the selection and tells the parent, as a user's change does.
    void type(std::u16string_view text);
    void eraseByKey(bool backward);
    void changed();
    void copy() const;
    void paste();
    void moveVertically(int lines, bool extend);

    // Layout.
    RECT textRect() const;
    std::u16string displayed(std::u16string_view line) const;
    int widthOf(std::u16string_view text) const;
    POINT positionOf(std::size_t index) const;
    std::size_t indexAt(POINT point) const;
    int lineOffset(std::u16string_view line) const;
    void scrollToCaret();
    // Scrolling the view without moving the caret: by the bars, the wheel, EM_LINESCROLL, EM_SCROLL.
    int visibleRows() const;
    int averageCharWidth() const;
    int widestLine() const;
    void scrollTo(long firstLine, int x, bool notify);
    void onVerticalBar(WORD request);
    void onHorizontalBar(WORD request);
    LRESULT scrollCommand(WORD request);
    void updateScrollBars();
    void paintLine(HDC dc, std::size_t line, int y, const RECT& area);
    void paintCaret(HDC dc, const RECT& area);

    EditBuffer m_buffer;
    EditBalloon m_balloon;
    // What EC_USEFONTINFO gives: room for the caret before the first letter.
    static constexpr int kFontMargin = 2;
    int m_leftMargin = kFontMargin;
    int m_rightMargin = kFontMargin;
    WCHAR m_passwordChar = 0;
    int m_scrollX = 0;
    std::size_t m_firstLine = 0;
    bool m_dragging = false;
    RECT m_formatRect{};
    bool m_hasFormatRect = false;
    bool m_updatingBars = false;
};
