#include "app/Duve/dialogs/CDlgCloseFiles.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/DocumentName.h"
#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/dialogs/MeasurementDialogsResource.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "platform/controls/ControlConstants.h"
#include "platform/framework/CRect.h"

#include <algorithm>
#include <string>

BEGIN_MESSAGE_MAP(CDlgCloseFiles, CDialog)
    ON_BN_CLICKED(IDC_CLOSE_FILES_SELECT_ALL, OnSelectAll)
    ON_BN_CLICKED(IDC_CLOSE_FILES_DESELECT_ALL, OnDeselectAll)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_CLOSE_FILES_LIST, OnRowChanged)
END_MESSAGE_MAP()

namespace {

constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);

} // namespace

CDlgCloseFiles::CDlgCloseFiles(CTraceStoreManager* dataManager, CDataStorageDuve* storage,
    CSerializableMultipleSetupCable* cables, CWnd* parent)
    : CDialog(kTemplate, parent), m_pDataManager(dataManager), m_pStorage(storage), m_pCables(cables)
{
}

// An unsaved document shows the name its save would take.
CString CDlgCloseFiles::RowText(int document) const
{
    const auto format = m_pStorage ? static_cast<ESaveFormat>(m_pStorage->m_saveFormat) : TraceStoreFormat;
    return DocumentName(*m_pDataManager->GetDataInfo(document), m_pCables, format);
}

BOOL CDlgCloseFiles::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_CLOSE_FILES_LIST, this);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    // The list draws its sunken edge inside its client area.
    CRect client;
    m_list.GetClientRect(&client);
    const int inside = client.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE);
    CString heading;
    if (!heading.LoadString(IDS_CLOSE_FILES_FILENAME))
        heading = "Filename";
    m_list.InsertColumn(0, heading, LVCFMT_LEFT, inside);
    const TextMeasure measure = WindowTextMeasure(m_list.GetSafeHwnd());
    int widest = 0;
    for (int d = 0; d < m_pDataManager->GetDataInfoCount(); ++d) {
        const CString text = RowText(d);
        m_list.InsertItem(d, text);
        m_list.SetItemState(d, kUnchecked, LVIS_STATEIMAGEMASK);
        widest = std::max(widest, measure(std::string(text)));
    }
    if (m_list.GetItemCount() > 0)
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    const int wanted = widest + ::GetSystemMetrics(SM_CXVSCROLL) + 4;
    if (wanted > inside)
        m_list.SetColumnWidth(0, wanted);
    UpdateOk();
    return TRUE;
}

bool CDlgCloseFiles::IsChecked(int row) const
{
    return m_list.GetItemState(row, LVIS_STATEIMAGEMASK) == kChecked;
}

void CDlgCloseFiles::UpdateOk()
{
    bool any = false;
    for (int row = 0; row < m_list.GetItemCount() && !any; ++row)
        any = IsChecked(row);
    GetDlgItem(IDOK)->EnableWindow(any);
}

void CDlgCloseFiles::CheckAll(bool checked)
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetItemState(row, checked ? kChecked : kUnchecked, LVIS_STATEIMAGEMASK);
    UpdateOk();
}

void CDlgCloseFiles::OnSelectAll()
{
    CheckAll(true);
}

void CDlgCloseFiles::OnDeselectAll()
{
    CheckAll(false);
}

void CDlgCloseFiles::OnRowChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (reinterpret_cast<const NMLISTVIEW*>(header)->uChanged & LVIF_STATE)
        UpdateOk();
}

void CDlgCloseFiles::OnOK()
{
    int ticked = 0;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        ticked += IsChecked(row) ? 1 : 0;
    if (ticked == 0)
        return;
    const bool several = ticked > 1;
    const auto format = static_cast<ESaveFormat>(m_pStorage->m_saveFormat);
    int current = m_pDataManager->GetCurrentIndex();
    // One "Yes to all" answers for every document of this close.
    BYTE askAgain = 1;
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row) {
        if (!IsChecked(row))
            continue;
        if (!OfferToSaveDocument(m_pDataManager->GetDataInfo(row), *m_pStorage, format, m_pCables, &askAgain, several))
            break;
        m_pDataManager->DeleteDocument(row);
        if (current >= row && current > 0)
            --current;
    }
    if (current < m_pDataManager->GetDataInfoCount())
        m_pDataManager->SetCurrentIndex(current);
    EndDialog(IDOK);
}
