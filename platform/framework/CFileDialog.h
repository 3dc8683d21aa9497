#pragma once
// MFC's open and save dialog over GetOpenFileNameW and GetSaveFileNameW. The dialog's window is
// attached to the object while it runs (its hook's child dialog is the common dialog's), so
// derived classes handle its messages through their message maps and hear the dialog's
// notifications through the virtual members. The filter is MFC's: pairs separated by '|'
// ("Traces (*.sor)|*.sor|All files (*.*)|*.*||"). Texts are UTF-8, as the framework's CString.

#include "platform/controls/FileDialogApi.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CString.h"

#include <string>
#include <vector>

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)

public:
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr);

    INT_PTR DoModal() override;

    // The choice: while the dialog runs, what it holds now; after, what it returned.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // The files of a multiple choice, one by one (a single choice is one).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& position) const;

    // While the dialog runs.
    void SetControlText(int id, LPCTSTR text);
    void HideControl(int id);
    void SetDefExt(LPCTSTR extension);

    OPENFILENAMEW m_ofn;

protected:
    // TRUE keeps the dialog open (the name is refused).
    virtual BOOL OnFileNameOK() { return FALSE; }
    virtual void OnInitDone() { }
    virtual void OnFileNameChange() { }
    virtual void OnFolderChange() { }
    virtual void OnTypeChange() { }
    void OnOK() override;
    void OnCancel() override;

private:
    static UINT_PTR hookProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    CString askDialog(UINT message) const;

    BOOL m_openFileDialog;
    std::u16string m_defaultExtension;
    std::u16string m_filter;
    std::vector<char16_t> m_file;
    std::vector<char16_t> m_title;
};
