/*
 * Edits two options of the main window and shows the module's calibration data in a tree. The
 * constructor copies the options from the frame, OnInitDialog puts them into the check boxes, and
 * OnOK alone writes them back, so cancelling leaves the frame as it was. The tree is filled
 * separately, on request, through the frame's instrument.
 */
#include "app/Duve/mainwin/CDlgDuveAdvancedOptions.h"

#include "app/Duve/core/CTreeViewPropertyBag.h"
#include "app/Duve/core/ComCalls.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComError.h"
#include "platform/controls/DialogApi.h"

BEGIN_MESSAGE_MAP(CDlgDuveAdvancedOptions, CDialog)
    ON_BN_CLICKED(IDC_ADVANCED_SHOW_EEPROM, OnShowEeprom)
END_MESSAGE_MAP()

CDlgDuveAdvancedOptions::CDlgDuveAdvancedOptions(CMainWin& frame)
    : CDialog(kTemplate, &frame), m_frame(frame), m_bSaveAllData(frame.GetSaveAllData()),
      m_bShowViewer(frame.IsDataViewerVisible())
{
}

BOOL CDlgDuveAdvancedOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_ADVANCED_EEPROM_TREE, this);
    CheckDlgButton(m_hWnd, IDC_ADVANCED_SAVE_ALL, m_bSaveAllData ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_ADVANCED_SHOW_VIEWER, m_bShowViewer ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDlgDuveAdvancedOptions::OnOK()
{
    // The boxes are read before the base class ends the dialog, and the frame is told afterwards
    // from the members.
    m_bSaveAllData = IsDlgButtonChecked(m_hWnd, IDC_ADVANCED_SAVE_ALL) == BST_CHECKED;
    m_bShowViewer = IsDlgButtonChecked(m_hWnd, IDC_ADVANCED_SHOW_VIEWER) == BST_CHECKED;
    CDialog::OnOK();
    m_frame.SetSaveAllData(m_bSaveAllData);
    m_frame.ShowDataViewer(m_bShowViewer);
}

// Read only: the calibration object only saves itself into the tree.
void CDlgDuveAdvancedOptions::OnShowEeprom()
{
    // Emptied first, so that a second click does not add another root and a failed read leaves no
    // old values on show.
    m_tree.DeleteAllItems();
    try {
        auto instrument = com_calls::Query<instrument_orca::IInstrumentOrcaDispatch>(m_frame.GetInstrument().get());
        if (!instrument)
            throw ComError(E_NOINTERFACE);
        ComPtr<IDispatch> controller;
        com_calls::Check(instrument->get_ModuleController(controller.put()), instrument.get());
        if (!controller)
            throw ComError(E_POINTER);
        OLECHAR name[] = u"Calibration";
        LPOLESTR names[] = { name };
        DISPID dispid = DISPID_UNKNOWN;
        throwIfFailed(controller->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid));
        DISPPARAMS none {};
        // Initialised before the call because VariantClear needs a valid variant.
        VARIANT result;
        VariantInit(&result);
        throwIfFailed(controller->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr));
        ComPtr<IDispatch> calibration;
        // Any other result type leaves the pointer null, which is reported below as a type
        // mismatch.
        if (result.vt == VT_DISPATCH)
            calibration = result.pdispVal;
        // Cleared before the check that may throw, so the variant is released on that path too.
        VariantClear(&result);
        if (!calibration)
            throw ComError(DISP_E_TYPEMISMATCH);
        const HTREEITEM root = m_tree.InsertItem("Calibration EEPROM", TVI_ROOT, TVI_LAST);
        ComPtr<IPersistPropertyBag> persist;
        throwIfFailed(calibration->QueryInterface(IPersistPropertyBag::iid, persist.putVoid()));
        CTreeViewPropertyBag bag(root, &m_tree);
        // FALSE leaves the object's dirty flag alone; TRUE asks for all properties, including
        // those at their defaults.
        throwIfFailed(persist->Save(&bag, FALSE, TRUE), persist.get());
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
}
