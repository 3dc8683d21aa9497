#pragma once
// Traces as other makers' instruments record them, and SOR files that carry them without the
// maker's block: only what SR-4731 holds, written byte by byte.

#include <cstdint>
#include <vector>

namespace transcoder_test {

// Gaussian noise (RMS 1) from a fixed seed, so that every run measures the same trace.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed = 2463534242ULL) : m_state(seed) { }
    double next();

private:
    double uniform();

    std::uint64_t m_state;
};

// Levels in dB; 1000 raw units per dB, as the converter maps SOR samples. Samples before the
// launch read 0 (no light).
struct SyntheticTrace {
    int samples = 4000;
    int pulse = 20;             // samples
    double launchPeak = 58.0;   // the front connector's reflection, from sample 4
    double backscatter = 50.0;  // at sample 0
    double slope = 0.002;       // dB per sample
    int end = 2500;             // the fibre end's reflection, then noise
    double endPeak = 62.0;
    bool endClipped = false;    // the receiver clipped the end's reflection flat, held past its pulse
    double clippedRipple = 0.0; // dB: the clipped top reads up to this far under the limit, at it first
    double noise = 30.0;        // RMS level of the noise
    bool noSignalFill = false;  // the writer wrote every other noise sample as "no signal"
};

std::vector<std::uint16_t> syntheticRawSamples(const SyntheticTrace& trace, double unitsPerDb = 1000.0);

// The fixed parameters that matter here, in their SR-4731 units.
struct ForeignFileValues {
    std::uint16_t wavelengthNm = 1310;
    std::uint16_t noiseFloorLevel = 65535;
    std::uint16_t noiseFloorScaleFactor = 1000;
    std::uint32_t groupIndex = 146770;
    std::uint16_t backscatter = 790;       // -0.1 dB
    std::uint32_t acquisitionRange = 0;    // 100 ps, one way; 0 = not given
    std::uint32_t dataSpacing = 250000;    // 5 ns between samples
    std::uint16_t pulseNs = 100;
    std::uint16_t averagingTime = 150; // tenths of a second; 0 = not given
    // The thresholds the file's instrument analysed with: 0.001 dB, -0.001 dB, 0.001 dB.
    std::uint16_t lossThreshold = 200;
    std::uint16_t reflectanceThreshold = 40000;
    std::uint16_t endThreshold = 3000;
    bool withDataPoints = true;
    // Where the samples begin, in samples from the front panel (negative: before it). The key
    // events are times from the user offset below (the front panel when it is 0): the first at
    // firstEvent samples past it, the end at the trace's end sample.
    int offsetSamples = 0;
    // Added to the offset's time, in 100 ps: an offset between two samples.
    int offsetBetweenSamples = 0;
    int firstEvent = 0;
    // The points before the front panel, which a reader drops.
    int frontPanelSamples = 0;
    // The user's distance origin (the end of a launch cable), in samples from the front panel:
    // the key events' times count from it.
    int userOffsetSamples = 0;
    // The data points' scale factor: 2000 stores 0.002 dB units, for traces spanning more than
    // 65.535 dB.
    std::uint16_t dataScaleFactor = 1000;
    // The Number of the first key event; other makers do not all count from 1.
    int firstNumber = 1;
    // The supplier block: the maker, the mainframe's model and serial number, the optical
    // module's and the software.
    const char* supplierName = "Other maker";
    const char* mainframeId = "OTDR";
    const char* mainframeSerialNumber = "1";
    const char* moduleId = "SM";
    const char* moduleSerialNumber = "2";
    const char* softwareRevision = "9.9";
    // The supplier's other text.
    const char* supplierOther = "";
    // The general block's texts: the cable, the fibre, their maker's code and both ends.
    const char* cableId = "CABLE";
    const char* fiberId = "F1";
    const char* cableCode = "";
    const char* originatingLocation = "A";
    const char* terminatingLocation = "B";
    const char* comment = "";
    // The first key event's loss, 0.001 dB (a connector's at the span's start).
    std::uint16_t firstLoss = 0;
    // The end key event's reflectance (-0.001 dB; some makers write a figure at or above 0 dB
    // for none) and its time past the end sample's, in 100 ps: an end between two samples.
    std::int32_t endReflectance = -30000;
    int endBetweenSamples = 0;
    // The span's totals as the maker's instrument measured them, 0.001 dB; 0 = none.
    std::uint32_t endToEndLoss = 1000;
    std::uint16_t opticalReturnLoss = 30000;
    // Reflections the maker's analysis listed between the first key event and the end: their
    // samples (counted as the end's is) and reflectances in -0.001 dB.
    struct KeyReflection {
        int sample = 0;
        std::int32_t reflectance = 0;
    };
    std::vector<KeyReflection> reflections;
};

// A revision 2.00 file at the wavelength given with a launch and an end key event and the trace's samples
// written as SOR levels (the weakest sample as 65535).
std::vector<std::uint8_t> foreignSorFile(const SyntheticTrace& trace, const ForeignFileValues& values);
// The same for any trace: levels in 1/1000 dB, the end key event at the sample given.
std::vector<std::uint8_t> foreignSorFile(
    const std::vector<std::uint16_t>& levels, int endSample, const ForeignFileValues& values);

} // namespace transcoder_test
