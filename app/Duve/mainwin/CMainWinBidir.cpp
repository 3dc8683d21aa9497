/*
 * Keeps the title, graph, measurement objects and pages of the frame in step with the data
 * manager's current pair. OnCreate makes the measurement objects, OpenFiles loads documents
 * through a modal dialog, and setOpenedViewState picks the view state that fits what was loaded.
 * UpdateDataViews is the common refresh: title first, then the graph through RefreshTraceDisplay,
 * which repoints the measurement objects, and last the pages that use those objects. Object calls
 * checked by throwIfFailed leave as exceptions; OnCreate and ReanalyseCurrentPair catch ComError
 * themselves and show it.
 */
#include "app/Duve/mainwin/CMainWinBidir.h"

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/CDuveGateway.h"
#include "app/Duve/dialogs/CChooseLambdaDlg.h"
#include "app/Duve/display/CDataViewBidir.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/display/GraphEventMarks.h"
#include "app/Duve/files/COpenBidirDlg.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainViewBidir.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "platform/controls/ImageApi.h"
#include "platform/physics/PairWindow.h"
#include "platform/resources/ResourceApi.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/Duve/setup/WorkingSetup.h"

#include <cstdio>

IMPLEMENT_DYNCREATE(CMainWinBidir, CMainWinBidirPages)

BEGIN_MESSAGE_MAP(CMainWinBidir, CMainWinBidirPages)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

constexpr int kOpenButton = 3;

// The sample of the span event on the trace, as stored (a reversed trace last sample first).
int spanSample(ITrace* trace, bool start, int samples, bool reversed)
{
    ComPtr<IEventCollection> events;
    throwIfFailed(trace->get_EventTable(events.put()), trace);
    // -1 means no span. RefreshTraceDisplay then skips the alignment of the curves and
    // setSpanForPair shows the whole distance range.
    if (!events)
        return -1;
    // A failed lookup of the span event counts as a missing span, not as an error, so a trace
    // without span marks can still be drawn.
    ComPtr<IPhysicalEvent> span;
    if (FAILED(start ? events->get_SpanStartEvent(span.put()) : events->get_SpanEndEvent(span.put())) || !span)
        return -1;
    double position = 0.0;
    throwIfFailed(span.as<IEvent>()->get_Position(&position), span.get());
    // A measurements object of its own does the conversion from position to index, so the frame's
    // shared ones keep the trace they were given.
    auto measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    throwIfFailed(measurements->put_Trace(trace), measurements.get());
    LONG index = 0;
    throwIfFailed(measurements->DistanceToIndex(position, &index), measurements.get());
    // A reversed trace is counted from its other end: with 1000 samples, index 0 becomes 999 and
    // index 900 becomes 99.
    return reversed ? samples - 1 - index : index;
}

} // namespace

CMainWinBidir::CMainWinBidir()
{
    // The inherited pointer gets the bidirectional manager here, and BidirData relies on it: its
    // static_cast is unchecked, so m_pDataManager must not be given a manager of another type.
    m_pDataManager = std::make_unique<CBidirDataManager>();
}

CMainWinBidir::~CMainWinBidir() = default;

CBidirDataManager& CMainWinBidir::BidirData()
{
    return static_cast<CBidirDataManager&>(*m_pDataManager);
}

int CMainWinBidir::OnCreate(LPCREATESTRUCT cs)
{
    // The measurement objects come first: the views created below ask for them.
    try {
        m_spTraceMeasurementsAB = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
        m_spTraceMeasurementsB = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
        m_spBidirTraceMeasurements
            = object_calls::Create<IBidirectionalTraceMeasurements>(CLSID_BidirectionalTraceMeasurements);
    } catch (const ComError& error) {
        ::ShowComError(error);
        // Answering WM_CREATE with -1 makes Windows destroy the window. The base OnCreate has not
        // run at this point.
        return -1;
    }
    if (CMainWin::OnCreate(cs) == -1)
        return -1;
    if (m_pMainView)
        m_pMainView->GetResultPage().ApplyBidirectionalLayout();
    // AfxGetResourceHandle names the module MFC loads resources from; if the icon is not there,
    // the executable itself is tried, which is what GetModuleHandleW(nullptr) gives even to code
    // in a DLL.
    HICON icon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_BIDIR_FRAME));
    if (!icon)
        icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_BIDIR_FRAME));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    return 0;
}

void CMainWinBidir::RunDocumentCommand(UINT command, int document)
{
    // There is no return after the report: the next test ends the method, because this command is
    // not IDC_RESULT_SAVE_AS.
    if (command == IDC_RESULT_REPORT)
        EditDocumentation(document);
    if (command != IDC_RESULT_SAVE_AS || !m_pDataManager->GetDataInfo(document))
        return;
    // Save works on the current document, so the one the command names is made current first, and
    // it stays current afterwards. Passing true forces the save browser and lets the user choose
    // the pair or one direction.
    m_pDataManager->SetCurrentIndex(document);
    Save(true);
}

CMainView* CMainWinBidir::NewMainView()
{
    return new CMainViewBidir;
}

void CMainWinBidir::SetInitialMode(CModeManager& modes)
{
    modes.SetApplicationModeValue(CModeManager::kBidirectional);
    // The state before any file is open; setOpenedViewState replaces it once a document is loaded.
    modes.SetViewStateValue(kOnlyABState);
    modes.SetVariant(CModeManager::kAdvanced);
}

void CMainWinBidir::SetHelpText()
{
    if (m_pMainView)
        m_pMainView->SetTitle(LoadText(IDS_HELP_BIDIRECTIONAL));
}

// Only this mode's own files: the normal mode's records and storage stay as they were.
void CMainWinBidir::CreateSetups()
{
    // The folder and the four records must exist before LoadSetups, which dereferences the records
    // without a null test.
    MakeConfigurationFolder(GetConfigurationPath(m_hRegistryRoot));
    m_pModeSetup = std::make_unique<CBidirSrzSetupMode>();
    m_pGeneralSetup = std::make_unique<CBidirSrzSetupGeneral>();
    m_pAcceptanceSetup = std::make_unique<CBidirSrzSetupAcceptance>();
    m_pEventTableSetup = std::make_unique<CSerializableSetupEventTable>();
    LoadSetups();
}

void CMainWinBidir::LoadSetups()
{
    const CString configuration = GetConfigurationPath(m_hRegistryRoot);
    m_pGeneralSetup->LoadOrDefault(configuration + "SetupGeneralBidir.cfg");
    m_pAcceptanceSetup->LoadOrDefault(configuration + "SetupAcceptanceBidir.cfg");
    // Comes after the load so that it overrides the file: even if the file holds 1 for the
    // reflectance test, the record ends up with 0.
    m_pAcceptanceSetup->Set(CSerializableSetupAcceptance::ReflectanceTest, 0);
    m_pEventTableSetup->LoadOrDefault(configuration + "SetupEventTableBidir.cfg");
    m_pModeSetup->LoadOrDefault(configuration + "SetupModeBidir.cfg");
    // The list is positional, with null in the four places for which this frame has no record. The
    // records are passed as raw pointers and stay owned by the members.
    m_pWholeSetup = MakeSetupOver({nullptr, m_pAcceptanceSetup.get(), nullptr, nullptr, m_pEventTableSetup.get(),
        m_pGeneralSetup.get(), m_pModeSetup.get(), nullptr});
    // Each call replaces the storage object, so a pointer or reference to the earlier one must not
    // be used past this line.
    m_pDataStorage = std::make_unique<CDataStorageDuve>(GetUserFilesPath(m_hRegistryRoot));
    m_pDataStorage->Reload(configuration + "BidirSto.cfg", "TRACE", "TRC");
    // Needs the general setup already loaded. The unit object is changed in place, and its address
    // is what MakePage gives to the pages.
    m_distanceUnit.SetSystem(m_pGeneralSetup->GetDistanceUnitName().GetString());
}

void CMainWinBidir::UpdateTitle()
{
    CString text = LoadText(IDS_MODE_BIDIRECTIONAL);
    if (CTraceStoreInfo* document = m_pDataManager->GetCurrentDataInfo()) {
        if (!document->m_strPath.IsEmpty()) {
            const std::string path(document->m_strPath);
            text += " - ";
            // Keeps the part after the last slash of either kind: "C:\data\a.trc" gives "a.trc". A
            // path without a slash is kept whole, because npos + 1 wraps round to 0.
            text += CString(path.substr(path.find_last_of("\\/") + 1));
        }
        if (m_pDataManager->GetCurrentBidirInfo()) {
            if (CBidirTraceEntry* entry = m_pDataManager->GetCurrentBidirEntry()) {
                // Leaves before SetWindowText, so the window keeps its earlier title.
                if (!entry->trace)
                    throw ComError(E_POINTER);
                ComPtr<ITrace> ab;
                throwIfFailed(entry->trace->get_TraceAB(ab.put()), entry->trace.get());
                auto settings = object_calls::Require<IAcquisitionSettings>(ab.get());
                double wavelength = 0.0;
                throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
                char nanometres[32];
                // The wavelength is read from the A->B trace and is in metres: 1.55e-6 gives "
                // (1550 nm)".
                std::snprintf(nanometres, sizeof nanometres, " (%.0f nm)", wavelength * 1e9);
                text += nanometres;
            }
        }
        // IsDirty answers S_OK for changed and S_FALSE for unchanged. Both are success codes, so a
        // SUCCEEDED test would put the star on unchanged documents too.
        if (auto persist = object_calls::Query<IPersistStreamInit>(document->GetDocument()); persist && persist->IsDirty() == S_OK)
            text += "*";
    }
    SetWindowText("DUVE " + text);
}

void CMainWinBidir::wireOpenDialog(COpenBidirDlg& dialog)
{
    // The callbacks refer to the frame and to the dialog, which is a local of OpenFiles, so they
    // must not be kept beyond the dialog's life.
    dialog.SetSaveOffer([this](CTraceStoreInfo& document) {
        return OfferToSaveDocument(&document, DataStorage(), static_cast<ESaveFormat>(DataStorage().m_saveFormat), nullptr);
    });
    dialog.SetComErrorPresenter([](const ComError& error) { ::ShowComError(error); });
    dialog.SetWavelengthChooser([&dialog](const std::vector<double>& nanometres) {
        CChooseLambdaDlg choice(&dialog);
        // The list is passed by address; it stays valid because DoModal returns before this
        // callback does.
        choice.SetWavelengths(&nanometres);
        choice.DoModal();
        return choice.GetSelectedIndex();
    });
}

void CMainWinBidir::OpenFiles()
{
    if (auto* bar = GetButtonBar())
        bar->SetState(kOpenButton, 0);
    COpenBidirDlg dialog(&DataStorage(), m_pDataManager.get(), this);
    wireOpenDialog(dialog);
    // Set only while the modal loop runs, so that IsOpenDialogRunning answers true to messages
    // handled during it. It is cleared before the local dialog goes out of scope.
    m_pOpenBidirDlg = &dialog;
    dialog.DoModal();
    m_pOpenBidirDlg = nullptr;
    if (!dialog.m_bAccepted)
        return;
    setOpenedViewState();
    // setOpenedViewState has refreshed once already, but before the mode changed. This pass draws
    // again with the new view state, which decides the highlighted curve and the span shown.
    UpdateDataViews(0);
    ApplyUserRights();
    // The request is served once: the flag is cleared after the verdict is shown, so it stays set
    // if ShowPairPassFail throws.
    if (CBidirInfo* pair = m_pDataManager->GetCurrentBidirInfo(); pair && pair->m_bReevaluate) {
        ShowPairPassFail();
        pair->m_bReevaluate = 0;
    }
    if (CDataView* view = GetDataView())
        view->SetFocus();
    else
        SetFocus();
}

void CMainWinBidir::setOpenedViewState()
{
    CTraceStoreInfo* current = m_pDataManager->GetCurrentDataInfo();
    // 0 stands for nothing loaded. A current document with at least one pair gives 15; otherwise
    // document 0 gives 13, even if document 1 is loaded too, and document 1 alone gives 14.
    int state = 0;
    if (current && current->GetBidirInfoCount() > 0)
        state = kPairState;
    else if (m_pDataManager->GetDataInfo(0))
        state = kOnlyABState;
    else if (m_pDataManager->GetDataInfo(1))
        state = kOnlyBAState;
    if (!state)
        return;
    // The views get the new data before the mode changes, so the switch does not meet the curves
    // and measurements of the earlier document.
    UpdateDataViews(0);
    GetModeManager().SetCurrentMode(state);
}

void CMainWinBidir::UpdateTraceMeasurements()
{
    CBidirInfo* pair = m_pDataManager->GetCurrentDataInfo() ? m_pDataManager->GetCurrentBidirInfo() : nullptr;
    CBidirTraceEntry* entry = pair ? m_pDataManager->GetCurrentBidirEntry() : nullptr;
    ComPtr<ITrace> ab;
    ComPtr<ITrace> ba;
    if (entry && entry->trace) {
        throwIfFailed(entry->trace->get_TraceAB(ab.put()), entry->trace.get());
        throwIfFailed(entry->trace->get_TraceBA(ba.put()), entry->trace.get());
    }
    for (auto [measurements, trace] : {std::pair{m_spTraceMeasurementsAB.get(), ab.get()},
             std::pair{m_spTraceMeasurementsB.get(), ba.get()}}) {
        // Null is passed on as well: without a current pair the object would otherwise keep the
        // trace of the previous one. The event table options are set only when there is a trace.
        throwIfFailed(measurements->put_Trace(trace), measurements);
        if (trace)
            includeEventTableOptions(measurements);
    }
    IBidirectionalTrace* pairTrace = entry ? entry->trace.get() : nullptr;
    throwIfFailed(m_spBidirTraceMeasurements->put_BidirectionalTrace(pairTrace), m_spBidirTraceMeasurements.get());
    // The options are read from the setup at each update, so a changed event table setup takes
    // effect at the next refresh.
    if (pairTrace && m_pEventTableSetup) {
        auto* m = m_spBidirTraceMeasurements.get();
        throwIfFailed(m->put_IncludeFiberSections(m_pEventTableSetup->Get(CSerializableSetupEventTable::ShowFiberSections) != 0), m);
        throwIfFailed(m->put_IncludeSpanStart(m_pEventTableSetup->Get(CSerializableSetupEventTable::IncludeSpanStartLoss) != 0), m);
        throwIfFailed(m->put_IncludeSpanEnd(m_pEventTableSetup->Get(CSerializableSetupEventTable::IncludeSpanEndLoss) != 0), m);
    }
}

// The current pair's two directions, B->A drawn from the far end and aligned on the span.
int CMainWinBidir::RefreshTraceDisplay()
{
    CGraphWnd* graph = GetGraphWnd();
    // The return value is 1 only when both curves are drawn. Without a graph window the
    // measurement objects are not updated either, since that call comes after this test.
    if (!graph)
        return 0;
    UpdateTraceMeasurements();
    graph->RemoveAllTraces();
    graph->RemoveAllEventMarks();
    graph->CreateGraph({30, 5, 5, 17}, 3, 3, 0);
    ApplyGraphDisplay(*graph);
    CBidirTraceEntry* entry = m_pDataManager->GetCurrentBidirInfo() ? m_pDataManager->GetCurrentBidirEntry() : nullptr;
    // The graph is already cleared here, so a pair that lacks a direction leaves it empty instead
    // of showing the previous curves.
    if (!entry || !entry->traceAB || !entry->traceBA || !entry->traceAB->GetTrace() || !entry->traceBA->GetTrace()) {
        graph->Invalidate();
        return 0;
    }
    const int state = GetModeManager().GetViewState();
    // States 5, 13 and 18 highlight A->B; 6, 14 and 19 highlight B->A. In any other state,
    // kPairState included, both curves keep their own colours.
    const bool abSelected = state == 5 || state == kOnlyABState || state == 18;
    const bool baSelected = state == 6 || state == kOnlyBAState || state == 19;
    entry->traceBA->SetFlag(1);
    // The direction the view shows stands out as the current curve does: black, or green on black.
    const COLORREF selected = IsDarkScheme() ? kColourSelectedDark : kColourSelected;
    const int curveAB = graph->AddTrace(0, 1, abSelected ? selected : kColourAB, entry->traceAB.get(), 0);
    const int curveBA = graph->AddTrace(0, 1, baSelected ? selected : kColourBA, entry->traceBA.get(), 0);
    // setSpanForPair reads these indexes back to find the curves, so they must be stored before it
    // runs.
    entry->traceAB->SetIndex(curveAB);
    entry->traceBA->SetIndex(curveBA);
    if (curveAB < 0 || curveBA < 0 || curveAB == curveBA) {
        graph->Invalidate();
        return 0;
    }
    CL_GRAPHIC_DUVE* engine = graph->GetEngine();
    // A's end of the link is the span start of A->B and the span end of B->A, so these two samples
    // are laid over each other. With 500 samples in each curve, a start at index 20 and a B->A end
    // at index 480, sample 20 is aligned with stored sample 500 - 1 - 480 = 19.
    const int startAB = spanSample(entry->traceAB->GetTrace(), true, engine->GetSampleCount(curveAB), false);
    const int endBA = spanSample(entry->traceBA->GetTrace(), false, engine->GetSampleCount(curveBA), true);
    if (startAB >= 0 && endBA >= 0)
        graph->AlignCurves(curveAB, startAB, curveBA, endBA, 0.0);
    graph->SetCurrentTrace(baSelected ? curveBA : curveAB);
    AddTraceEventMarks(*graph, curveAB, entry->traceAB->GetTrace(), false);
    AddTraceEventMarks(*graph, curveBA, entry->traceBA->GetTrace(), true);
    setSpanForPair(*entry, abSelected || baSelected);
    graph->UpdateMarkers(false);
    graph->ValidateCurrentCurve();
    graph->Invalidate();
    return 1;
}

// Around the span of the direction the view state shows, else of the pair's A->B trace (axis
// units).
void CMainWinBidir::setSpanForPair(CBidirTraceEntry& entry, bool oneDirection)
{
    CGraphWnd* graph = GetGraphWnd();
    CL_GRAPHIC_DUVE* engine = graph->GetEngine();
    // When oneDirection is true the state is one of the six highlighting ones, so ruling out 13, 5
    // and 18 leaves B->A. When it is false, A->B is used.
    const bool ba = oneDirection && GetModeManager().GetViewState() != kOnlyABState
        && GetModeManager().GetViewState() != 5 && GetModeManager().GetViewState() != 18;
    const int curve = ba ? entry.traceBA->GetIndex() : entry.traceAB->GetIndex();
    ITrace* trace = ba ? entry.traceBA->GetTrace() : entry.traceAB->GetTrace();
    const int samples = engine->GetSampleCount(curve);
    // For B->A the two events change places, because reversed storage puts the span end first.
    // With 500 samples and a span from 20 to 480, first is 19 and last is 479, so first stays
    // below last in both directions.
    const int first = spanSample(trace, !ba, samples, ba);
    const int last = spanSample(trace, ba, samples, ba);
    // A missing span (-1), an empty one or one in the wrong order shows the full distance range.
    if (first < 0 || last < 0 || last <= first) {
        double low = 0.0;
        double high = 0.0;
        engine->GetDistanceLimits(low, high);
        engine->SetDistanceRange(low, high);
        return;
    }
    const double start = engine->SampleToDistance(first, curve);
    const double end = engine->SampleToDistance(last, curve);
    const auto window = physics::PairWindow(start, end);
    engine->SetDistanceRange(window.start, window.end);
}

void CMainWinBidir::UpdateDataViews(int level)
{
    UpdateTitle();
    auto* view = dynamic_cast<CDataViewBidir*>(GetDataView());
    if (view)
        view->SetBidirData(&BidirData());
    // Level 3 stops after the title and the view's data manager; curves, measurements and pages
    // stay as they were.
    if (level == 3)
        return;
    RefreshTraceDisplay();
    if (view) {
        view->UpdatePages();
        // RefreshTraceDisplay has just removed all event marks from the graph, so the view's own
        // rebuild has to follow it.
        view->RebuildEventMarks();
    }
}

bool CMainWinBidir::ReanalyseCurrentPair()
{
    CBidirTraceEntry* entry = m_pDataManager->GetCurrentBidirInfo() ? m_pDataManager->GetCurrentBidirEntry() : nullptr;
    if (!entry || !entry->trace)
        return false;
    try {
        // Works on the pair's own trace and refreshes no view. False means either that there is no
        // pair or that the analysis failed; the failure has then been shown.
        m_pDataManager->AnalyseBidirectionalTrace(entry->trace.get());
    } catch (const ComError& error) {
        ::ShowComError(error);
        return false;
    }
    return true;
}

// The current document itself, no copy: it holds the pair the report prints.
void CMainWinBidir::FillPrintGateway(CDuveGateway& gateway)
{
    CTraceStoreInfo* document = m_pDataManager->GetCurrentDataInfo();
    if (!document || !document->GetDocument())
        return;
    // Must come before StoreBidirDisplayState, which looks at the gateway's first document. As
    // this is the open document, the display state is written into its own A->B trace.
    gateway.m_documents.emplace_back(document->GetDocument(), document->m_strPath.GetString());
    StoreBidirDisplayState(gateway);
}
