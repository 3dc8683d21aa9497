/*
 * Resolves a set of current indices to records of one trace, and adds, removes or clears records
 * at those places. Lookups are chained: a sub-event is sought in the current event, which is
 * sought in the current acquisition, and a null at one level makes the levels below it null. The
 * selection is held by reference, which is why const methods can change it and why the change is
 * seen by others using the same TraceSelection. Selecting a parent leaves the child indices as
 * they were, so parents are best selected first. Adding or removing acquisitions, segments and
 * pairs also updates the matching count in the header.
 */
#include "files/TraceFileIO/TraceAccess.h"

#include <cstddef>

namespace {

// Serves both the vectors and the fixed arrays of unique_ptr. Null means either an index out of
// range or a place that is still empty; the container keeps ownership of what is returned. The
// cast of nullptr gives both returns the same type, which the deduced return type requires.
template <class Container>
auto* placeAt(Container& places, std::int32_t index)
{
    using Pointer = decltype(places[0].get());
    if (index < 0 || static_cast<std::size_t>(index) >= places.size())
        return static_cast<Pointer>(nullptr);
    return places[static_cast<std::size_t>(index)].get();
}

// With a count of 3, index 2 stays 2, while 3 and -1 become 0. An empty list also gives 0, so a
// selected 0 does not prove that an entry exists; the accessors test for that.
std::int32_t indexWithin(std::int32_t index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : 0;
}

} // namespace

// Does nothing when the object was built without a flag to raise.
void TraceAccess::markModified() const
{
    if (m_modified)
        *m_modified = 1;
}

FileHeaderRecord* TraceAccess::header() const
{
    return m_trace ? m_trace->header.get() : nullptr;
}

AcquisitionEntry* TraceAccess::acquisition() const
{
    return m_trace ? placeAt(m_trace->acquisitions, m_selection.acquisition) : nullptr;
}

PulseSegment* TraceAccess::pulseSegment() const
{
    auto* entry = acquisition();
    return entry ? placeAt(entry->segments, m_selection.pulseSegment) : nullptr;
}

// Can be null for a valid index, since an event place stays empty until createEvent fills it.
EventEntry* TraceAccess::event() const
{
    auto* entry = acquisition();
    return entry ? placeAt(entry->events, m_selection.event) : nullptr;
}

SubEventRecord* TraceAccess::subEvent() const
{
    auto* entry = event();
    return entry ? placeAt(entry->subEvents, m_selection.subEvent) : nullptr;
}

BidirPair* TraceAccess::pair() const
{
    return m_trace ? placeAt(m_trace->bidirPairs, m_selection.bidirPair) : nullptr;
}

BidirEventEntry* TraceAccess::bidirEvent() const
{
    auto* entry = pair();
    return entry ? placeAt(entry->events, m_selection.bidirEvent) : nullptr;
}

SubEventRecord* TraceAccess::bidirSubEvent() const
{
    auto* entry = bidirEvent();
    return entry ? placeAt(entry->subEvents, m_selection.bidirSubEvent) : nullptr;
}

void TraceAccess::initialiseNewTrace() const
{
    if (!m_trace)
        return;
    // The header must exist before addAcquisition runs, which writes the acquisition count into
    // it. That call also selects acquisition 0 and gives it a first pulse segment; the event and
    // pair indices keep their values.
    m_trace->header = std::make_unique<FileHeaderRecord>();
    m_trace->acquisitions.clear();
    m_trace->bidirPairs.clear();
    addAcquisition(-1);
}

void TraceAccess::selectAcquisition(std::int32_t index) const
{
    m_selection.acquisition = m_trace ? indexWithin(index, m_trace->acquisitions.size()) : indexWithin(index, 1);
}

void TraceAccess::selectPulseSegment(std::int32_t index) const
{
    // The range is that of the currently selected acquisition, so that one has to be selected
    // beforehand.
    auto* entry = acquisition();
    m_selection.pulseSegment = indexWithin(index, entry ? entry->segments.size() : 1);
}

void TraceAccess::selectPair(std::int32_t index) const
{
    m_selection.bidirPair = m_trace ? indexWithin(index, m_trace->bidirPairs.size()) : 0;
}

// Checked against the fixed number of places, not against the events present, so an empty place
// can be selected for createEvent to fill. The return value is the index as given: 250 selects
// place 0 but returns 250.
std::int32_t TraceAccess::selectEvent(std::int32_t index) const
{
    m_selection.event = m_trace ? indexWithin(index, kEventPlaces) : 0;
    return index;
}

std::int32_t TraceAccess::selectSubEvent(std::int32_t index) const
{
    m_selection.subEvent = m_trace ? indexWithin(index, kSubEventPlaces) : 0;
    return index;
}

std::int32_t TraceAccess::selectBidirEvent(std::int32_t index) const
{
    m_selection.bidirEvent = m_trace ? indexWithin(index, kEventPlaces) : 0;
    return index;
}

std::int32_t TraceAccess::selectBidirSubEvent(std::int32_t index) const
{
    m_selection.bidirSubEvent = m_trace ? indexWithin(index, kSubEventPlaces) : 0;
    return index;
}

// Inserts before position, or appends when position is negative or beyond the end: with 3
// acquisitions, 1 inserts at index 1, while -1 and 7 append at index 3. Without a trace the
// selection is returned unchanged.
std::int32_t TraceAccess::addAcquisition(std::int32_t position) const
{
    if (!m_trace)
        return m_selection.acquisition;
    auto& list = m_trace->acquisitions;
    const auto count = static_cast<std::int32_t>(list.size());
    const auto place = position < 0 || position > count ? count : position;
    list.insert(list.begin() + place, NewAcquisition());
    if (m_trace->header)
        m_trace->header->AcquisitionCount = static_cast<std::uint16_t>(list.size());
    // The new entry must be selected before addPulseSegment, which works on the current
    // acquisition.
    selectAcquisition(place);
    addPulseSegment();
    return m_selection.acquisition;
}

std::int32_t TraceAccess::removeAcquisition(std::int32_t index) const
{
    // The index is checked against the list as it is before the removal. After a removal from the
    // middle, the same index addresses the acquisition that followed. An index out of range
    // removes nothing but still moves the selection to 0.
    selectAcquisition(index);
    if (!m_trace || index < 0 || static_cast<std::size_t>(index) >= m_trace->acquisitions.size())
        return m_selection.acquisition;
    auto& list = m_trace->acquisitions;
    list.erase(list.begin() + index);
    if (m_trace->header)
        m_trace->header->AcquisitionCount = static_cast<std::uint16_t>(list.size());
    return m_selection.acquisition;
}

// The new segment becomes the current one and has no samples until setSamplesSize. A return of 0
// can mean the first segment or that there is no acquisition.
std::int32_t TraceAccess::addPulseSegment() const
{
    auto* entry = acquisition();
    if (!entry) {
        m_selection.pulseSegment = 0;
        return 0;
    }
    entry->segments.push_back(std::make_unique<PulseSegment>());
    entry->header.PulseSegmentCount = static_cast<std::uint16_t>(entry->segments.size());
    m_selection.pulseSegment = static_cast<std::int32_t>(entry->segments.size()) - 1;
    return m_selection.pulseSegment;
}

std::int32_t TraceAccess::removePulseSegment(std::int32_t index) const
{
    // Selects the segment before the one to go, an index that the removal does not shift: removing
    // 2 selects 1, and removing 0 asks for -1, which becomes 0.
    selectPulseSegment(index - 1);
    auto* entry = acquisition();
    if (!entry || index < 0 || static_cast<std::size_t>(index) >= entry->segments.size())
        return m_selection.pulseSegment;
    entry->segments.erase(entry->segments.begin() + index);
    entry->header.PulseSegmentCount = static_cast<std::uint16_t>(entry->segments.size());
    return m_selection.pulseSegment;
}

// Discards the old samples and returns the segment's own zeroed buffer for the caller to fill; the
// pointer holds until the buffer is resized or the segment goes. With a count of 0 the vector is
// empty and its pointer may be null as well.
std::uint16_t* TraceAccess::setSamplesSize(std::uint16_t count) const
{
    auto* segment = pulseSegment();
    if (!segment)
        return nullptr;
    markModified();
    return ResizeSamples(*segment, count);
}

void TraceAccess::createEvent() const
{
    auto* entry = acquisition();
    // Replaces an event already at this place, along with its sub-events, so pointers to them
    // become invalid. The index is used as it stands and must lie in 0 to 199, as selectEvent
    // leaves it. EventCount is not changed.
    if (entry)
        entry->events[static_cast<std::size_t>(m_selection.event)] = std::make_unique<EventEntry>();
}

// Empties one place without moving the others or changing EventCount; the current selection plays
// no part beyond the acquisition.
void TraceAccess::clearEvent(std::int32_t index) const
{
    auto* entry = acquisition();
    if (entry && index >= 0 && static_cast<std::size_t>(index) < kEventPlaces)
        entry->events[static_cast<std::size_t>(index)].reset();
}

void TraceAccess::clearEventTable() const
{
    auto* entry = acquisition();
    if (!entry)
        return;
    for (auto& place : entry->events)
        place.reset();
    entry->header.EventCount = 0;
}

// Needs an event at the current place, so createEvent comes first; otherwise nothing happens.
void TraceAccess::createSubEvent() const
{
    auto* entry = event();
    if (entry)
        entry->subEvents[static_cast<std::size_t>(m_selection.subEvent)] = std::make_unique<SubEventRecord>();
}

void TraceAccess::clearSubEvent(std::int32_t index) const
{
    auto* entry = event();
    if (entry && index >= 0 && static_cast<std::size_t>(index) < kSubEventPlaces)
        entry->subEvents[static_cast<std::size_t>(index)].reset();
}

std::int32_t TraceAccess::addPair() const
{
    if (!m_trace) {
        m_selection.bidirPair = 0;
        return 0;
    }
    m_trace->bidirPairs.push_back(std::make_unique<BidirPair>());
    // The pair is added even when the trace has no header; only the count and the file type are
    // then left out.
    if (m_trace->header) {
        m_trace->header->BidirCount = static_cast<std::uint16_t>(m_trace->bidirPairs.size());
        m_trace->header->FileType = 7;
    }
    m_selection.bidirPair = static_cast<std::int32_t>(m_trace->bidirPairs.size()) - 1;
    return m_selection.bidirPair;
}

std::int32_t TraceAccess::removePair(std::int32_t index) const
{
    // As with pulse segments, the pair before the removed one is selected first, so its index
    // still fits the shortened list.
    selectPair(index - 1);
    if (!m_trace || index < 0 || static_cast<std::size_t>(index) >= m_trace->bidirPairs.size())
        return m_selection.bidirPair;
    m_trace->bidirPairs.erase(m_trace->bidirPairs.begin() + index);
    if (m_trace->header)
        m_trace->header->BidirCount = static_cast<std::uint16_t>(m_trace->bidirPairs.size());
    return m_selection.bidirPair;
}

// Works on the current pair as createEvent does on the acquisition: an earlier event at this place
// is destroyed with its sub-events.
void TraceAccess::createBidirEvent() const
{
    auto* entry = pair();
    if (entry)
        entry->events[static_cast<std::size_t>(m_selection.bidirEvent)] = std::make_unique<BidirEventEntry>();
}

void TraceAccess::clearBidirEvent(std::int32_t index) const
{
    auto* entry = pair();
    if (entry && index >= 0 && static_cast<std::size_t>(index) < kEventPlaces)
        entry->events[static_cast<std::size_t>(index)].reset();
}

void TraceAccess::clearBidirEventTable() const
{
    auto* entry = pair();
    if (!entry)
        return;
    for (auto& place : entry->events)
        place.reset();
    // For a pair, the count that goes with its event places is kept in the align record.
    entry->align.NbOfFault = 0;
}

void TraceAccess::createBidirSubEvent() const
{
    auto* entry = bidirEvent();
    if (entry)
        entry->subEvents[static_cast<std::size_t>(m_selection.bidirSubEvent)] = std::make_unique<SubEventRecord>();
}

void TraceAccess::clearBidirSubEvent(std::int32_t index) const
{
    auto* entry = bidirEvent();
    if (entry && index >= 0 && static_cast<std::size_t>(index) < kSubEventPlaces)
        entry->subEvents[static_cast<std::size_t>(index)].reset();
}

// Empties the places of the current bidirectional event only and resets the count in its record;
// the event itself stays.
void TraceAccess::clearBidirSubEventTable() const
{
    auto* entry = bidirEvent();
    if (!entry)
        return;
    for (auto& place : entry->subEvents)
        place.reset();
    entry->record.SubEventCount = 0;
}
