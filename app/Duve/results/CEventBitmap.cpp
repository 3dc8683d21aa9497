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
    if (auto state = Query<IEventState>(event))
        throwIfFailed(state->get_EventChanged(&changed), state.get());
    return changed ? CEventBitmap::Modified : CEventBitmap::Unmodified;
}

} // namespace

CEventBitmap& CEventBitmap::Shared()
{
    static CEventBitmap shared;
    return shared;
}

CEventBitmap::Parts CEventBitmap::ChooseParts(IEvent* event)
{
    Parts parts;
    auto physical = Query<IPhysicalEvent>(event);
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
    if (parts.symbol == NoSymbol)
        return nullptr;
    if (auto found = m_cache.find(parts); found != m_cache.end())
        return found->second.get();
    CDC display;
    display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CMergedDib merged;
    std::unique_ptr<CBitmap> bitmap(
        merged.MakeBitmap(&display, parts.frame, parts.symbol, parts.overlay, m_crBackground & 0xFFFFFF));
    auto* result = bitmap.get();
    m_cache.emplace(parts, std::move(bitmap));
    return result;
}
