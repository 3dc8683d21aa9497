/*
 * Produces no code by itself: each table is a macro that applies the macro passed as X to every
 * row, so one list can generate getters, setters or declarations. X must accept the columns of its
 * table, usually name, field, type and flag, but the text table has no type and the statistics
 * table has two fields and no flag. Name and field may differ, as in NbOfAcquisition, which
 * reaches AcquisitionCount. Case matters, since EventCursora and EventCursorA are separate rows.
 * The flag is true for file, acquisition info and pulse rows, false for event, sub-event and
 * alignment rows, and mixed in the acquisition header.
 */
#pragma once
// The single-value accessors of a held trace, one table per record: export name (after data_Get
// and data_Set), field, type and whether the setter marks the slot modified. The exports are
// generated from these tables; TraceFileIO.h declares them one by one.

// File level (FileHeaderRecord).
#define TFIO_FILE_FIELDS(X) \
    X(FileType, FileType, std::uint32_t, true) \
    X(NbOfAcquisition, AcquisitionCount, std::uint16_t, true) \
    X(SoftwareVersionSave, SoftwareVersionSave, float, true) \
    X(ReleaseStatus, ReleaseStatus, std::uint16_t, true) \
    X(NbOfBidir, BidirCount, std::uint16_t, true)

// The current acquisition's AcquisitionHeaderRecord.
#define TFIO_ACQUISITION_HEADER_FIELDS(X) \
    X(AcquisitionOffset, AcquisitionOffset, std::int32_t, true) \
    X(Wavelength, Wavelength, float, true) \
    X(WavelengthReal, WavelengthReal, float, true) \
    X(AcquisitionMode, AcquisitionMode, std::uint8_t, true) \
    X(DistanceRange, DistanceRange, float, true) \
    X(ExpectedInjection, ExpectedInjection, float, true) \
    X(NormalNoiseFloorRMS, NormalNoiseFloorRMS, float, true) \
    X(LaserMode, LaserMode, std::uint8_t, true) \
    X(AcqTimeMinutes, AcqTimeMinutes, float, true) \
    X(SaturationLevel, SaturationLevel, float, true) \
    X(InjLevelCorrection, InjLevelCorrection, float, true) \
    X(LowNoiseFloorRMS, LowNoiseFloorRMS, float, true) \
    X(HighNoiseFloorRMS, HighNoiseFloorRMS, float, true) \
    X(TotalLoss, TotalLoss, float, true) \
    X(PosEventBegin, PosEventBegin, float, true) \
    X(PosEventEnd, PosEventEnd, float, true) \
    X(NbOfEvent, EventCount, std::uint16_t, true) \
    X(OrlTotalInSpan, OrlTotalInSpan, float, true) \
    X(TotalLength, TotalLength, float, true) \
    X(AverSpliceLoss, AverSpliceLoss, float, true) \
    X(LinearWndWidth, LinearWndWidth, float, true) \
    X(LinearWndStep, LinearWndStep, float, true) \
    X(LinearWndStart, LinearWndStart, float, true) \
    X(IOR, IOR, float, true) \
    X(HelixFactor, HelixFactor, float, true) \
    X(CoreDiameter, CoreDiameter, float, true) \
    X(RbsNorm1ns, RbsNorm1ns, float, true) \
    X(ReflectCorrHigh, ReflectCorrHigh, float, false) \
    X(ReflectCorrLow, ReflectCorrLow, float, false) \
    X(LinearAttMin, LinearAttMin, float, true) \
    X(LinearAttMax, LinearAttMax, float, true) \
    X(LinearBoundary, LinearBoundary, float, true) \
    X(DisplayRange, DisplayRange, float, true) \
    X(MarkerOrlA, MarkerOrlA, std::int32_t, true) \
    X(MarkerOrlB, MarkerOrlB, std::int32_t, true) \
    X(OrlAB, OrlAB, float, true) \
    X(StitchPosNH, StitchPosNH, std::uint16_t, false) \
    X(MiddleSatLevel, MiddleSatLevel, float, false) \
    X(LowSatLevel, LowSatLevel, float, false) \
    X(StitchPosLN, StitchPosLN, std::uint16_t, false)

// The current acquisition's AcquisitionInfoRecord: numbers, then texts.
#define TFIO_ACQUISITION_INFO_FIELDS(X) \
    X(SoftwareVersionAcq, SoftwareVersionAcq, float, true) \
    X(AnalysisVersion, AnalysisVersion, float, true) \
    X(ModelNumber, ModelNumber, std::uint8_t, true) \
    X(PcbRevision, PcbRevision, std::uint8_t, true) \
    X(HardwareRevision, HardwareRevision, std::uint8_t, true) \
    X(SpliceLossThreshold, SpliceLossThreshold, double, true) \
    X(ReflectanceThreshold, ReflectanceThreshold, double, true) \
    X(EndOfFiberThreshold, EndOfFiberThreshold, double, true) \
    X(MarkerA, MarkerA, std::int32_t, true) \
    X(MarkerB, MarkerB, std::int32_t, true) \
    X(MarkerC, MarkerC, std::int32_t, true) \
    X(MarkerD, MarkerD, std::int32_t, true) \
    X(HorizontalZoom, HorizontalZoom, float, true) \
    X(VerticalZoom, VerticalZoom, float, true) \
    X(HorizontalOffset, HorizontalOffset, float, true) \
    X(VerticalOffset, VerticalOffset, float, true)

// Rows have three columns, name, field and modified flag, so an X written for the numeric tables
// does not fit here. Text fields are kept apart because a character array cannot be returned or
// assigned like a number. ModelNameA and SerialNumberA map to ModelName and SerialNumber, while
// UsernameA and LocationA keep their letter because B fields exist beside them. When adding a row,
// every line but the last must end in a backslash, and a // comment inside the table would swallow
// the rows after it, because lines are joined before comments are removed.
#define TFIO_ACQUISITION_INFO_TEXTS(X) \
    X(ModelNameA, ModelName, true) \
    X(ModelType, ModelType, true) \
    X(SerialNumberA, SerialNumber, true) \
    X(ManufacturingDate, ManufacturingDate, true) \
    X(AnalogPcbNumber, AnalogPcbNumber, true) \
    X(UsernameA, UsernameA, true) \
    X(UsernameB, UsernameB, true) \
    X(LocationA, LocationA, true) \
    X(LocationB, LocationB, true) \
    X(JobNumber, JobNumber, true) \
    X(CableId, CableId, true) \
    X(FiberType, FiberType, true) \
    X(CableManufacturer, CableManufacturer, true) \
    X(FiberId, FiberId, true) \
    X(CompanyName, CompanyName, true) \
    X(Comments, Comments, true) \
    X(CommentsConstruction, CommentsConstruction, true) \
    X(MaintenanceReason, MaintenanceReason, true) \
    X(CustomerName, CustomerName, true) \
    X(Network, Network, true) \
    X(Territory, Territory, true) \
    X(District, District, true) \
    X(RibbonId, RibbonId, true) \
    X(ColorId, ColorId, true)

// The current pulse segment's PulseInfoRecord (its sample count is set beside its samples).
#define TFIO_PULSE_FIELDS(X) \
    X(PulseWidth, PulseWidth, float, true) \
    X(DeltaT, DeltaT, float, true) \
    X(NumberOfAverages, NumberOfAverages, std::int32_t, true) \
    X(TypicalRbs, TypicalRbs, float, true) \
    X(ReflectanceCorrection, ReflectanceCorrection, float, true)

// The current EventRecord.
#define TFIO_EVENT_FIELDS(X) \
    X(EventType, Type, std::uint16_t, false) \
    X(EventStatus, Status, std::uint16_t, false) \
    X(EventCursora, Cursora, std::uint16_t, false) \
    X(EventCursorA, CursorA, std::uint16_t, false) \
    X(EventPosition, Position, std::uint16_t, false) \
    X(EventCursorB, CursorB, std::uint16_t, false) \
    X(EventCursorb, Cursorb, std::uint16_t, false) \
    X(EventLength, Length, std::uint16_t, false) \
    X(EventLoss, Loss, float, false) \
    X(EventAttenuation, Attenuation, float, false) \
    X(EventReflectance, Reflectance, float, false) \
    X(EventCurveLevel, CurveLevel, float, false) \
    X(EventNbSamplesStats, NbSamplesStats, std::int32_t, false) \
    X(NbOfSubEvent, SubEventCount, std::uint16_t, false) \
    X(EventLocalNoise, LocalNoise, double, false)

// Mean and threshold pairs of the current event: name, mean field, threshold field, type.
#define TFIO_EVENT_STATISTICS(X) \
    X(EventLossMeanAndThreshold, LossMean, LossThreshold, float) \
    X(EventAttenuationMeanAndThreshold, AttenuationMean, AttenuationThreshold, float) \
    X(EventReflectanceMeanAndThreshold, ReflectanceMean, ReflectanceThreshold, float) \
    X(EventCumulLossMeanAndThreshold, CumulLossMean, CumulLossThreshold, float)

// The current event's current SubEventRecord.
#define TFIO_SUBEVENT_FIELDS(X) \
    X(SubEventType, Type, std::uint16_t, false) \
    X(SubEventCursorInit, CursorInit, std::int32_t, false) \
    X(SubEventCursorPeak, CursorPeak, std::int32_t, false) \
    X(SubEventReflectance, Reflectance, double, false)

// The current bidirectional pair's BidirAlignRecord.
#define TFIO_ALIGN_FIELDS(X) \
    X(AlignBidirNbOfFault, NbOfFault, std::uint16_t, false) \
    X(AlignBidirEventAlignANum, AlignANum, std::uint16_t, false) \
    X(AlignBidirEventAlignAIndex, AlignAIndex, std::uint16_t, false) \
    X(AlignBidirEventAlignBNum, AlignBNum, std::uint16_t, false) \
    X(AlignBidirEventAlignBIndex, AlignBIndex, std::uint16_t, false) \
    X(AlignBidirEventSpanStartNum, SpanStartNum, std::uint16_t, false) \
    X(AlignBidirEventSpanStartIndex, SpanStartIndex, std::uint16_t, false) \
    X(AlignBidirEventSpanEndNum, SpanEndNum, std::uint16_t, false) \
    X(AlignBidirEventSpanEndIndex, SpanEndIndex, std::uint16_t, false) \
    X(AlignBidirEventTolerance, Tolerance, std::int32_t, false)

// The current pair's current BidirEventRecord.
#define TFIO_BIDIR_EVENT_FIELDS(X) \
    X(EventBidirType, Type, std::uint16_t, false) \
    X(EventBidirStatus, Status, std::uint16_t, false) \
    X(EventBidirCursora, Cursora, std::uint16_t, false) \
    X(EventBidirCursorA, CursorA, std::uint16_t, false) \
    X(EventBidirCursorB, CursorB, std::uint16_t, false) \
    X(EventBidirCursorb, Cursorb, std::uint16_t, false) \
    X(EventBidirLength, Length, std::uint16_t, false) \
    X(EventBidirAvgPos, AvgPos, std::uint16_t, false) \
    X(EventBidirAvgLoss, AvgLoss, float, false) \
    X(EventBidirLossAB, LossAB, float, false) \
    X(EventBidirLossBA, LossBA, float, false) \
    X(EventBidirAvgAtt, AvgAtt, float, false) \
    X(EventBidirLocalNoise, LocalNoise, double, false) \
    X(NbOfSubEventBidir, SubEventCount, std::uint16_t, false)

// The current bidirectional event's current SubEventRecord.
#define TFIO_BIDIR_SUBEVENT_FIELDS(X) \
    X(SubEventBidirType, Type, std::uint16_t, false) \
    X(SubEventBidirCursorInit, CursorInit, std::int32_t, false) \
    X(SubEventBidirCursorPeak, CursorPeak, std::int32_t, false) \
    X(SubEventBidirReflectance, Reflectance, double, false)
