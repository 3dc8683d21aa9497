/*
 * Walks the events of one trace in the file manager and derives span loss, splice average, length
 * and attenuation from them. The file manager has one current file, so the reading methods bracket
 * their work with Select and RestoreSelection. Getters compute on first use and keep the result:
 * Compute caches the walk, GetSpanLength the two end positions. For a trace without events the
 * constructor marks these as computed, which leaves their zeros in place.
 */
#include "print/qvtpr16/para_ParamPostAnalyse.h"

#include "print/qvtpr16/CSheetPress.h"

#include "platform/dockeeper/DocKeeper.h"

#include <algorithm>
#include <cmath>

namespace qvtp {
namespace {

// Type 3 adds to the span loss but is absent from endLossType, so a type 3 event at either end
// stays in the sum even when that end is excluded.
bool inSpanLoss(short type) { return type == 1 || type == 2 || type == 3 || type == 4 || type == 5 || type == 7 || type == 10; }
bool endLossType(short type) { return type == 1 || type == 2 || type == 4 || type == 5 || type == 7 || type == 10; }
bool isSplice(short type) { return type == 1 || type == 2; }

} // namespace

para_ParamPostAnalyse::para_ParamPostAnalyse(int fileIndex, int acquisitionIndex, int includeStartLoss,
    int includeEndLoss, int bidirectional)
    : m_fileIndex(fileIndex), m_acquisitionIndex(acquisitionIndex), m_includeStartLoss(includeStartLoss),
      m_includeEndLoss(includeEndLoss), m_bidirectional(bidirectional)
{
    const bool events = HasEvents();
    // HasEvents leaves its file selected, so the selection is put back here. The walk has to wait
    // for a getter: it calls the virtual Accept, whose override is not in force while the base is
    // constructed.
    RestoreSelection();
    m_walked = m_startComputed = m_endComputed = events ? 0 : 1;
}

void para_ParamPostAnalyse::Select()
{
    // There is room for one saved index: a second Select before RestoreSelection would overwrite
    // it with m_fileIndex and lose the caller's file.
    m_savedFileIndex = file_GetCurrentIndex();
    file_SetCurrentIndex(m_fileIndex);
    data_SetAcqIndex(m_acquisitionIndex);
    data_SetBidirIndex(m_pairIndex);
}

void para_ParamPostAnalyse::RestoreSelection() { file_SetCurrentIndex(m_savedFileIndex); }

bool para_ParamPostAnalyse::HasEvents()
{
    Select();
    return data_GetNbOfEvent() != 0;
}

int para_ParamPostAnalyse::Count() const { return m_bidirectional ? data_GetAlignBidirNbOfFault() : data_GetNbOfEvent(); }

void para_ParamPostAnalyse::SelectEvent(int i) const
{
    if (m_bidirectional)
        data_SetEventBidirIndex(i);
    else
        data_SetEventIndex(i);
}

short para_ParamPostAnalyse::EventType() const { return m_bidirectional ? data_GetEventBidirType() : data_GetEventType(); }
float para_ParamPostAnalyse::EventLoss() const { return m_bidirectional ? data_GetEventBidirAvgLoss() : data_GetEventLoss(); }

// Unlike the original, the selection is restored on every exit, and the start and end events are
// taken out of the average only when they were counted in it.
para_ParamPostAnalyse::Walk para_ParamPostAnalyse::WalkSpan()
{
    Walk result;
    Select();
    const int count = Count();
    int start = -1;
    for (int i = 0; i < count && start < 0; ++i) {
        SelectEvent(i);
        // A bidirectional trace starts at event 0, any other at the first event with the start
        // bit.
        if (m_bidirectional || (data_GetEventStatus() & m_startMask))
            start = i;
    }
    if (start < 0) {
        RestoreSelection();
        return result;
    }
    float sum = 0.0f;
    float spliceSum = 0.0f;
    int spliceCount = 0;
    struct Edge {
        int m_index = -1;
        short m_type = 0;
        float m_loss = 1000.0f;
        bool m_counted = false;
    } first, last;
    for (int i = start; i < count; ++i) {
        SelectEvent(i);
        const short type = EventType();
        const float loss = EventLoss();
        // Losses of magnitude 1000 or more enter neither sum.
        const bool measured = std::fabs(loss) < 1000.0f;
        if (inSpanLoss(type) && measured)
            sum += loss;
        const bool counted = isSplice(type) && measured && Accept(loss);
        if (counted) {
            spliceSum += loss;
            ++spliceCount;
        }
        const Edge edge { i, type, loss, counted };
        if (i == start)
            first = edge;
        last = edge;
        const bool end = m_bidirectional ? i == count - 1 : (data_GetEventStatus() & m_endMask) != 0;
        if (end)
            break;
        // The events ran out without an end event. A blank Edge, with loss 1000 and not counted,
        // makes remove(last) do nothing.
        if (i == count - 1)
            last = Edge();
    }
    // Takes an excluded end out again. With a type 4 start of 0.3, type 1 splices of 0.1 and 0.2
    // and a type 5 end of 0.4 the sum is 1.0; without both ends it is 0.3, and the average stays
    // 0.15.
    auto remove = [&](const Edge& edge) {
        if (edge.m_loss != 1000.0f && endLossType(edge.m_type))
            sum -= edge.m_loss;
        if (edge.m_counted) {
            spliceSum -= edge.m_loss;
            --spliceCount;
        }
    };
    if (!m_includeStartLoss)
        remove(first);
    // An event that is both start and end follows the start switch alone, so it is not subtracted
    // twice.
    if (!m_includeEndLoss && last.m_index != first.m_index)
        remove(last);
    result.m_spanLoss = sum;
    result.m_averageSplice = spliceCount > 0 ? spliceSum / float(spliceCount) : 0.0f;
    result.m_splices = std::max(spliceCount, 0);
    RestoreSelection();
    return result;
}

void para_ParamPostAnalyse::Compute()
{
    if (m_walked)
        return;
    m_walk = WalkSpan();
    m_walked = 1;
}

float para_ParamPostAnalyse::GetSpanLoss()
{
    Compute();
    return m_walk.m_spanLoss;
}

float para_ParamPostAnalyse::GetAverageSpliceLoss()
{
    Compute();
    return m_walk.m_averageSplice;
}

int para_ParamPostAnalyse::GetSpliceCount()
{
    Compute();
    return m_walk.m_splices;
}

float para_ParamPostAnalyse::EventPositionByStatus(unsigned short mask)
{
    Select();
    const int count = Count();
    // Stays 0 when no event matches, so GetSpanLength then reckons from or to position 0.
    float metres = 0.0f;
    for (int i = 0; i < count; ++i) {
        SelectEvent(i);
        const bool found = m_bidirectional ? (mask == m_startMask ? i == 0 : i == count - 1) : (data_GetEventStatus() & mask) != 0;
        if (!found)
            continue;
        metres = float(m_bidirectional ? CSheetPress::CurrentSampleToDistance(data_GetEventBidirAvgPos() & 0xFFFF)
                                       : CSheetPress::CurrentEventDistance());
        break;
    }
    RestoreSelection();
    return metres;
}

float para_ParamPostAnalyse::GetSpanLength()
{
    if (!m_startComputed) {
        m_start = EventPositionByStatus(m_startMask);
        m_startComputed = 1;
    }
    if (!m_endComputed) {
        m_end = EventPositionByStatus(m_endMask);
        m_endComputed = 1;
    }
    return m_end - m_start;
}

float para_ParamPostAnalyse::GetSpanAttenuation()
{
    const float length = GetSpanLength();
    // The factor 1000 turns dB per metre into dB/km: 5 dB over 25000 m give 0.2. The test also
    // catches a negative length, as when a start is found but no end.
    return length > 0.0f ? GetSpanLoss() * 1000.0f / length : 0.0f;
}

} // namespace qvtp
