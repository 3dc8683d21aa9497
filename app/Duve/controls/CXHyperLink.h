#pragma once
// A static text that opens its target (a document, a web page, a mail address) with the
// desktop's program: underlined, coloured by its state, opened by a tap or Space. Without an
// associated program it falls back to the registered HTML browser, started with the target as
// one argument of its own, never through a shell command line.

#include "platform/framework/CStatic.h"
#include "platform/framework/MessageMap.h"

#include <string>
#include <vector>

class CXHyperLink : public CStatic {
public:
    static constexpr DWORD kUnderline = 0x1;
    static constexpr DWORD kUseHover = 0x2;
    static constexpr DWORD kAutoSize = 0x4;
    static constexpr DWORD kDownClick = 0x8;
    static constexpr DWORD kGetFocusOnClick = 0x10;
    static constexpr DWORD kNoHandCursor = 0x20;
    static constexpr DWORD kNoActiveColour = 0x40;
    static constexpr COLORREF kLinkColour = 0x00FF0000;
    static constexpr COLORREF kFocusColour = 0x00808000;
    static constexpr COLORREF kVisitedColour = 0x00800080;
    static constexpr COLORREF kHoverColour = 0x000000FF;

    // How a link is started when the desktop has no program for it: a program and its
    // arguments. Tests replace it; the default starts the program without a shell.
    using Starter = bool (*)(const std::vector<std::string>& arguments);
    static Starter SetStarter(Starter starter);

    void SetURL(const CString& target);
    const CString& GetURL() const { return m_target; }
    void SetStyle(DWORD style) { m_style = style; }
    bool IsVisited() const { return m_visited; }
    COLORREF CurrentColour() const;
    // Opens the target; false (after telling the user why) when nothing could open it.
    bool OpenLink();

    // The browser's registered command made an argument vector for the target: the command's
    // own words (quotes respected) up to its "%1" placeholder, then the target as one word.
    static std::vector<std::string> CommandArguments(const std::string& command, const std::string& target);
    // The words for a failed open.
    static CString ErrorText(long result);

    void PreSubclassWindow() override;
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd*);
    void OnKillFocus(CWnd*);

private:
    long openWithBrowser() const;
    // The pointer no longer rests on the link: its colour back, the mouse let go.
    void leaveHover();

    bool m_focused = false;
    bool m_hovering = false;
    bool m_visited = false;
    DWORD m_style = kUnderline | kAutoSize | kGetFocusOnClick;
    CString m_target;

    DECLARE_MESSAGE_MAP()
};
