#pragma once
// Turns the rounds of an acquisition into its trace: removes the dark offset, averages the rounds
// of each gain kind, normalises to one shot on the normal-gain scale, measures the noise, chooses
// the gain of the next round, joins the gain kinds, filters and converts to 16-bit samples in
// 1/1024 dB (5120 log10 of the linear value).
//
// The worker writes, the apartment reads: what the apartment reads (the 16-bit result, noise,
// shots, stitches) is published at the end of each round under the assembler's lock; everything
// else belongs to the worker.

#include "modules/ModuleOrca/CalibrationRecord.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace module_orca {

struct AcquisitionProgress {
    bool highUsable = false;
    bool lowUsable = false;
    float reference = 0.0f;
    int nextGainKind = 2;
};

struct AssemblyRound {
    std::span<const std::uint32_t> data;  // usable trace points, interleaved
    std::span<const std::uint32_t> noise; // noise window, interleaved
    int gainKind = 2;
    double pulseWidth = 0.0;              // s
    double samplingPeriod = 0.0;          // s
    bool firstRound = true;
    int pulse = 0;
    int slot = 0;
    std::uint32_t shots = 1;
    int phases = 1;
    bool averaging = true;
    int delay = 0;
};

// A measurement turned into linear per-shot values with the dark offset removed.
struct ConvertedTrace {
    std::vector<float> values;
    double noiseRms = 0.0;
};

class CTraceAssembler {
public:
    void SetCalibration(const CalibrationRecord* calibration) { m_calibration = calibration; }

    void ProcessRound(const AssemblyRound& round, AcquisitionProgress& progress);
    int StartGainKind(int pulse, int slot, bool averaging) const;
    bool NoiseBlockWanted(int pulseWidthNs, double lengthKm, bool averaging) const;
    // The end index of the fibre in a noise block (1024 noise points, 256 shots).
    std::size_t NoiseBlockEnd(std::span<const std::uint32_t> data, std::span<const std::uint32_t> noise, int pulse,
        int slot) const;
    ConvertedTrace Convert(std::span<const std::uint32_t> data, std::span<const std::uint32_t> noise,
        std::uint32_t shots, int pulse, int slot) const;

    std::size_t GetRawSampleCount() const;
    std::size_t CopyRawSamples(std::uint16_t* buffer, std::size_t count) const;
    double NoiseFloorRms() const;
    // dB of the saturation of gain kind 1, 2 or 4 for (pulse, slot), on the normal gain's scale as the
    // joined trace reads; kind 4 is 0 when high gain is not usable, kind 1 the normal gain's level
    // while no low round is in the trace.
    double SaturationLevel(int kind, int pulse, int slot) const;
    // 5 log10 of the noise RMS of a kind on the normal scale; below 1 the RMS itself.
    double NoiseLevel(int kind) const;
    std::uint32_t TotalShots() const;
    double SamplingPeriod() const;
    std::uint16_t LowStitchIndex() const;
    std::uint16_t HighStitchIndex() const;
    // The worker's own factors (for the tests).
    double HighToNormal() const { return m_f4; }
    double LowToNormal() const { return m_f1; }

private:
    // What the apartment reads, as the last round left it.
    struct Readings {
        std::vector<std::uint16_t> samples;
        double samplingPeriod = 0.0;
        double noiseFloorRms = 0.0;
        std::array<double, 3> noiseLevels{}; // low, normal and high gain
        std::uint32_t totalShots = 0;
        std::uint16_t lowStitch = 0;
        std::uint16_t highStitch = 0;
        bool highUsable = false;
        bool lowJoined = false; // low rounds stand in where the normal trace clips
    };

    struct Accumulator {
        int kind = 0;
        std::vector<double> summed;
        std::vector<float> linear;
        std::vector<double> summedNoise;
        std::vector<float> linearNoise;
        std::uint32_t totalShots = 0;
        double unfilteredRms = 0.0;
        double filteredRms = 0.0;
        bool inUse = false;
    };

    // Points [start, end] of a trace at or above its gain kind's saturation.
    struct SaturationRegion {
        std::size_t start = 0;
        std::size_t end = 0;
    };
    using Regions = std::vector<SaturationRegion>;

    enum class Path { Reduced, Multimode, Standard };

    Accumulator& accumulatorOf(int kind);
    const Accumulator& accumulatorOf(int kind) const;
    Path pathOf(const AssemblyRound& round) const;
    void startAcquisition(const AssemblyRound& round, Path path);
    void accumulate(Accumulator& target, const AssemblyRound& round, bool reduced);
    int nextStandard(int kind);
    int nextMultimode(int kind);
    void filterInto(std::span<const float> values, double noise, std::span<float> out) const;
    void publish(std::span<const float> linear);
    void publishReadings();
    double noiseFloorRms() const;
    double noiseLevel(int kind) const;
    std::uint16_t stitchIndex(std::size_t index) const;

    // Joining the gain kinds (TraceAssemblerJoin.cpp).
    double saturationLinear(int kind) const;
    Regions saturationRegions(std::span<const float> x, int kind) const;
    float highOrStandIn(float high, double standIn) const;
    std::size_t frontLength() const;
    static bool overlapsRegion(const Regions& regions, std::size_t from, std::size_t to);
    std::size_t scanStart() const;
    std::size_t traceEnd(int kind, std::size_t from, double marginDb) const;
    double calibratedStepDb(int from, int to) const;
    void searchLowStitch();
    void measureF1();
    std::size_t transitionWidth() const;
    bool searchHighStitch(std::size_t start, std::size_t end);
    bool holdsAcross(std::size_t p) const;
    void processReduced(const AssemblyRound& round);
    void processStandard(const AssemblyRound& round);
    void processMultimode(const AssemblyRound& round);
    void mergeLowRound();
    void mergeNormalRound();
    void mergeHighRound();
    void joinMultimode();
    std::vector<float> normalWithLowInRegions() const;

    const CalibrationRecord* m_calibration = nullptr;
    std::array<Accumulator, 3> m_accumulators{};
    double m_f1 = 1.0; // low to normal
    double m_f4 = 1.0; // high to normal
    bool m_lowUsable = false;
    bool m_highUsable = false;
    bool m_initialPhase = true;
    int m_normalRounds = 0;
    int m_normalRoundsSteady = 0;
    int m_highRounds = 0;
    int m_lowRounds = 0;
    int m_highRoundsSeen = 0;
    std::size_t m_points = 0;
    std::size_t m_normalEnd = 0;
    std::size_t m_lowEnd = 0;
    std::size_t m_lowStitch = 0;       // 0: none found
    std::size_t m_lowStitchWindow = 0;
    std::size_t m_highStitch = 0;      // the junction of the high trace
    std::size_t m_highStitchFound = 0; // where the overlap was matched
    bool m_highMerged = false;         // the result is on the high-gain scale
    Regions m_normalRegions;
    Regions m_highRegions;
    std::vector<float> m_result;       // linear, n points
    int m_pulse = 0;
    int m_slot = 0;
    int m_phases = 1;
    int m_delay = 0;
    double m_pulseWidth = 0.0;
    double m_samplingPeriod = 0.0;
    bool m_averaging = true;

    std::optional<std::vector<std::uint16_t>> m_nextSamples;

    mutable std::mutex m_readingsMutex;
    Readings m_readings;
};

} // namespace module_orca
