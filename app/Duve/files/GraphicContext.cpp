/*
 * Moves the display state of traces between the program's CTraceInfo records and the software
 * context object that belongs to a trace. WriteGraphicContext walks fibres and traces and puts the
 * record values into the contexts; ReadGraphicContext walks the same way and fills the records
 * from them. The state is split over two interfaces of one context: IGraphicContext takes cursors,
 * zoom factors and offsets, IGraphicContext2 the manual zoom window and the event selection. A
 * context that lacks an interface is passed over, while a failing call throws. The software stamp
 * is one process-wide string, empty until SetSoftwareStamp runs.
 */
#include "app/Duve/files/GraphicContext.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "platform/server/ObjectCalls.h"
#include "platform/com/Bstr.h"

#include <optional>

using object_calls::Create;
using object_calls::Query;
using object_calls::Require;

namespace {

using enum CTraceInfo::ViewValue;

// The trace must not be null, since the getter is called on it directly; callers check first.
ComPtr<ISoftwareContext> contextOf(ITrace* trace)
{
    ComPtr<ISoftwareContext> context;
    throwIfFailed(trace->get_SoftwareContext(context.put()), trace);
    return context;
}

// The markers and zoom factors of a view, as the graphic context stores them.
template <class Values>
void putCursorsAndZooms(IGraphicContext* graphic, const Values& v)
{
    // The writers share this one list of puts, so a marker or zoom added here reaches both
    // writeTrace and StoreDisplayState; readTrace has its own list and must be extended along with
    // it.
    throwIfFailed(graphic->put_SubCursorA(v[kSubA]), graphic);
    throwIfFailed(graphic->put_CursorA(v[kMarkerA]), graphic);
    throwIfFailed(graphic->put_CursorB(v[kMarkerB]), graphic);
    throwIfFailed(graphic->put_SubCursorB(v[kSubB]), graphic);
    throwIfFailed(graphic->put_HorizontalZoomFactor(v[kDistanceZoom]), graphic);
    throwIfFailed(graphic->put_VerticalZoomFactor(v[kLevelZoom]), graphic);
}

// A record without a trace throws E_POINTER instead of being skipped. The first interface is
// written completely before the zoom window is checked, so cursors and offsets are stored even
// when the function leaves early afterwards.
void writeTrace(CTraceInfo& record)
{
    ITrace* trace = record.GetTrace();
    if (!trace)
        throwIfFailed(E_POINTER);
    const auto& v = record.GetViewState().values;
    const auto& view = record.GetViewState();
    if (auto graphic = Query<IGraphicContext>(contextOf(trace).get())) {
        putCursorsAndZooms(graphic.get(), v);
        throwIfFailed(graphic->put_HorizontalOffset(view.extraA), graphic.get());
        throwIfFailed(graphic->put_VerticalOffset(view.extraB), graphic.get());
    }
    auto graphic2 = Query<IGraphicContext2>(contextOf(trace).get());
    if (!graphic2)
        return;
    // A zoom window well past the trace's end belongs to another trace: keep the file's own.
    const auto length = CTraceInfo::FullSpanKm(trace);
    // The 10 percent margin lets a window reach a little past the end: with a 50 km trace the
    // limit is 55 km, so an end of 54 is written and one of 56 is not. Leaving here also keeps the
    // file's event zoom and selected row. An unknown length counts as no match.
    if (!length || v[kViewEnd] > *length * 1.1)
        return;
    throwIfFailed(graphic2->put_ManualZoomXMax(v[kViewEnd]), graphic2.get());
    throwIfFailed(graphic2->put_ManualZoomXMin(v[kViewStart]), graphic2.get());
    throwIfFailed(graphic2->put_ManualZoomYMax(v[kLevelMax]), graphic2.get());
    throwIfFailed(graphic2->put_ManualZoomYMin(v[kLevelMin]), graphic2.get());
    throwIfFailed(graphic2->put_ZoomOnEvent(record.GetZoomOnEvent()), graphic2.get());
    throwIfFailed(graphic2->put_EventTableSelectedItemIndex(record.GetEventTableSelectedItemIndex()), graphic2.get());
}

// Stops at the first missing record and returns false; the traces before it have been written by
// then. A fibre with no traces gives true.
bool writeFiber(CFiberInfo* fiber)
{
    if (!fiber)
        return false;
    for (int i = 0; i < fiber->GetTraceCount(); ++i) {
        CTraceInfo* record = fiber->GetTraceInfo(i);
        if (!record)
            return false;
        writeTrace(*record);
    }
    return true;
}

// Gives an empty pointer, not an error, for a missing fibre, a missing collection or an index at
// or past the count. With no collection the count stays 0, so get_Item is not reached through a
// null pointer.
ComPtr<ITrace> traceAt(IFiber* fiber, int index)
{
    if (!fiber)
        return {};
    ComPtr<ITraceCollection> traces;
    throwIfFailed(fiber->get_Traces(traces.put()), fiber);
    LONG count = 0;
    if (traces)
        throwIfFailed(traces->get_Count(&count), traces.get());
    if (index >= count)
        return {};
    ComPtr<ITrace> trace;
    throwIfFailed(traces->get_Item(index, trace.put()), traces.get());
    return trace;
}

// Works on a copy of the view state, so what the context does not supply keeps the record's
// earlier value. The getters all run before the record is changed, so one that throws leaves the
// record as it was.
void readTrace(CTraceInfo& record)
{
    auto view = record.GetViewState();
    auto& v = view.values;
    auto context = contextOf(record.GetTrace());
    if (auto graphic = Query<IGraphicContext>(context.get())) {
        throwIfFailed(graphic->get_SubCursorA(&v[kSubA]), graphic.get());
        throwIfFailed(graphic->get_CursorA(&v[kMarkerA]), graphic.get());
        throwIfFailed(graphic->get_CursorB(&v[kMarkerB]), graphic.get());
        throwIfFailed(graphic->get_SubCursorB(&v[kSubB]), graphic.get());
        throwIfFailed(graphic->get_HorizontalZoomFactor(&v[kDistanceZoom]), graphic.get());
        throwIfFailed(graphic->get_VerticalZoomFactor(&v[kLevelZoom]), graphic.get());
        throwIfFailed(graphic->get_HorizontalOffset(&view.extraA), graphic.get());
        throwIfFailed(graphic->get_VerticalOffset(&view.extraB), graphic.get());
    }
    if (auto graphic2 = Query<IGraphicContext2>(context.get())) {
        throwIfFailed(graphic2->get_ManualZoomXMax(&v[kViewEnd]), graphic2.get());
        throwIfFailed(graphic2->get_ManualZoomXMin(&v[kViewStart]), graphic2.get());
        throwIfFailed(graphic2->get_ManualZoomYMax(&v[kLevelMax]), graphic2.get());
        throwIfFailed(graphic2->get_ManualZoomYMin(&v[kLevelMin]), graphic2.get());
        // The two numbers go through locals because the record takes them through setters, not by
        // address as the view values do.
        LONG zoom = 0;
        LONG selected = 0;
        throwIfFailed(graphic2->get_ZoomOnEvent(&zoom), graphic2.get());
        throwIfFailed(graphic2->get_EventTableSelectedItemIndex(&selected), graphic2.get());
        record.SetZoomOnEvent(zoom);
        record.SetEventTableSelectedItemIndex(selected);
        // The graph shows a saved window only when the view carries its flag.
        view.flag = 1;
        // The view has to be in the record before the default span and zoom are worked out,
        // because those two calls work on the record and not on the local copy.
        record.SetViewState(view, nullptr, true);
        // A window the file left unset is the whole trace; the zooms follow the window.
        record.InitDefaultSpan(record.GetTrace());
        record.InitDefaultZoom(record.GetTrace());
        return;
    }
    // Reached only without the second interface: the view is stored with its flag as it was and no
    // default span or zoom is set.
    record.SetViewState(view, nullptr, true);
}

} // namespace

// The trace and the record are passed separately, so the state can go to a trace other than the
// record's own. Unlike writeTrace it does not compare the window with the trace's length, and a
// missing trace or graphic context is skipped silently.
void StoreDisplayState(ITrace* trace, const CTraceInfo& record)
{
    if (!trace)
        return;
    const auto context = contextOf(trace);
    const auto graphic = Query<IGraphicContext>(context.get());
    if (!graphic)
        return;
    const auto& view = record.GetViewState();
    const auto& v = view.values;
    putCursorsAndZooms(graphic.get(), v);
    if (auto graphic2 = Query<IGraphicContext2>(context.get())) {
        throwIfFailed(graphic2->put_ZoomOnEvent(record.GetZoomOnEvent()), graphic2.get());
        throwIfFailed(graphic2->put_EventTableSelectedItemIndex(record.GetEventTableSelectedItemIndex()), graphic2.get());
        throwIfFailed(graphic2->put_ManualZoomXMax(v[kViewEnd]), graphic2.get());
        throwIfFailed(graphic2->put_ManualZoomXMin(v[kViewStart]), graphic2.get());
        throwIfFailed(graphic2->put_ManualZoomYMax(v[kLevelMax]), graphic2.get());
        throwIfFailed(graphic2->put_ManualZoomYMin(v[kLevelMin]), graphic2.get());
    }
    throwIfFailed(graphic->put_HorizontalOffset(view.extraA), graphic.get());
    throwIfFailed(graphic->put_VerticalOffset(view.extraB), graphic.get());
}

// False means the walk stopped at a gap; fibres already handled keep what was written. A document
// without fibres gives true.
bool WriteGraphicContext(CTraceStoreInfo* document)
{
    if (!document)
        return false;
    for (int i = 0; i < document->GetFiberCount(); ++i) {
        if (!writeFiber(document->GetFiberInfo(i)))
            return false;
    }
    return true;
}

bool WriteGraphicContextAt(CTraceStoreInfo* document, int fiber)
{
    return document && writeFiber(document->GetFiberInfo(fiber));
}

// Requires a record, the fibre's own trace at the same index and the record's trace before
// reading, which gives readTrace the non-null trace it needs. On false, records read earlier keep
// their new state.
bool ReadGraphicContext(CTraceStoreInfo* document)
{
    if (!document)
        return false;
    for (int i = 0; i < document->GetFiberCount(); ++i) {
        CFiberInfo* fiber = document->GetFiberInfo(i);
        if (!fiber)
            return false;
        for (int j = 0; j < fiber->GetTraceCount(); ++j) {
            CTraceInfo* record = fiber->GetTraceInfo(j);
            if (!record || !traceAt(fiber->GetFiber(), j) || !record->GetTrace())
                return false;
            readTrace(*record);
        }
    }
    return true;
}

CString SoftwareStamp(const CString& modeTitle, const CString& version)
{
    return modeTitle + " " + version;
}

namespace {
// A local static is built on first use, so the stamp can be set or read during start-up whatever
// the order in which other globals are built.
CString& softwareStamp()
{
    static CString stamp;
    return stamp;
}
} // namespace

void SetSoftwareStamp(const CString& stamp)
{
    softwareStamp() = stamp;
}

const CString& GetSoftwareStamp()
{
    return softwareStamp();
}

// Requires a document and throws E_POINTER without one; StampSoftwareVersionIfAny is the form that
// does nothing instead.
void StampSoftwareVersion(ITraceStore* document, const CString& stamp)
{
    if (!document)
        throwIfFailed(E_POINTER);
    throwIfFailed(document->put_SaveSoftwareVersion(Bstr::fromUtf8(std::string(stamp))), document);
}

void StampSoftwareVersionIfAny(CTraceStoreInfo* document, const CString& stamp)
{
    if (document && document->GetDocument())
        StampSoftwareVersion(document->GetDocument(), stamp);
}
