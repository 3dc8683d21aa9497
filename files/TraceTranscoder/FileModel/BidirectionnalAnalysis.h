#pragma once
// The merge of a bidirectional pair: both traces' event tables between their span marks, each
// event given a counterpart at the mirrored place on the other side (made on the other side's
// samples where it has none), and each pair of counterparts averaged into one merged event. It
// also finds, for an event read from a file, its counterpart in a merged list.

#include "files/TraceTranscoder/FileModel/AcquisitionParameters.h"
#include "files/TraceTranscoder/FileModel/BidirEvent.h"
#include "files/TraceTranscoder/FileModel/OTDRListMng.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace transcoder {

class CBidirectionnalAnalysis {
public:
    struct Side {
        const COTDRListMng* table = nullptr;
        std::unique_ptr<COTDRListMng> output;
        COTDRTrace parameters;
        std::vector<std::uint16_t> samples;
        int spanStartEvent = 0;
        int spanEndEvent = 0;
        std::vector<std::unique_ptr<CBaseEvent>> work;
    };

    virtual ~CBidirectionnalAnalysis() = default;

    void SetEventsAB(const COTDRListMng* table, std::unique_ptr<COTDRListMng> output) { setEvents(m_AB, table, std::move(output)); }
    void SetEventsBA(const COTDRListMng* table, std::unique_ptr<COTDRListMng> output) { setEvents(m_BA, table, std::move(output)); }
    void SetBidirEventList(COTDRListMng* merged) { m_Merged = merged; m_Prepared = false; }
    void SetParametersAB(const COTDRTrace& parameters) { setParameters(m_AB, parameters); }
    void SetParametersBA(const COTDRTrace& parameters) { setParameters(m_BA, parameters); }
    void SetSamplesAB(std::span<const std::uint16_t> samples) { setSamples(m_AB, samples); }
    void SetSamplesBA(std::span<const std::uint16_t> samples) { setSamples(m_BA, samples); }
    void SetSpans(int startAB, int endAB, int startBA, int endBA);
    void SetTolerance(std::uint32_t tolerance) { m_Tolerance = tolerance; }
    std::uint32_t Tolerance() const { return m_Tolerance; }

    const COTDRListMng* OutputAB() const { return m_AB.output.get(); }
    const COTDRListMng* OutputBA() const { return m_BA.output.get(); }

    // 0, or the code of the step that failed: 61699 to 61703 when the acquisitions cannot be
    // compared, 61953 or 61954 when a side has fewer than 3 items between its span marks.
    std::uint32_t ComputeBidirEvents();

    // 0 with the first item of the list after `last` that fits `event`, or 62209 with none. oL
    // and oE are added to the cursors of the list's items and of the event.
    static std::uint32_t FindMatchingEvent(const COTDRListMng* list, const COTDRTrace* parameters, const CBaseEvent* last,
        const CBidirEvent* event, CBaseEvent*& matched, std::int32_t oL, std::int32_t oE);

private:
    void setEvents(Side& side, const COTDRListMng* table, std::unique_ptr<COTDRListMng> output);
    void setParameters(Side& side, const COTDRTrace& parameters);
    void setSamples(Side& side, std::span<const std::uint16_t> samples);

    std::uint32_t compareAcquisitions() const;
    std::uint32_t rebase();
    std::uint32_t align();
    void walk(Side& own, Side& other, bool fromAB, std::int64_t limit);
    int counterpartOf(Side& own, int position, Side& other, int last, std::int64_t window, bool fromAB) const;
    std::unique_ptr<CBaseEvent> makeCounterpart(const CBaseEvent& event, Side& target, bool targetIsBA) const;
    void place(CBaseEvent& copy, const Side& target) const;
    std::uint32_t fillOutput(Side& side, bool mirrored);
    void merge();

    Side m_AB;
    Side m_BA;
    COTDRListMng* m_Merged = nullptr;
    bool m_Prepared = false;
    std::int32_t m_Window = 0;
    std::uint32_t m_Tolerance = 0;
    std::int32_t m_Mirror = 0; // the B-to-A span end's cursor A
};

} // namespace transcoder
