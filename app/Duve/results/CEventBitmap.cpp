/*
 * Chooses and caches the small pictures that stand for events. ChooseParts and ChooseBidirParts
 * reduce an event to a frame, a symbol and an overlay number, and GetMergedBitmap looks these up
 * in three nested maps, drawing a picture only on a miss. The cache owns both the maps and the
 * bitmaps, so callers must not delete what they receive, and RemoveAll makes every pointer handed
 * out before it invalid.
 */
#include "app/Duve/results/CEventBitmap.h"

#include "platform/server/ObjectCalls.h"
#include "app/Duve/results/CMergedDib.h"
#include "platform/framework/CDC.h"

using object_calls::Query;

namespace {

UINT SymbolOf(EEventType type, LONG status, bool merged)
{
    switch (type) {
    case PositiveSplice:
        return CEventBitmap::PositiveSpliceSymbol;
    case NegativeSplice:
        return CEventBitmap::NegativeSpliceSymbol;
    case Reflection:
        // The order is a priority, since several status bits can be set at once: sub-events
        // outrank every bit, then launch level, echo and possible echo follow. A reflection with
        // both LaunchLevel and Echo gets the launch level symbol.
        if (merged)
            return CEventBitmap::MergedSymbol;
        if (status & LaunchLevel)
            return CEventBitmap::LaunchLevelSymbol;
        if (status & Echo)
            return CEventBitmap::EchoSymbol;
        if (status & PossibleEcho)
            return CEventBitmap::PossibleEchoSymbol;
        return CEventBitmap::ReflectionSymbol;
    case EndOfAnalysis:
        return CEventBitmap::EndOfAnalysisSymbol;
    case ContinuousFiber:
        return CEventBitmap::ContinuousFiberSymbol;
    default:
        return CEventBitmap::NoSymbol;
    }
}

UINT OverlayOf(IUnknown* event)
{
    VARIANT_BOOL changed = VARIANT_FALSE;
    // An object without IEventState keeps the initial VARIANT_FALSE and counts as unmodified.
    if (auto state = Query<IEventState>(event))
        throwIfFailed(state->get_EventChanged(&changed), state.get());
    return changed ? CEventBitmap::Modified : CEventBitmap::Unmodified;
}

} // namespace

CEventBitmap& CEventBitmap::Shared()
{
    // Constructed on the first call and destroyed at program exit, where the destructor releases
    // the cached pictures.
    static CEventBitmap shared;
    return shared;
}

CEventBitmap::Parts CEventBitmap::ChooseParts(IEvent* event)
{
    Parts parts;
    auto physical = Query<IPhysicalEvent>(event);
    // Whatever is not a physical event is drawn as a fibre section and keeps the default NoSpan
    // frame.
    if (!physical) {
        parts.symbol = FiberSectionSymbol;
        parts.overlay = OverlayOf(event);
        return parts;
    }
    LONG status = 0;
    EEventType type = PositiveSplice;
    throwIfFailed(physical->get_Status(&status), physical.get());
    throwIfFailed(physical->get_Type(&type), physical.get());
    const bool start = (status & SpanStart) != 0;
    const bool end = (status & SpanEnd) != 0;
    parts.frame = start && end ? SpanBothFrame : start ? SpanStartFrame : end ? SpanEndFrame : NoSpan;
    bool merged = false;
    // Only reflections are asked for sub-events, because SymbolOf looks at merged for that type
    // alone. A null collection counts as having none.
    if (type == Reflection) {
        ComPtr<ISubEventCollection> subEvents;
        throwIfFailed(physical->get_SubEvents(subEvents.put()), physical.get());
        LONG count = 0;
        if (subEvents)
            throwIfFailed(subEvents->get_Count(&count), subEvents.get());
        merged = count > 0;
    }
    parts.symbol = SymbolOf(type, status, merged);
    parts.overlay = OverlayOf(event);
    return parts;
}

CEventBitmap::Parts CEventBitmap::ChooseBidirParts(IBidirectionalEvent* event)
{
    Parts parts;
    auto physical = Query<IBidirectionalPhysicalEvent>(event);
    if (!physical) {
        parts.symbol = FiberSectionSymbol;
        parts.overlay = OverlayOf(event);
        return parts;
    }
    LONG status = 0;
    EEventType type = PositiveSplice;
    throwIfFailed(physical->get_Status(&status), physical.get());
    throwIfFailed(physical->get_Type(&type), physical.get());
    // A bidirectional event has no combined span frame and no sub-events.
    parts.frame = (status & SpanStart) ? SpanStartFrame : (status & SpanEnd) ? SpanEndFrame : NoSpan;
    parts.symbol = SymbolOf(type, status, false);
    parts.overlay = OverlayOf(event);
    return parts;
}

CBitmap* CEventBitmap::GetEventBitmap(IEvent* event)
{
    return GetMergedBitmap(ChooseParts(event));
}

CBitmap* CEventBitmap::GetBidirEventBitmap(IBidirectionalEvent* event)
{
    return GetMergedBitmap(ChooseBidirParts(event));
}

// The cache is keyed by the parts only: a picture keeps the background it was built with.
CBitmap* CEventBitmap::GetMergedBitmap(const Parts& parts)
{
    // Tested before the maps are touched, so an unknown type adds no entry to the cache.
    if (parts.symbol == NoSymbol)
        return nullptr;
    OverlayMap& overlays = overlaysOf(parts);
    CBitmap* bitmap = nullptr;
    if (overlays.Lookup(parts.overlay, bitmap))
        return bitmap;
    CDC display;
    display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CMergedDib merged;
    // The mask drops the top byte of the colour, so the initial 0x80000000 reaches MakeBitmap as
    // 0.
    bitmap = merged.MakeBitmap(&display, parts.frame, parts.symbol, parts.overlay, m_crBackground & 0xFFFFFF);
    overlays.SetAt(parts.overlay, bitmap);
    return bitmap;
}

CEventBitmap::OverlayMap& CEventBitmap::overlaysOf(const Parts& parts)
{
    // The first two levels store void pointers, so the casts here, in forEachOverlayMap and in
    // RemoveAll must agree on the type of each level. An unmodified plain reflection outside any
    // span mark is found by way of 165, then 164, then overlay 165. Frame and symbol numbers are
    // cut to 16 bits, which all the enumerators fit.
    void* symbols = nullptr;
    if (!m_cache.Lookup(static_cast<WORD>(parts.frame), symbols)) {
        symbols = new CMapWordToPtr(10);
        m_cache.SetAt(static_cast<WORD>(parts.frame), symbols);
    }
    auto& bySymbol = *static_cast<CMapWordToPtr*>(symbols);
    void* overlays = nullptr;
    if (!bySymbol.Lookup(static_cast<WORD>(parts.symbol), overlays)) {
        auto* made = new OverlayMap(10);
        // The hash table is sized while the map is still empty, before any picture goes in.
        made->InitHashTable(17);
        overlays = made;
        bySymbol.SetAt(static_cast<WORD>(parts.symbol), overlays);
    }
    return *static_cast<OverlayMap*>(overlays);
}

template <class Visit>
void CEventBitmap::forEachOverlayMap(Visit visit) const
{
    for (POSITION frame = m_cache.GetStartPosition(); frame;) {
        WORD frameNumber = 0;
        void* symbols = nullptr;
        // GetNextAssoc moves the position on before the visitor runs, and the inner loop does the
        // same, so a visitor may delete the map it is given.
        m_cache.GetNextAssoc(frame, frameNumber, symbols);
        const auto* bySymbol = static_cast<const CMapWordToPtr*>(symbols);
        for (POSITION symbol = bySymbol->GetStartPosition(); symbol;) {
            WORD symbolNumber = 0;
            void* overlays = nullptr;
            bySymbol->GetNextAssoc(symbol, symbolNumber, overlays);
            visit(*static_cast<OverlayMap*>(overlays));
        }
    }
}

void CEventBitmap::RemoveAll()
{
    // The release runs from the inside out: pictures and overlay maps first, then the symbol maps
    // through which they were reached. Between the two passes the symbol maps hold dangling
    // pointers and must not be looked up.
    forEachOverlayMap([](OverlayMap& overlays) {
        for (POSITION overlay = overlays.GetStartPosition(); overlay;) {
            UINT overlayNumber = 0;
            CBitmap* bitmap = nullptr;
            overlays.GetNextAssoc(overlay, overlayNumber, bitmap);
            delete bitmap;
        }
        delete &overlays;
    });
    for (POSITION frame = m_cache.GetStartPosition(); frame;) {
        WORD frameNumber = 0;
        void* symbols = nullptr;
        m_cache.GetNextAssoc(frame, frameNumber, symbols);
        delete static_cast<CMapWordToPtr*>(symbols);
    }
    // Drops the outer entries, whose maps are gone by now. The empty cache can be filled again,
    // and a second RemoveAll finds nothing to delete.
    m_cache.RemoveAll();
}

size_t CEventBitmap::GetCachedCount() const
{
    size_t count = 0;
    forEachOverlayMap([&count](const OverlayMap& overlays) { count += static_cast<size_t>(overlays.GetCount()); });
    return count;
}
