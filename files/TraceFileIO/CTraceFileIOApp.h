#pragma once
// The ten file slots of the library and the current slot and indices.
//
// Departure from the original, where one library-wide object served every caller unguarded:
// each thread has its own CTraceFileIOApp, so that two threads loading or saving at once never
// share a slot, an index or a file. The options (group filter, permission flags) stay shared.

#include "files/TraceFileIO/TraceAccess.h"
#include "files/TraceFileIO/TraceFileData.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

inline constexpr std::int32_t kSlotCount = 10;

struct FileSlot {
    std::unique_ptr<TraceFileData> trace;
    std::int32_t modified = 0;
    std::int32_t state = 0; // 1: the slot holds a trace
    std::string name;
    std::string path;
    std::int32_t oldVersion = 0;
};

class CTraceFileIOApp {
public:
    // The calling thread's instance.
    static CTraceFileIOApp& current();

    std::int32_t currentSlot() const { return m_currentSlot; }
    std::int32_t selectSlot(std::int32_t slot);
    // The current slot, or null when none is selected.
    FileSlot* slot();
    FileSlot* slotAt(std::int32_t index);
    TraceSelection& selection() { return m_selection; }

    // The current slot's trace when its state is 1, through the current indices.
    TraceAccess access();
    // Clears the current slot, stores the state and, for state 1, gives it an empty trace.
    TraceFileData* createTrace(std::int32_t state);
    void clearSlot(std::int32_t index);
    void swapSlots(std::int32_t a, std::int32_t b);
    std::int32_t findFreeSlot() const;

private:
    std::array<FileSlot, kSlotCount> m_slots;
    std::int32_t m_currentSlot = -1;
    TraceSelection m_selection;
};

// Options of the whole library.
struct LibraryOptions {
    std::atomic<std::uint32_t> groupFilter { 0 };
    std::atomic<std::uint8_t> allowBidirFiles { 0 };
    std::atomic<std::int32_t> allowOldAndCompetitorFiles { 1 };

    static LibraryOptions& instance();
};

bool isSlotIndex(std::int32_t index);

// The calling thread's current slot's trace, as the accessors address it.
inline TraceAccess CurrentTrace()
{
    return CTraceFileIOApp::current().access();
}
