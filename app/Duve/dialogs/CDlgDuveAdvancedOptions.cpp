/*
 * Runs a small options dialog on behalf of a host object: two check boxes are loaded from the host
 * at construction and handed back to it after OK. A button fills a tree on demand by walking from
 * the host's instrument through two dispatch properties to an object that can save itself into a
 * property bag. The bag receives that save together with the tree, so the calibration's own
 * property names are not needed here. COM failures along the walk are thrown as ComError and end
 * in the host's error display.
 */
#include "app/Duve/dialogs/CDlgDuveAdvancedOptions.h"

#include "app/Duve/core/CTreeViewPropertyBag.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/DataExchange.h"

#include <string>

BEGIN_MESSAGE_MAP(CDlgDuveAdvancedOptions, CDialog)
    ON_BN_CLICKED(IDC_ADVANCED_SHOW_EEPROM, OnShowEeprom)
END_MESSAGE_MAP()

namespace {

// A property of a dispatch object that is itself a dispatch object, looked up by name.
ComPtr<IDispatch> dispatchProperty(IDispatch* object, const char16_t* name)
{
    if (!object)
        throw ComError(E_POINTER);
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    throwIfFailed(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id));
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    throwIfFailed(object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr));
    ComPtr<IDispatch> value;
    // Any other variant type leaves value null, which becomes E_POINTER below; that check comes
    // after VariantClear, so the variant is released on that path too.
    if (result.vt == VT_DISPATCH)
        value = result.pdispVal;
    VariantClear(&result);
    if (!value)
        throw ComError(E_POINTER);
    return value;
}

} // namespace

CDlgDuveAdvancedOptions::CDlgDuveAdvancedOptions(CAdvancedOptionsHost& host, CWnd* parent)
    : CDialog(kTemplate, parent), m_host(host), m_bSaveAllData(host.CopyAdvancedOptions()),
      m_bShowViewer(host.IsDataViewerVisible())
{
}

void CDlgDuveAdvancedOptions::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_ADVANCED_TREE, m_tree);
}

BOOL CDlgDuveAdvancedOptions::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::CheckDlgButton(GetSafeHwnd(), IDC_ADVANCED_SAVE_ALL, m_bSaveAllData ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(GetSafeHwnd(), IDC_ADVANCED_SHOW_VIEWER, m_bShowViewer ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDlgDuveAdvancedOptions::OnOK()
{
    // The boxes are read before the base class ends the dialog, and the host hears of them only
    // afterwards.
    m_bSaveAllData = ::IsDlgButtonChecked(GetSafeHwnd(), IDC_ADVANCED_SAVE_ALL) == BST_CHECKED;
    m_bShowViewer = ::IsDlgButtonChecked(GetSafeHwnd(), IDC_ADVANCED_SHOW_VIEWER) == BST_CHECKED;
    CDialog::OnOK();
    m_host.SaveAdvancedOptions(m_bSaveAllData);
    m_host.ShowDataViewer(m_bShowViewer);
}

// Read only: the calibration object writes its properties into the tree; nothing goes to the module.
void CDlgDuveAdvancedOptions::OnShowEeprom()
{
    // Emptied first, so a second click replaces the listing; if the walk fails before the root is
    // inserted, the tree stays empty.
    m_tree.DeleteAllItems();
    try {
        ComPtr<IUnknown> instrument = m_host.GetInstrument();
        if (!instrument)
            throw ComError(E_POINTER);
        ComPtr<IDispatch> dispatch;
        throwIfFailed(instrument->QueryInterface(IID_IDispatch, dispatch.putVoid()));
        ComPtr<IDispatch> controller = dispatchProperty(dispatch.get(), u"ModuleController");
        ComPtr<IDispatch> calibration = dispatchProperty(controller.get(), u"Calibration");
        const HTREEITEM root = m_tree.InsertItem("Calibration EEPROM");
        ComPtr<IPersistPropertyBag> persist;
        throwIfFailed(calibration->QueryInterface(IID_IPersistPropertyBag, persist.putVoid()));
        CTreeViewPropertyBag bag(root, &m_tree);
        // FALSE leaves the object's dirty state alone, and TRUE asks for all properties, not only
        // those changed since it was initialised.
        throwIfFailed(persist->Save(&bag, FALSE, TRUE), persist.get());
    } catch (const ComError& error) {
        m_host.ShowComError(error);
    }
}
