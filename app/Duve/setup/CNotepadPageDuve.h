#pragma once
// What the notepad's three pages share: a table of edits, each showing one notepad line, made
// touch edits with their limits and keyboard titles when the page opens, filled from the lines
// and read back into them.

#include "app/Duve/results/CXCustomPage.h"
#include "app/SetupModel/CDataNotepadDuve.h"
#include "platform/framework/CEdit.h"

#include <memory>
#include <span>
#include <vector>

struct NotepadField {
    enum Kind { Text, ReadOnly, Numeric, MultiLine };
    int id;
    int line;
    int limit; // characters; 0 for none
    const char* keyboardTitle;
    Kind kind;
    bool stored; // read back into the line on OK
};

class CNotepadPageDuve : public CXCustomPage {
public:
    // The flags word of the dialog.
    static constexpr DWORD kReadOnly = 0x20000000;
    static constexpr DWORD kShowInformation = 0x04000000;
    static constexpr DWORD kFixedCable = 0x02000000;

    CNotepadPageDuve(UINT templateId, DWORD flags, std::span<const NotepadField> fields);
    ~CNotepadPageDuve() override;

    BOOL Create(CWnd* parent) { return CXCustomPage::Create(m_nTemplateId, parent); }
    virtual void Fill(const CDataNotepadDuve& data);
    void Store(CDataNotepadDuve& data) const;
    // The text of the edit that shows `line`; empty when the page has none.
    CString GetLine(int line) const;
    void SetLine(int line, const CString& text);
    // Puts a remembered text into the line's edit when the edit is empty and may be typed into.
    void OfferLine(int line, const CString& text);
    // Empties the edits the user may type into.
    void ClearEditable();

protected:
    BOOL OnInitDialog() override;
    void EnableLine(int line, bool enable);
    bool HasFlag(DWORD flag) const { return (m_flags & flag) != 0; }

private:
    const NotepadField* fieldOf(int line) const;

    UINT m_nTemplateId;
    DWORD m_flags;
    std::span<const NotepadField> m_fields;
    std::vector<std::unique_ptr<CEdit>> m_edits;
};
