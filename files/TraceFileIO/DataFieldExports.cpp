// The single-value accessors of the current slot's trace, generated from the field tables.

#include "files/TraceFileIO/CTraceFileIOApp.h"
#include "files/TraceFileIO/TextField.h"
#include "files/TraceFileIO/TraceFileFields.h"
#include "files/TraceFileIO/TraceFileIO.h"

namespace {

FileHeaderRecord* fileRecord(const TraceAccess& access)
{
    return access.header();
}

AcquisitionHeaderRecord* acquisitionHeader(const TraceAccess& access)
{
    auto* entry = access.acquisition();
    return entry ? &entry->header : nullptr;
}

AcquisitionInfoRecord* acquisitionInfo(const TraceAccess& access)
{
    auto* entry = access.acquisition();
    return entry ? &entry->info : nullptr;
}

PulseInfoRecord* pulseInfo(const TraceAccess& access)
{
    auto* segment = access.pulseSegment();
    return segment ? &segment->info : nullptr;
}

EventRecord* eventRecord(const TraceAccess& access)
{
    auto* entry = access.event();
    return entry ? &entry->record : nullptr;
}

SubEventRecord* subEventRecord(const TraceAccess& access)
{
    return access.subEvent();
}

BidirAlignRecord* alignRecord(const TraceAccess& access)
{
    auto* entry = access.pair();
    return entry ? &entry->align : nullptr;
}

BidirEventRecord* bidirEventRecord(const TraceAccess& access)
{
    auto* entry = access.bidirEvent();
    return entry ? &entry->record : nullptr;
}

SubEventRecord* bidirSubEventRecord(const TraceAccess& access)
{
    return access.bidirSubEvent();
}

} // namespace

#define TFIO_DEFINE_VALUE(Record, Name, Field, Type, Marks) \
    TFIO_API Type data_Get##Name(void) \
    { \
        auto* record = Record(CurrentTrace()); \
        return record ? static_cast<Type>(record->Field) : Type {}; \
    } \
    TFIO_API void data_Set##Name(Type value) \
    { \
        const auto access = CurrentTrace(); \
        auto* record = Record(access); \
        if (!record) \
            return; \
        record->Field = value; \
        if (Marks) \
            access.markModified(); \
    }

#define TFIO_DEFINE_TEXT(Record, Name, Field, Marks) \
    TFIO_API const char* data_Get##Name(void) \
    { \
        auto* record = Record(CurrentTrace()); \
        return record ? record->Field : nullptr; \
    } \
    TFIO_API void data_Set##Name(const char* text) \
    { \
        const auto access = CurrentTrace(); \
        auto* record = Record(access); \
        if (!record) \
            return; \
        StoreText(record->Field, text); \
        if (Marks) \
            access.markModified(); \
    }

#define TFIO_FILE_VALUE(Name, Field, Type, Marks) TFIO_DEFINE_VALUE(fileRecord, Name, Field, Type, Marks)
#define TFIO_HEADER_VALUE(Name, Field, Type, Marks) TFIO_DEFINE_VALUE(acquisitionHeader, Name, Field, Type, Marks)
#define TFIO_INFO_VALUE(Name, Field, Type, Marks) TFIO_DEFINE_VALUE(acquisitionInfo, Name, Field, Type, Marks)
#define TFIO_INFO_TEXT(Name, Field, Marks) TFIO_DEFINE_TEXT(acquisitionInfo, Name, Field, Marks)
#define TFIO_PULSE_VALUE(Name, Field, Type, Marks) TFIO_DEFINE_VALUE(pulseInfo, Name, Field, Type, Marks)
#define TFIO_EVENT_VALUE(Name, Field, Type, Marks) TFIO_DEFINE_VALUE(eventRecord, Name, Field, Type, Marks)
#define TFIO_SUBEVENT_VALUE(Name, Field, Type, Marks) TFIO_DEFINE_VALUE(subEventRecord, Name, Field, Type, Marks)
#define TFIO_ALIGN_VALUE(Name, Field, Type, Marks) TFIO_DEFINE_VALUE(alignRecord, Name, Field, Type, Marks)
#define TFIO_BIDIR_EVENT_VALUE(Name, Field, Type, Marks) TFIO_DEFINE_VALUE(bidirEventRecord, Name, Field, Type, Marks)
#define TFIO_BIDIR_SUBEVENT_VALUE(Name, Field, Type, Marks) \
    TFIO_DEFINE_VALUE(bidirSubEventRecord, Name, Field, Type, Marks)

TFIO_FILE_FIELDS(TFIO_FILE_VALUE)
TFIO_ACQUISITION_HEADER_FIELDS(TFIO_HEADER_VALUE)
TFIO_ACQUISITION_INFO_FIELDS(TFIO_INFO_VALUE)
TFIO_ACQUISITION_INFO_TEXTS(TFIO_INFO_TEXT)
TFIO_PULSE_FIELDS(TFIO_PULSE_VALUE)
TFIO_EVENT_FIELDS(TFIO_EVENT_VALUE)
TFIO_SUBEVENT_FIELDS(TFIO_SUBEVENT_VALUE)
TFIO_ALIGN_FIELDS(TFIO_ALIGN_VALUE)
TFIO_BIDIR_EVENT_FIELDS(TFIO_BIDIR_EVENT_VALUE)
TFIO_BIDIR_SUBEVENT_FIELDS(TFIO_BIDIR_SUBEVENT_VALUE)

TFIO_DEFINE_TEXT(eventRecord, EventNotes, Notes, true)
TFIO_DEFINE_TEXT(bidirEventRecord, EventBidirNotes, Notes, true)
TFIO_DEFINE_TEXT(bidirSubEventRecord, SubEventBidirNotes, Notes, true)

#define TFIO_DEFINE_STATISTIC(Name, Mean, Threshold, Type) \
    TFIO_API void data_Get##Name(double* mean, double* threshold) \
    { \
        auto* record = eventRecord(CurrentTrace()); \
        if (mean) \
            *mean = record ? record->Mean : 0.0; \
        if (threshold) \
            *threshold = record ? record->Threshold : 0.0; \
    } \
    TFIO_API void data_Set##Name(Type mean, Type threshold) \
    { \
        auto* record = eventRecord(CurrentTrace()); \
        if (!record) \
            return; \
        record->Mean = mean; \
        record->Threshold = threshold; \
    }

TFIO_EVENT_STATISTICS(TFIO_DEFINE_STATISTIC)

// The position pair writes nothing without an event, unlike the float pairs.
TFIO_API void data_GetEventPosMeanAndThreshold(std::uint16_t* mean, std::uint16_t* threshold)
{
    auto* record = eventRecord(CurrentTrace());
    if (!record)
        return;
    if (mean)
        *mean = record->PosMean;
    if (threshold)
        *threshold = record->PosThreshold;
}

TFIO_API void data_SetEventPosMeanAndThreshold(std::uint16_t mean, std::uint16_t threshold)
{
    auto* record = eventRecord(CurrentTrace());
    if (!record)
        return;
    record->PosMean = mean;
    record->PosThreshold = threshold;
}
