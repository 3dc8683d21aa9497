#pragma once
// A parent window for controls under test: it records the notifications it hears (WM_COMMAND codes,
// WM_NOTIFY codes, scroll reports) and answers owner-draw requests.

#include "platform/controls/ControlsApi.h"
#include "platform/gdi/GdiApi.h"

#include <QImage>

#include <string>
#include <vector>

struct Heard {
    UINT message = 0;
    int id = 0;
    UINT code = 0;

    bool operator==(const Heard&) const = default;
};

class NotificationLog {
public:
    NotificationLog();
    ~NotificationLog();
    NotificationLog(const NotificationLog&) = delete;
    NotificationLog& operator=(const NotificationLog&) = delete;

    HWND parent() const { return m_parent; }
    HWND create(LPCWSTR className, DWORD style, int x, int y, int width, int height, int id = 100,
                LPCWSTR text = u"");

    void clear() { m_heard.clear(); }
    const std::vector<Heard>& heard() const { return m_heard; }
    // The codes heard from one control, in order.
    std::vector<UINT> codes(int id) const;
    int drawItemCount() const { return m_drawItems; }
    // The answer to give to the next WM_NOTIFY (e.g. TRUE to refuse a change).
    void answerNotify(LRESULT answer) { m_notifyAnswer = answer; }
    // Owner-drawn items measure this tall.
    void setItemHeight(UINT height) { m_itemHeight = height; }

private:
    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_parent = nullptr;
    std::vector<Heard> m_heard;
    int m_drawItems = 0;
    LRESULT m_notifyAnswer = 0;
    UINT m_itemHeight = 20;
};

// Types text into a control as the keyboard would.
void typeText(HWND control, std::u16string_view text);
void pressKey(HWND control, int key);
void click(HWND control, int x, int y, WPARAM keys = 0);
std::u16string windowText(HWND hwnd);
// What the control draws of its client area (WM_PRINTCLIENT into a bitmap).
QImage pictureOf(HWND control);
