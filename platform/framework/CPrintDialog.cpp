#include "platform/framework/CPrintDialog.h"

#include "platform/gdi/GdiApi.h"
#include "platform/gdi/PrinterApi.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent)
{
    m_pParentWnd = parent;
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nCopies = 1;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog()
{
    for (auto block : {m_pd.hDevMode, m_pd.hDevNames}) {
        if (block)
            GlobalFree(block);
    }
}

UINT_PTR CPrintDialog::hookProcedure(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    auto* dialog = reinterpret_cast<CPrintDialog*>(reinterpret_cast<const PRINTDLGW*>(lParam)->lCustData);
    dialog->SubclassWindow(hwnd);
    return static_cast<UINT_PTR>(dialog->OnInitDialog());
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    m_pd.Flags |= PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    m_pd.lpfnPrintHook = &CPrintDialog::hookProcedure;
    m_pd.lpfnSetupHook = &CPrintDialog::hookProcedure;
    m_pd.lCustData = reinterpret_cast<LPARAM>(this);
    auto chosen = ::PrintDlgW(&m_pd);
    m_pd.Flags &= ~(PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK);
    return chosen ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    auto flags = m_pd.Flags;
    m_pd.Flags = (flags & ~(PD_RETURNDC | PD_RETURNIC)) | PD_RETURNDEFAULT;
    auto found = ::PrintDlgW(&m_pd);
    m_pd.Flags = flags;
    return found;
}

HDC CPrintDialog::CreatePrinterDC()
{
    auto* mode = GetDevMode();
    if (!mode)
        return nullptr;
    auto device = std::u16string(mode->dmDeviceName);
    m_pd.hDC = ::CreateDCW(u"WINSPOOL", device.c_str(), nullptr, mode);
    return m_pd.hDC;
}

DEVMODEW* CPrintDialog::GetDevMode() const
{
    if (!m_pd.hDevMode)
        return nullptr;
    // Locked once and left so, as MFC does: the block lives as long as the dialog object.
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(m_pd.hDevMode));
    GlobalUnlock(m_pd.hDevMode);
    return mode;
}

CString CPrintDialog::nameAt(WORD DEVNAMES::*offset) const
{
    if (!m_pd.hDevNames)
        return CString();
    auto* base = static_cast<const char16_t*>(GlobalLock(m_pd.hDevNames));
    CString name(base + reinterpret_cast<const DEVNAMES*>(base)->*offset);
    GlobalUnlock(m_pd.hDevNames);
    return name;
}

CString CPrintDialog::GetDriverName() const
{
    return nameAt(&DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetDeviceName() const
{
    return nameAt(&DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetPortName() const
{
    return nameAt(&DEVNAMES::wOutputOffset);
}

int CPrintDialog::GetCopies() const
{
    auto* mode = GetDevMode();
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) && mode)
        return mode->dmCopies;
    return m_pd.nCopies;
}

// The common dialog ends itself and keeps the choice.
void CPrintDialog::OnOK()
{
    Default();
}

void CPrintDialog::OnCancel()
{
    Default();
}
