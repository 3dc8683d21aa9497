// The structural data_ exports: the trace, its acquisitions, pulse segments, events, sub-events
// and bidirectional pairs, the date and time and the property record.

#include "files/TraceFileIO/CTraceFileIOApp.h"
#include "files/TraceFileIO/TraceFileIO.h"

#include <cstdio>
#include <cstring>

namespace {

// The float nearest to one sixtieth. data_SetPropInfo turns whole seconds back into minutes with
// it, the reverse of the factor 60 in data_GetPropInfo; 150 seconds give about 2.5 minutes.
constexpr float kMinutesPerSecond = 0.016666668f;

} // namespace

// Needs a current slot: without one it returns -1 and creates nothing. The state goes to
// createTrace, and only state 1 also has the new trace initialised. The result is the slot's
// index, not a success flag.
TFIO_API std::int32_t data_CreateNewFile(std::int32_t state)
{
    auto& library = CTraceFileIOApp::current();
    if (library.currentSlot() < 0)
        return -1;
    library.createTrace(state);
    if (state == 1)
        library.access().initialiseNewTrace();
    return library.currentSlot();
}

// Looks for a trace in memory in the current slot; no file on disk is checked.
TFIO_API std::int32_t data_CheckFilePresence(void)
{
    auto* slot = CTraceFileIOApp::current().slot();
    return slot && slot->trace ? 1 : 0;
}

// Returns the address of the name inside the trace header, not a copy, so a later
// data_SetTraceName changes the text behind it. Without a header the result is null.
TFIO_API const char* data_GetTraceName(void)
{
    auto* header = CurrentTrace().header();
    return header ? header->TraceName : nullptr;
}

TFIO_API void data_SetTraceName(const char* text)
{
    const auto access = CurrentTrace();
    auto* header = access.header();
    if (!header || !text)
        return;
    // The whole field is cleared first because the copy writes no more than the new text; a short
    // name would otherwise keep the tail of a longer one. strnlen then stops at the size of the
    // field, so an overlong text is cut there.
    std::memset(header->TraceName, 0, sizeof header->TraceName);
    std::memcpy(header->TraceName, text, strnlen(text, sizeof header->TraceName));
    access.markModified();
}

TFIO_API void data_SetAcqIndex(std::int32_t index)
{
    CurrentTrace().selectAcquisition(index);
}

TFIO_API std::int32_t data_GetAcqIndex(void)
{
    return CTraceFileIOApp::current().selection().acquisition;
}

TFIO_API std::int32_t data_AddAcquisition(std::int32_t position)
{
    return CurrentTrace().addAcquisition(position);
}

TFIO_API std::int32_t data_RemoveAcquisition(std::int32_t index)
{
    return CurrentTrace().removeAcquisition(index);
}

TFIO_API AcquisitionEntry* data_GetAcquisitionPTR(void)
{
    return CurrentTrace().acquisition();
}

// Collects the properties of the selected acquisition and the selected pulse segment into one
// record. The two are looked up apart, so the fields of a missing one are 0 while the other's are
// still filled. A null destination is left alone.
TFIO_API void data_GetPropInfo(PropertyRecord* destination)
{
    if (!destination)
        return;
    PropertyRecord record {};
    const auto access = CurrentTrace();
    if (auto* entry = access.acquisition()) {
        const auto& header = entry->header;
        record.ModelNumber = entry->info.ModelNumber;
        record.DistanceRange = header.DistanceRange;
        record.Wavelength = header.WavelengthReal;
        record.ExpectedInjection = header.ExpectedInjection;
        record.SaturationLevel = header.SaturationLevel;
        record.NormalNoiseFloor = header.NormalNoiseFloorRMS;
        // The record holds whole seconds and the cast drops the fraction: 2.5 minutes give 150,
        // while 0.51 minutes, which is 30.6 seconds, give 30.
        record.AcquisitionSeconds = static_cast<std::int32_t>(header.AcqTimeMinutes * 60.0f);
        record.InjLevelCorrection = header.InjLevelCorrection;
        record.AcquisitionOffset = header.AcquisitionOffset;
        record.LaserMode = header.LaserMode;
        record.ReflectCorrHigh = header.ReflectCorrHigh;
        record.ReflectCorrLow = header.ReflectCorrLow;
        record.StitchPosNH = header.StitchPosNH;
        record.MiddleSatLevel = header.MiddleSatLevel;
        record.LowSatLevel = header.LowSatLevel;
        record.LowNoiseFloor = header.LowNoiseFloorRMS;
        record.HighNoiseFloor = header.HighNoiseFloorRMS;
        record.StitchPosLN = header.StitchPosLN;
    }
    if (auto* segment = access.pulseSegment()) {
        record.PulseWidth = segment->info.PulseWidth;
        record.TypicalRbs = segment->info.TypicalRbs;
        record.SampleCount = segment->info.SampleCount;
        record.DeltaT = segment->info.DeltaT;
        record.NumberOfAverages = segment->info.NumberOfAverages;
        record.ReflectanceCorrection = segment->info.ReflectanceCorrection;
    }
    std::memcpy(destination, &record, sizeof record);
}

// Passes each field on to its own data_ setter. The setters take no index, so data_SetAcqIndex and
// data_SetSubAcqIndex must have chosen the target before this call. A null source changes nothing.
TFIO_API void data_SetPropInfo(const PropertyRecord* source)
{
    if (!source)
        return;
    PropertyRecord record;
    std::memcpy(&record, source, sizeof record);
    data_SetModelNumber(static_cast<std::uint8_t>(record.ModelNumber));
    data_SetDistanceRange(record.DistanceRange);
    data_SetPulseWidth(record.PulseWidth);
    data_SetWavelengthReal(record.Wavelength);
    data_SetExpectedInjection(record.ExpectedInjection);
    data_SetTypicalRbs(record.TypicalRbs);
    data_SetSaturationLevel(record.SaturationLevel);
    // More than a field copy: a count above the size of the buffer makes data_SetNumberOfSamples
    // grow it, and an address taken earlier from data_GetSamplesPTR may then no longer hold.
    data_SetNumberOfSamples(record.SampleCount);
    data_SetDeltaT(record.DeltaT);
    data_SetNormalNoiseFloorRMS(record.NormalNoiseFloor);
    data_SetNumberOfAverages(record.NumberOfAverages);
    data_SetAcqTimeMinutes(static_cast<float>(record.AcquisitionSeconds) * kMinutesPerSecond);
    data_SetInjLevelCorrection(record.InjLevelCorrection);
    data_SetReflectanceCorrection(record.ReflectanceCorrection);
    data_SetAcquisitionOffset(record.AcquisitionOffset);
    data_SetLaserMode(record.LaserMode);
    data_SetReflectCorrHigh(record.ReflectCorrHigh);
    data_SetReflectCorrLow(record.ReflectCorrLow);
    data_SetStitchPosNH(record.StitchPosNH);
    data_SetMiddleSatLevel(record.MiddleSatLevel);
    data_SetLowSatLevel(record.LowSatLevel);
    data_SetLowNoiseFloorRMS(record.LowNoiseFloor);
    data_SetHighNoiseFloorRMS(record.HighNoiseFloor);
    data_SetStitchPosLN(record.StitchPosLN);
}

// Years before 1990 were stored as years since 1980 by the oldest instruments.
TFIO_API std::int32_t data_GetDateOfAcquisition(char* destination)
{
    if (!destination)
        return 0;
    auto* entry = CurrentTrace().acquisition();
    if (!entry) {
        destination[0] = '\0';
        return 0;
    }
    const auto& header = entry->header;
    // The remainder after 1980 is added to 2000: a stored 12 becomes 2012 and 1985 becomes 2005.
    // From 1990 on the year is used as it is.
    const int year = header.Year < 1990 ? header.Year % 1980 + 2000 : header.Year;
    // The caller's buffer must take 16 bytes, the limit given here. A date such as 2012/03/07
    // needs 11 with its end mark, and the result is then 10, the characters without it.
    return std::snprintf(destination, 16, "%.4d/%.2d/%.2d", year, header.Month, header.Day);
}

TFIO_API std::int32_t data_GetTimeOfAcquisition(char* destination)
{
    if (!destination)
        return 0;
    auto* entry = CurrentTrace().acquisition();
    if (!entry) {
        destination[0] = '\0';
        return 0;
    }
    return std::snprintf(destination, 16, "%.2d:%.2d", entry->header.Hour, entry->header.Minute);
}

// Items 1 to 3 are year, month and day; data_GetTimeItemOfAcquisition goes on with 4 to 6. The
// year comes as stored, without the mapping that data_GetDateOfAcquisition applies. A 0 stands for
// both an unknown item and a missing acquisition.
TFIO_API std::int16_t data_GetDateItemOfAcquisition(std::int32_t item)
{
    auto* entry = CurrentTrace().acquisition();
    if (!entry)
        return 0;
    switch (item) {
    case 1:
        return static_cast<std::int16_t>(entry->header.Year);
    case 2:
        return entry->header.Month;
    case 3:
        return entry->header.Day;
    default:
        return 0;
    }
}

TFIO_API std::uint16_t data_GetTimeItemOfAcquisition(std::int32_t item)
{
    auto* entry = CurrentTrace().acquisition();
    if (!entry)
        return 0;
    switch (item) {
    case 4:
        return entry->header.Hour;
    case 5:
        return entry->header.Minute;
    case 6:
        return entry->header.Second;
    default:
        return 0;
    }
}

TFIO_API void data_SetDateAndTimeOfAcquisition(std::uint16_t year, std::uint8_t month, std::uint8_t day,
    std::uint8_t hour, std::uint8_t minute, std::uint8_t second)
{
    auto* entry = CurrentTrace().acquisition();
    if (!entry)
        return;
    auto& header = entry->header;
    header.Year = year;
    header.Month = month;
    header.Day = day;
    header.Hour = hour;
    header.Minute = minute;
    header.Second = second;
    // No argument carries hundredths, so those of the former time are cleared and do not stay
    // behind with the new one.
    header.Hundredths = 0;
}

TFIO_API std::int16_t data_GetNbOfSubAcquisition(void)
{
    auto* entry = CurrentTrace().acquisition();
    return entry ? static_cast<std::int16_t>(entry->header.PulseSegmentCount) : 0;
}

// Writes the count in the header alone; segments themselves are added and removed by
// data_AddSubAcquisition and data_RemoveSubAcquisition.
TFIO_API void data_SetNbOfSubAcquisition(std::int16_t count)
{
    const auto access = CurrentTrace();
    auto* entry = access.acquisition();
    if (!entry)
        return;
    entry->header.PulseSegmentCount = static_cast<std::uint16_t>(count);
    access.markModified();
}

TFIO_API void data_SetSubAcqIndex(std::int32_t index)
{
    CurrentTrace().selectPulseSegment(index);
}

TFIO_API std::int32_t data_AddSubAcquisition(void)
{
    return CurrentTrace().addPulseSegment();
}

TFIO_API std::int32_t data_RemoveSubAcquisition(std::int32_t index)
{
    return CurrentTrace().removePulseSegment(index);
}

// Null without a selected segment and also for a segment with no samples. Otherwise the address
// points into the segment's own buffer, so it must be fetched again after a call that can resize
// it, such as data_SetNumberOfSamples.
TFIO_API std::uint16_t* data_GetSamplesPTR(void)
{
    auto* segment = CurrentTrace().pulseSegment();
    return segment && segment->hasSamples ? segment->samples.data() : nullptr;
}

TFIO_API std::uint16_t* data_SetSamplesSize(std::uint16_t count)
{
    return CurrentTrace().setSamplesSize(count);
}

TFIO_API std::int32_t data_SetEventIndex(std::int32_t index)
{
    return CurrentTrace().selectEvent(index);
}

TFIO_API void data_CreateNewEvent(void)
{
    CurrentTrace().createEvent();
}

TFIO_API void data_ClearEventOfIndex(std::int32_t index)
{
    CurrentTrace().clearEvent(index);
}

TFIO_API void data_ClearEventTable(void)
{
    CurrentTrace().clearEventTable();
}

// The record lies inside the event's entry, so edits through this address go straight into the
// trace. Null when there is no current event.
TFIO_API EventRecord* data_GetEventPTR(void)
{
    auto* entry = CurrentTrace().event();
    return entry ? &entry->record : nullptr;
}

TFIO_API std::int32_t data_SetSubEventIndex(std::int32_t index)
{
    return CurrentTrace().selectSubEvent(index);
}

TFIO_API void data_CreateNewSubEvent(void)
{
    CurrentTrace().createSubEvent();
}

TFIO_API void data_ClearSubEventOfIndex(std::int32_t index)
{
    CurrentTrace().clearSubEvent(index);
}

TFIO_API SubEventRecord* data_GetSubEventPTR(void)
{
    return CurrentTrace().subEvent();
}

TFIO_API void data_SetBidirIndex(std::int32_t index)
{
    CurrentTrace().selectPair(index);
}

TFIO_API std::int32_t data_AddBidirectional(void)
{
    return CurrentTrace().addPair();
}

TFIO_API std::int32_t data_RemoveBidirectional(std::int32_t index)
{
    return CurrentTrace().removePair(index);
}

TFIO_API std::int32_t data_SetEventBidirIndex(std::int32_t index)
{
    return CurrentTrace().selectBidirEvent(index);
}

// The 0 is fixed and says nothing on whether an event was made.
TFIO_API std::int32_t data_CreateNewEventBidir(void)
{
    CurrentTrace().createBidirEvent();
    return 0;
}

TFIO_API void data_ClearEventBidirOfIndex(std::int32_t index)
{
    CurrentTrace().clearBidirEvent(index);
}

TFIO_API void data_ClearEventBidirTable(void)
{
    CurrentTrace().clearBidirEventTable();
}

TFIO_API BidirEventRecord* data_GetBidirEventPTR(void)
{
    auto* entry = CurrentTrace().bidirEvent();
    return entry ? &entry->record : nullptr;
}

TFIO_API std::int32_t data_SetSubEventBidirIndex(std::int32_t index)
{
    return CurrentTrace().selectBidirSubEvent(index);
}

TFIO_API std::int32_t data_CreateNewSubEventBidir(void)
{
    CurrentTrace().createBidirSubEvent();
    return 0;
}

TFIO_API void data_ClearSubEventBidirOfIndex(std::int32_t index)
{
    CurrentTrace().clearBidirSubEvent(index);
}

TFIO_API void data_ClearSubEventBidirTable(void)
{
    CurrentTrace().clearBidirSubEventTable();
}

TFIO_API SubEventRecord* data_GetSubBidirEventPTR(void)
{
    return CurrentTrace().bidirSubEvent();
}

// Gives the recorded SampleCount, which can be below the number of samples in the buffer, since
// data_SetNumberOfSamples never shrinks it.
TFIO_API std::uint16_t data_GetNumberOfSamples(void)
{
    auto* segment = CurrentTrace().pulseSegment();
    return segment ? segment->info.SampleCount : 0;
}

// A count above the samples given grows the buffer with zeros, so that a client reading
// SampleCount values from data_GetSamplesPTR never reads past it.
TFIO_API void data_SetNumberOfSamples(std::uint16_t count)
{
    const auto access = CurrentTrace();
    auto* segment = access.pulseSegment();
    if (!segment)
        return;
    segment->info.SampleCount = count;
    // With 100 samples, a count of 150 appends 50 zeros, while 60 changes only SampleCount and
    // keeps all 100. A segment without samples gets the count and no buffer. Growing can move the
    // buffer and make addresses handed out before invalid.
    if (segment->hasSamples && segment->samples.size() < count)
        segment->samples.resize(count, 0);
    access.markModified();
}
