// The data view's pages of the program (trace information, span) made for the main view, and the
// dialogs and frame work those pages ask for.

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/InstrumentCalls.h"
#include "app/Duve/dialogs/CDialUpdSpanPosSetup.h"
#include "app/Duve/dialogs/CEditTolerance.h"
#include "app/Duve/dialogs/CEditTraceSettings.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/display/TraceEditRights.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/CMainWinAcquisitionHost.h"
#include "app/Duve/pages/CPropertyPageMeasure.h"
#include "app/Duve/pages/CPropertyPageSpan.h"
#include "app/Duve/pages/CPropertyPageTraceInfo.h"
#include "app/Duve/setup/CPropertyPageDuveAdvanced.h"
#include "app/Duve/setup/CPropertyPageDuveAuto.h"
#include "app/Duve/setup/CThresholdFailWarnPass.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"

#include <filesystem>
#include <vector>

std::unique_ptr<CWnd> CMainWin::MakePage(DataPage kind, CWnd* view)
{
    if (kind == DataPage::TraceInfo) {
        auto page = std::make_unique<CPropertyPageTraceInfo>(view);
        page->SetHost(this);
        page->SetDataHost(this);
        page->SetDistanceUnit(&m_distanceUnit);
        page->SetGeneralSetup(m_pGeneralSetup.get());
        page->SetEventTableSetup(m_pEventTableSetup.get());
        page->SetGraphWnd(GetGraphWnd());
        if (!page->Create(view))
            return nullptr;
        return page;
    }
    if (kind == DataPage::Span) {
        auto page = std::make_unique<CPropertyPageSpan>(&m_distanceUnit, view, 0);
        page->SetHost(this);
        page->SetDataHost(this);
        page->SetGeneralSetup(m_pGeneralSetup.get());
        page->SetGraphWnd(GetGraphWnd());
        if (!page->Create(view))
            return nullptr;
        return page;
    }
    if (kind == DataPage::Measure) {
        auto page = std::make_unique<CPropertyPageMeasure>(view, &m_distanceUnit);
        page->SetHost(this);
        page->SetDataHost(this);
        page->SetGeneralSetup(m_pGeneralSetup.get());
        page->SetGraphWnd(GetGraphWnd());
        if (!page->Create(view))
            return nullptr;
        return page;
    }
    return nullptr;
}

// The advanced page of a group makes and registers the group's settings; the automatic page shows
// the settings of the module's current family, made first when no advanced page made them.
std::unique_ptr<CWnd> CMainWin::MakeAcquisitionPage(bool automatic, int group, CWnd* view)
{
    if (!m_spInstrument)
        return nullptr;
    if (!m_pAcquisitionHost)
        m_pAcquisitionHost = std::make_unique<CMainWinAcquisitionHost>(*this, m_distanceUnit);
    CAcquisitionSettingsContainer& container = GetSetupList();
    std::unique_ptr<CDuveCustomPage> page;
    UINT templateId = IDD_ACQUISITION_AUTO;
    if (automatic) {
        GetCurrentSettings();
        page = std::make_unique<CPropertyPageDuveAuto>(view, container.GetInstrument(), group, &container,
            *m_pAcquisitionHost);
    } else {
        page = makeAdvancedPage(group, view);
        templateId = IDD_ACQUISITION_ADVANCED;
    }
    page->SetGraphWnd(GetGraphWnd());
    if (!page->Create(templateId, view))
        return nullptr;
    return page;
}

// A module met for the first time measures every wavelength of the group, as the main window's
// own first settings do.
std::unique_ptr<CDuveCustomPage> CMainWin::makeAdvancedPage(int group, CWnd* view)
{
    CAcquisitionSettingsContainer& container = GetSetupList();
    const CString path = CPropertyPageDuveAdvanced::SettingsPath(GetConfigurationPath(m_hRegistryRoot), ModuleText(), group);
    const bool known = std::filesystem::exists(path.GetString());
    // The page asks through the main window: a reference of its own would keep the instrument
    // past the main window's, to be released while the views are being destroyed.
    auto page = std::make_unique<CPropertyPageDuveAdvanced>(view, container.GetInstrument(), group, &container,
        *m_pAcquisitionHost, path, [this](double wavelength, double range) {
            return m_spInstrument ? instrument_calls::ValidPulses(m_spInstrument.get(), wavelength, range)
                                  : std::vector<double>{};
        });
    CAcquisitionSettings* settings = page->GetSettings();
    for (LONG slot = 0; settings && !known && slot < settings->GetSlotCount(); ++slot)
        settings->SetSlotEnabled(slot, 1);
    return page;
}

void CMainWin::UpdatePage(DataPage kind, CWnd& page, CTraceInfo* trace, ITraceMeasurements* measurements)
{
    if (kind == DataPage::TraceInfo) {
        auto& info = static_cast<CPropertyPageTraceInfo&>(page);
        info.SetTraceInfo(trace);
        info.SetTraceMeasurements(measurements);
        ITrace* shown = trace ? trace->GetTrace() : nullptr;
        const LONG model = ModuleModelOf(shown);
        if (GetModeManager().GetVariant() == CModeManager::kAutomatic
            || GetModeManager().GetApplicationMode() == CModeManager::kTemplate)
            info.SetEditable(TraceInfoEditableAutomatic(GetTracePermission(shown), model,
                m_pModeSetup && m_pModeSetup->GetEditCurrentTraceSettings() != 0));
        else
            info.SetEditable(TraceInfoEditable(CurrentDocumentPermission(), model));
        info.Refresh();
    } else if (kind == DataPage::Span) {
        auto& span = static_cast<CPropertyPageSpan&>(page);
        span.SetTraceAB(trace);
        span.SetTraceMeasurements(measurements);
        if (m_pAcquisitionSetup)
            span.SetSpanPositionSetup(m_pAcquisitionSetup.get());
    } else if (kind == DataPage::Measure) {
        auto& measure = static_cast<CPropertyPageMeasure&>(page);
        measure.SetTraceMeasurements(measurements);
        const auto& v = m_pDataManager->GetSavedViewState().values;
        measure.SetTraceAndMarkers(trace, v[0], v[1], v[2], v[3], 0);
        auto* view = dynamic_cast<CDataViewDuve*>(GetDataView());
        measure.EnableControls(trace && trace->GetTrace() && (!view || view->IsMeasureEnabled()));
    }
}

bool CMainWin::IsBidirectionalData()
{
    return dynamic_cast<CBidirDataManager*>(m_pDataManager.get()) != nullptr;
}

std::string CMainWin::GetDuveConfigFolder()
{
    return GetConfigurationPath(m_hRegistryRoot).str();
}

// After a step of the trace navigator: the graph shows the new current trace, the pages follow.
void CMainWin::RefreshAfterNavigation()
{
    UpdateDataViews(2);
    ApplyUserRights();
}

// A marker dragged or stepped on the graph: the measurement page measures at its new place.
void CMainWin::RefreshMeasurePage()
{
    auto* view = dynamic_cast<CDataViewDuve*>(GetDataView());
    if (auto* page = view ? dynamic_cast<CPropertyPageMeasure*>(view->GetPage(DataPage::Measure)) : nullptr;
        page && page->IsWindowVisible())
        page->Recompute();
}

int CMainWin::EditTraceSettings(CWnd* parent, CTraceInfo& record, bool useDefaultThresholds,
    TraceSettingsValues& initial)
{
    CEditTraceSettings::Frame frame;
    frame.dataManager = m_pDataManager.get();
    frame.distanceUnit = &m_distanceUnit;
    frame.multimodeFiberCodes = HasMultimodeFiberCodes();
    // New thresholds or a new fibre type make the fibre's verdict pending again.
    frame.showFiberPassFail = [this](CFiberInfo* fiber) {
        fiber->m_bDisplay = 1;
        ShowFiberPassFailResult(fiber, true);
    };
    if (m_pGeneralSetup) {
        frame.lossDecimals = static_cast<int>(m_pGeneralSetup->GetLossDecimals());
        frame.reflectanceDecimals = static_cast<int>(m_pGeneralSetup->GetReflectanceDecimals());
        frame.distanceDecimals = static_cast<int>(m_pGeneralSetup->GetDistanceDecimals());
    }
    return AskTraceSettings(parent, record, useDefaultThresholds, std::move(frame), initial);
}

int CMainWin::EditTolerance(CWnd* parent, IBidirectionalAnalysis* analysis, int)
{
    CEditTolerance dialog(parent, analysis, "", &m_distanceUnit);
    return static_cast<int>(dialog.DoModal());
}

// "Yes" gives the next acquisitions the shown span, its end measured from the span start.
int CMainWin::UpdateSpanPosition(CWnd* parent, const std::string& startText, const std::string& endText,
    double start, double end)
{
    CDialUpdSpanPosSetup dialog(parent);
    dialog.m_strSpanStart = CString(startText);
    dialog.m_strSpanEnd = CString(endText);
    const int answer = static_cast<int>(dialog.DoModal());
    if (answer == IDOK && m_pAcquisitionSetup) {
        m_pAcquisitionSetup->m_spanStart = start;
        m_pAcquisitionSetup->m_spanEnd = end;
        m_pAcquisitionSetup->m_spanEndFromFiberEnd = 0;
    }
    return answer;
}

void CMainWin::ClearZoomOnEvent()
{
    CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
    for (int i = 0; fiber && i < fiber->GetTraceCount(); ++i)
        fiber->GetTraceInfo(i)->SetZoomOnEvent(0);
}

// The normal frame holds no bidirectional pair.
bool CMainWin::ReanalyseCurrentPair()
{
    return true;
}

void CMainWin::ShowPairPassFail()
{
    ShowPassFailResult(m_pDataManager->GetCurrentBidirInfo());
}

void CMainWin::ShowPassFailDialog(IUnknown* subject, CDuveResultTable& table)
{
    if (m_pGeneralSetup)
        CThresholdFailWarnPass::ShowFor(subject, table, m_distanceUnit, *m_pGeneralSetup, this);
}
