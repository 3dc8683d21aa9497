/*
 * Pins down how the exported accessors treat the ten slots and the trace in the selected one.
 * Calls act on the current slot and on current indices, which are kept apart from the traces and
 * survive a change of slot. The tests therefore select first, then set or create, then read back.
 * They cover missing slots, indices out of range, selections that don't fit the trace, and which
 * setters raise the modified flag. Some also look past the exports at the held records, through
 * heldTrace.
 */
#include "TraceTestSupport.h"

#include <cstring>
#include <string>

using tfio_test::TraceFileTest;

namespace {

class SlotTest : public TraceFileTest { };

// Numbers answer as 0 and pointers as null, but the file name is an empty string, so callers can't
// test it against null. The loop makes sure that the refused calls put no trace into any slot.
TEST_F(SlotTest, WithoutASelectedSlotGettersAnswerNothingAndSettersChangeNothing)
{
    file_SetCurrentIndex(-1);
    data_SetWavelength(1550);
    EXPECT_EQ(data_GetWavelength(), 0.0f);
    EXPECT_EQ(data_GetModelNameA(), nullptr);
    EXPECT_EQ(data_GetSamplesPTR(), nullptr);
    EXPECT_EQ(data_CreateNewFile(1), -1);
    EXPECT_EQ(file_GetFileGroup(), 0);
    EXPECT_STREQ(file_GetName(), "");
    for (int slot = 0; slot < 10; ++slot) {
        file_SetCurrentIndex(slot);
        EXPECT_EQ(data_CheckFilePresence(), 0);
    }
}

TEST_F(SlotTest, ANewTraceHasOneAcquisitionWithOneEmptyPulseSegment)
{
    EXPECT_EQ(data_CreateNewFile(1), 0);
    EXPECT_EQ(data_GetNbOfAcquisition(), 1);
    EXPECT_EQ(data_GetNbOfSubAcquisition(), 1);
    EXPECT_EQ(data_GetSamplesPTR(), nullptr);
    EXPECT_EQ(data_GetNbOfEvent(), 0);
    // Compares the whole header record, so any field beyond the acquisition count that a new trace
    // stopped leaving at zero would fail here.
    FileHeaderRecord expected {};
    expected.AcquisitionCount = 1;
    EXPECT_EQ(std::memcmp(tfio_test::heldTrace()->header.get(), &expected, sizeof expected), 0);
}

// A refusal answers -1 and also costs the selection: slot 3 was current before, and after the
// refused calls none is. Swapping a slot with itself is allowed.
TEST_F(SlotTest, SlotArgumentsOutsideTheTenSlotsAreRefused)
{
    file_SetCurrentIndex(3);
    EXPECT_EQ(file_SwapIndex(3, 3), 3);
    EXPECT_EQ(file_SwapIndex(3, 10), -1);
    EXPECT_EQ(file_ClearMemoryOfIndex(12), -1);
    EXPECT_EQ(file_GetCurrentIndex(), -1);
    EXPECT_EQ(file_SetCurrentIndex(10), -1);
}

// Slot 5 is empty, so the swap works as a move and leaves slot 2 empty. The file name travels with
// the trace.
TEST_F(SlotTest, SwappingExchangesTracesAndTexts)
{
    file_SetCurrentIndex(2);
    data_CreateNewFile(1);
    data_SetWavelength(1310);
    file_SetName("two");
    file_SetCurrentIndex(5);
    EXPECT_EQ(file_SwapIndex(2, 5), 5);
    EXPECT_EQ(data_GetWavelength(), 1310.0f);
    EXPECT_STREQ(file_GetName(), "two");
    file_SetCurrentIndex(2);
    EXPECT_EQ(data_CheckFilePresence(), 0);
}

// The answer is the lowest empty slot, so it climbs from 0 to 9 as the loop fills them in order.
TEST_F(SlotTest, FindNextAvailableAnswersMinusOneWhenAllSlotsHoldTraces)
{
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(file_FindNextAvailableIndex(), slot);
        file_SetCurrentIndex(slot);
        data_CreateNewFile(1);
    }
    EXPECT_EQ(file_FindNextAvailableIndex(), -1);
}

TEST_F(SlotTest, IndicesOutOfRangeSelectTheFirstPlace)
{
    data_CreateNewFile(1);
    data_AddAcquisition(-1);
    // Index 1 is selected before each bad index, so the 0 read back must come from the refused
    // value and not from the starting state.
    data_SetAcqIndex(1);
    data_SetAcqIndex(-3);
    EXPECT_EQ(data_GetAcqIndex(), 0);
    data_SetAcqIndex(1);
    data_SetAcqIndex(2);
    EXPECT_EQ(data_GetAcqIndex(), 0);
    // The event setter returns its argument even when it is out of range. Places run from 0 to
    // 199, so 200 selects place 0, and the event created next is found there.
    EXPECT_EQ(data_SetEventIndex(200), 200);
    data_CreateNewEvent();
    data_SetEventIndex(0);
    EXPECT_NE(data_GetEventPTR(), nullptr);
    EXPECT_EQ(data_SetEventIndex(-1), -1);
    data_SetSubEventIndex(19);
    data_CreateNewSubEvent();
    EXPECT_NE(data_GetSubEventPTR(), nullptr);
}

// Adding at -1 appends and selects the new acquisition: the 1550 set next goes to it and leaves
// 1310 alone. Adding at 0 selects the inserted, empty one, so the wavelengths end up as 0, 1310,
// 1550.
TEST_F(SlotTest, InsertingAtTheFrontMovesTheOthersUp)
{
    data_CreateNewFile(1);
    data_SetWavelength(1310);
    data_AddAcquisition(-1);
    data_SetWavelength(1550);
    EXPECT_EQ(data_AddAcquisition(0), 0);
    EXPECT_EQ(data_GetNbOfAcquisition(), 3);
    EXPECT_EQ(data_GetNbOfSubAcquisition(), 1);
    EXPECT_EQ(data_GetWavelength(), 0.0f);
    data_SetAcqIndex(1);
    EXPECT_EQ(data_GetWavelength(), 1310.0f);
}

// Selections kept from a larger trace address places this one does not have: answered as empty.
TEST_F(SlotTest, ASelectionBeyondTheTraceReadsAsEmptyInsteadOfOutsideIt)
{
    file_SetCurrentIndex(2);
    data_CreateNewFile(1);
    file_SetCurrentIndex(1);
    tfio_test::buildTrace({ 1310, 1550 });
    // These indices must be set while the larger trace is current. Set in slot 2, acquisition 1
    // would be out of range and turn into 0.
    data_SetAcqIndex(1);
    data_SetEventIndex(6);
    file_SetCurrentIndex(2);
    EXPECT_EQ(data_GetAcqIndex(), 1);
    EXPECT_EQ(data_GetWavelength(), 0.0f);
    EXPECT_EQ(data_GetEventPTR(), nullptr);
    // Both setters address acquisition 1, which this trace lacks. They must be dropped and not
    // redirected to acquisition 0, which is checked last.
    data_SetEventLoss(1.0f);
    data_SetNbOfEvent(5);
    EXPECT_EQ(data_GetNbOfEvent(), 0);
    data_SetAcqIndex(0);
    EXPECT_EQ(data_GetNbOfEvent(), 0);
}

// One setter call with the flag state expected after it. A lambda without captures converts to the
// plain function pointer, so the calls can't carry state of their own.
struct ModifiedCase {
    const char* setter;
    void (*call)();
    bool marks;
};

class ModifiedFlagTest : public TraceFileTest, public ::testing::WithParamInterface<ModifiedCase> { };

TEST_P(ModifiedFlagTest, SetterRaisesTheModifiedFlagOnlyWhereTheRecordSaysSo)
{
    tfio_test::buildTrace({ 1310 });
    // Event 4 is the one buildTrace gives sub-events, so both event and sub-event selections point
    // at existing records.
    data_SetEventIndex(4);
    data_SetSubEventIndex(0);
    data_AddBidirectional();
    data_SetEventBidirIndex(0);
    data_CreateNewEventBidir();
    // Has to come last before the call under test, because building the trace raises the flag
    // itself.
    file_SetIsModifyState(0);
    GetParam().call();
    EXPECT_EQ(file_IsModify(), GetParam().marks ? 1 : 0);
}

// Whether a setter marks the trace is fixed case by case and follows no simple rule: an event's
// notes do, its loss doesn't. The setter name doubles as the test name, so it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Setters, ModifiedFlagTest,
    ::testing::Values(ModifiedCase { "StitchPosLN", [] { data_SetStitchPosLN(5); }, false },
        ModifiedCase { "DateAndTime", [] { data_SetDateAndTimeOfAcquisition(2001, 1, 2, 3, 4, 5); }, false },
        ModifiedCase { "ReflectCorrHigh", [] { data_SetReflectCorrHigh(1); }, false },
        ModifiedCase { "SaturationLevel", [] { data_SetSaturationLevel(20); }, true },
        ModifiedCase { "EventLoss", [] { data_SetEventLoss(0.2f); }, false },
        ModifiedCase { "EventNotes", [] { data_SetEventNotes("n"); }, true },
        ModifiedCase { "EventBidirAvgLoss", [] { data_SetEventBidirAvgLoss(0.2f); }, false },
        ModifiedCase { "EventBidirNotes", [] { data_SetEventBidirNotes("n"); }, true },
        ModifiedCase { "SamplesSize", [] { data_SetSamplesSize(10); }, true }),
    [](const auto& info) { return std::string(info.param.setter); });

// Twenty characters are cut to the thirteen the field holds, leaving no room for a terminating
// zero. Readers must pass the length, as a plain C string read would run on past the field.
TEST_F(SlotTest, TraceNameKeepsThirteenCharactersWithoutTerminator)
{
    data_CreateNewFile(1);
    data_SetTraceName("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(std::string(data_GetTraceName(), 13), "ABCDEFGHIJKLM");
}

// Years from the old clock are shifted by twenty: 1985 is five years after 1980 and reads as 2005,
// while 2004 stays as it is. The date getter returns the text length without its terminator, so
// the buffer needs at least 11 bytes. Item 4 is the hour; 7 is no date item and gives 0.
TEST_F(SlotTest, DatesOfTheOldestInstrumentsCountFromNineteenEighty)
{
    data_CreateNewFile(1);
    char text[16];
    data_SetDateAndTimeOfAcquisition(1985, 3, 4, 5, 6, 7);
    data_GetDateOfAcquisition(text);
    EXPECT_STREQ(text, "2005/03/04");
    data_SetDateAndTimeOfAcquisition(2004, 3, 4, 5, 6, 7);
    EXPECT_EQ(data_GetDateOfAcquisition(text), 10);
    EXPECT_STREQ(text, "2004/03/04");
    EXPECT_EQ(data_GetDateItemOfAcquisition(7), 0);
    EXPECT_EQ(data_GetTimeItemOfAcquisition(4), 5);
    data_GetTimeOfAcquisition(text);
    EXPECT_STREQ(text, "05:06");
}

// The double outputs are cleared but the 16-bit ones are left as they were, so a caller of the
// position getter has to initialise its variables.
TEST_F(SlotTest, StatisticsGettersWithoutTraceWriteZerosForFloatsOnly)
{
    file_SetCurrentIndex(-1);
    double mean = 7, threshold = 7;
    data_GetEventLossMeanAndThreshold(&mean, &threshold);
    EXPECT_EQ(mean, 0.0);
    EXPECT_EQ(threshold, 0.0);
    std::uint16_t position = 7, positionThreshold = 7;
    data_GetEventPosMeanAndThreshold(&position, &positionThreshold);
    EXPECT_EQ(position, 7);
    EXPECT_EQ(positionThreshold, 7);
}

TEST_F(SlotTest, EventTableClearsEveryPlace)
{
    tfio_test::buildTrace({ 1310 });
    data_ClearEventTable();
    EXPECT_EQ(data_GetNbOfEvent(), 0);
    for (int e = 0; e < 200; ++e) {
        data_SetEventIndex(e);
        EXPECT_EQ(data_GetEventPTR(), nullptr);
    }
}

// The pair's index is returned, and the file type moves from 6 to 7. Clearing the bidirectional
// event table resets the fault count along with the events.
TEST_F(SlotTest, BidirectionalPairsTurnTheTraceBidirectional)
{
    tfio_test::buildTrace({ 1310 });
    EXPECT_EQ(data_AddBidirectional(), 0);
    EXPECT_EQ(data_GetFileType(), 7u);
    EXPECT_EQ(data_GetNbOfBidir(), 1);
    data_SetAlignBidirNbOfFault(3);
    data_ClearEventBidirTable();
    EXPECT_EQ(data_GetAlignBidirNbOfFault(), 0);
    EXPECT_EQ(data_RemoveBidirectional(0), 0);
    EXPECT_EQ(data_GetNbOfBidir(), 0);
    EXPECT_TRUE(tfio_test::heldTrace()->bidirPairs.empty());
}

// Acquisition time is held in minutes and carried in seconds, so 0.5 becomes 30 and must turn back
// into 0.5 in the other slot.
TEST_F(SlotTest, PropertyRecordCarriesTheMainValues)
{
    tfio_test::buildTrace({ 1550 });
    PropertyRecord record;
    data_GetPropInfo(&record);
    // The unary plus hands the macro a copy of the field, so no reference to a possibly unaligned
    // field is formed.
    EXPECT_EQ(+record.SampleCount, 1200);
    EXPECT_EQ(+record.AcquisitionSeconds, 30);
    EXPECT_EQ(+record.ModelNumber, 112);
    file_SetCurrentIndex(4);
    data_CreateNewFile(1);
    data_SetPropInfo(&record);
    EXPECT_FLOAT_EQ(data_GetAcqTimeMinutes(), 0.5f);
    EXPECT_EQ(data_GetNumberOfSamples(), 1200);
    file_SetCurrentIndex(-1);
    PropertyRecord empty;
    // Filling the record with a nonzero pattern shows that the getter writes zeros even without a
    // trace.
    std::memset(&empty, 0xAB, sizeof empty);
    data_GetPropInfo(&empty);
    EXPECT_EQ(+empty.SampleCount, 0);
    EXPECT_EQ(+empty.DistanceRange, 0.0f);
}

// A count raised above the samples given grows the buffer: a client reading that many never
// reads past it.
TEST_F(SlotTest, RaisingTheSampleCountGrowsTheBuffer)
{
    data_CreateNewFile(1);
    auto* samples = data_SetSamplesSize(4);
    samples[3] = 9;
    data_SetNumberOfSamples(1000);
    // The pointer is fetched again because growing may move the buffer. Old samples are kept and
    // the added ones are zero.
    samples = data_GetSamplesPTR();
    EXPECT_EQ(samples[3], 9);
    EXPECT_EQ(samples[999], 0);
}

// The last argument picks the acquisition to copy, here the second one at 1550. Success answers 1
// and refusal 0; the last call fails because the source has only acquisitions 0 and 1. The
// sub-event cursor 415 is 405 + 10 * 1 from buildTrace, so the copy reaches down to sub-events.
TEST_F(SlotTest, AddAcquisitionInFileCopiesRecordsSamplesAndEvents)
{
    file_SetCurrentIndex(0);
    tfio_test::buildTrace({ 1310, 1550 });
    file_SetCurrentIndex(1);
    data_CreateNewFile(1);
    EXPECT_EQ(file_AddAcquisitionInFile(1, 0, 0, 1), 1);
    EXPECT_EQ(file_GetCurrentIndex(), 1);
    data_SetAcqIndex(0);
    EXPECT_EQ(data_GetWavelength(), 1550.0f);
    EXPECT_EQ(data_GetNumberOfSamples(), 1200);
    EXPECT_EQ(data_GetNbOfEvent(), 7);
    data_SetEventIndex(4);
    data_SetSubEventIndex(1);
    EXPECT_EQ(data_GetSubEventCursorInit(), 415);
    EXPECT_EQ(file_AddAcquisitionInFile(1, 5, 0, 0), 0);
    EXPECT_EQ(file_AddAcquisitionInFile(1, 0, 0, 2), 0);
}

} // namespace
