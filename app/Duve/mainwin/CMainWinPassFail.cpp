// A fibre's traces, or a pair's merged trace, judged against the acceptance thresholds once they
// are analysed, and the verdict shown when the setup asks to see it.

#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CBidirTraceEntry.h"
#include "app/Duve/core/CFiberInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/results/CDuveResultTable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "model/TraceStore/TraceStore.h"

namespace {

// Some trace of the collection carries an event table.
bool hasAnalysedTrace(ITraceCollection& traces, LONG count)
{
    // An item the collection gives back as null counts as not analysed. The search ends at the
    // first trace that has an event table, so one analysed trace among several is enough.
    for (LONG i = 0; i < count; ++i) {
        ComPtr<ITrace> trace;
        throwIfFailed(traces.get_Item(i, trace.put()), &traces);
        ComPtr<IEventCollection> events;
        if (trace)
            throwIfFailed(trace->get_EventTable(events.put()), trace.get());
        if (events)
            return true;
    }
    return false;
}

} // namespace

// The fibre's pending byte keeps the verdict from showing twice; it stays set while there is
// nothing to judge, so that a later analysis or threshold is judged.
int CMainWin::ShowFiberPassFailResult(CFiberInfo* fiber, bool show)
{
    // Returns 1 only when the fibre was judged. Each return of 0 leaves m_bDisplay as it was.
    if (!fiber || !fiber->GetFiber() || !m_pAcceptanceSetup)
        return 0;
    ComPtr<ITraceCollection> traces;
    throwIfFailed(fiber->GetFiber()->get_Traces(traces.put()), fiber->GetFiber());
    LONG count = 0;
    if (traces)
        throwIfFailed(traces->get_Count(&count), traces.get());
    // The order of the tests matters: without a collection count stays 0, so the dereference of
    // traces is never reached.
    if (!show || !fiber->m_bDisplay || count == 0 || !hasAnalysedTrace(*traces, count))
        return 0;
    const CSerializableSetupAcceptance& acceptance = *m_pAcceptanceSetup;
    if (!acceptance.Get(CSerializableSetupAcceptance::FailActive) && !acceptance.Get(CSerializableSetupAcceptance::WarningActive))
        return 0;
    if (acceptance.NoTestActive())
        return 0;
    CDuveResultTable table(m_pAcceptanceSetup.get(), m_pEventFormatter.get(), fiber->GetFiber(), m_pEventTableSetup.get(),
        &m_distanceUnit, m_pGeneralSetup.get());
    // The flags gather over all rows and do not exclude each other. With two rows, one without
    // items and one with a fail and a warning, anyFail and anyWarning end true and allPass false.
    // A table without rows leaves allPass true and is treated as a pass.
    bool anyFail = false;
    bool anyWarning = false;
    bool allPass = true;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        anyFail = anyFail || table.GetFailCount(row) > 0;
        anyWarning = anyWarning || table.GetWarningCount(row) > 0;
        allPass = allPass && table.GetItemCount(row) == 0;
    }
    // One condition joins the three verdicts, so a fibre with both fails and warnings still opens
    // a single dialog.
    if ((allPass && acceptance.Get(CSerializableSetupAcceptance::ShowOnPass))
        || (anyFail && acceptance.Get(CSerializableSetupAcceptance::ShowOnFail))
        || (anyWarning && acceptance.Get(CSerializableSetupAcceptance::ShowOnWarning)))
        ShowPassFailDialog(fiber->GetFiber(), table);
    // Cleared even if no dialog was shown: the fibre has been judged, and the show settings alone
    // do not keep it pending.
    fiber->m_bDisplay = 0;
    return 1;
}

// Judges the pair's current merged trace. Unlike a fibre, a pair has no pending byte here, so each
// call judges it again.
void CMainWin::ShowPassFailResult(CBidirInfo* pair)
{
    CBidirTraceEntry* entry = pair ? pair->GetCurrentBidirTrace() : nullptr;
    if (!entry || !entry->trace || !m_pAcceptanceSetup)
        return;
    ComPtr<IBidirectionalEventCollection> events;
    throwIfFailed(entry->trace->get_EventTable(events.put()), entry->trace.get());
    LONG count = 0;
    if (events)
        throwIfFailed(events->get_Count(&count), events.get());
    ComPtr<ITrace> ab;
    throwIfFailed(entry->trace->get_TraceAB(ab.put()), entry->trace.get());
    // Without an event table count stays 0 and nothing is judged. The AB trace is needed because
    // the dialog is opened on it, while the table is built from the merged trace.
    if (count < 1 || !ab)
        return;
    const CSerializableSetupAcceptance& acceptance = *m_pAcceptanceSetup;
    using Setting = CSerializableSetupAcceptance::Setting;
    if ((!acceptance.Get(Setting::FailActive) && !acceptance.Get(Setting::WarningActive)) || acceptance.NoTestActive())
        return;
    CDuveResultTable table(m_pAcceptanceSetup.get(), m_pEventFormatter.get(), entry->trace.get(),
        m_pEventTableSetup.get(), &m_distanceUnit, m_pGeneralSetup.get());
    // Only row 0 is read for the merged trace. A pass means no items at all in that row, not just
    // no fails.
    const bool pass = table.GetItemCount(0) == 0;
    if ((pass && acceptance.Get(Setting::ShowOnPass)) || (table.GetFailCount(0) > 0 && acceptance.Get(Setting::ShowOnFail))
        || (table.GetWarningCount(0) > 0 && acceptance.Get(Setting::ShowOnWarning)))
        ShowPassFailDialog(ab.get(), table);
}
