#pragma once
// The pictures of the event table rows: a span frame, the event's symbol and a modification mark
// merged into one bitmap, built once per combination and cached for the program's life.

#include "model/TraceStore/TraceStore.h"
#include "platform/framework/CBitmap.h"
#include "platform/framework/CMap.h"

#include <cstddef>

class CEventBitmap {
public:
    // Resource numbers of the three parts.
    enum Frame : UINT { NoSpan = 165, SpanStartFrame = 158, SpanEndFrame = 1021, SpanBothFrame = 1031 };
    enum Symbol : UINT {
        NoSymbol = 0,
        PositiveSpliceSymbol = 1017,
        NegativeSpliceSymbol = 162,
        ReflectionSymbol = 164,
        LaunchLevelSymbol = 1018,
        EchoSymbol = 1026,
        PossibleEchoSymbol = 1028,
        MergedSymbol = 1025,
        EndOfAnalysisSymbol = 160,
        ContinuousFiberSymbol = 159,
        FiberSectionSymbol = 1019,
    };
    enum Overlay : UINT { Unmodified = 165, Modified = 1030 };

    struct Parts {
        UINT frame = NoSpan;
        UINT symbol = NoSymbol;
        UINT overlay = Unmodified;
        auto operator<=>(const Parts&) const = default;
    };

    CEventBitmap() = default;
    ~CEventBitmap() { RemoveAll(); }
    CEventBitmap(const CEventBitmap&) = delete;
    CEventBitmap& operator=(const CEventBitmap&) = delete;

    // Only the low three bytes count; pictures already built keep the colour they were built with.
    void SetBackgroundColor(COLORREF colour) { m_crBackground = colour; }
    // Owned by the cache; null for a physical event of an unknown type.
    CBitmap* GetEventBitmap(IEvent* event);
    CBitmap* GetBidirEventBitmap(IBidirectionalEvent* event);
    void RemoveAll();
    size_t GetCachedCount() const;

    static Parts ChooseParts(IEvent* event);
    static Parts ChooseBidirParts(IBidirectionalEvent* event);
    // The one instance the event tables share.
    static CEventBitmap& Shared();

private:
    // The pictures of one frame and symbol by overlay number.
    using OverlayMap = CMap<UINT, UINT, CBitmap*, CBitmap*>;

    CBitmap* GetMergedBitmap(const Parts& parts);
    // The parts' map, made when there is none yet.
    OverlayMap& overlaysOf(const Parts& parts);
    template <class Visit>
    void forEachOverlayMap(Visit visit) const;

    // Frame number to a word-keyed map of symbol numbers to an OverlayMap; the maps and the
    // pictures belong to the cache.
    CMapWordToPtr m_cache{10};
    COLORREF m_crBackground = 0x80000000;
};
