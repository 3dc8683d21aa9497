// The documents a new measurement replaces: offered for saving and closed before it starts, the
// references kept.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CSourceMainPage.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupSwitch.h"

namespace {

bool holdsReference(const CTraceStoreInfo& document)
{
    for (int f = 0; f < document.GetFiberCount(); ++f) {
        if (const CFiberInfo* fiber = document.GetFiberInfo(f); fiber && fiber->IsSelected())
            return true;
    }
    return false;
}

} // namespace

bool CMainWin::PrepareForNewMeasurement()
{
    if (IsTemplateMode())
        return DropTemplateDocument();
    if (GetModeManager().GetViewState() == CSourceMainPage::kSourceViewState)
        return true;
    // A repeating switch sequence keeps what each sequence saved, whatever the setup keeps; a retest
    // measures again channels of the documents open.
    const bool keeping = m_bRetest
        || (m_pSwitchSetup && m_pSwitchSetup->GetSwitchControl() == 0 && m_pSwitchSetup->GetRepetition() != 0);
    // "Clear all files other than the reference file..." as its label says; read, not made: a frame
    // without the record keeps its default (ticked).
    const bool clearFiles = !m_pAcquisitionSetup || m_pAcquisitionSetup->GetClearFiles() != 0;
    const int before = m_pDataManager->GetDataInfoCount();
    const bool ready = clearFiles && !keeping ? closeAllButReferences() : closeUnnamedDocuments();
    // The graph and the pages must let go of the closed documents' traces, also after a refusal.
    if (m_pDataManager->GetDataInfoCount() != before) {
        RefreshTraceDisplay();
        UpdateDataViews(0);
    }
    return ready;
}

// The last first; a reference stays, and must have a file the new traces are compared with.
bool CMainWin::closeAllButReferences()
{
    CDataStorageDuve& storage = DataStorage();
    const auto format = static_cast<ESaveFormat>(storage.m_saveFormat);
    bool referenceSeen = false;
    for (int index = m_pDataManager->GetDataInfoCount() - 1; index >= 0; --index) {
        CTraceStoreInfo* document = m_pDataManager->GetDataInfo(index);
        if (holdsReference(*document)) {
            referenceSeen = true;
            continue;
        }
        if (!OfferToSaveDocument(document, storage, format, &CableSetups()))
            return false;
        m_pDataManager->DeleteDocument(index);
    }
    const CTraceStoreInfo* current = m_pDataManager->GetCurrentDataInfo();
    if (!referenceSeen || !current || !current->m_strPath.IsEmpty())
        return true;
    Save(false);
    current = m_pDataManager->GetCurrentDataInfo();
    return current && !current->m_strPath.IsEmpty();
}

// From the current document on, those never saved; the current one stays current when it stays.
bool CMainWin::closeUnnamedDocuments()
{
    CDataStorageDuve& storage = DataStorage();
    const auto format = static_cast<ESaveFormat>(storage.m_saveFormat);
    int remembered = m_pDataManager->GetCurrentIndex();
    for (int index = remembered; index >= 0 && index < m_pDataManager->GetDataInfoCount();) {
        m_pDataManager->SetCurrentIndex(index);
        CTraceStoreInfo* document = m_pDataManager->GetDataInfo(index);
        if (!document->m_strPath.IsEmpty()) {
            ++index;
            continue;
        }
        if (!OfferToSaveDocument(document, storage, format, &CableSetups())) {
            m_pDataManager->SetCurrentIndex(remembered);
            return false;
        }
        // Saved by the offer: it stays.
        if (!document->m_strPath.IsEmpty()) {
            ++index;
            continue;
        }
        m_pDataManager->DeleteDocument(index);
        if (remembered >= index)
            --remembered;
    }
    if (remembered >= 0 && remembered < m_pDataManager->GetDataInfoCount())
        m_pDataManager->SetCurrentIndex(remembered);
    return true;
}
