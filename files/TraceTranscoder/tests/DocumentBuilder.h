#pragma once
// Realistic documents for the converter's tests: fibres holding traces with samples, event
// tables, acquisition records and module, job and software records.

#include "files/SorCodec/tests/IndependentSorWriter.h"
#include "model/TraceStore/TraceStore.h"

#include <cstdint>
#include <span>
#include <vector>

namespace transcoder_test {

// Sample spacing of the built traces: 1e-8 s, about one metre per sample.
inline constexpr double kSamplingPeriod = 1e-8;
inline constexpr int kSampleCount = 2000;

// An event of a built trace's table, at a sample.
struct BuiltEvent {
    EEventType type;
    LONG status;
    LONG index;
    double loss;
    double reflectance;
};

// The trace's event table: the events, a fibre section from each to the next.
void putEvents(ITrace* trace, std::span<const BuiltEvent> events);

// A trace at the wavelength (m) with a launch event, a splice, a reflection and the fibre end.
ComPtr<ISinglePulseTrace> buildTrace(double wavelength);
ComPtr<IFiber> buildFiber(const std::vector<double>& wavelengths, const char* identifier);
// Fibres, each with one trace per wavelength.
ComPtr<ITraceStore> buildDocument(const std::vector<std::vector<double>>& fibres);
// A document of one fibre holding the trace.
ComPtr<ITraceStore> documentOf(ISinglePulseTrace* trace);

// A bidirectional pair of traces at the wavelength: every event of the A->B trace matched with
// the event of the B->A trace at the same index.
ComPtr<IBidirectionalTrace> buildBidirectionalTrace(double wavelength);
// Fibres as buildDocument, with one bidirectional fibre holding a pair per wavelength.
ComPtr<ITraceStore> buildBidirectionalDocument(const std::vector<std::vector<double>>& fibres,
    const std::vector<double>& pairWavelengths);

// A SOR file built byte by byte, sharing nothing with the converter or the codec: four samples
// 5 ns apart and the key events "start" and "end" 75 samples apart, without the maker's block.
std::vector<std::uint8_t> independentSorFile();
// That file's KeyEvents block, with comments of the caller's.
LittleEndianBytes twoKeyEvents(const char* startComment, const char* endComment);
// Another maker's SOR 2.00 file built the same way: 6000 points of a fibre with a 0.35 dB step,
// its weakest point 24.535 dB above the lowest level the field holds, a time with seconds and a
// launch comment ("Link Start").
std::vector<std::uint8_t> otherMakersSorFile();

ComPtr<ISinglePulseTrace> firstTrace(ITraceStore* document);
ComPtr<IBidirectionalTrace> firstPair(ITraceStore* document);

// What a converted trace must keep of one item of its event table: a section's cursors and
// length, an event's type, status, cursors and loss, and the position of both.
struct EventSummary {
    bool section = false;
    LONG type = 0;
    LONG status = 0;
    double position = 0.0;
    double length = 0.0;
    LONG cursorA = 0;
    LONG cursorB = 0;
    double loss = 0.0;
};

std::vector<EventSummary> summariseEvents(ITrace* trace);
// The trace's samples as held, before any scale.
std::vector<std::uint16_t> rawSamplesOf(const ComPtr<ISinglePulseTrace>& trace);

} // namespace transcoder_test
