#pragma once
// A page of the setup sheet: a child dialog of the sheet made from its template, which reloads
// its controls from the working records and commits them back when the sheet asks.

#include "ruro/Ruro/CCustomPage.h"

#include "platform/framework/CComboBox.h"

#include <map>

class CPropertySheetSetup;

// Sent to the sheet: wParam the page's template id, or -1 for every page.
inline constexpr UINT WM_SETUP_REFRESH = 0x6E2;
inline constexpr UINT WM_SETUP_COMMIT = 0x6E3;

class CSetupPage : public CCustomPage {
public:
    CSetupPage(UINT templateId, CPropertySheetSetup* sheet);

    UINT GetTemplateId() const { return m_nTemplateId; }
    // The name the setup dialog remembers the page by (its window text).
    virtual CString PageName() const = 0;
    virtual void ReloadFromRecord() = 0;
    virtual void CommitToRecord() = 0;

    BOOL OnInitDialog() override;
    // A text of the string table.
    static CString LoadText(UINT id);

protected:
    int ask(UINT textId, UINT style) const;
    int ask(const CString& text, UINT style) const;
    bool checked(int id) const;
    void check(int id, bool on);
    void enable(int id, bool on);
    // A combo box of the template, bound on first use.
    CComboBox& combo(int id);
    // The selected row's text; empty without a selection.
    CString selectedText(int id);
    void show(int id, bool on);

    CPropertySheetSetup* m_pSheet = nullptr;

private:
    UINT m_nTemplateId = 0;
    std::map<int, CComboBox> m_combos;
};
