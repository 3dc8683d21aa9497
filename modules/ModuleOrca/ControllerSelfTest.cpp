// The controller's initialisation self-test (register test, live-fibre test, gain-code sweep,
// laser check) and the offset calibration that servoes the dark level to its calibrated target.

#include "modules/ModuleOrca/AcquisitionController.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace module_orca {

namespace {

// The mean over from up to, but not including, to. An empty interval gives 0; the caller keeps the
// bounds inside the buffer.
double meanOf(const std::uint32_t* values, std::size_t from, std::size_t to)
{
    if (to <= from)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += values[i];
    return sum / double(to - from);
}

} // namespace

// Runs the tests in turn and stops at the first failure, which is posted and returned. The
// registers come first because the later tests work through them.
EngineStatus CAcquisitionController::RunSelfTest()
{
    auto fail = [&](EngineStatus result) {
        m_notifier.Post(notification::kInitFailed, result, 0);
        return result;
    };
    EngineStatus result = RegisterTest();
    if (result != status::kSuccess)
        return fail(result);
    // Model 153 is done after the register test, so of the two models named in the loop below only
    // 154 gets that far.
    if (m_calibration.modelNumber == 153)
        return status::kSuccess;
    result = timedLiveFibreTest();
    if (result != status::kSuccess)
        return fail(result);
    result = GainCodeSweep();
    if (result != status::kSuccess)
        return fail(result);
    const bool reduced = m_calibration.isReduced();
    for (int slot = 0; slot < m_calibration.wavelengthCount; ++slot) {
        if (m_keepPowered || reduced) {
            // On the reduced family the first laser is already on here, and the second follows
            // five seconds later.
            if (reduced && slot == 1)
                m_clock->sleep(5000);
            SetLaser(slot, true);
        }
        if (m_calibration.modelNumber == 153 || m_calibration.modelNumber == 154)
            continue;
        // A module that is powered down by inactivity has its lasers off: the check lights the
        // laser it looks at for the time of the check.
        const bool lightForCheck = !m_keepPowered && !reduced;
        if (lightForCheck)
            SetLaser(slot, true);
        result = LaserCheck(slot);
        // Switched off before the result is looked at, so that a failed check does not leave the
        // laser on.
        if (lightForCheck)
            SetLaser(slot, false);
        if (result != status::kSuccess)
            return fail(result);
    }
    return status::kSuccess;
}

// Writes test patterns to registers 7 and 9 and reads them back. A mismatch is remembered rather
// than returned at once, so both registers get their saved values back.
EngineStatus CAcquisitionController::RegisterTest()
{
    m_notifier.Post(notification::kRegisterTestBegins, 0, 0);
    EngineStatus result = status::kSuccess;
    const std::uint8_t saved7 = Read(7);
    const auto model = m_calibration.modelNumber;
    // Bit 6 is left out of the comparison for all models, and bit 0 as well with 0xBE. There the
    // pattern 1 only shows that the other compared bits read back as zero.
    const std::uint8_t mask = model >= 150 || model < 109 ? 0xBE : 0xBF;
    for (std::uint8_t b : {1, 2, 4}) {
        WriteRegister(7, b);
        if ((Read(7) & mask) != (b & mask))
            result = status::kReadBack;
    }
    WriteRegister(7, saved7);
    const std::uint8_t saved9 = Read(9);
    for (int bit = 0; bit < 8; ++bit) {
        const auto b = static_cast<std::uint8_t>(1 << bit);
        WriteRegister(9, b);
        if (Read(9) != b)
            result = status::kReadBack;
    }
    WriteRegister(9, saved9);
    if (result == status::kSuccess)
        m_notifier.Post(notification::kRegisterTestPassed, 0, 0);
    return result;
}

// Measures twice, first without selecting a source and then with one. Light is reported if a
// sample exceeds its limit in either measurement, or if the level gained by the source is too high
// against the calibrated reference.
EngineStatus CAcquisitionController::LiveFibreTest()
{
    if (m_calibration.isReduced() || m_skipLightChecks)
        return status::kSuccess;
    const auto& c = m_calibration;
    AcquisitionParameters record;
    record.pre = 256;
    record.noise = 2048;
    record.points = 100;
    record.tail = 1;
    auto saturationOf = [&](std::uint8_t index) -> double {
        int nibble = index & 0x0F;
        if (nibble > 5)
            nibble = c.settings[0][0].gain[1] & 0x0F;
        return nibble < 5 ? c.saturationCounts[nibble] : 0.0;
    };
    // The samples are sums of 32 shots, so the limit for one shot is multiplied by 32.
    const double t1 = 32.0 * saturationOf(c.liveFibreFirstIndex);
    const double t2 = 32.0 * saturationOf(c.liveFibreSecondIndex);
    auto gainCodeAt = [&](std::uint8_t index) -> std::uint8_t {
        const int nibble = index & 0x0F;
        return c.gainCodes[nibble < 5 ? nibble : 4];
    };
    std::vector<std::uint32_t> data(100);
    std::vector<std::uint32_t> noise(2048);

    // No data means nothing could be measured: the test fails with its own status rather than pass a
    // fibre it has not looked at, or report light nobody saw.
    auto measure = [&](bool selectSource) -> std::optional<double> {
        ProgramSequencer(record);
        // 40 is m = 5 with k = 0, the 32 shots that the limits above and the division below rely
        // on.
        WriteRegister(9, 40);
        WriteRegister(5, Read(5) & 8);
        WriteRegister(6, 0);
        if (selectSource)
            SelectSource(m_wavelength);
        StartCycle();
        if (!WaitDataReady(1)) {
            AbortCycle();
            SetOffsetConverter(m_offset);
            return std::nullopt;
        }
        ReadAcquisitionMemory(data.data(), 100, 1, noise.data(), 2048, true);
        return meanOf(data.data(), 0, data.size()) * 100.0 * 0.01 / 32.0;
    };

    // Bias and gain are set and a cycle is flushed before the offset is calibrated, as the dark
    // level has to be servoed at the gain that the first measurement uses.
    LoadBiasConverter(c.biasValues[0]);
    const std::uint8_t firstIndex = c.liveFibreFirstIndex == 0 ? 4 : c.liveFibreFirstIndex;
    SetGainCode(gainCodeAt(firstIndex));
    FlushCycle();
    OffsetCalibration();
    const auto base = measure(false);
    if (!base)
        return status::kNoData;
    if (std::any_of(data.begin(), data.end(), [&](std::uint32_t v) { return v > t1; })) {
        // On finding light the bias converter is left at 4095; a fibre that passes keeps the bias
        // loaded above.
        LoadBiasConverter(4095);
        SetOffsetConverter(m_offset);
        return status::kLightInFibre;
    }
    SetGainCode(gainCodeAt(c.liveFibreSecondIndex));
    FlushCycle();
    const auto level = measure(true);
    if (!level)
        return status::kNoData;
    if (std::any_of(data.begin(), data.end(), [&](std::uint32_t v) { return v > t2; })) {
        LoadBiasConverter(4095);
        SetOffsetConverter(m_offset);
        return status::kLightInFibre;
    }
    const double r = *level > *base ? 10.0 * std::log10(*level - *base) : 0.0;
    // The reference is in hundredths of a dB. With 4500, a gain of 10 dB gives -35 and reports
    // light, while 5 dB gives -40 and passes. Without a reference, -38 lies under the limit, so
    // this last test passes.
    const double q = c.liveFibreReference != 0 ? r - 0.01 * c.liveFibreReference : -38.0;
    SetOffsetConverter(m_offset);
    if (q > -37.0) {
        LoadBiasConverter(4095);
        return status::kLightInFibre;
    }
    return status::kSuccess;
}

// Collects the distinct gain bytes of all pulses, wavelengths and gain kinds, so that a byte
// shared by many settings is calibrated once, and shows that the offset can be servoed at each.
EngineStatus CAcquisitionController::GainCodeSweep()
{
    m_notifier.Post(notification::kGainSweepBegins, 0, 0);
    std::vector<std::uint8_t> bytes;
    for (int kind = 0; kind < 3; ++kind) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            for (int pulse = 0; pulse < kPulseCount; ++pulse) {
                const std::uint8_t g = m_calibration.settings[pulse][slot].gain[kind];
                if (g == 0 || g == kUnusedGainByte || std::find(bytes.begin(), bytes.end(), g) != bytes.end())
                    continue;
                bytes.push_back(g);
            }
        }
    }
    for (std::size_t j = 1; j <= bytes.size(); ++j) {
        const std::uint8_t g = bytes[j - 1];
        // The low four bits index the gain codes and the high four the bias values: 0x23 is code 3
        // with bias 2. The test keeps both lookups inside their tables.
        if ((g & 0x0F) >= 5 || (g >> 4) >= 8)
            return status::kReadBack;
        const std::uint8_t code = m_calibration.gainCodes[g & 0x0F];
        const int bias = m_calibration.biasValues[g >> 4];
        auto program = [&] {
            SetGainCode(code);
            LoadBiasConverter(bias == 0 ? 4095 : bias);
            FlushCycle();
        };
        program();
        // A missing bias fails the sweep, but only after 4095 has been loaded in its place, so the
        // converter does not receive the 0.
        if (bias == 0)
            return status::kOffset;
        m_clock->sleep(10);
        if (OffsetCalibration() != status::kSuccess) {
            if (m_calibration.modelNumber < 150) {
                ClearBits(0, 0x01);
                SetBits(0, 0x01);
            }
            // Gain and bias are loaded again for the second and last attempt; on models below 150
            // bit 0 of register 0 is pulsed low first.
            program();
            if (OffsetCalibration() != status::kSuccess)
                return status::kOffset;
        }
        m_notifier.Post(notification::kInitProgress, j * 100 / bytes.size(), 0);
    }
    m_notifier.Post(notification::kGainSweepDone, 0, 0);
    return status::kSuccess;
}

// Fires one laser with a pulse of at most 275 where the calibration has one, and compares the mean
// over the pulse with the mean of the noise block.
EngineStatus CAcquisitionController::LaserCheck(int slot)
{
    const auto& c = m_calibration;
    int pulse = -1;
    for (int p = c.pulseCount - 1; p >= 0 && pulse < 0; --p) {
        const auto& s = c.setting(p, slot);
        if (s.windowLow != 0 || s.windowHigh != 0)
            pulse = p;
    }
    if (pulse < 0)
        pulse = 0;
    // The check reads 384 samples, at 16 per 50 units of width: a pulse of 275 covers 80 of them,
    // one of 10,000 would need 3,200.
    if (c.pulse(pulse) > 275) {
        int widest = -1;
        for (int p = 0; p < c.pulseCount; ++p) {
            if (c.pulse(p) <= 275 && (widest < 0 || c.pulse(p) > c.pulse(widest)))
                widest = p;
        }
        if (widest >= 0)
            pulse = widest;
    }
    SelectSource(slot);
    const int e = 200 * c.setting(pulse, slot).repetitionA;
    // 792 is the 256, 512 and 24 programmed below; models under 150 take 1,024 more. With a period
    // of 2,000, a later model gets a tail of 1,208, or a fifth of it, 241, for pulse indices up to
    // 3.
    const int f = c.modelNumber >= 150 ? 792 : 1816;
    int tail = 1;
    if (f < e)
        tail = pulse > 3 ? e - f : (e - f) / 5;

    const int savedKind = m_gainKind;
    // High gain is tried first and normal gain if it cannot be configured. The source is selected
    // again after each attempt, and the caller's gain kind returns before the status is judged.
    m_gainKind = kHighGain;
    EngineStatus result = ConfigureGain(pulse, slot, true);
    SelectSource(slot);
    if (result != status::kSuccess) {
        m_gainKind = kNormalGain;
        result = ConfigureGain(pulse, slot, true);
        SelectSource(slot);
    }
    m_gainKind = savedKind;
    if (result != status::kSuccess)
        return result;

    AcquisitionParameters record;
    record.k = 4;
    record.pre = 256;
    record.noise = 512;
    record.points = 24;
    record.tail = tail;
    ProgramSequencer(record);
    // 52 is m = 6 with k = 4: 64 shots in 16 phases, which makes 384 samples of the 24 points.
    WriteRegister(9, 52);
    ProgramPulse(pulse, slot);
    StartCycle();
    // A laser that gives no data has not been seen to emit: the check fails.
    if (!WaitDataReady(10))
        return status::kLaserCheck;
    std::vector<std::uint32_t> data(384);
    std::vector<std::uint32_t> noise(512);
    ReadAcquisitionMemory(data.data(), 384, 16, noise.data(), 512, true);
    int start = c.setting(pulse, slot).startDelay * 16 / 511;
    if (c.isReduced())
        start -= static_cast<int>(3.2 * c.laserCheckOffset);
    // The start delay or the reduced family's correction can push the window outside the buffer;
    // the clamps keep both bounds within the 384 samples.
    start = std::clamp(start, 0, 384);
    const int end = std::clamp(start + c.pulse(pulse) / 50 * 16, start, 384);
    const double v = meanOf(data.data(), std::size_t(start), std::size_t(end));
    const double w = meanOf(noise.data(), 100, 300);
    return v - w > 50 ? status::kSuccess : status::kLaserCheck;
}

// Servoes the offset converter until the mean of the noise block is within 2 of the target.
// Registers 5, 6, 9 and 10 are saved first and restored at the end, also after a failure.
EngineStatus CAcquisitionController::OffsetCalibration()
{
    const std::uint8_t saved10 = Read(10);
    WriteRegister(10, saved10 & 0xF0);
    const std::uint8_t saved9 = Read(9);
    const std::uint8_t saved5 = Read(5);
    const std::uint8_t saved6 = Read(6);
    AcquisitionParameters record;
    record.pre = 2048;
    record.noise = 4096;
    record.tail = 1000;
    ProgramSequencer(record);
    // 32 is m = 4: sums of 16 shots, hence the division by 16 in the mean.
    WriteRegister(9, 32);
    WriteRegister(5, saved5 & 8);
    WriteRegister(6, 0);

    const int target = m_calibration.offsetTarget;
    const int loopGain = m_calibration.offsetLoopGain;
    int x = m_offset;
    SetOffsetConverter(x);
    EngineStatus result = status::kSuccess;
    std::vector<std::uint32_t> noise(4096);
    std::uint32_t unused = 0;
    bool restarted = false;
    bool converged = false;
    int tries = 0;
    for (; tries < 60 && !exitRequested() && result == status::kSuccess && !converged; ++tries) {
        StartCycle();
        // A cycle without data uses up one of the 60 tries and leaves the converter as it is.
        if (!WaitDataReady(2))
            continue;
        ReadAcquisitionMemory(&unused, 0, 1, noise.data(), 4096, true);
        const double mean = std::accumulate(noise.begin(), noise.end(), 0.0) / 4096.0 / 16.0;
        const int error = static_cast<int>(target - mean);
        // With a target of 100, a mean of 110 and a loop gain of 2, the error is -10 and the step
        // -20, so the converter goes from 2000 to 2020.
        const int step = loopGain * error;
        if (x - step >= 0 && x - step <= 4095) {
            x -= step;
        } else if (!restarted) {
            restarted = true;
            x = 2048;
            // The first step out of the converter's range starts over from mid-scale; the loop's
            // increment turns -1 into 0, which gives the full 60 tries again. A second one fails.
            tries = -1;
        } else {
            result = status::kOffset;
        }
        SetOffsetConverter(x);
        // Judged on the error measured before this step, so the last small correction is still
        // applied.
        converged = std::abs(error) <= 2;
    }
    m_offset = x;
    // The sequencer gets the acquisition's parameters back, as the block above replaced them with
    // its own.
    ProgramSequencer(m_parameters);
    WriteRegister(9, saved9);
    WriteRegister(5, saved5);
    WriteRegister(6, saved6);
    WriteRegister(10, saved10);
    // Running out of tries is a failure, but being cut short by the worker's exit is not.
    if (!converged && result == status::kSuccess && !exitRequested())
        return status::kOffset;
    return result;
}

} // namespace module_orca
