// The result page's "Save As..." of the document its row shows, and its "Retest Channels...": the
// user's choice of what to retest, kept in its record, turned into the documents the frame's
// retest measures again.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/CDlgRetestChannels.h"
#include "app/Duve/dialogs/MeasurementDialogsResource.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/RetestChoice.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/SetupModel/CSrzRetestChannels.h"
#include "platform/controls/ControlConstants.h"

// Carries the result page's row buttons to the frame and turns the retest dialog's choice into
// document indexes. RunDocumentCommand dispatches by command; the retest command ignores the row,
// since RetestChannels takes its documents from the list's rows, its selection and the dialog's
// record. The indexes go to RetestDocuments, which detaches those documents and starts the run.
// EditSetups calls ShowRetestOnResultPage after the setup dialog, so that the page follows a
// changed switch or instrument.
void CMainWin::RunDocumentCommand(UINT command, int document)
{
    if (command == IDC_RESULT_RETEST)
        RetestChannels();
    if (command == IDC_RESULT_REPORT)
        EditDocumentation(document);
    if (command == IDC_RESULT_SAVE_AS && m_pDataManager->GetDataInfo(document)) {
        // Save is given no index, so the row's document has to be the current one first.
        m_pDataManager->SetCurrentIndex(document);
        Save(true);
    }
}

void CMainWin::ShowRetestOnResultPage()
{
    if (!m_pMainView || !m_pRetestChannels)
        return;
    CResultMainPage& page = m_pMainView->GetResultPage();
    page.SetSwitchSetup(m_pSwitchSetup.get());
    page.SetInstrumentAvailable(IsInstrumentAvailable());
    page.ApplyNormalLayout();
}

void CMainWin::RetestChannels()
{
    // RetestDocuments drops the request silently on a busy frame, so the dialog is not even
    // offered then.
    if (!m_pRetestChannels || !m_pMainView || !m_bIdle)
        return;
    CDlgRetestChannels dialog(m_pRetestChannels.get(), this);
    if (dialog.DoModal() != IDOK)
        return;
    const CResultListCtrl& list = m_pMainView->GetResultPage().GetList();
    // LVNI_SELECTED from -1 finds the first selected row, or -1 when none is. The callback admits
    // a document whose first fibre has a switch channel: channel 0 counts, a negative one does
    // not. RetestDocuments tests the same again.
    const auto documents = ChooseRetestDocuments(RetestRowsOf(list), list.GetNextItem(-1, LVNI_SELECTED),
        *m_pRetestChannels, [this](int index) {
            CTraceStoreInfo* document = m_pDataManager->GetDataInfo(index);
            CFiberInfo* fiber = document ? document->GetFirstFiberInfo() : nullptr;
            return fiber && fiber->m_nSwitchChannel >= 0;
        });
    if (documents.empty()) {
        MessageBox(IDS_NOTHING_TO_RETEST_TEXT, IDS_INFORMATION_CAPTION, MB_ICONINFORMATION);
        return;
    }
    RetestDocuments(documents);
}
