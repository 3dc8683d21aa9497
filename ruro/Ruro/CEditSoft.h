#pragma once
// The base of every Ruro edit: the titles the on-screen keyboard shows as its caption, the window
// that receives entry reports (message 1523), and the keyboard flags.

#include "ruro/Ruro/CBasicEdit.h"

#include <optional>
#include <string>

class CEditSoft : public CBasicEdit {
public:
    void SetTitle(const char* title) { m_title = title ? std::optional<std::string>(title) : std::nullopt; }
    void SetFirstTitle(const char* title) { m_firstTitle = title ? std::optional<std::string>(title) : std::nullopt; }
    // Null when never set.
    const char* GetTitle() const { return m_title ? m_title->c_str() : nullptr; }
    const char* GetFirstTitle() const { return m_firstTitle ? m_firstTitle->c_str() : nullptr; }

    virtual void SetWndForMessage(CWnd* window) { m_pWndForMessage = window; }
    virtual CWnd* GetWndForMessage() { return m_pWndForMessage; }

    // The id reported with 1523: the combo box's when the edit is a combo's edit part.
    int entryControlId() const;
    bool isReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    void reportEntry(LPARAM kind);

    BOOL m_bInSoftKeyboard = FALSE;
    BOOL m_bKeyboardOpen = FALSE;

protected:
    CWnd* m_pWndForMessage = nullptr;

private:
    std::optional<std::string> m_title;
    std::optional<std::string> m_firstTitle;
};
