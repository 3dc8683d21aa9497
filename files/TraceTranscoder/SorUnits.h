#pragma once
// Conversions between the integer units of SOR files and the SI units of the data objects.
// SOR times are one-way times in 100 ps; the documents keep round-trip sampling periods in
// seconds, metres, dB and plain group indexes.

#include <cstdint>
#include <string_view>

namespace transcoder {

// Truncation toward zero; NaN gives 0 and values beyond the 64-bit range the nearest limit, so
// that a document's missing value never makes an undefined conversion.
std::int64_t truncateToInt64(double x);

// round(x) of the SOR mapping: adds 0.5 and truncates toward zero, so -2.7 gives -2.
std::int64_t roundHalfUp(double x);
// To the nearest integer, halves upward, negative values too (-2.7 gives -3). Times and sample
// indexes take it: an acquisition that starts before the front panel has negative ones, and
// truncating them toward zero moved every such value by one on each round trip.
std::int64_t roundNearest(double x);

int EventTypeFromCode(std::string_view code);
// The span starts at the first key event in the file's order and ends at the end event.
int EventStatusFromCode(std::string_view code, bool first, bool end);
std::int64_t IndexToSorTime(double index, double samplingPeriod);
std::int64_t SorTimeToIndex(double time, double samplingPeriod);
std::int64_t DistanceToSampleIndex(double distance, double samplingPeriod, double groupIndex, double helixFactor,
    double offset);
double SampleToDistance(double index, double samplingPeriod, double groupIndex, double helixFactor, double offset);
// A key event's time from the front panel and its distance, not rounded to a sample: a distance
// that goes out as a time comes back as it went.
std::int64_t DistanceToSorTime(double distance, double groupIndex, double helixFactor);
double SorTimeToDistance(double time, double groupIndex, double helixFactor);
// Where a SOR file's key events and markers count from, in 100 ps from the front panel: its user
// offset (the user's distance origin, such as the end of a launch cable), unless that is the
// acquisition offset, which this system's save writes there for events from the front panel.
std::int64_t KeyEventOrigin(std::int64_t userOffset, std::int64_t acquisitionOffset);
double SamplingPeriodFromDataSpacing(double dataSpacing);
std::int64_t SamplingPeriodToDataSpacing(double samplingPeriod);
double WavelengthFromNominal(int wavelength);
double WavelengthToMetres(double wavelength);
std::int64_t PhasesFromSamplingPeriod(double samplingPeriod);
std::int64_t DecimationFromSamplingPeriod(double samplingPeriod);
int SorFiberTypeFromCode(int fiberCode);
std::int64_t GroupIndexToSor(double groupIndex, double helixFactor);
std::int64_t NoiseToNoiseFloor(double noise);
double NoiseFromNoiseFloor(double noiseFloor);
// Halves away from zero.
std::int64_t ToMilliSymmetric(double x);

} // namespace transcoder
