#pragma once
// A parent window that records Ruro's entry messages, and numeric fields whose messages are
// recorded instead of shown.

#include "ruro/Ruro/CValidateNumericEdit.h"
#include "ruro/Ruro/RuroMessages.h"

#include "platform/framework/CWnd.h"
#include "platform/framework/MessageMap.h"

#include <string>
#include <vector>

namespace ruro::testing {

struct Report {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Report&) const = default;
};

class RecordingParent : public CWnd {
public:
    bool create();
    LRESULT record(UINT message, WPARAM wParam, LPARAM lParam)
    {
        reports.push_back({message, wParam, lParam});
        return 0;
    }
    LRESULT OnEntry(WPARAM wParam, LPARAM lParam) { return record(RURO_WM_ENTRY, wParam, lParam); }
    LRESULT OnButtonDown(WPARAM wParam, LPARAM lParam) { return record(RURO_WM_EDIT_LBUTTONDOWN, wParam, lParam); }
    LRESULT OnKeyDownReport(WPARAM wParam, LPARAM lParam) { return record(RURO_WM_EDIT_KEYDOWN, wParam, lParam); }
    LRESULT OnKeyUpReport(WPARAM wParam, LPARAM lParam) { return record(RURO_WM_EDIT_KEYUP, wParam, lParam); }
    LRESULT OnKeyboardType(WPARAM, LPARAM) { return keyboardType; }

    std::vector<Report> reports;
    LRESULT keyboardType = 0;

    DECLARE_MESSAGE_MAP()
};

class RecordingField : public CValidateNumericEdit {
public:
    void PrintMessage(CString text) override
    {
        EnableErrorDialog(FALSE);
        CValidateNumericEdit::PrintMessage(text);
        messages.push_back(shownText(text));
    }
    // The text PrintMessage shows for an empty text.
    std::string shownText(const CString& text);

    std::vector<std::string> messages;
};

// Types the characters through the field's pre-translation, as the message loop does.
void typeInto(CWnd& field, const std::string& characters);
void pumpPending();
std::string windowText(const CWnd& window);
std::pair<int, int> selectionOf(const CEdit& edit);

} // namespace ruro::testing
