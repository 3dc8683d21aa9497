// The frame's template mode: the reference taken when the mode is chosen, each new document
// analysed against it, the files saved while the reference is built, events added to it.

#include "app/Duve/core/FileNames.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/InstrumentCalls.h"
#include "app/Duve/core/ObjectCopy.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/dialogs/CNewEventDetected.h"
#include "app/Duve/dialogs/CTemplateAnalyse.h"
#include "app/Duve/dialogs/TimedMatchNotice.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSrzSetupMode.h"

#include <optional>
#include <string>
#include <utility>

namespace {

// Keeps the frame working against a reference document at index 0, with the current measurement at
// index 1. CreateTemplateAnalyse must come first, because EnterTemplateMode gives up without the
// controller; entering reduces the open documents to the chosen reference and loads it. Each
// comparison then runs on document 1, and new events are checked only after a comparison that
// returned true. The setup's sub mode tells whether the reference is still being updated, and
// OnFileSaved copies the controller's state back into it.
constexpr int kReferenceDocument = 0;
// Tests of the form count > kCurrentDocument ask for a measurement beside the reference: with one
// document open, 1 > 1 fails and index 1 is not touched.
constexpr int kCurrentDocument = 1;

// Made at activation; the module it checks references against is learnt when a reference is taken.
std::unique_ptr<CTemplateAnalyse> makeTemplateAnalyse(CMainWin& frame, CTraceStoreManager& data)
{
    // The callbacks hold the frame by reference, so the frame must outlive the controller.
    auto controller = std::make_unique<CTemplateAnalyse>(&data, CTemplateAnalyse::Module{});
    controller->SetMessage([&frame](const CString& text, const CString& caption) {
        frame.MessageBox(text, caption, MB_OK);
    });
    controller->SetNewEventsDialog([&frame](const std::vector<int>& wavelengths, const std::vector<int>& counts) {
        CNewEventDetected dialog(wavelengths, counts, &frame);
        dialog.DoModal();
    });
    controller->SetMatchNotice(TimedMatchNotice(&frame));
    return controller;
}

bool isSaved(ITraceStore* document)
{
    // IsDirty answers S_FALSE for an unchanged document and S_OK for a changed one. A document
    // without the interface, or a failing call, counts as not saved.
    auto state = object_calls::Query<IPersistStreamInit>(document);
    return state && state->IsDirty() == S_FALSE;
}

} // namespace

bool CMainWin::IsTemplateMode()
{
    // This reads the mode manager, not the setup: EnterTemplateMode sets the manager only after
    // the reference has loaded, so the two can differ during a change of mode.
    return GetModeManager().GetApplicationMode() == CModeManager::kTemplate;
}

void CMainWin::ApplyTemplateOptions()
{
    if (!m_pTemplateAnalyse || !m_pModeSetup)
        return;
    const CSrzSetupMode& mode = *m_pModeSetup;
    m_pTemplateAnalyse->m_bApplyReferenceSpans = mode.GetApplyReferenceSpan() == 1;
    m_pTemplateAnalyse->m_bReferenceUpdate = mode.GetTemplateSubMode() != 0;
    // The count applies only while the reference is updated and switching is on. With sub mode 1,
    // switching 1 and a count of 5 the result is 5; if either of the first two is 0 it is -1.
    m_pTemplateAnalyse->m_nSwitchAfter
        = mode.GetTemplateSubMode() != 0 && mode.GetSwitchToTemplate() != 0 ? mode.GetSwitchAfterCount() : -1;
    m_pTemplateAnalyse->m_nKeepNewEvents = mode.GetEventsToKeep();
}

void CMainWin::CreateTemplateAnalyse()
{
    m_pTemplateAnalyse = makeTemplateAnalyse(*this, *m_pDataManager);
}

bool CMainWin::EnterTemplateMode(SHORT previousMode)
{
    // Backing out puts the previous mode into the setup and writes it to disk too, so the stored
    // setup agrees with the mode the frame stays in.
    const auto giveUp = [this, previousMode] {
        UpdateDataViews(0);
        m_pModeSetup->SetMode(previousMode);
        m_pModeSetup->Save(GetConfigurationPath(m_hRegistryRoot) + "SetupMode.cfg");
        RefreshTraceDisplay();
        return false;
    };
    const int chosen = m_pTemplateAnalyse ? m_pTemplateAnalyse->ChooseWavelength() : -1;
    if (chosen < 0)
        return giveUp();
    // Every other document goes, the later ones first; one the user keeps ends the change.
    CDataStorageDuve& storage = DataStorage();
    const auto format = static_cast<ESaveFormat>(storage.m_saveFormat);
    // Counting down keeps the indexes still to be visited valid after a deletion. With three
    // documents and 1 chosen, 2 goes, then 0, and the chosen one ends at index 0, where the
    // reference is read next.
    for (int i = m_pDataManager->GetDataInfoCount() - 1; i >= 0; --i) {
        if (i == chosen)
            continue;
        if (!OfferToSaveDocument(m_pDataManager->GetDataInfo(i), storage, format, &CableSetups()))
            return giveUp();
        m_pDataManager->DeleteDocument(i);
    }
    CTraceStoreInfo* reference = m_pDataManager->GetDataInfo(kReferenceDocument);
    // The saved state is read before LoadReference, which marks the traces and so would make an
    // untouched reference look changed.
    const bool saved = isSaved(reference->GetDocument());
    const bool usable = IsInstrumentAvailable();
    CTemplateAnalyse::Module module;
    if (usable && m_pSettingsContainer) {
        module.pulses = instrument_calls::ModulePulses(m_spInstrument.get());
        const CAcquisitionSettingsContainer* container = m_pSettingsContainer.get();
        // The lambda keeps a plain pointer to the settings container, which must therefore stay
        // alive as long as the controller may ask about a wavelength.
        module.hasSource = [container](double wavelength) { return container->FindSettings(wavelength, false); };
    }
    m_pTemplateAnalyse->SetModule(std::move(module));
    // Without an available instrument there is no module to compare with, so the check is turned
    // off.
    m_pTemplateAnalyse->m_bCheckModule = usable ? 1 : 0;
    m_pTemplateAnalyse->m_strReferencePath = reference->m_strPath;
    ApplyTemplateOptions();
    // A code other than 0 means the reference was not taken. The module, path and options are set
    // beforehand so that they are in place for the load, and the application mode has not been
    // changed yet.
    if (const int code = m_pTemplateAnalyse->LoadReference(reference->GetDocument(),
            static_cast<ESaveFormat>(reference->m_nFormat))) {
        UpdateDataViews(0);
        RefreshTraceDisplay();
        m_pTemplateAnalyse->ReportError(code);
        m_pModeSetup->SetMode(previousMode);
        m_pModeSetup->Save(GetConfigurationPath(m_hRegistryRoot) + "SetupMode.cfg");
        return false;
    }
    // Its traces marked as the reference are the mode's own bookkeeping: a saved reference stays
    // saved, and is asked about only once the user changes it.
    if (saved)
        MarkSaved(reference->GetDocument());
    for (int f = 0; f < reference->GetFiberCount(); ++f) {
        CFiberInfo* fiber = reference->GetFiberInfo(f);
        // The selected flag also matters to UpdateTitle, which shows no change mark for a selected
        // fibre in template mode.
        fiber->SetSelected(1);
        for (int t = 0; t < fiber->GetTraceCount(); ++t)
            fiber->GetTraceInfo(t)->SetVisible(true);
    }
    RebuildSetupVariants(CSrzSetupMode::Template);
    CModeManager& modes = GetModeManager();
    modes.SetApplicationMode(CModeManager::kTemplate);
    modes.SetVariant(1);
    modes.SetViewStateValue(3);
    UpdateDataViews(0);
    RefreshTraceDisplay();
    return true;
}

void CMainWin::LeaveTemplateMode()
{
    // The controller clears its files through document 1, so this needs that document still open.
    if (m_pTemplateAnalyse && m_pDataManager->GetDataInfoCount() > kCurrentDocument)
        m_pTemplateAnalyse->ClearFiles(m_pDataManager->GetDataInfo(kCurrentDocument)->GetDocument());
    if (IsTemplateMode())
        GetModeManager().SetApplicationMode(CModeManager::kNormal);
}

void CMainWin::ExitApplication()
{
    if (IsTemplateMode() && m_pModeSetup && m_pModeSetup->GetMode() == CSrzSetupMode::Template && m_pTemplateAnalyse
        && m_pDataManager->GetDataInfoCount() > kCurrentDocument)
        m_pTemplateAnalyse->ClearFiles(m_pDataManager->GetDataInfo(kCurrentDocument)->GetDocument());
    CloseApplication();
}

std::optional<bool> CMainWin::CompareWithTemplate(CTraceStoreInfo& document, const CString& label)
{
    // No value means that no comparison took place, which differs from a comparison that returned
    // false. Only the document at index 1 qualifies: passing the reference itself, or a document
    // with no fibre, gives no value.
    if (!IsTemplateMode() || !m_pTemplateAnalyse || m_pDataManager->GetDataInfoCount() <= kCurrentDocument
        || m_pDataManager->GetDataInfo(kCurrentDocument) != &document || document.GetFiberCount() < 1)
        return std::nullopt;
    return m_pTemplateAnalyse->Analyse(label, document.GetDocument());
}

void CMainWin::CheckTemplateNewEvents()
{
    if (m_pDataManager->GetDataInfoCount() <= kCurrentDocument)
        return;
    CTraceStoreInfo* current = m_pDataManager->GetDataInfo(kCurrentDocument);
    try {
        // Both a missing comparison and a false result end here without a check for new events.
        if (CompareWithTemplate(*current, CString(file_names::FileName(current->m_strPath.str()))).value_or(false))
            m_pTemplateAnalyse->CheckNewEvents(current->GetDocument());
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
}

// A measurement compared when it was saved is only told its new events; one never saved (a
// stopped run) is compared now.
void CMainWin::endTemplateComparison()
{
    // The exchange empties the stored result as it is read, so one run's outcome cannot be taken
    // for the next one's.
    const std::optional<bool> compared = std::exchange(m_templateMatch, std::nullopt);
    if (!compared) {
        CheckTemplateNewEvents();
        return;
    }
    if (!*compared || !IsTemplateMode() || m_pDataManager->GetDataInfoCount() <= kCurrentDocument)
        return;
    try {
        m_pTemplateAnalyse->CheckNewEvents(m_pDataManager->GetDataInfo(kCurrentDocument)->GetDocument());
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
}

bool CMainWin::DropTemplateDocument()
{
    // True means the way is clear, also when there was nothing to drop; false means the offer to
    // save did not go through and document 1 stays. The reference at index 0 is not touched.
    if (!IsTemplateMode() || m_pDataManager->GetDataInfoCount() <= kCurrentDocument)
        return true;
    CDataStorageDuve& storage = DataStorage();
    if (!OfferToSaveDocument(m_pDataManager->GetDataInfo(kCurrentDocument), storage,
            static_cast<ESaveFormat>(storage.m_saveFormat), &CableSetups()))
        return false;
    m_pDataManager->DeleteDocument(kCurrentDocument);
    return true;
}

bool CMainWin::IsReferenceUpdateSetup() const
{
    return m_pModeSetup && m_pModeSetup->GetTemplateSubMode() != 0;
}

bool CMainWin::IsReferenceUpdateOn() const
{
    // Both sides must agree: the setup's sub mode and the controller's own flag, which can change
    // as files are recorded.
    return IsReferenceUpdateSetup() && m_pTemplateAnalyse && m_pTemplateAnalyse->m_bReferenceUpdate;
}

bool CMainWin::KeepsNewEvents() const
{
    return m_pModeSetup && m_pModeSetup->GetEventsToKeep() == 1;
}

bool CMainWin::AddEventToReference(int eventIndex, ITrace* trace)
{
    return m_pTemplateAnalyse && m_pTemplateAnalyse->AddEventToReference(eventIndex, trace);
}

void CMainWin::UpdateAnalysedFiles()
{
    if (m_pTemplateAnalyse && m_pDataManager->GetDataInfoCount() > kCurrentDocument)
        m_pTemplateAnalyse->UpdateAnalysedFiles(m_pDataManager->GetDataInfo(kCurrentDocument)->m_strPath);
}

// A save while the reference is built records the file; the last one the count allows ends it.
LRESULT CMainWin::OnFileSaved(WPARAM, LPARAM)
{
    if (IsTemplateMode() && m_pTemplateAnalyse && IsReferenceUpdateSetup()
        && m_pDataManager->GetDataInfoCount() > kCurrentDocument) {
        // The returned value is not used; what matters is m_bReferenceUpdate after the call. Once
        // it is off, the sub mode becomes 0 and later saves skip this block.
        m_pTemplateAnalyse->IsTemplateFile(m_pDataManager->GetDataInfo(kCurrentDocument)->m_strPath);
        m_pModeSetup->SetTemplateSubMode(m_pTemplateAnalyse->m_bReferenceUpdate ? 1 : 0);
    }
    UpdateTitle();
    return 1;
}
