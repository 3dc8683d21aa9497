#include "BusTestSupport.h"

#include "platform/simulation/Simulator.h"

#include <limits>
#include <ostream>
#include <string>

namespace modulebus::testing {
namespace {

constexpr int kPulse = 5;      // 1000 ns
constexpr int kShortPulse = 0; // 10 ns
constexpr int kSlot = 1;       // 1550 nm
constexpr int kInterleave = 1;
constexpr int kPoints = 8000;  // 40 km at 5 m per point and phase

class AcquisitionTest : public BusTest {
protected:
    void SetUp() override
    {
        ModuleSetup spec = defaultModuleSetup();
        spec.noise = 0.0;
        configure(spec);
    }

    // The programming of one round: power, laser, gain, pulse, source, offset, as a controller does it.
    void programRound(int gainKind, int pulse = kPulse)
    {
        m_pulse = pulse;
        powerUp();
        switchLaserOn(kSlot);
        configureGain(pulse, kSlot, gainKind);
        programPulse(pulse, kSlot);
        selectSource(kSlot);
        setOffset(2048);
    }

    // Linear per-shot values with the dark level taken off, scaled by the calibrated sum bits.
    std::vector<double> assemble(const Memory& memory, int k, int m) const
    {
        const CalibrationSetting& setting = calibration().settings[m_pulse][kSlot];
        const double scale = std::ldexp(1.0, setting.sumBits - calibration().baseSumBits) / std::ldexp(1.0, m);
        const double offset = mean(memory.noise);
        const std::size_t start = std::size_t(setting.startDelay << k) / 511;
        std::vector<double> linear;
        for (std::size_t i = start; i < memory.data.size(); ++i)
            linear.push_back(scale * (memory.data[i] - offset));
        return linear;
    }

    static int sampleOf(double linear) { return linear > 1.0 ? int(5120.0 * std::log10(linear)) : 0; }

    int m_pulse = kPulse;
};

struct InterleaveCase {
    int k;
    int points; // per phase
};

void PrintTo(const InterleaveCase& c, std::ostream* out)
{
    *out << (1 << c.k) << " phases of " << c.points << " points";
}

class InterleavedAcquisitionTest : public AcquisitionTest, public ::testing::WithParamInterface<InterleaveCase> { };

TEST_P(InterleavedAcquisitionTest, AssembledTraceMatchesTheSimulatedLink)
{
    const int k = GetParam().k;
    programRound(kNormalGain);
    const Memory memory = acquire(k, 11, 1024, GetParam().points);
    const std::vector<double> linear = assemble(memory, k, 11);

    simulation::Acquisition acquisition;
    acquisition.wavelength = 1550e-9;
    acquisition.pulseWidth = 1000e-9;
    acquisition.samplingPeriod = 50e-9 / (1 << k);
    acquisition.sampleCount = int(linear.size());
    acquisition.injectionLevel = calibration().settings[kPulse][kSlot].expectedInjection;
    acquisition.rmsNoise = -std::numeric_limits<double>::infinity();
    acquisition.saturationLevel = 64.0;
    // The receiver shows the link's reflections weaker by its calibrated Fresnel correction.
    acquisition.fresnelCorrection = calibration().settings[kPulse][kSlot].reflection[kNormalGain];
    const simulation::SimulatedTrace expected = simulation::simulate(m_spec.link, acquisition);

    const double saturation = 16000.0 * 2048.0;
    int compared = 0;
    for (std::size_t i = 50; i < linear.size(); ++i) {
        if (expected.clean[i] >= saturation || expected.clean[i] < 10.0)
            continue;
        ASSERT_NEAR(sampleOf(linear[i]), sampleOf(expected.clean[i]), 3) << "point " << i;
        ++compared;
    }
    EXPECT_GT(compared, int(linear.size()) / 2) << "most of the fibre lies below saturation and above the dark level";
}

INSTANTIATE_TEST_SUITE_P(Phases, InterleavedAcquisitionTest,
    ::testing::Values(InterleaveCase{0, 8000}, InterleaveCase{1, 8000}, InterleaveCase{2, 4000},
        InterleaveCase{4, 2000}),
    [](const auto& info) { return "Phases" + std::to_string(1 << info.param.k); });

// The converter's full scale lies 5 % above the calibrated count, so clipped points read above it.
TEST_F(AcquisitionTest, SaturatedLightClipsAtTheConvertersFullScale)
{
    programRound(kHighGain);
    const Memory memory = acquire(kInterleave, 4, 1024, kPoints);
    const std::vector<double> linear = assemble(memory, kInterleave, 4);
    const double peak = *std::max_element(linear.begin(), linear.end());
    EXPECT_DOUBLE_EQ(peak, 1.05 * 16000.0 * 2048.0);
}

TEST_F(AcquisitionTest, HighGainRaisesTheTraceByTheCalibratedGainRatio)
{
    programRound(kNormalGain, kShortPulse);
    const std::vector<double> normal = assemble(acquire(kInterleave, 11, 1024, kPoints), kInterleave, 11);
    programRound(kHighGain, kShortPulse);
    const std::vector<double> high = assemble(acquire(kInterleave, 11, 1024, kPoints), kInterleave, 11);
    const CalibrationSetting& setting = calibration().settings[kShortPulse][kSlot];
    const double ratio = std::pow(10.0, 0.2 * (calibration().gainOf(setting.gain[kHighGain])
                                                  - calibration().gainOf(setting.gain[kNormalGain])));
    const std::size_t farPoint = 2 * 20000 / 5; // 20 km
    EXPECT_NEAR(high[farPoint] / normal[farPoint], ratio, ratio * 0.01);
}

TEST_F(AcquisitionTest, CycleLastsItsShotsTimesTheShotLength)
{
    powerUp();
    programSequencer(kInterleave, 256, 1024, kPoints, 1000);
    programAveraging(11, kInterleave);
    startCycle();
    // 2^(11+1) shots of 256 + 1024 + 8000 + 1000 words at 50 ns.
    const auto duration = std::chrono::nanoseconds(4096LL * 10280 * 50);
    EXPECT_EQ(read8(registers::kStatus), registers::kStatusRunning);
    m_clock->advance(duration - std::chrono::microseconds(1));
    EXPECT_FALSE(dataReady());
    m_clock->advance(std::chrono::microseconds(1));
    EXPECT_TRUE(dataReady());
    EXPECT_EQ(read8(registers::kStatus), registers::kStatusDataReady);
}

// A light source runs long cycles and is ended by writing a count of 2 into the averaging register:
// a count the shots have passed ends the cycle at once; a count not reached yet ends it there.
TEST_F(AcquisitionTest, ACountWrittenDuringTheCycleEndsItThere)
{
    using std::chrono::nanoseconds;
    // 2^(m+1) shots of 10280 words at 50 ns; 972 shots are taken in the first 0.5 s.
    const auto shots = [](int m) { return nanoseconds((2LL << m) * 10280 * 50); };
    const nanoseconds written = std::chrono::milliseconds(500);
    const struct {
        const char* reason;
        int m;
        nanoseconds ready; // from the start
    } cases[] = {
        {"a count passed ends it at once", 1, written},
        {"a lower count still ahead ends it there", 9, shots(9)},
        {"a higher count runs on to it", 13, shots(13)},
    };
    for (const auto& c : cases) {
        powerUp();
        programSequencer(kInterleave, 256, 1024, kPoints, 1000);
        programAveraging(11, kInterleave);
        startCycle();
        m_clock->advance(written);
        programAveraging(c.m, kInterleave);
        if (c.ready > written) {
            m_clock->advance(c.ready - written - std::chrono::microseconds(1));
            EXPECT_FALSE(dataReady()) << c.reason;
            m_clock->advance(std::chrono::microseconds(1));
        }
        EXPECT_TRUE(dataReady()) << c.reason;
    }
}

TEST_F(AcquisitionTest, AbortStopsTheCycleAndClearsTheMemory)
{
    powerUp();
    programSequencer(0, 256, 1024, 100, 1000);
    programAveraging(4, 0);
    startCycle();
    setBits(registers::kCycleControl, registers::kCycleAbort);
    clearBits(registers::kCycleControl, registers::kCycleAbort);
    EXPECT_EQ(read8(registers::kStatus), 0);
    m_clock->advance(std::chrono::seconds(10));
    EXPECT_FALSE(dataReady());
    const Memory memory = readMemory(100, 1024, 1);
    EXPECT_EQ(mean(memory.noise), 0.0);
}

TEST_F(AcquisitionTest, UnpoweredModuleRunsNoCycle)
{
    programSequencer(0, 256, 1024, 100, 1000);
    startCycle();
    m_clock->advance(std::chrono::seconds(10));
    EXPECT_EQ(read8(registers::kStatus), 0);
    EXPECT_EQ(module().cyclesStarted(), 0u);
}

TEST_F(AcquisitionTest, CycleSetupFollowsTheRegisters)
{
    programRound(kNormalGain);
    acquire(2, 4, 1024, 500);
    const std::optional<CycleSetup> setup = module().lastCycle();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->interleave, 2);
    EXPECT_EQ(setup->noiseWords, (1024u + 1024u) / 4);
    EXPECT_EQ(setup->points, 500u);
    EXPECT_EQ(setup->slot, kSlot);
    EXPECT_EQ(setup->pulseWidth, 1000.0);
    EXPECT_DOUBLE_EQ(setup->startDelay, 4.0);
}

TEST_F(AcquisitionTest, LongPulsesDecodeFromTheirRegisterPair)
{
    // 20000 ns on a model below 150: x = ((1024 - 400) << 4) | 7 split over registers 5 and 6.
    programRound(kNormalGain, 9);
    acquire(0, 4, 1024, 100);
    EXPECT_EQ(module().lastCycle()->pulseWidth, 20000.0);
}

TEST_F(BusTest, NoiseOfTheSumGrowsWithTheRootOfTheShots)
{
    powerUp();
    setOffset(2048);
    const Memory memory = acquire(0, 10, 4096, 0);
    const double average = mean(memory.noise);
    double squares = 0.0;
    for (auto value : memory.noise)
        squares += (value - average) * (value - average);
    const double rms = std::sqrt(squares / double(memory.noise.size() - 1));
    EXPECT_NEAR(rms, m_spec.noise * 32.0, m_spec.noise * 32.0 * 0.05);
    EXPECT_NEAR(average / 1024.0, m_spec.darkLevel, 0.1);
}

} // namespace
} // namespace modulebus::testing
