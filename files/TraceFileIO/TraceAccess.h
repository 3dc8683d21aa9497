#pragma once
// Works on one trace through its current indices, as the exported accessors do: the readers and
// writers use it on traces of their own, the exports on the calling thread's current slot.
//
// Departure from the original, where a selection beyond the trace addressed memory that was not
// there: every accessor checks that the selected acquisition, segment, pair and places exist and
// answers null otherwise.

#include "files/TraceFileIO/TraceFileData.h"

#include <cstdint>

// The current indices. They belong to a client, not to a trace: selecting another trace keeps them.
struct TraceSelection {
    std::int32_t acquisition = 0;
    std::int32_t pulseSegment = 0;
    std::int32_t event = 0;
    std::int32_t subEvent = 0;
    std::int32_t bidirPair = 0;
    std::int32_t bidirEvent = 0;
    std::int32_t bidirSubEvent = 0;
};

class TraceAccess {
public:
    // trace may be null (no trace held); modified, when not null, is raised by markModified.
    TraceAccess(TraceFileData* trace, TraceSelection& selection, std::int32_t* modified = nullptr)
        : m_trace(trace), m_selection(selection), m_modified(modified)
    {
    }

    TraceFileData* trace() const { return m_trace; }
    TraceSelection& selection() const { return m_selection; }
    void markModified() const;

    // The records the current indices address, or null.
    FileHeaderRecord* header() const;
    AcquisitionEntry* acquisition() const;
    PulseSegment* pulseSegment() const;
    EventEntry* event() const;
    SubEventRecord* subEvent() const;
    BidirPair* pair() const;
    BidirEventEntry* bidirEvent() const;
    SubEventRecord* bidirSubEvent() const;

    // A zeroed file header and one acquisition, as data_CreateNewFile gives a new trace.
    void initialiseNewTrace() const;

    // Index selection: an index outside its range selects 0.
    void selectAcquisition(std::int32_t index) const;
    void selectPulseSegment(std::int32_t index) const;
    void selectPair(std::int32_t index) const;
    std::int32_t selectEvent(std::int32_t index) const;
    std::int32_t selectSubEvent(std::int32_t index) const;
    std::int32_t selectBidirEvent(std::int32_t index) const;
    std::int32_t selectBidirSubEvent(std::int32_t index) const;

    std::int32_t addAcquisition(std::int32_t position) const;
    std::int32_t removeAcquisition(std::int32_t index) const;
    std::int32_t addPulseSegment() const;
    std::int32_t removePulseSegment(std::int32_t index) const;
    std::uint16_t* setSamplesSize(std::uint16_t count) const;

    void createEvent() const;
    void clearEvent(std::int32_t index) const;
    void clearEventTable() const;
    void createSubEvent() const;
    void clearSubEvent(std::int32_t index) const;

    std::int32_t addPair() const;
    std::int32_t removePair(std::int32_t index) const;
    void createBidirEvent() const;
    void clearBidirEvent(std::int32_t index) const;
    void clearBidirEventTable() const;
    void createBidirSubEvent() const;
    void clearBidirSubEvent(std::int32_t index) const;
    void clearBidirSubEventTable() const;

private:
    TraceFileData* m_trace;
    TraceSelection& m_selection;
    std::int32_t* m_modified;
};
