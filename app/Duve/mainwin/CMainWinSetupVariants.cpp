// The setup records' classes follow the test mode: the automatic and template variants keep some
// values as they are. A change of mode replaces the records, and everything that holds one is
// given the new one.

#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/pages/CDlgEventEditChange.h"
#include "app/Duve/pages/CDlgEventEditInsert.h"
#include "app/Duve/pages/CPropertyPageMeasure.h"
#include "app/Duve/pages/CPropertyPageSpan.h"
#include "app/Duve/pages/CPropertyPageTraceInfo.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/setup/WorkingSetup.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "app/SetupModel/InstrumentProfileReader.h"

#include <memory>

namespace {

template <class Plain, class Automatic, class Template>
std::unique_ptr<Plain> variantFor(SHORT mode)
{
    if (mode == CSrzSetupMode::Auto)
        return std::make_unique<Automatic>();
    if (mode == CSrzSetupMode::Template)
        return std::make_unique<Template>();
    return std::make_unique<Plain>();
}

// The copy writes the fields themselves: a value the new class freezes still comes across.
template <class Record>
void replaceKeepingValues(std::unique_ptr<Record>& held, std::unique_ptr<Record> fresh)
{
    if (!held)
        return;
    fresh->AssignRecord(*held);
    held = std::move(fresh);
}

// A word that names no start mode: the operator's last plain mode unless Auto is asked for.
SHORT correctedMode(const CSrzSetupMode& mode)
{
    return mode.GetAlwaysStartInAuto() == 0 && mode.GetLastNonTemplateMode() != CSrzSetupMode::Auto
        ? CSrzSetupMode::Advanced
        : CSrzSetupMode::Auto;
}

} // namespace

void CMainWin::createModeRecords(SHORT mode)
{
    m_pModeSetup = variantFor<CSrzSetupMode, CAutoSrzSetupMode, CTemplateSrzSetupMode>(mode);
    m_pGeneralSetup = variantFor<CSrzSetupGeneral, CAutoSrzSetupGeneral, CTemplateSrzSetupGeneral>(mode);
    m_pAcceptanceSetup
        = variantFor<CSerializableSetupAcceptance, CAutoSrzSetupAcceptance, CTemplateSrzSetupAcceptance>(mode);
    m_pEventTableSetup
        = variantFor<CSerializableSetupEventTable, CAutoSrzSetupEventTable, CTemplateSrzSetupEventTable>(mode);
}

// Template needs a reference chosen from open documents: a start is in the mode it came from.
// The records are made for the mode the frame starts in, so an automatic start freezes what the
// automatic mode keeps.
void CMainWin::createStartModeRecords(const CString& configuration)
{
    CSrzSetupMode saved;
    saved.LoadOrDefault(configuration + "SetupMode.cfg");
    if (saved.GetMode() == CSrzSetupMode::Template)
        saved.SetMode(saved.GetLastNonTemplateMode());
    const SHORT mode = saved.GetMode();
    m_bModeCorrected = mode != CSrzSetupMode::Advanced && mode != CSrzSetupMode::Auto;
    if (m_bModeCorrected)
        saved.SetMode(correctedMode(saved));
    createModeRecords(saved.GetMode());
    m_pModeSetup->AssignRecord(saved);
}

// The template mode measures with the reference's settings, the automatic variant with its own.
SHORT CMainWin::acquisitionRecordMode()
{
    CModeManager& modes = GetModeManager();
    if (modes.GetApplicationMode() == CModeManager::kTemplate)
        return CSrzSetupMode::Template;
    return modes.GetVariant() == CModeManager::kAutomatic ? CSrzSetupMode::Auto : CSrzSetupMode::Advanced;
}

CSrzSetupAcquisitionSpecific* CMainWin::CreateAcquisitionSetup()
{
    m_pAcquisitionSetup
        = variantFor<CSrzSetupAcquisition, CAutoSrzSetupAcquisition, CTemplateSrzSetupAcquisition>(acquisitionRecordMode());
    InstrumentRef profile;
    if (m_spInstrument)
        profile = ReadInstrumentProfile(m_spInstrument.get());
    m_pAcquisitionSpecific = std::make_unique<CSrzSetupAcquisitionSpecific>(profile);
    return m_pAcquisitionSpecific.get();
}

CSrzSetupSwitch* CMainWin::CreateSwitchSetup()
{
    m_pSwitchSetup = variantFor<CSrzSetupSwitch, CAutoSrzSetupSwitch, CTemplateSrzSetupSwitch>(acquisitionRecordMode());
    return m_pSwitchSetup.get();
}

std::unique_ptr<CSrzSetup> CMainWin::makeWholeSetup()
{
    // The bidirectional frame's whole setup holds no cable list.
    return MakeSetupOver({GetApplicationMode() == 2 ? nullptr : &CableSetups(), m_pAcceptanceSetup.get(),
        m_pAcquisitionSetup.get(), m_pAcquisitionSpecific.get(), m_pEventTableSetup.get(), m_pGeneralSetup.get(),
        m_pModeSetup.get(), m_pSwitchSetup.get()});
}

// The acquisition-specific record keeps its class in every mode, so it stays as it is. The
// bidirectional frame's own mode, general, acceptance and event-table records stay too: their
// values come back unchanged and the bidirectional pages keep what they hold.
void CMainWin::RebuildSetupVariants(SHORT mode)
{
    const bool bidirectional = GetModeManager().GetApplicationMode() == CModeManager::kBidirectional;
    if (!bidirectional) {
        std::unique_ptr<CSrzSetupMode> modeRecord = std::move(m_pModeSetup);
        std::unique_ptr<CSrzSetupGeneral> general = std::move(m_pGeneralSetup);
        std::unique_ptr<CSerializableSetupAcceptance> acceptance = std::move(m_pAcceptanceSetup);
        std::unique_ptr<CSerializableSetupEventTable> eventTable = std::move(m_pEventTableSetup);
        createModeRecords(mode);
        m_pModeSetup->AssignRecord(*modeRecord);
        m_pGeneralSetup->AssignRecord(*general);
        m_pAcceptanceSetup->AssignRecord(*acceptance);
        m_pEventTableSetup->AssignRecord(*eventTable);
    }
    if (bidirectional) {
        replaceKeepingValues(m_pAcquisitionSetup,
            std::unique_ptr<CSrzSetupAcquisition>(std::make_unique<CBidirSrzSetupAcquisition>()));
        replaceKeepingValues(m_pSwitchSetup, std::unique_ptr<CSrzSetupSwitch>(std::make_unique<CBidirSrzSetupSwitch>()));
    } else {
        replaceKeepingValues(m_pAcquisitionSetup,
            variantFor<CSrzSetupAcquisition, CAutoSrzSetupAcquisition, CTemplateSrzSetupAcquisition>(mode));
        replaceKeepingValues(
            m_pSwitchSetup, variantFor<CSrzSetupSwitch, CAutoSrzSetupSwitch, CTemplateSrzSetupSwitch>(mode));
    }
    if (m_pWholeSetup)
        m_pWholeSetup = makeWholeSetup();
    handSetupsToViews();
}

void CMainWin::handSetupsToViews()
{
    if (m_pEventFormatter)
        m_pEventFormatter->SetSetups(m_pAcceptanceSetup.get(), m_pGeneralSetup.get());
    if (m_pSectionPanel)
        m_pSectionPanel->SetGeneralSetup(m_pGeneralSetup.get());
    if (m_pEventPanel)
        m_pEventPanel->SetGeneralSetup(m_pGeneralSetup.get());
    if (!m_pMainView)
        return;
    CResultMainPage& result = m_pMainView->GetResultPage();
    result.SetEventTableSetup(m_pEventTableSetup.get());
    result.SetGeneralSetup(m_pGeneralSetup.get());
    result.SetSwitchSetup(m_pSwitchSetup.get());
    CDataView* view = GetDataView();
    if (!view)
        return;
    view->SetAcceptanceSetup(m_pAcceptanceSetup.get());
    view->SetEventTableSetup(m_pEventTableSetup.get());
    auto* pages = dynamic_cast<CDataViewDuve*>(view);
    if (!pages)
        return;
    if (auto* info = dynamic_cast<CPropertyPageTraceInfo*>(pages->GetPage(DataPage::TraceInfo))) {
        info->SetGeneralSetup(m_pGeneralSetup.get());
        info->SetEventTableSetup(m_pEventTableSetup.get());
    }
    if (auto* span = dynamic_cast<CPropertyPageSpan*>(pages->GetPage(DataPage::Span))) {
        span->SetGeneralSetup(m_pGeneralSetup.get());
        if (m_pAcquisitionSetup)
            span->SetSpanPositionSetup(m_pAcquisitionSetup.get());
    }
    if (auto* measure = dynamic_cast<CPropertyPageMeasure*>(pages->GetPage(DataPage::Measure)))
        measure->SetGeneralSetup(m_pGeneralSetup.get());
}
