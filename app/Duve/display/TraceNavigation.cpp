/*
 * Moves the store manager's current fibre and trace, skipping hidden traces, and works out which
 * navigator buttons apply. Each step first moves the manager and then corrects the position with
 * FirstVisible and SelectTrace. Fibre and trace steps call each other, but in opposite cases of
 * the bidirectional flag, so the calls cannot loop. The position lives entirely in the manager,
 * which is why the current fibre is fetched again after a move.
 */
#include "app/Duve/display/TraceNavigation.h"

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"

namespace trace_navigation {

namespace {

// Marks the data modified even when the index is already the current one; without a current fibre
// nothing happens.
void SelectTrace(CTraceStoreManager& data, int index)
{
    if (CFiberInfo* fiber = data.GetCurrentFiberInfo()) {
        fiber->SetCurrentTrace(index);
        data.SetModified(true);
    }
}

bool IsVisible(const CFiberInfo& fiber, int index)
{
    const CTraceInfo* record = fiber.GetTraceInfo(index);
    return record && record->IsVisible();
}

// Searches from an index in the direction of step, which must not be 0. The start itself counts,
// and a start out of range, such as -1 for an empty fibre, gives -1 at once.
int FirstVisible(const CFiberInfo& fiber, int from, int step)
{
    for (int i = from; i >= 0 && i < fiber.GetTraceCount(); i += step) {
        if (IsVisible(fiber, i))
            return i;
    }
    return -1;
}

// Each fibre is looked at once at most: with no visible trace anywhere the search ends.
int FiberCount(const CTraceStoreManager& data)
{
    int count = 0;
    for (int d = 0; d < data.GetDataInfoCount(); ++d)
        count += data.GetDataInfo(d)->GetFiberCount();
    return count;
}

void AfterFiberStep(CTraceStoreManager& data)
{
    CFiberInfo* fiber = data.GetCurrentFiberInfo();
    if (!fiber)
        return;
    // The only trace of a fibre is selected even if it is hidden. With several traces and none
    // visible, the fibre's own current trace stays.
    if (fiber->GetTraceCount() == 1) {
        SelectTrace(data, 0);
        return;
    }
    if (const int visible = FirstVisible(*fiber, 0, 1); visible >= 0)
        SelectTrace(data, visible);
}

} // namespace

void NextFiber(CTraceStoreManager& data, bool bidirectional)
{
    data.NextFiber();
    // A fibre whose current trace is hidden is handed to the trace step, which can go on into
    // further fibres. Bidirectional data skips this, since its trace step would call straight back
    // here.
    if (const CTraceInfo* current = data.GetCurrentTraceInfo(); !bidirectional && current && !current->IsVisible()) {
        NextTrace(data, bidirectional);
        return;
    }
    AfterFiberStep(data);
}

void PreviousFiber(CTraceStoreManager& data, bool bidirectional)
{
    data.PreviousFiber();
    if (const CTraceInfo* current = data.GetCurrentTraceInfo(); !bidirectional && current && !current->IsVisible()) {
        PreviousTrace(data, bidirectional);
        return;
    }
    AfterFiberStep(data);
}

void NextTrace(CTraceStoreManager& data, bool bidirectional)
{
    if (bidirectional) {
        NextFiber(data, bidirectional);
        return;
    }
    CFiberInfo* fiber = data.GetCurrentFiberInfo();
    if (!fiber)
        return;
    // The last visible trace marks the end of the fibre, not the last trace. With traces 0 and 2
    // visible out of four, a step from 2 leaves the fibre although trace 3 follows.
    const int last = FirstVisible(*fiber, fiber->GetTraceCount() - 1, -1);
    if (last == fiber->GetCurrentTraceIndex()) {
        data.NextFiber();
        SelectTrace(data, 0);
    } else {
        data.NextTrace();
    }
    // The move above may have landed on a hidden trace, so the search goes on from there,
    // including the landing place. The counter allows one pass more than there are fibres: three
    // fibres give up to four passes, enough to come round to the first one again, and the loop
    // still ends when nothing is visible.
    for (int tries = FiberCount(data); tries >= 0; --tries) {
        fiber = data.GetCurrentFiberInfo();
        if (!fiber)
            return;
        if (const int visible = FirstVisible(*fiber, fiber->GetCurrentTraceIndex(), 1); visible >= 0) {
            SelectTrace(data, visible);
            return;
        }
        data.NextFiber();
        // The upward search begins at the current index, so the new fibre has to start at its
        // first trace.
        SelectTrace(data, 0);
    }
}

void PreviousTrace(CTraceStoreManager& data, bool bidirectional)
{
    if (bidirectional) {
        PreviousFiber(data, bidirectional);
        return;
    }
    CFiberInfo* fiber = data.GetCurrentFiberInfo();
    if (!fiber)
        return;
    const int first = FirstVisible(*fiber, 0, 1);
    // The search below runs downwards, so a fibre entered from behind has to start at its last
    // trace.
    auto toLastOfPreviousFiber = [&] {
        data.PreviousFiber();
        if (CFiberInfo* previous = data.GetCurrentFiberInfo())
            SelectTrace(data, previous->GetTraceCount() - 1);
    };
    // Mirror of the forward step: at the first visible trace the step leaves the fibre, even if
    // hidden traces come before it.
    if (first == fiber->GetCurrentTraceIndex())
        toLastOfPreviousFiber();
    else
        data.PreviousTrace();
    for (int tries = FiberCount(data); tries >= 0; --tries) {
        fiber = data.GetCurrentFiberInfo();
        if (!fiber)
            return;
        if (const int visible = FirstVisible(*fiber, fiber->GetCurrentTraceIndex(), -1); visible >= 0) {
            SelectTrace(data, visible);
            return;
        }
        toLastOfPreviousFiber();
    }
}

int DocumentsWithVisibleTraces(const CTraceStoreManager& data)
{
    int documents = 0;
    for (int d = 0; d < data.GetDataInfoCount(); ++d) {
        const CTraceStoreInfo* document = data.GetDataInfo(d);
        if (document->GetFiberCount() == 0) {
            documents += document->GetBidirInfoCount() > 0 ? 1 : 0;
            continue;
        }
        bool visible = false;
        // Stops at the first fibre with a visible trace, as a document counts once however many it
        // holds.
        for (int f = 0; f < document->GetFiberCount() && !visible; ++f)
            visible = FirstVisible(*document->GetFiberInfo(f), 0, 1) >= 0;
        documents += visible ? 1 : 0;
    }
    return documents;
}

Buttons ButtonStates(const CTraceStoreManager& data, bool locked, bool bidirectionalMode)
{
    const int documents = DocumentsWithVisibleTraces(data);
    const CFiberInfo* fiber = data.GetCurrentFiberInfo();
    // Visible traces of the current fibre only; without a current fibre this stays 0.
    int visible = 0;
    for (int i = 0; fiber && i < fiber->GetTraceCount(); ++i)
        visible += IsVisible(*fiber, i) ? 1 : 0;
    // One document with two visible traces in the current fibre enables the trace buttons but not
    // the fibre buttons. The lock does not affect spacing.
    return {data.GetDataInfoCount() > 0 && !bidirectionalMode, documents > 1 && !locked,
        !locked && (documents > 1 || visible >= 2)};
}

} // namespace trace_navigation
