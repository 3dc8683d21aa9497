// The traces of every open document on the graph, the current one on top and the reference beside
// it, and a trace that arrives while the measurement runs.

#include "app/Duve/mainwin/CMainWin.h"

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "model/TraceStore/TraceStore.h"

#include <cmath>

namespace {

bool hasVisibleTrace(const CTraceStoreInfo& document)
{
    for (int f = 0; f < document.GetFiberCount(); ++f) {
        const CFiberInfo* fiber = document.GetFiberInfo(f);
        for (int t = 0; fiber && t < fiber->GetTraceCount(); ++t) {
            if (fiber->GetTraceInfo(t)->IsVisible())
                return true;
        }
    }
    return false;
}

CTraceInfo* recordHolding(const CFiberInfo& fiber, ITrace* trace)
{
    for (int t = 0; t < fiber.GetTraceCount(); ++t) {
        if (fiber.GetTraceInfo(t)->GetTrace() == trace)
            return fiber.GetTraceInfo(t);
    }
    return nullptr;
}

double wavelengthOf(ITrace* trace)
{
    auto settings = object_calls::Query<IAcquisitionSettings>(trace);
    double wavelength = 0.0;
    if (settings)
        throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
    return wavelength;
}

} // namespace

bool CMainWin::IsDarkScheme() const
{
    return m_pGeneralSetup && m_pGeneralSetup->GetInvertedColours() != 0;
}

void CMainWin::ApplyGraphDisplay(CGraphWnd& graph)
{
    if (m_pGeneralSetup) {
        graph.SetDisplaySetup(m_pGeneralSetup->GetTraceDisplayMode());
        graph.SetGridVisible(m_pGeneralSetup->GetGrid() != 0 ? 1 : 0);
    }
    graph.SetDarkScheme(IsDarkScheme());
}

COLORREF CMainWin::OtherCurveColour() const
{
    return IsDarkScheme() ? RGB(0x00, 0x60, 0x00) : RGB(0xC0, 0xC0, 0xC0);
}

// Every visible trace of the documents, last to first, so that the first ones draw on top. In
// the advanced variant each document's curves take the trace spacing as they are added.
void CMainWin::AddDocumentCurves(CGraphWnd& graph, CTraceInfo& current)
{
    const bool spaced = GetModeManager().GetVariant() == CModeManager::kAdvanced;
    for (int d = m_pDataManager->GetDataInfoCount() - 1; d >= 0; --d) {
        const CTraceStoreInfo& document = *m_pDataManager->GetDataInfo(d);
        if (!hasVisibleTrace(document))
            continue;
        for (int f = document.GetFiberCount() - 1; f >= 0; --f) {
            const CFiberInfo* fiber = document.GetFiberInfo(f);
            for (int t = fiber->GetTraceCount() - 1; t >= 0; --t) {
                CTraceInfo* record = fiber->GetTraceInfo(t);
                if (!record->IsVisible() || !record->GetTrace())
                    continue;
                const int curve = graph.AddTrace(0, 1, OtherCurveColour(), record, 0);
                if (record == &current)
                    graph.SetCurrentTrace(curve);
            }
        }
        if (spaced)
            graph.ApplyTraceSpacing();
    }
}

// The selected fibre's trace nearest in wavelength to the current one; outside the template mode
// never the current trace itself. With `sameWavelength` a trace of another wavelength is none.
void CMainWin::ShowReferenceCurve(CGraphWnd& graph, CTraceInfo& current, bool sameWavelength)
{
    CFiberInfo* fiber = m_pDataManager->FindSelectedFiber();
    int reference = -1;
    if (fiber && fiber->GetFiber() && current.GetTrace()) {
        ComPtr<ITraceCollection> traces;
        throwIfFailed(fiber->GetFiber()->get_Traces(traces.put()), fiber->GetFiber());
        ComPtr<ITrace> nearest;
        if (traces)
            throwIfFailed(traces->FindNearestTrace(current.GetTrace(), nearest.put()), traces.get());
        const bool itself = nearest.get() == current.GetTrace()
            && GetModeManager().GetApplicationMode() != CModeManager::kTemplate;
        CTraceInfo* record = nearest && !itself ? recordHolding(*fiber, nearest.get()) : nullptr;
        const bool wavelengthMatches = !sameWavelength || !record
            || std::fabs(wavelengthOf(nearest.get()) - wavelengthOf(current.GetTrace())) <= 1e-9;
        if (record && wavelengthMatches)
            reference = record->GetIndex();
    }
    if (reference >= 0 || sameWavelength)
        graph.SetReferenceTrace(reference);
}

// An intermediate result replaces the one shown before it.
void CMainWin::ShowNewTrace()
{
    CGraphWnd* graph = GetGraphWnd();
    CTraceInfo* current = m_pDataManager->GetCurrentTraceInfo();
    if (!graph || !graph->GetEngine() || !current || !current->GetTrace())
        return;
    graph->RemoveAllEventMarks();
    if (m_bIntermediateShown)
        graph->RemoveLastTrace();
    const int before = graph->GetEngine()->GetCurveCount();
    graph->AddTrace(0, 1, OtherCurveColour(), current, 0);
    m_bIntermediateShown = graph->GetEngine()->GetCurveCount() > before;
    UpdateCurrentTraceOnGraph();
}

void CMainWin::UpdateCurrentTraceOnGraph()
{
    CGraphWnd* graph = GetGraphWnd();
    CTraceInfo* current = m_pDataManager->GetCurrentTraceInfo();
    if (!graph || !graph->GetEngine())
        return;
    if (current && current->GetTrace() && current->GetIndex() >= 0) {
        graph->SetCurrentTrace(current->GetIndex());
        setSpanForTrace(*current);
        // The spacing follows the current curve: the others are shifted about it.
        if (const int variant = GetModeManager().GetVariant(); variant == CModeManager::kAdvanced || variant == CModeManager::kAutomatic)
            graph->ApplyTraceSpacing();
        restoreView(*graph, current->GetViewState());
        ShowReferenceCurve(*graph, *current, true);
    } else {
        graph->SetReferenceTrace(-1);
    }
    if (graph->GetEngine()->GetCurveCount() == 1)
        graph->UpdateMarkers(false);
    graph->ValidateCurrentCurve();
    graph->Invalidate();
}
