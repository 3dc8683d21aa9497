/*
 * Gives each test a clean starting point and known contents to check against. TraceFileTest
 * empties the slots, resets the selection and selects slot 0; buildTrace then fills whichever slot
 * is current, going through the same exports that clients use. heldTrace reaches behind the
 * exports to the stored records, copyOfHeldTrace detaches them from the slot, and expectSameTrace
 * compares two such traces. Tests rely on the exact values written here, such as event 4 being the
 * group, so changing one can break checks elsewhere.
 */
#pragma once
// Builders shared by the file-access library's tests: temporary folders, a realistic trace made
// through the exported accessors, and comparisons of held traces.

#include "files/TraceFileIO/CTraceFileIOApp.h"
#include "files/TraceFileIO/TraceFileIO.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tfio_test {

// The process id keeps test processes running side by side apart, and the counter separates the
// cases within one process: tfio-4711-0, then tfio-4711-1. The caller has to remove the folder.
inline std::filesystem::path makeTemporaryFolder()
{
    static std::atomic<int> counter { 0 };
    auto folder = std::filesystem::temp_directory_path()
        / ("tfio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder;
}

using duve::testing::readWholeFile;
using duve::testing::writeWholeFile;

// Each case starts with the options the file converter sets and with the calling thread's slots
// empty, and removes its files.
class TraceFileTest : public ::testing::Test {
protected:
    // Slot 0 is selected last because both helpers before it leave no slot selected. The options
    // are set again each time, since a test may have changed them.
    void SetUp() override
    {
        m_folder = makeTemporaryFolder();
        file_SetGroupFilter(1);
        file_SetIsAllowToLoadBidirFile(1);
        file_SetIsAllowToLoadOldAndCompetitorFile(1);
        clearAllSlots();
        resetSelection();
        file_SetCurrentIndex(0);
    }

    // The current indices belong to the thread and outlive a case: every case starts from 0.
    static void resetSelection()
    {
        // With no slot selected, setting the indices doesn't depend on the contents of a trace.
        file_SetCurrentIndex(-1);
        data_SetAcqIndex(0);
        data_SetSubAcqIndex(0);
        data_SetEventIndex(0);
        data_SetSubEventIndex(0);
        data_SetBidirIndex(0);
        data_SetEventBidirIndex(0);
        data_SetSubEventBidirIndex(0);
    }

    void TearDown() override
    {
        clearAllSlots();
        std::filesystem::remove_all(m_folder);
    }

    // Leaves no slot selected, so a caller that wants to go on working has to select one.
    static void clearAllSlots()
    {
        for (int slot = 0; slot < 10; ++slot)
            file_ClearMemoryOfIndex(slot);
        file_SetCurrentIndex(-1);
    }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};

// The current slot's trace, for comparisons.
inline const TraceFileData* heldTrace()
{
    // Null both when no slot is selected and when the slot is empty. The slot keeps ownership, so
    // the pointer must not be used after the slot is cleared or loaded anew.
    auto* slot = CTraceFileIOApp::current().slot();
    return slot ? slot->trace.get() : nullptr;
}

// A trace of the kind the instruments save: acquisitions at the given wavelengths, each with one
// pulse segment of samples falling like a fibre, an event table with a reflective group, and the
// documentation texts. Built in the current slot through the exports.
inline void buildTrace(std::initializer_list<float> wavelengths, std::uint16_t samples = 1200)
{
    // The new trace already has one acquisition, which takes the first wavelength. That is why the
    // loop appends only from the second one on.
    data_CreateNewFile(1);
    data_SetFileType(6);
    data_SetSoftwareVersionSave(3.25f);
    data_SetReleaseStatus(2);
    data_SetTraceName("LINK-07");
    int index = 0;
    for (float wavelength : wavelengths) {
        if (index > 0)
            data_AddAcquisition(-1);
        data_SetAcqIndex(index);
        data_SetWavelength(wavelength);
        data_SetWavelengthReal(wavelength + 0.5f);
        data_SetDistanceRange(20000);
        data_SetAcquisitionOffset(12);
        data_SetAcqTimeMinutes(0.5f);
        data_SetAcquisitionMode(1);
        data_SetLaserMode(0);
        data_SetIOR(1.4677f);
        data_SetHelixFactor(0.5f);
        data_SetRbsNorm1ns(-79.4f);
        data_SetNormalNoiseFloorRMS(22.5f);
        data_SetLowNoiseFloorRMS(21.5f);
        data_SetHighNoiseFloorRMS(23.5f);
        data_SetSaturationLevel(26);
        data_SetDisplayRange(28);
        data_SetTotalLoss(7.25f);
        data_SetOrlTotalInSpan(34.5f);
        data_SetStitchPosLN(300);
        data_SetStitchPosNH(900);
        data_SetDateAndTimeOfAcquisition(2004, 6, 17, 14, 5, 33);
        data_SetModelNameA("DUVE-7250");
        data_SetModelType("SM 1310/1550");
        data_SetModelNumber(112);
        data_SetSerialNumberA("SN-42");
        data_SetLocationA("Central office");
        data_SetLocationB("Cabinet 12");
        data_SetCableId("C-001");
        data_SetFiberId("F-17");
        data_SetComments("Acceptance test");
        data_SetCustomerName("Telco");
        data_SetJobNumber("J-9");
        data_SetSpliceLossThreshold(0.05);
        data_SetReflectanceThreshold(-65.0);
        data_SetEndOfFiberThreshold(3.0);
        data_SetMarkerA(10);
        data_SetMarkerB(20);
        data_SetMarkerC(30);
        data_SetMarkerD(40);
        data_SetHorizontalZoom(2);
        data_SetVerticalZoom(3);
        data_SetSubAcqIndex(0);
        data_SetPulseWidth(100);
        data_SetDeltaT(5e-8f);
        data_SetNumberOfAverages(4096);
        data_SetTypicalRbs(-59.4f);
        // Sets the sample count as well as the buffer, and returns the buffer to fill.
        auto* values = data_SetSamplesSize(samples);
        // With the default 1200 samples the values fall from 30000 to 15612. Beyond 2500 samples
        // the term drops below zero and the cast wraps it, so a long trace repeats the fall from
        // the top of the 16-bit range. Adding index * 7 gives each acquisition different samples,
        // so mixing them up is noticed.
        for (std::uint16_t i = 0; i < samples; ++i)
            values[i] = static_cast<std::uint16_t>(30000 - 12 * i + (index * 7));
        data_ClearEventTable();
        // Type 5 at place 4 is the group with two sub-events; several tests address it by that
        // place.
        const std::uint16_t types[] = { 8, 3, 1, 3, 5, 3, 4 };
        for (int e = 0; e < 7; ++e) {
            data_SetEventIndex(e);
            data_CreateNewEvent();
            data_SetEventType(types[e]);
            data_SetEventStatus(static_cast<std::uint16_t>(e == 0 ? 0x802 : e == 6 ? 0x1002 : 0));
            // The cursors rise within an event and the length is the distance from A to B: event 4
            // has 400, 405, 450 and 460, and 450 - 405 is 45. Its sub-events start at 405 and 415,
            // inside that stretch.
            data_SetEventCursora(static_cast<std::uint16_t>(100 * e));
            data_SetEventCursorA(static_cast<std::uint16_t>(100 * e + 5));
            data_SetEventPosition(static_cast<std::uint16_t>(100 * e + 5));
            data_SetEventCursorB(static_cast<std::uint16_t>(100 * e + 50));
            data_SetEventCursorb(static_cast<std::uint16_t>(100 * e + 60));
            data_SetEventLength(45);
            data_SetEventLoss(e == 1 ? 1000.0f : 0.1f * e);
            data_SetEventAttenuation(types[e] == 3 ? 0.35f : 1000.0f);
            data_SetEventReflectance(types[e] == 4 || types[e] == 5 ? -45.5f : -1000.0f);
            data_SetEventCurveLevel(-10.0f * e);
            data_SetEventLocalNoise(1000.0);
            if (e == 4)
                data_SetEventNotes("connector pair");
            data_SetNbOfSubEvent(types[e] == 5 ? 2 : 0);
            // The type check in the loop condition keeps sub-events out of the other events,
            // matching the count set just before.
            for (int s = 0; types[e] == 5 && s < 2; ++s) {
                data_SetSubEventIndex(s);
                data_CreateNewSubEvent();
                data_SetSubEventType(4);
                data_SetSubEventCursorInit(405 + 10 * s);
                data_SetSubEventReflectance(-40.0 - s);
            }
        }
        // The count is set by hand once the places are filled, and has to equal the number of
        // events created.
        data_SetNbOfEvent(7);
        ++index;
    }
    // Only the acquisition index returns to 0. The event index stays at 6 and the sub-event index
    // at 1, so tests select their own before reading events.
    data_SetAcqIndex(0);
}

// Compares raw bytes, with no tolerance for floats and including unused ends of text fields. Both
// objects must be at least size bytes long.
inline void expectSameBytes(const void* a, const void* b, std::size_t size, const char* what)
{
    EXPECT_EQ(std::memcmp(a, b, size), 0) << what << " differs";
}

// Two traces hold the same records, samples, events and sub-events.
inline void expectSameTrace(const TraceFileData& a, const TraceFileData& b)
{
    // A failed ASSERT leaves this function but not the calling test, which carries on.
    // Bidirectional pairs are not compared.
    ASSERT_TRUE(a.header && b.header);
    expectSameBytes(a.header.get(), b.header.get(), sizeof(FileHeaderRecord), "file header");
    ASSERT_EQ(a.acquisitions.size(), b.acquisitions.size());
    for (std::size_t i = 0; i < a.acquisitions.size(); ++i) {
        const auto& x = *a.acquisitions[i];
        const auto& y = *b.acquisitions[i];
        expectSameBytes(&x.info, &y.info, sizeof x.info, "acquisition info");
        expectSameBytes(&x.header, &y.header, sizeof x.header, "acquisition header");
        ASSERT_EQ(x.segments.size(), y.segments.size());
        for (std::size_t s = 0; s < x.segments.size(); ++s) {
            expectSameBytes(&x.segments[s]->info, &y.segments[s]->info, sizeof(PulseInfoRecord), "pulse record");
            EXPECT_EQ(StoredSamples(*x.segments[s]), StoredSamples(*y.segments[s]));
        }
        // Covers the places below the event count; events stored above it are ignored.
        for (std::size_t e = 0; e < x.header.EventCount; ++e) {
            // A place must be empty in both traces or filled in both, otherwise the record
            // comparison below would read through null.
            ASSERT_EQ(bool(x.events[e]), bool(y.events[e])) << "event place " << e;
            if (!x.events[e])
                continue;
            expectSameBytes(&x.events[e]->record, &y.events[e]->record, sizeof(EventRecord), "event");
            // Relies on each sub-event below the count being present in both traces, as buildTrace
            // ensures.
            for (std::size_t s = 0; s < x.events[e]->record.SubEventCount; ++s)
                expectSameBytes(x.events[e]->subEvents[s].get(), y.events[e]->subEvents[s].get(), sizeof(SubEventRecord),
                    "sub-event");
        }
    }
}

// A deep copy of the current slot's trace.
inline std::unique_ptr<TraceFileData> copyOfHeldTrace()
{
    // The current slot must hold a trace, since the pointer is dereferenced without a check. The
    // copy shares nothing with the slot's event records and outlives a later load or clear.
    // Bidirectional pairs are not copied.
    auto copy = std::make_unique<TraceFileData>();
    const auto& held = *heldTrace();
    copy->header = std::make_unique<FileHeaderRecord>(*held.header);
    for (const auto& entry : held.acquisitions) {
        auto acquisition = NewAcquisition();
        acquisition->info = entry->info;
        acquisition->header = entry->header;
        for (const auto& segment : entry->segments)
            acquisition->segments.push_back(std::make_unique<PulseSegment>(*segment));
        // Walks all places and not just those below the event count, so an event keeps its place
        // number and gaps stay gaps.
        for (std::size_t e = 0; e < kEventPlaces; ++e) {
            if (!entry->events[e])
                continue;
            acquisition->events[e] = std::make_unique<EventEntry>();
            acquisition->events[e]->record = entry->events[e]->record;
            for (std::size_t s = 0; s < kSubEventPlaces; ++s) {
                if (entry->events[e]->subEvents[s])
                    acquisition->events[e]->subEvents[s] = std::make_unique<SubEventRecord>(*entry->events[e]->subEvents[s]);
            }
        }
        copy->acquisitions.push_back(std::move(acquisition));
    }
    return copy;
}

} // namespace tfio_test

namespace tfio_test {

// Leaves the current acquisition one reflective event, to keep files small where a test reads
// every cut of them.
inline void keepOneEvent()
{
    // Clearing first removes the seven events of buildTrace. Place 0 is then selected explicitly,
    // because buildTrace leaves the event index at 6 and the new event would otherwise land there,
    // outside a count of 1.
    data_ClearEventTable();
    data_SetEventIndex(0);
    data_CreateNewEvent();
    data_SetEventType(4);
    data_SetEventReflectance(-50.0f);
    data_SetNbOfEvent(1);
}

} // namespace tfio_test
