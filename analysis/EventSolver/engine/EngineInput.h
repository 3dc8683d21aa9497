#pragma once
// The engine's plain input and output, for callers that do not hold the data objects: one
// single-pulse trace with the values of its acquisition, and the physical events found.

#include "analysis/EventSolver/engine/AcquisitionRecord.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace DuveSignalProcessing {

class CTraceRecord;
class CSignalProcessing;

struct EngineInput {
    static constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

    std::vector<std::uint16_t> samples;
    double scaleFactor = 1024.0;   // stored units per dB
    double samplingPeriod = 0.0;   // s
    double rangeStart = 0.0;       // s, of the first sample from the module connector
    double pulseWidth = 0.0;       // s
    double wavelength = 1550e-9;   // m
    double injectionLevel = 0.0;   // dB; 0: estimated from the trace
    double expectedInjection = kAbsent; // dB; absent: the injection level
    double rmsNoise = 0.0;         // dB
    double saturationLevel = 0.0;  // dB
    double riseTime = 5e-9;        // s: the receiver's rise
    double fallTime = 5e-9;        // s
    double fresnelCorrection = 0.0; // dB
    double speckleNoise = 0.0;     // dB, for a 10 ns pulse
    // How long the receiver needs after a reflection of a given height; empty: the engine's table.
    std::vector<CRecoveryTimeEntry> recoveryTimes;
    // Empty: a single-mode section of the wavelength's defaults.
    CPhysicalFiberSectionCharacteristicsList sections;
    double spliceLossThreshold = kAbsent;   // dB; absent: 0.02
    double reflectanceThreshold = kAbsent;  // dB; absent: -72
    double endOfFiberThreshold = kAbsent;   // dB; absent: 5
    int modelNumber = 155;
};

struct EngineSubEvent {
    int positionIndex = 0;
    int peakIndex = 0;
    double position = 0.0;
    double reflectance = 0.0;
    int status = 0;
};

struct EngineEvent {
    int type = 0;   // EEventType
    int status = 0; // EEventStatus
    int subCursorA = 0;
    int cursorA = 0;
    int cursorB = 0;
    int subCursorB = 0;
    double position = 0.0; // m, of cursor A
    double length = 0.0;   // m
    double loss = 0.0;     // dB; NaN when none
    double reflectance = 0.0;
    double curveLevel = 0.0;
    std::vector<EngineSubEvent> subEvents;
};

struct EngineResult {
    int code = 0; // 0, or the validation code of the first bad value
    std::vector<EngineEvent> events;
    double injectionLevel = 0.0;
    double metresPerSample = 0.0;
};

// The record the engine reads: samples at 1024 per dB, one acquisition covering every sample.
void MakeTraceRecord(const EngineInput& input, CTraceRecord& record);
// The input's sections, or the defaults of its wavelength; a missing typical attenuation or
// group index takes the default too.
CPhysicalFiberSectionCharacteristicsList MakeCharacteristics(const EngineInput& input);
EngineResult AnalyseTrace(const EngineInput& input);
// The same through an engine kept by the caller, whose arrays serve the next analysis too.
EngineResult AnalyseTrace(const EngineInput& input, CSignalProcessing& engine);

} // namespace DuveSignalProcessing
