/*
 * Lets tests drive numeric fields and read what came of it. The parent's message map leads the
 * fields' reports to handlers that store them or answer with a preset keyboard type. Typing posts
 * one character at a time and empties the queue after it, so a field has reacted before the next
 * one comes.
 */
#include "ruro/Ruro/tests/FieldTestSupport.h"

#include "platform/win/WinApi.h"

namespace ruro::testing {

BEGIN_MESSAGE_MAP(RecordingParent, CWnd)
    ON_MESSAGE(RURO_WM_ENTRY, OnEntry)
    ON_MESSAGE(RURO_WM_EDIT_LBUTTONDOWN, OnButtonDown)
    ON_MESSAGE(RURO_WM_EDIT_KEYDOWN, OnKeyDownReport)
    ON_MESSAGE(RURO_WM_EDIT_KEYUP, OnKeyUpReport)
    ON_MESSAGE(RURO_WM_KEYBOARD_TYPE, OnKeyboardType)
END_MESSAGE_MAP()

bool RecordingParent::create()
{
    return CreateEx(0, nullptr, "fields", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
}

// An empty text stands for the range message: both limits pick the "between" pattern, one limit
// its own, none an empty result. A pattern "%1 to %2" with 1 and 5 gives "1 to 5".
std::string RecordingField::shownText(const CString& text)
{
    if (!text.IsEmpty())
        return text.str();
    auto replaced = [](std::string pattern, const CString& first, const CString& second) {
        if (auto at = pattern.find("%1"); at != std::string::npos)
            pattern.replace(at, 2, first.str());
        if (auto at = pattern.find("%2"); at != std::string::npos)
            pattern.replace(at, 2, second.str());
        return pattern;
    };
    if (!m_strMin.IsEmpty() && !m_strMax.IsEmpty())
        return replaced(m_strErrBetween.str(), m_strMin, m_strMax);
    if (!m_strMin.IsEmpty())
        return replaced(m_strErrHigher.str(), m_strMin, CString());
    if (!m_strMax.IsEmpty())
        return replaced(m_strErrLess.str(), m_strMax, CString());
    return {};
}

void pumpPending()
{
    MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PreTranslateMessage may consume the message, which is then not dispatched.
        CWnd* target = CWnd::FromHandlePermanent(msg.hwnd);
        if (target && target->PreTranslateMessage(&msg))
            continue;
        ::DispatchMessageW(&msg);
    }
}

void typeInto(CWnd& field, const std::string& characters)
{
    for (char c : characters) {
        ::PostMessageW(field.GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(c), 1);
        pumpPending();
    }
}

std::string windowText(const CWnd& window) { return window.GetWindowText().str(); }

std::pair<int, int> selectionOf(const CEdit& edit)
{
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    return {start, end};
}

} // namespace ruro::testing
