// The frame's side of printing: the gateway filled with copies of the open measurements, the
// job handed to the report library and the progress dialog run until the library ends it.

#include "app/Duve/core/CDuveGateway.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/ObjectCopy.h"
#include "app/Duve/dialogs/CDlgPrintCfg.h"
#include "app/Duve/display/CDataView.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/files/GraphicContext.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/CDialogPrintProgress.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SheetPress/CPrintData.h"
#include "app/SheetPress/SheetPressExports.h"
#include "platform/registry/RegistryHelpers.h"

using object_calls::Create;

namespace {

constexpr const char* kProductKey = "SOFTWARE\\Rera\\PLATFORM\\1.0\\INSTALLED PRODUCTS\\PRODUCTS\\DUVE";
// Has no trailing backslash, because Print puts one in front of the animation's file name.
constexpr const char* kDefaultResourceFolder = "C:\\PROGRAM FILES\\Rera\\RES";

// Copies the whole document and then gives the copy a new, empty fibre collection. The rest of the
// document's data is kept for the report, and the open document keeps its own fibres. A copy that
// could not be made throws E_POINTER instead of being used.
ComPtr<ITraceStore> documentWithoutFibers(ITraceStore* source)
{
    auto copy = CopyDataObjectAs<ITraceStore>(source);
    if (!copy)
        throwIfFailed(E_POINTER);
    throwIfFailed(copy->put_Fibers(Create<IFiberCollection>(CLSID_FiberCollection).get()), copy.get());
    return copy;
}

// Does for a fibre what documentWithoutFibers does for a document: the copy keeps the fibre's own
// data and starts with an empty trace collection, to which addTraceCopy adds the chosen traces.
ComPtr<IFiber> fiberWithoutTraces(IFiber* source)
{
    auto copy = CopyDataObjectAs<IFiber>(source);
    if (!copy)
        throwIfFailed(E_POINTER);
    throwIfFailed(copy->put_Traces(Create<ITraceCollection>(CLSID_TraceCollection).get()), copy.get());
    return copy;
}

void addFiber(ITraceStore* document, IFiber* fiber)
{
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(document->get_Fibers(fibers.put()), document);
    throwIfFailed(fibers->Add(fiber), fibers.get());
}

// The copy shows the trace as the display does (cursors, zoom, selected event).
void addTraceCopy(IFiber* fiber, const CTraceInfo& record)
{
    ComPtr<ITrace> copy;
    // The trace is cloned before the display state is stored, so the cursors and zoom are written
    // into the clone and not into the open measurement.
    CloneObjectThroughStream(record.GetTrace(), copy);
    StoreDisplayState(copy.get(), record);
    ComPtr<ITraceCollection> traces;
    throwIfFailed(fiber->get_Traces(traces.put()), fiber);
    throwIfFailed(traces->Add(copy.get()), traces.get());
}

// Each trace of a fibre's copy takes the display state of the record at its index, if any.
void storeFiberState(IFiber* copy, const CFiberInfo* records)
{
    if (!copy || !records)
        return;
    ComPtr<ITraceCollection> traces;
    throwIfFailed(copy->get_Traces(traces.put()), copy);
    LONG count = 0;
    if (traces)
        throwIfFailed(traces->get_Count(&count), traces.get());
    // Copy and records are matched by index alone, so the copy must hold its traces in the same
    // order as the fibre's records. This holds for a full copy, not for one filled with a
    // selection of traces, which gets its state through addTraceCopy.
    for (LONG t = 0; t < count; ++t) {
        const auto* record = records->GetTraceInfo(int(t));
        if (!record)
            continue;
        ComPtr<ITrace> trace;
        throwIfFailed(traces->get_Item(t, trace.put()), traces.get());
        StoreDisplayState(trace.get(), *record);
    }
}

void storeDocumentState(ITraceStore* copy, const CTraceStoreInfo& records)
{
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(copy->get_Fibers(fibers.put()), copy);
    LONG count = 0;
    if (fibers)
        throwIfFailed(fibers->get_Count(&count), fibers.get());
    for (LONG f = 0; f < count; ++f) {
        ComPtr<IFiber> fiber;
        throwIfFailed(fibers->get_Item(f, fiber.put()), fibers.get());
        // The fibre record may be null; storeFiberState then leaves that fibre's copy as it is.
        storeFiberState(fiber.get(), records.GetFiberInfo(int(f)));
    }
}

std::string nameOf(const CTraceStoreInfo& info)
{
    return info.m_strPath.GetString();
}

// A setup of the report: the frame's record, or what the setup pages keep in the configuration
// folder when the frame holds none.
template <class Record, class Source>
void copySetup(Record& record, const Source* source, const CString& folder, const char* file)
{
    // The frame's record is copied by value, so the report works on its own setup. The file name
    // is appended to the folder as it stands, so the folder must already end with a separator.
    if (source)
        record = *source;
    else
        record.LoadOrDefault(folder + file);
}

} // namespace

void CMainWin::OnPrintButton()
{
    auto& modes = GetModeManager();
    // The dialog is given the same m_pPrintData that Print reads afterwards.
    CDlgPrintCfg dialog(m_pPrintData.get(), modes.GetApplicationMode() == 2, modes.GetVariant() == CModeManager::kAutomatic, this);
    if (dialog.DoModal() == IDOK)
        Print();
}

void CMainWin::Print()
{
    auto& data = GetDataManager();
    // Either a current trace or a current bidirectional pair is enough to go on.
    if (!data.GetCurrentTraceInfo() && !data.GetCurrentBidirInfo())
        return;
    if (m_pPrintData->Setup().m_strPrinterName.IsEmpty()) {
        MessageBox(LoadText(IDS_NO_PRINTER), LoadText(IDS_ERROR), MB_OK);
        return;
    }
    // The graph's whole distance range; without a curve on it the report takes each trace's own.
    double graphMinimum = -1.0;
    double graphMaximum = -1.0;
    if (CGraphWnd* graph = GetGraphWnd(); graph && graph->GetEngine() && graph->GetEngine()->GetCurveCount() > 0)
        graph->GetEngine()->GetDistanceLimits(graphMinimum, graphMaximum);
    shp_RegisterPrint(m_hWnd, m_pPrintData.get());
    // The gateway is a local of this method and stays alive until the progress dialog has closed.
    // Its documents, setups and zoom event are all filled in before shp_SetDuveGateway hands it
    // over.
    CDuveGateway gateway;
    FillPrintGateway(gateway);
    // The frame's own records: the bidirectional mode keeps its setups in files of its own.
    const CString configuration = GetConfigurationPath(m_hRegistryRoot);
    copySetup(gateway.m_acceptance, m_pAcceptanceSetup.get(), configuration, "SetupAcceptance.cfg");
    copySetup(gateway.m_eventTable, m_pEventTableSetup.get(), configuration, "SetupEventTable.cfg");
    copySetup(gateway.m_general, m_pGeneralSetup.get(), configuration, "SetupGeneral.cfg");
    // Must follow the copy of the general setup, since the pulse display mode here and the
    // distance unit below are read from the gateway's record and not from the frame's.
    gateway.m_nPulseDisplayMode = static_cast<int>(gateway.m_general.GetPulseWidthDisplay());
    shp_IsOnlineDUVE(1);
    shp_SetUnitForPrinting(gateway.m_general.GetDistanceUnitName());
    shp_SetGraphMinMaxX(graphMinimum, graphMaximum);
    SetPrintZoomEvent(gateway);
    shp_SetDuveGateway(gateway);
    const auto folder = registry::readString(HKEY_LOCAL_MACHINE, kProductKey, "RESOURCEPATH");
    CDialogPrintProgress progress(this);
    progress.SetAnimationFile(CString(folder ? folder->c_str() : kDefaultResourceFolder) + "\\Print.avi");
    // Set before the job starts, so that endPrint can find the dialog whenever the job reports its
    // end.
    m_pPrintProgress = &progress;
    shp_SheetPressFile(1, 1, HKEY_CURRENT_USER, "SOFTWARE\\Rera\\Qvt",
        "SOFTWARE\\Rera\\Platform\\1.0\\Installed Products\\Products\\DUVE");
    // IDCANCEL is also the result endPrint gives for a failed, stopped or empty job, so
    // shp_StopPrint is called after those too. Only a completed job closes the dialog with IDOK.
    if (progress.DoModal() == IDCANCEL)
        shp_StopPrint();
    // The dialog is a local object; a report that arrives after this method must not reach it
    // through the pointer.
    m_pPrintProgress = nullptr;
}

// The measure pages (view states 7 to 10) work on the event selected in the table: the report
// zooms on it; in any other view on none.
void CMainWin::SetPrintZoomEvent(CDuveGateway& gateway)
{
    const int state = GetModeManager().GetViewState();
    CDataView* view = GetDataView();
    // In view state 8 with event 3 selected the gateway gets 3; in state 6, or without a data
    // view, it gets -1.
    gateway.m_nSelection = view && state >= 7 && state <= 10 ? view->GetSelectedEventIndex() : -1;
}

void CMainWin::FillPrintGateway(CDuveGateway& gateway)
{
    auto& data = GetDataManager();
    switch (m_pPrintData->GetPrintRange()) {
    // Range 0 takes every open document whole, hidden traces included, and then gives the copies
    // the display state of their records.
    case 0:
        for (int i = 0; i < data.GetDataInfoCount(); ++i) {
            const auto* info = data.GetDataInfo(i);
            if (!info || !info->GetDocument())
                continue;
            auto copy = CopyDataObjectAs<ITraceStore>(info->GetDocument());
            storeDocumentState(copy.get(), *info);
            gateway.m_documents.emplace_back(copy.get(), nameOf(*info));
        }
        break;
    // Range 1 takes only visible traces and rebuilds each document around them. A document whose
    // fibre A has two visible traces and fibre B none is printed with fibre A and its two traces
    // alone; a document without a visible trace is left out.
    case 1:
        for (int i = 0; i < data.GetDataInfoCount(); ++i) {
            const auto* info = data.GetDataInfo(i);
            if (!info || !info->GetDocument())
                continue;
            auto document = documentWithoutFibers(info->GetDocument());
            bool anyFiber = false;
            for (int f = 0; f < info->GetFiberCount(); ++f) {
                const auto* fiberInfo = info->GetFiberInfo(f);
                auto fiber = fiberWithoutTraces(fiberInfo->GetFiber());
                bool anyTrace = false;
                for (int t = 0; t < fiberInfo->GetTraceCount(); ++t) {
                    const auto* traceInfo = fiberInfo->GetTraceInfo(t);
                    if (traceInfo->IsVisible()) {
                        addTraceCopy(fiber.get(), *traceInfo);
                        anyTrace = true;
                    }
                }
                if (anyTrace) {
                    addFiber(document.get(), fiber.get());
                    anyFiber = true;
                }
            }
            if (anyFiber)
                gateway.m_documents.emplace_back(document.get(), nameOf(*info));
        }
        break;
    // Ranges 2 and 3 both print from the current document: 2 takes the current trace alone, 3 the
    // current fibre with all its traces. Both need a current trace.
    case 2:
    case 3: {
        const auto* info = data.GetCurrentDataInfo();
        const auto* fiberInfo = data.GetCurrentFiberInfo();
        const auto* traceInfo = data.GetCurrentTraceInfo();
        // Leaves the switch and not the method, so the reference below is still added when there
        // is no current trace.
        if (!info || !fiberInfo || !traceInfo)
            break;
        auto document = documentWithoutFibers(info->GetDocument());
        if (m_pPrintData->GetPrintRange() == 2) {
            auto fiber = fiberWithoutTraces(fiberInfo->GetFiber());
            addTraceCopy(fiber.get(), *traceInfo);
            addFiber(document.get(), fiber.get());
        } else {
            auto fiber = CopyDataObjectAs<IFiber>(fiberInfo->GetFiber());
            storeFiberState(fiber.get(), fiberInfo);
            addFiber(document.get(), fiber.get());
        }
        gateway.m_documents.emplace_back(document.get(), nameOf(*info));
        break;
    }
    default: break;
    }
    // The reference does not depend on the print range. It is the selected fibre with all its
    // traces, in a document copy of its own, and goes into a separate list, so a fibre that is
    // also among the printed documents is copied twice.
    if (!m_pPrintData->GetReference())
        return;
    const auto* selected = data.FindSelectedFiber();
    const auto* holder = data.FindSelectedDataInfo();
    if (!selected || !holder || !holder->GetDocument())
        return;
    auto reference = documentWithoutFibers(holder->GetDocument());
    auto fiber = CopyDataObjectAs<IFiber>(selected->GetFiber());
    storeFiberState(fiber.get(), selected);
    addFiber(reference.get(), fiber.get());
    gateway.m_references.emplace_back(reference.get(), nameOf(*holder));
}

// Only the status text changes; the progress dialog stays open until one of the handlers that call
// endPrint runs.
LRESULT CMainWin::OnPrinting(WPARAM, LPARAM)
{
    SetStatusText(LoadText(IDS_PRINTING));
    return 1;
}

LRESULT CMainWin::OnPrintFailed(WPARAM, LPARAM)
{
    return endPrint(IDS_PRINT_ERROR, IDCANCEL);
}

LRESULT CMainWin::OnPrintStopped(WPARAM, LPARAM)
{
    return endPrint(IDS_PRINT_CANCELLED, IDCANCEL);
}

// The one ending that gives IDOK, which keeps Print from calling shp_StopPrint.
LRESULT CMainWin::OnPrintDone(WPARAM, LPARAM)
{
    return endPrint(IDS_PRINT_COMPLETED, IDOK);
}

LRESULT CMainWin::OnPrintNothing(WPARAM, LPARAM)
{
    return endPrint(IDS_PRINT_NO_SECTION, IDCANCEL);
}

// Common end of a print job: shows the outcome in the status bar and closes the progress dialog,
// which lets DoModal in Print return with the given result.
LRESULT CMainWin::endPrint(UINT text, int result)
{
    SetStatusText(LoadText(text));
    // The pointer is null outside Print's run, and the dialog has no window before DoModal creates
    // it; in both cases only the status text is set.
    if (m_pPrintProgress && m_pPrintProgress->m_hWnd)
        m_pPrintProgress->EndDialog(result);
    return 1;
}
