#pragma once
// MFC's print dialog over PrintDlgW: print or print setup. The dialog's window is attached to the
// object when it starts, so derived classes change it in OnInitDialog (after the controls are
// filled) and handle its messages through their message maps; OK and Cancel go to the common
// dialog, which keeps the choice in m_pd's device mode and device names.

#include "platform/controls/PrintDialogApi.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CString.h"

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)

public:
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          CWnd* parent = nullptr);
    ~CPrintDialog() override;

    INT_PTR DoModal() override;
    // The default printer's device mode and names, without a dialog.
    BOOL GetDefaults();
    // A context for the chosen printer, kept in m_pd.hDC; the caller deletes it.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }

    // The chosen device mode, or null before a choice; valid while the dialog object lives.
    DEVMODEW* GetDevMode() const;
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

    PRINTDLGW m_pd;

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    static UINT_PTR hookProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    CString nameAt(WORD DEVNAMES::*offset) const;
};
