#include "modules/ModuleOrca/EngineTypes.h"
#include "modules/ModuleOrca/TraceAssembler.h"
#include "platform/modulebus/CalibrationImage.h"
#include "platform/modulebus/DefaultCalibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace module_orca {
namespace {

CalibrationRecord recordOf(const modulebus::CalibrationData& data)
{
    const auto image = modulebus::encodeCalibration(data, modulebus::CalibrationLayout::B);
    auto record = CalibrationRecord::decode(image, 4770);
    EXPECT_TRUE(record);
    return record.value_or(CalibrationRecord{});
}

// A module on a long fibre whose real gains stray from their calibration: the rounds it returns
// are what the hardware would sum, dark level, clipping and noise included.
class StrayGainModule {
public:
    static constexpr int kPulse = 5; // 1 us
    static constexpr int kSlot = 0;
    static constexpr std::size_t kPoints = 16000;
    static constexpr double kMetresPerPoint = 5.0;
    static constexpr double kInjection = 40.0;    // dB, above the normal gain's saturation
    static constexpr double kAttenuation = 0.35;  // dB/km
    static constexpr double kFibreEnd = 70000.0;  // m
    static constexpr std::uint32_t kShots = 2048;
    static constexpr double kDark = 600.0;
    static constexpr double kNoise = 8.0;         // counts of one shot
    static constexpr double kFullScale = 1.05;    // the converter's, over the calibrated saturation count

    // A fibre code other than 0 (multimode) takes the multimode join.
    StrayGainModule(double lowStrayDb, double highStrayDb, std::uint8_t fibreCode)
        : m_calibration(recordOf(calibrationFor(fibreCode))), m_strayDb{lowStrayDb, 0.0, highStrayDb}
    {
        m_assembler.SetCalibration(&m_calibration);
    }

    static modulebus::CalibrationData calibrationFor(std::uint8_t fibreCode)
    {
        auto data = modulebus::defaultCalibration(142, {1310, 1550, 0, 0});
        data.fibreCode = fibreCode;
        return data;
    }

    static double levelAt(std::size_t i)
    {
        const double metres = double(i) * kMetresPerPoint;
        return metres < kFibreEnd ? kInjection - kAttenuation * metres / 1000.0 : -100.0;
    }

    // The fibre's end reflecting a pulse long (40 points), its level that far above the
    // backscatter before it; NaN: an unreflective end.
    void reflectAtTheEnd(double aboveDb) { m_endPeakDb = aboveDb; }
    static constexpr std::size_t kEndPoint = std::size_t(kFibreEnd / kMetresPerPoint);
    static constexpr std::size_t kEndPeakPoints = 40;
    double endPeakLevel() const { return levelAt(kEndPoint - 1) + m_endPeakDb; }

    // Runs rounds of the gain kinds the assembler asks for.
    void acquire(int rounds)
    {
        int kind = m_assembler.StartGainKind(kPulse, kSlot, true);
        for (int r = 0; r < rounds; ++r) {
            const auto data = sums(kind, kPoints, r);
            const auto noise = sums(kind, 0, r + 1000);
            AssemblyRound round;
            round.data = data;
            round.noise = noise;
            round.gainKind = kind;
            round.pulseWidth = 1e-6;
            round.samplingPeriod = 50e-9;
            round.firstRound = r == 0;
            round.pulse = kPulse;
            round.slot = kSlot;
            round.shots = kShots;
            round.phases = 1;
            m_assembler.ProcessRound(round, m_progress);
            m_kinds.push_back(kind);
            kind = m_progress.nextGainKind;
        }
    }

    std::vector<std::uint16_t> samples() const
    {
        std::vector<std::uint16_t> out(m_assembler.GetRawSampleCount());
        m_assembler.CopyRawSamples(out.data(), out.size());
        return out;
    }

    // dB on the normal scale where the low gain's converter reaches its full scale.
    double lowFullScaleDb() const
    {
        const int code = m_calibration.gainByte(kPulse, kSlot, kLowGain).value_or(0) & 0x0F;
        const double counts = std::ldexp(kFullScale * m_calibration.saturationCounts[code],
            int(m_calibration.setting(kPulse, kSlot).sumBits) - int(m_calibration.baseSumBits));
        return 5.0 * std::log10(counts * realF1());
    }

    // The real high-to-normal and low-to-normal factors of this module.
    double realF4() const { return std::pow(10.0, 0.2 * (gainDb(kHighGain) - gainDb(kNormalGain))); }
    double realF1() const { return std::pow(10.0, 0.2 * (gainDb(kNormalGain) - gainDb(kLowGain))); }

    const CTraceAssembler& assembler() const { return m_assembler; }
    const std::vector<int>& kinds() const { return m_kinds; }

private:
    double gainDb(int kind) const
    {
        const int index = kind == kLowGain ? 0 : kind == kHighGain ? 2 : 1;
        return m_calibration.gainOfKind(kPulse, kSlot, kind) + m_strayDb[index];
    }

    // Summed counts of a round; `points` 0 gives the 1024-point noise window.
    std::vector<std::uint32_t> sums(int kind, std::size_t points, int seed) const
    {
        const auto& setting = m_calibration.setting(kPulse, kSlot);
        const double perPower = std::pow(10.0, 0.2 * (gainDb(kind) - gainDb(kNormalGain)))
            / std::ldexp(1.0, int(setting.sumBits) - int(m_calibration.baseSumBits));
        const int code = m_calibration.gainByte(kPulse, kSlot, kind).value_or(0) & 0x0F;
        const double saturation = kFullScale * m_calibration.saturationCounts[code];
        std::mt19937 random{static_cast<unsigned>(seed)};
        std::normal_distribution<double> gauss(0.0, kNoise * std::sqrt(double(kShots)));
        std::vector<std::uint32_t> out(points ? points : 1024);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const bool peak = !std::isnan(m_endPeakDb) && i >= kEndPoint && i < kEndPoint + kEndPeakPoints;
            const double power = points ? std::pow(10.0, 0.2 * (peak ? endPeakLevel() : levelAt(i))) : 0.0;
            const double mean = kDark + std::min(power * perPower, saturation);
            out[i] = static_cast<std::uint32_t>(std::max(0.0, std::round(kShots * mean + gauss(random))));
        }
        return out;
    }

    CalibrationRecord m_calibration;
    std::array<double, 3> m_strayDb;
    double m_endPeakDb = std::numeric_limits<double>::quiet_NaN();
    CTraceAssembler m_assembler;
    AcquisitionProgress m_progress;
    std::vector<int> m_kinds;
};

double meanErrorDb(const std::vector<std::uint16_t>& samples, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += samples[i] / 1024.0 - StrayGainModule::levelAt(i);
    return sum / double(to - from);
}

// The join measures both gain steps where the traces overlap, so the trace stays on the fibre's
// true level through the low-gain start, the normal middle and the high-gain tail.
TEST(TraceAssembler, GainKindsJoinOnTheTrueLevelWhateverTheGainsStray)
{
    struct Case {
        double lowStrayDb, highStrayDb;
        std::uint8_t fibreCode;
    };
    for (const Case& c : {Case{0.0, 0.0, 0}, Case{-0.6, 1.2, 0}, Case{0.8, -1.5, 0}, Case{-0.6, 1.2, 1}}) {
        SCOPED_TRACE(::testing::Message() << "low " << c.lowStrayDb << " dB, high " << c.highStrayDb << " dB, fibre code "
                                        << int(c.fibreCode));
        StrayGainModule module(c.lowStrayDb, c.highStrayDb, c.fibreCode);
        module.acquire(12);
        const auto& kinds = module.kinds();
        ASSERT_EQ(std::count(kinds.begin(), kinds.end(), kLowGain) > 0, true);
        ASSERT_EQ(std::count(kinds.begin(), kinds.end(), kHighGain) > 0, true);

        const auto& assembler = module.assembler();
        EXPECT_NEAR(assembler.HighToNormal() / module.realF4(), 1.0, 0.03);
        EXPECT_NEAR(assembler.LowToNormal() / module.realF1(), 1.0, 0.03);
        // The normal gain saturates over the first 6.9 km (1371 points), the high gain over the
        // first 25 to 30 km; the normal trace sinks into its noise near 55 km.
        const std::size_t lowStitch = assembler.LowStitchIndex();
        const std::size_t highStitch = assembler.HighStitchIndex();
        EXPECT_GT(lowStitch, 1371u);
        EXPECT_LT(lowStitch, 2000u);
        EXPECT_GT(highStitch, 5000u);
        EXPECT_LT(highStitch, 11000u);

        const auto samples = module.samples();
        ASSERT_EQ(samples.size(), StrayGainModule::kPoints);
        EXPECT_NEAR(meanErrorDb(samples, 200, 1200), 0.0, 0.1) << "low gain under the saturated start";
        EXPECT_NEAR(meanErrorDb(samples, 2000, 5000), 0.0, 0.1) << "normal gain";
        EXPECT_NEAR(meanErrorDb(samples, highStitch - 300, highStitch), 0.0, 0.1) << "before the junction";
        EXPECT_NEAR(meanErrorDb(samples, highStitch, highStitch + 300), 0.0, 0.1) << "after the junction";
        EXPECT_NEAR(meanErrorDb(samples, 11500, 13000), 0.0, 0.3) << "high gain where the normal one is noise";
    }
}

// An end reflection beyond the high gain's stitch that clips the normal and the high gain but not
// the low one: the low trace stands in there, and the peak reads its own level, not the normal
// gain's limit (37.6 dB).
TEST(TraceAssembler, AClippedPeakInTheHighGainReadsTheLowGainsLevel)
{
    StrayGainModule module(0.0, 0.0, 0);
    module.reflectAtTheEnd(26.0);
    ASSERT_GT(module.endPeakLevel(), 40.0);
    ASSERT_LT(module.endPeakLevel(), 44.0) << "below the low gain's limit";
    module.acquire(12);
    ASSERT_LT(module.assembler().HighStitchIndex(), StrayGainModule::kEndPoint);
    const auto samples = module.samples();
    ASSERT_EQ(samples.size(), StrayGainModule::kPoints);
    const std::size_t middle = StrayGainModule::kEndPoint + StrayGainModule::kEndPeakPoints / 2;
    EXPECT_NEAR(samples[middle] / 1024.0, module.endPeakLevel(), 0.3);
}

// The trace reads on the normal scale, where the low trace carries a peak the normal one clips up
// to the low converter's full scale: the declared saturation level lies just under that, above
// every unclipped peak and below every clipped one.
TEST(TraceAssembler, TheDeclaredSaturationLevelSeparatesClippedPeaksFromTheRest)
{
    for (const double aboveDb : {26.0, 36.0}) {
        StrayGainModule module(0.0, 0.0, 0);
        module.reflectAtTheEnd(aboveDb);
        module.acquire(12);
        const double declared = module.assembler().SaturationLevel(kLowGain, StrayGainModule::kPulse,
            StrayGainModule::kSlot);
        const double peak = module.samples()[StrayGainModule::kEndPoint + StrayGainModule::kEndPeakPoints / 2] / 1024.0;
        const bool clips = module.endPeakLevel() > module.lowFullScaleDb();
        SCOPED_TRACE(::testing::Message() << "a peak of " << module.endPeakLevel() << " dB, full scale "
                                          << module.lowFullScaleDb() << " dB, declared " << declared << " dB");
        EXPECT_EQ(clips, aboveDb > 30.0);
        EXPECT_LT(declared, module.lowFullScaleDb());
        if (clips) {
            EXPECT_NEAR(peak, module.lowFullScaleDb(), 0.1) << "clipped";
            EXPECT_GT(peak, declared);
        } else {
            EXPECT_NEAR(peak, module.endPeakLevel(), 0.3);
            EXPECT_LT(peak, declared);
        }
    }
}

// A module of the reduced family without low gain: every round is a normal one, and its result is
// never filtered, so the samples show exactly what the rounds made of the counts.
class ReducedModule : public ::testing::Test {
protected:
    static constexpr std::uint32_t kDark = 600;
    // The sums are scaled by 2^(sum bits - base sum bits) = 2048 and divided by the shots: with
    // 2048 shots a round's linear value is its count above the dark level.
    static constexpr std::uint32_t kShots = 2048;

    void SetUp() override
    {
        auto data = modulebus::defaultCalibration(150, {1310, 1550, 0, 0});
        for (auto& row : data.settings) {
            row[0].gain[0] = kUnusedGainByte;
            row[1].gain[0] = kUnusedGainByte;
        }
        m_calibration = recordOf(data);
        ASSERT_TRUE(m_calibration.isReduced());
        m_assembler.SetCalibration(&m_calibration);
    }

    // One round of these counts above the dark level.
    void round(std::vector<std::uint32_t> aboveDark, bool averaging, bool first)
    {
        const std::vector<std::uint32_t> noise(1024, kDark);
        for (auto& v : aboveDark)
            v += kDark;
        AssemblyRound r;
        r.data = aboveDark;
        r.noise = noise;
        r.gainKind = kNormalGain;
        r.pulseWidth = 100e-9;
        r.samplingPeriod = 50e-9;
        r.firstRound = first;
        r.shots = kShots;
        r.averaging = averaging;
        m_assembler.ProcessRound(r, m_progress);
    }

    std::vector<std::uint16_t> samples() const
    {
        std::vector<std::uint16_t> out(m_assembler.GetRawSampleCount());
        m_assembler.CopyRawSamples(out.data(), out.size());
        return out;
    }

    CalibrationRecord m_calibration;
    CTraceAssembler m_assembler;
    AcquisitionProgress m_progress;
};

// The samples are 5120 log10 of the linear value per shot, nothing at or below 1.
TEST_F(ReducedModule, SamplesAre5120Log10OfTheLinearValue)
{
    round({1, 10, 100, 0, 2}, false, true);
    EXPECT_EQ(samples(), (std::vector<std::uint16_t>{0, 5120, 10240, 0, 1541}));
    EXPECT_FALSE(m_progress.highUsable);
    EXPECT_EQ(m_progress.nextGainKind, kNormalGain);
}

// Real time shows the latest round alone; averaging sums the shots of every round. Neither
// filters: a lone spike stays one point wide.
TEST_F(ReducedModule, RealTimeKeepsTheLatestRoundAndAveragingAddsTheShots)
{
    struct Case {
        bool averaging;
        std::vector<std::uint16_t> expected;
        std::uint32_t shots;
    };
    for (const Case& c : {Case{false, {15360, 15360, 20480, 15360}, kShots},
             Case{true, {13840, 13840, 18960, 13840}, 2 * kShots}}) {
        SCOPED_TRACE(c.averaging ? "averaging" : "real time");
        round({10, 10, 100, 10}, c.averaging, true);
        round({1000, 1000, 10000, 1000}, c.averaging, false);
        EXPECT_EQ(samples(), c.expected);
        EXPECT_EQ(m_assembler.TotalShots(), c.shots);
    }
}

} // namespace
} // namespace module_orca
