#pragma once
// Reports the calling thread's last system error in a message box with the program's own text
// for the code, and remembers what it showed and which button was pressed.

#include "platform/framework/CFont.h"
#include "platform/framework/CString.h"

class CLastErrorMessage {
public:
    struct Text {
        UINT message = 0; // string id; 0: "%d : " and "Unknown error"
        UINT caption = 0; // string id; 0: unchanged
        UINT style = 0;
    };

    CLastErrorMessage(CFont* font, bool show) : m_pFont(font), m_bShow(show) { }

    // The code reported.
    DWORD Report();
    static Text TextFor(DWORD code);

    const CString& GetMessage() const { return m_strMessage; }
    const CString& GetCaption() const { return m_strCaption; }
    UINT GetStyle() const { return m_nStyle; }
    DWORD GetCode() const { return m_nCode; }
    int GetResult() const { return m_nResult; }

private:
    CString m_strMessage;
    CString m_strCaption;
    UINT m_nStyle = 0;
    DWORD m_nCode = 0;
    int m_nResult = 1;
    CFont* m_pFont = nullptr;
    bool m_bShow = true;
};
