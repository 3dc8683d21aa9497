#pragma once
// The "Report/Documentation" dialog: the notepad lines of a trace on three pages. It can copy the
// fields into the current cable of the cable setup, take them back from it, or clear them. The
// notepad data and the cable list are borrowed; the data changes only on OK, the cable list at
// once (saving it is the cable setup's business).

#include "app/Duve/setup/CPSNotepadDuve.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CFont.h"

class CDataNotepadDuve;
class CSerializableMultipleSetupCable;
class CSerializableSetupCable;

class CDialogNotepadDuve : public CDialog {
public:
    static constexpr UINT kTemplate = 919;

    // `flags` is the flags word of the pages (CNotepadPageDuve); `cables` may be none.
    CDialogNotepadDuve(CWnd* parent, DWORD flags, CSerializableMultipleSetupCable* cables, BOOL cableButtons);
    ~CDialogNotepadDuve() override;

    // The data the pages show and change; the path stays with it, the dialog reads and writes no file.
    void SetData(CDataNotepadDuve* data, const CString& path);
    const CString& GetDataPath() const { return m_strPath; }
    // 0 fibre, 1 job, 2 comments.
    void SetActivePage(int page) { m_nActivePage = page; }
    int GetActivePage() const;
    // The page shown first, kept from the last run; it wins over SetActivePage.
    void SetStartPage(int page) { m_nActivePage = page; }
    // The page shown when the dialog ended: the start page of the next run.
    int GetResult() const { return GetActivePage(); }
    // The last entries, offered in the job, fibre and comment fields the trace leaves empty; on
    // OK the fibre and comment fields give them back for the next time.
    void SetJobText(const CString& text) { m_strJobText = text; }
    void SetFiberText(const CString& text) { m_strFiberText = text; }
    void SetCommentText(const CString& text) { m_strCommentText = text; }
    const CString& GetFiberText() const { return m_strFiberText; }
    const CString& GetCommentText() const { return m_strCommentText; }
    void TakeSheetTexts();
    // FALSE: no "Recall from Cable Setup".
    void SetEditable(BOOL editable) { m_bRecallAllowed = editable; }
    // The caller's side bar still offers the cable setup (its button 10): the cable buttons stay.
    void SetCableSetupReachable(bool reachable) { m_bCableSetupReachable = reachable; }

    CPSNotepadDuve& GetSheet() { return m_sheet; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnUpdateCableSetup();
    void OnRecallFromCableSetup();
    void OnClearFields();

    DECLARE_MESSAGE_MAP()

private:
    // The question's answer, IDYES or IDNO.
    int ask(UINT textId);
    void showMessage(const CString& text, const CString& caption, UINT style);
    void show(int id, bool visible);
    void afterAction(int buttonId);
    bool identifiersValid();
    CSerializableSetupCable& cableToUpdate();

    DWORD m_flags;
    CSerializableMultipleSetupCable* m_pCables;
    BOOL m_bCableButtons;
    BOOL m_bRecallAllowed = TRUE;
    bool m_bCableSetupReachable = true;
    CDataNotepadDuve* m_pData = nullptr;
    CString m_strPath;
    int m_nActivePage = 0;
    CString m_strJobText;
    CString m_strFiberText;
    CString m_strCommentText;
    CPSNotepadDuve m_sheet;
    CFont m_boxFont;
};
