// The main window's setup records and the setup dialog over them: the records are loaded when
// the window is made, the dialog edits copies of them and writes them back with their files.

#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/CTemplateAnalyse.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CDuveSetupSheet.h"
#include "app/Duve/setup/SetupPickLists.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/NumberedName.h"
#include "app/SetupModel/CSrzRetestChannels.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "app/SetupModel/SetupPath.h"

#include <filesystem>
#include <system_error>

void CMainWin::CreateSetups()
{
    const CString configuration = GetConfigurationPath(m_hRegistryRoot);
    MakeConfigurationFolder(configuration);
    createStartModeRecords(configuration);
    m_pRetestChannels = std::make_unique<CSrzRetestChannels>();
    // Here, not at client creation: the bidirectional frame holds no pick lists for its dialog to write.
    CreateLocationList();
    LoadSetups();
}

void CMainWin::LoadSetups()
{
    const CString configuration = GetConfigurationPath(m_hRegistryRoot);
    m_pGeneralSetup->LoadOrDefault(configuration + "SetupGeneral.cfg");
    m_pAcceptanceSetup->LoadOrDefault(configuration + "SetupAcceptance.cfg");
    m_pEventTableSetup->LoadOrDefault(configuration + "SetupEventTable.cfg");
    m_pRetestChannels->LoadOrDefault(configuration + "RetestChannels.cfg");
    CableSetups();
    m_pPickLists->Load(configuration);
    DataStorage();
    m_distanceUnit.SetSystem(m_pGeneralSetup->GetDistanceUnitName().GetString());
}

void CMainWin::CreateLocationList()
{
    m_pPickLists = std::make_unique<SetupPickLists>();
}

// A first start makes its folder, so that the records it changes are kept.
void CMainWin::MakeConfigurationFolder(const CString& configuration)
{
    if (const auto folder = FileSystemPath(configuration)) {
        std::error_code ignored;
        std::filesystem::create_directories(*folder, ignored);
    }
}

// The default name's marker becomes the program's word before anything names a fibre with it.
void CMainWin::NameDefaultCablePrefixes()
{
    CSerializableMultipleSetupCable& cables = CableSetups();
    if (cables.GetCount() < 1)
        return;
    CSerializableSetupCable& cable = cables.GetCurrentCable();
    if (cable.GetFiber().m_prefix.Find(kDefaultNamePrefix) >= 0)
        cable.GetFiber().m_prefix = LoadText(IDS_FIBER);
    if (cable.GetRibbon().m_prefix.Find(kDefaultNamePrefix) >= 0)
        cable.GetRibbon().m_prefix = LoadText(IDS_SUBSET);
}

void CMainWin::EditSetups()
{
    if (!m_bIdle || !m_pGeneralSetup)
        return;
    m_pWholeSetup = makeWholeSetup();
    const bool documentsOpen = m_pDataManager->GetCurrentFiberInfo() != nullptr;
    // The view in metres, so that a new unit shows the same stretch of fibre.
    if (documentsOpen)
        captureView(true);
    m_nPreviousMode = m_pModeSetup ? m_pModeSetup->GetMode() : static_cast<SHORT>(CSrzSetupMode::Advanced);
    SetupSnapshots before{ SnapshotAcceptanceSetup(), SnapshotSwitchSetup() };
    {
        CDuveSetupSheet sheet(this, &m_nSetupPage, &m_strSetupPage, GetConfigurationPath(m_hRegistryRoot),
            GetModeManager().GetApplicationMode() == CModeManager::kBidirectional ? CPropertySheetSetup::Bidirectional
                                                                                  : CPropertySheetSetup::Normal, m_distanceUnit, GetInstrument().get(), m_strSwitchDevice,
            documentsOpen, *m_pWholeSetup,
            m_pPickLists ? m_pPickLists->Lists() : CDuveSetupSheet::Lists{}, m_spInstrument ? &GetSetupList() : nullptr,
            &DataStorage());
        sheet.DoModal();
    }
    m_pWholeSetup.reset();
    ApplySetupChanges(before);
    ShowRetestOnResultPage();
}

std::unique_ptr<CSerializableSetupAcceptance> CMainWin::SnapshotAcceptanceSetup()
{
    return m_pAcceptanceSetup ? std::make_unique<CSerializableSetupAcceptance>(*m_pAcceptanceSetup) : nullptr;
}

std::unique_ptr<CSrzSetupSwitch> CMainWin::SnapshotSwitchSetup()
{
    return m_pSwitchSetup ? std::make_unique<CSrzSetupSwitch>(*m_pSwitchSetup) : nullptr;
}

// Every result is due again; the current one is shown now, and the result tab judges again.
void CMainWin::ReevaluatePassFail()
{
    for (int d = 0; d < m_pDataManager->GetDataInfoCount(); ++d) {
        CTraceStoreInfo* document = m_pDataManager->GetDataInfo(d);
        for (int p = 0; document && p < document->GetBidirInfoCount(); ++p)
            document->GetBidirInfo(p)->m_bReevaluate = 1;
        for (int f = 0; document && f < document->GetFiberCount(); ++f)
            document->GetFiberInfo(f)->m_bDisplay = 1;
    }
    if (GetModeManager().GetApplicationMode() != CModeManager::kBidirectional) {
        ShowFiberPassFailResult(m_pDataManager->GetCurrentFiberInfo(), true);
        UpdateDataViews(3);
        return;
    }
    if (CBidirInfo* pair = m_pDataManager->GetCurrentBidirInfo(); pair && pair->m_bReevaluate) {
        ShowPairPassFail();
        pair->m_bReevaluate = 0;
    }
}
