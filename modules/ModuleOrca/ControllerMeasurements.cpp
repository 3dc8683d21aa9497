// The controller's measurements of the fibre itself: automatic settings (a range and a pulse from
// one short measurement), the first-connector check, and the noise block of an averaging
// acquisition.

#include "modules/ModuleOrca/AcquisitionController.h"

#include "modules/ModuleOrca/TraceAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace module_orca {

namespace {

// What AutoSettingsAnalysis learns of the fibre. The end is a sample index, 5 m per sample;
// nearEnd means that it lies in or close to the dead zone, and found that a fibre-like slope was
// seen before it.
struct FibreEnd {
    bool found = false;
    bool nearEnd = false;
    std::size_t end = 0;
    double noise = 0.0; // dB
    double level = 0.0; // dB at the end
};

// The sum is divided by the full count even where the window runs past the data, so samples beyond
// the end weigh as zero. A count of 0 gives 0.
double windowMean(std::span<const float> x, std::size_t from, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = from; i < from + count && i < x.size(); ++i)
        sum += x[i];
    return count ? sum / double(count) : 0.0;
}

} // namespace

// Configures once at normal gain, whatever kind is selected, then restores the kind and returns
// the status of that one call.
EngineStatus CAcquisitionController::ConfigureGainWithRetry(int pulse, int slot)
{
    const int saved = m_gainKind;
    m_gainKind = kNormalGain;
    EngineStatus result = ConfigureGain(pulse, slot, true);
    m_gainKind = saved;
    return result;
}

// The operation kind is the clients' to set: it is left as it is, so that the end of a run never
// overwrites the kind of the next one. A client may start that run as soon as the light in the
// fibre is reported: the end is then void.
void CAcquisitionController::finishAutoSettings(unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (!SetCommandIf(EngineCommand::AutoSettings, EngineCommand::Idle))
        return;
    SetLaserEmissionIndicator(0, false);
    m_restart = true;
    m_notifier.Post(message, wParam, lParam);
}

// Programs one short measurement with the highest-numbered valid range and pulse within its
// limits, then leaves the waiting and the evaluation to AutoSettingsAnalysis. The range and pulse
// go out first in the working message, so a client can show them.
void CAcquisitionController::AutoSettingsStep()
{
    const auto& c = m_calibration;
    const bool reduced = c.isReduced();
    // While settings keep changing every pass starts over before it waits for data, where a stop
    // is otherwise seen: without this a stop would wait for the changes to cease.
    if (m_stopRequested.exchange(false))
        return finishAutoSettings(notification::kAutoSettingsNoResult, 0, 0);
    if (!reduced && !liveFibreCheckPassed())
        return finishAutoSettings(notification::kAutoSettingsNoResult, 0, 0);
    {
        std::lock_guard lock(m_settingsLock);
        // Cleared before any setting is read. A change made after this point sets the flag again,
        // and the analysis then gives the pass up instead of measuring with outdated settings.
        m_restart = false;
    }
    const std::uint32_t longest = reduced ? 3000 : 80000;
    int range = -1;
    for (int r = c.rangeCount - 1; r >= 0 && range < 0; --r) {
        if (c.isValidRange(m_wavelength, r, std::nullopt) && c.range(r) <= longest)
            range = r;
    }
    // The reduced family has pulse 0 from the start, so the search below does not run for it.
    int pulse = reduced ? 0 : -1;
    for (int p = c.pulseCount - 1; p >= 0 && pulse < 0 && range >= 0; --p) {
        if (c.pulse(p) <= 10000 && c.isValidPulse(m_wavelength, range, p))
            pulse = p;
    }
    // Without a range (or a pulse for it) there is nothing to measure with.
    if (range < 0 || pulse < 0)
        return finishAutoSettings(notification::kAutoSettingsNoResult, 0, 0);

    // High gain where the calibration has a byte for this pulse and wavelength, otherwise normal
    // gain.
    m_gainKind = c.gainByte(pulse, m_wavelength, kHighGain).value_or(kUnusedGainByte) == kUnusedGainByte
        ? kNormalGain
        : kHighGain;
    AcquisitionParameters& p = m_parameters;
    p = {};
    // A pulse of 10,000 is averaged 256 times (2 to the power 8), a shorter one 2,048 times.
    p.m = c.pulse(pulse) < 10000 ? 11 : 8;
    p.pre = 256;
    p.noise = 1024;
    p.points = int(c.range(range) / 5);
    // The 1,280 is the leading 256 plus the 1,024 noise samples. For 80,000 m on a model below
    // 150, 16,000 + 1,280 + 1,024 = 18,304; with a repetitionA of 100 the period is 20,000, so the
    // tail is 1,696. A cycle that is already longer keeps a tail of 1.
    const int used = p.points + 1280 + (c.modelNumber < 150 ? 1024 : 0);
    const int a = 200 * c.setting(pulse, m_wavelength).repetitionA;
    p.tail = a > used ? a - used : 1;
    m_firstRound = true;
    ConfigureGain(pulse, m_wavelength, true);
    SelectSource(m_wavelength);
    ProgramSequencer(p);
    ProgramPulse(pulse, m_wavelength);
    ProgramAveraging(p.m, p.k);
    m_notifier.Post(notification::kAutoSettingsWorking, WPARAM(range), LPARAM(pulse));
    if (!reduced) {
        // The analysis takes the measured pulse from here, as m_pulse still holds the client's
        // selection.
        m_autoPulse = pulse;
        AutoSettingsAnalysis();
        return;
    }
    // The reduced family measures nothing here: it proposes the settings it programmed, or ends
    // without a result when asked to stop.
    if (m_stopRequested.exchange(false))
        return finishAutoSettings(notification::kAutoSettingsNoResult, 0, 0);
    finishAutoSettings(notification::kAutoSettingsFound, WPARAM(range), LPARAM(pulse));
}

// Runs the cycle that AutoSettingsStep programmed, finds the fibre end from the far side of the
// trace, and proposes a range that covers it with a pulse strong enough for it.
void CAcquisitionController::AutoSettingsAnalysis()
{
    const auto& c = m_calibration;
    // A setting changed since the step began: the next pass starts over. The run goes on, so no
    // end is reported: the module class would take it for the end of the run and start the next.
    if (m_restart)
        return;
    SelectSource(m_wavelength);
    StartCycle();
    DWORD cycleStart = m_clock->tick();
    while (!IsDataReady()) {
        if (exitRequested())
            return;
        if (m_stopRequested.exchange(false)) {
            if (!WaitDataReady(3))
                AbortCycle();
            return finishAutoSettings(notification::kAutoSettingsNoResult, 0, 0);
        }
        // A cycle without data for three seconds is aborted and started again, as often as needed;
        // only data, a stop or the worker's exit leaves this loop.
        if (elapsedTicks(m_clock->tick(), cycleStart) >= 3000) {
            AbortCycle();
            StartCycle();
            cycleStart = m_clock->tick();
        }
        m_clock->sleep(1);
    }
    const AcquisitionParameters& p = m_parameters;
    const int phases = 1 << p.k;
    std::vector<std::uint32_t> data(std::size_t(p.points) * phases);
    std::vector<std::uint32_t> noise(1024);
    ReadAcquisitionMemory(data.data(), std::uint32_t(data.size()), phases, noise.data(), 1024, true);
    const int pulse = m_autoPulse;
    const auto trace = m_assembler.Convert(data, noise, 1u << p.m, pulse, m_wavelength);

    // Where the fibre ends.
    FibreEnd result;
    const std::size_t n = trace.values.size();
    const int width = c.pulse(pulse);
    // Dead zone, search limit and smallest drop that counts as an end, the first two in samples.
    // They grow with the pulse: a width of 1,000 skips 60 samples, or 300 m. Widths other than 100
    // and 1,000 share the last set.
    const int a = width == 100 ? 40 : width == 1000 ? 60 : 440;
    const int b = width == 100 ? 200 : width == 1000 ? 400 : 4000;
    const double step = width == 100 ? 7.0 : width == 1000 ? 6.0 : 10.0;
    result.noise = trace.noiseRms > 0 ? duveDb(trace.noiseRms) : 0.0;
    const double threshold = result.noise + 5.0;
    // The linear value of the threshold, on a scale of 5 dB per decade: noise at 0 dB gives a
    // threshold of 5 dB and a value of 10. The raw trace can then be compared without converting
    // it.
    const double j = std::pow(10.0, 0.2 * threshold);
    std::size_t r = n;
    // If the last 30 samples still average above the threshold, the fibre fills the whole range
    // and the end stays at n.
    if (!(n >= 30 && windowMean(trace.values, n - 30, 30) >= j))
        r = binarySearchEnd(trace.values, 0, n, std::size_t(phases) * (c.fibreCode ? 100 : 200), 30, j);
    const std::size_t start = std::size_t(std::uint16_t(phases * a));
    if (start >= r) {
        result.nearEnd = true;
    } else {
        const double highGain = c.gainOfKind(pulse, m_wavelength, kHighGain);
        // A trace taken at high gain is lowered by the difference of the two gains, because the
        // injection and saturation levels below are compared on the normal-gain scale.
        const double d = m_gainKind == kHighGain && highGain != 0 ? highGain - c.gainOfKind(pulse, m_wavelength, kNormalGain) : 0.0;
        std::vector<double> levels(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double level = trace.values[i] > 0 ? duveDb(trace.values[i]) - d : 0.0;
            levels[i] = level > 0 ? level : 0.0;
        }
        const double injection = c.setting(pulse, m_wavelength).expectedInjection;
        // Looks for a drop larger than step between two samples a dead zone apart, and puts the
        // end midway. With a dead zone of 60, a drop from sample 100 to 160 sets it at 130.
        // Samples at the injection level or above are passed over, and the outer test makes sure
        // that at least one pair fits.
        if (2 * start < r) {
            for (std::size_t i = start; i < std::size_t(phases) * b && i + start < r; ++i) {
                if (levels[i] < injection && levels[i + start] < injection && levels[i] - levels[i + start] > step) {
                    result.nearEnd = true;
                    r = i + start / 2;
                    break;
                }
            }
        }
        const auto normal = c.gainByte(pulse, m_wavelength, kNormalGain).value_or(0);
        // The low four bits of the gain byte select one of five saturation counts, scaled by a
        // power of two: two more sum bits than the base multiply the count by 4. An index outside
        // the table leaves 0 dB.
        const double saturation = (normal & 0x0F) < 5
            ? duveDb(std::ldexp(double(c.saturationCounts[normal & 0x0F]),
                  int(c.setting(pulse, m_wavelength).sumBits) - int(c.baseSumBits)))
            : 0.0;
        const auto attenuation = fibreAttenuation(c.wavelength(m_wavelength), c.fibreCode);
        // A window of 50 samples walks back from the end until it lies on fibre, and r moves with
        // it, staying 50 ahead. An end below sample 50 leaves f at 0 and skips the search.
        std::size_t f = r >= 50 ? r - 50 : 0;
        const std::size_t back = c.fibreCode ? 25 : 50;
        while (f > 0 && f + 50 <= n) {
            const auto fit = fitLine(std::span<const double>(levels).subspan(f, 50));
            // Accepts a line that is neither saturated nor near the noise, falls no faster than
            // fibre can, and is straight. At 5 m per sample, 200 samples are a kilometre: a slope
            // of 0.001 dB per sample is 0.2 dB/km. The correlation keeps flat noise from passing
            // as a line.
            if (fit.level < saturation && fit.level > threshold
                && std::abs(phases * 200 * fit.slope) < attenuation.maximum && std::abs(fit.correlation) > 0.7) {
                result.found = true;
                // The level at the window's far side, but no higher than the injection level less
                // the typical loss up to there: sample 2,000 is 10 km, so 2 dB less at 0.2 dB/km.
                result.level = std::min(fit.level + 50 * fit.slope, injection - 0.005 * double(r) * attenuation.typical);
                break;
            }
            // The indices are unsigned: stopping below 51 keeps a step back of up to 50 from
            // wrapping round.
            if (f < 51)
                break;
            f -= back;
            r -= back;
        }
        // Takes off the start delay, held in 511ths of a sample before the phases are applied, so
        // that the length counts from the fibre's start: 5,110 is 10 samples, or 50 m. The minimum
        // keeps the unsigned result from wrapping.
        if (result.found)
            r -= std::min<std::size_t>(r, c.setting(pulse, m_wavelength).startDelay * std::size_t(phases) / 511);
    }
    result.end = r;

    const int range = rangeForFibreEnd(c, result.found || result.nearEnd ? 5.0 * double(result.end) : 0.0);
    const int wavelength = c.wavelength(m_wavelength);
    int preferred = c.defaultPulse[std::size_t(range)];
    static constexpr int k850[] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 0};
    static constexpr int k1300[] = {1, 1, 1, 1, 2, 2, 2, 3, 4, 0};
    // The two tables have ten entries, hence the bound on the range; elsewhere the calibration's
    // default pulse holds.
    if ((wavelength == 850 || wavelength == 1300) && range < 10)
        preferred = wavelength == 850 ? k850[range] : k1300[range];
    std::vector<int> candidates;
    for (int i = preferred; i <= preferred + 2; ++i) {
        if (c.isValidPulse(m_wavelength, range, i))
            candidates.push_back(i);
    }
    int chosen = m_pulse;
    const double noiseMargin = std::abs(result.noise) + 8.0;
    if (result.found && result.level > noiseMargin) {
        // Each 5 dB of level above the margin divides the width asked for by ten: a surplus of 10
        // dB gives 0.01. The first candidate at least that wide is taken, and the first of all if
        // none is.
        const double v = std::pow(10.0, 0.2 * (noiseMargin - result.level));
        const int least = static_cast<int>(v * c.pulse(m_pulse));
        auto wide = std::find_if(candidates.begin(), candidates.end(), [&](int i) { return c.pulse(i) >= least; });
        if (wide != candidates.end())
            chosen = *wide;
        else if (!candidates.empty())
            chosen = candidates.front();
    } else if (result.found) {
        chosen = preferred;
    } else if (!candidates.empty()) {
        chosen = candidates.front();
    }
    finishAutoSettings(notification::kAutoSettingsFound, WPARAM(range), LPARAM(chosen));
}

// Runs only ahead of an averaging acquisition; a live one passes at once. The live-fibre check
// comes before the skip flag, so that flag does not bypass it.
void CAcquisitionController::FirstConnectorCheck()
{
    const auto& c = m_calibration;
    auto finish = [&](unsigned message) {
        if (!SetCommandIf(EngineCommand::FirstConnectorCheck, EngineCommand::Idle))
            return;
        SetLaserEmissionIndicator(0, false);
        m_notifier.Post(message, 0, 0);
    };
    if (!m_averaging)
        return finish(notification::kConnectorCheckPassed);
    if (!liveFibreCheckPassed())
        return finish(notification::kConnectorCheckFailed);
    if (m_skipLightChecks)
        return finish(notification::kConnectorCheckPassed);

    const int w = m_wavelength;
    const bool shortRange = c.range(m_range) < 2000;
    // A short range is sampled in 32 phases (2 to the power 5) for finer spacing, a longer one in
    // a single phase.
    const int k = shortRange ? 5 : 0;
    int pulse = 0;
    for (int p = 0; p < c.pulseCount; ++p) {
        if (c.pulse(p) <= 100)
            pulse = p;
    }
    int range = 0;
    for (int r = 0; r < c.rangeCount; ++r) {
        if (c.range(r) <= 1250 && c.isValidRange(w, r, pulse))
            range = r;
    }
    AcquisitionParameters& p = m_parameters;
    p = {};
    p.k = k;
    p.m = 8;
    p.pre = 256;
    p.noise = 1024;
    p.points = int(c.range(range) / 5);
    // For a 1,250 m range with k = 5 the count is 250 + 32 + 1,280 = 1,562 below model 150 and 538
    // from there on. A cycle shorter than the period gets a fixed tail of 1,000.
    const int used = p.points + 1024 / (1 << k) + (c.modelNumber < 150 ? 1280 : 256);
    p.tail = used < 200 * c.setting(pulse, w).repetitionA ? 1000 : 1;
    ConfigureGainWithRetry(pulse, w);
    ProgramPulse(pulse, w);
    ProgramSequencer(p);
    ProgramAveraging(p.m, p.k);
    SelectSource(w);
    StartCycle();
    // A check that saw no data has not seen the connector: it fails.
    if (!WaitDataReady(2))
        return finish(notification::kConnectorCheckFailed);
    const int phases = 1 << k;
    std::vector<std::uint32_t> data(std::size_t(p.points) * phases);
    std::vector<std::uint32_t> noise(1024);
    ReadAcquisitionMemory(data.data(), std::uint32_t(data.size()), phases, noise.data(), 1024, true);
    // The 256 is the averaging count, 2 to the power of the m of 8 set above; the two have to
    // change together.
    const auto trace = m_assembler.Convert(data, noise, 256, pulse, w);
    finish(ConnectorAnalysis(trace.values, pulse, k) ? notification::kConnectorCheckPassed
                                                     : notification::kConnectorCheckFailed);
}

// Slides a window along the trace from the launch point. The second fibre-like window in a row
// decides: its level, carried back to the start, must lie within 2.5 dB of the expected injection.
// A trace that ends before that fails.
bool CAcquisitionController::ConnectorAnalysis(const std::vector<float>& trace, int pulse, int k)
{
    const auto& c = m_calibration;
    const int w = m_wavelength;
    const std::size_t n = trace.size();
    const std::size_t g = c.range(m_range) < 2000 ? 100 : 40;
    const auto attenuation = fibreAttenuation(c.wavelength(w), c.fibreCode);
    // Samples per kilometre: 200 in one phase, 6,400 in 32 phases.
    const double perKm = 200.0 * (1 << k);
    const auto normal = c.gainByte(pulse, w, kNormalGain).value_or(0);
    const double saturation = (normal & 0x0F) < 5
        ? duveDb(std::ldexp(double(c.saturationCounts[normal & 0x0F]), int(c.setting(pulse, w).sumBits) - int(c.baseSumBits)))
        : 0.0;
    const double injection = c.setting(pulse, w).expectedInjection;
    std::size_t start = std::size_t(1 << k) * c.setting(pulse, w).startDelay / 511;
    if (start + g >= n)
        return false;
    bool tooLow = false;
    int counting = 0;
    while (start + g < n) {
        if (tooLow)
            return false;
        std::vector<double> window(g);
        double sum = 0.0;
        for (std::size_t i = 0; i < g; ++i) {
            const double x = trace[start + i];
            // Levels are truncated to 1/1024 dB, with 5,120 being 5 times 1,024: a sample of 1,000
            // gives 15,360, or 15 dB. Samples of zero or less count as 0 dB.
            window[i] = x > 0 ? std::trunc(5120.0 * std::log10(x)) : 0.0;
            sum += window[i];
        }
        const double level = sum / double(g) / 1024.0;
        // The slope kept by a window that is saturated or too low, for which no line is fitted.
        double slope = 10.0;
        LineFit fit;
        if (level < injection - 5) {
            // A window more than 5 dB below the injection level settles the check: the next turn
            // of the loop returns a failure.
            tooLow = true;
        } else if (level < saturation) {
            const std::size_t group = (g + 127) / 128;
            std::vector<double> points;
            for (std::size_t i = 0; i < g; i += group) {
                double s = 0.0;
                std::size_t count = 0;
                for (std::size_t j = i; j < std::min(g, i + group); ++j, ++count)
                    s += window[j] / 1024.0;
                points.push_back(s / double(count));
            }
            fit = fitLine(points);
            slope = std::abs(perKm * fit.slope / double(group));
        }
        if (slope < attenuation.maximum) {
            if (++counting == 2)
                return fit.level + double(start) * attenuation.typical / perKm > injection - 2.5;
        } else {
            // The two windows must follow each other, so a steep one between them starts the count
            // again.
            counting = 0;
        }
        // Steep stretches, such as the tail of a reflection, are crossed five samples at a time.
        start += slope > 2 * attenuation.maximum ? 5 : 1;
    }
    return false;
}

// Sets up the noise measurement but starts no cycle; the returned pulse and point count describe
// it. Nothing is programmed when no range or pulse qualifies.
std::optional<CAcquisitionController::NoiseBlockSetup> CAcquisitionController::ProgramNoiseBlock()
{
    const auto& c = m_calibration;
    const int w = m_wavelength;
    int range = -1;
    for (int r = c.rangeCount - 1; r >= 0 && range < 0; --r) {
        if (c.range(r) <= 100000 && c.isValidRange(w, r, std::nullopt))
            range = r;
    }
    if (range < 0)
        return std::nullopt;
    const std::uint32_t length = c.range(range);
    // Ranges from 80,000 m on get a quarter more points: 80,000 gives 16,000 and becomes 20,000,
    // while 75,000 stays at 15,000.
    const std::uint32_t points = length < 80000 ? length / 5 : std::uint32_t(1.25 * (length / 5));
    int pulse = -1;
    for (int p = c.pulseCount - 1; p >= 0 && pulse < 0; --p) {
        if (c.pulse(p) <= 10000 && c.isValidPulse(w, range, p))
            pulse = p;
    }
    if (pulse < 0)
        return std::nullopt;
    ConfigureGainWithRetry(pulse, w);
    const int used = int(points) + 1280 + (c.modelNumber < 150 ? 1024 : 0);
    const int a = 200 * c.setting(pulse, w).repetitionA;
    // A local record, so that m_parameters keeps the values it had before this block.
    AcquisitionParameters record;
    record.pre = 256;
    record.noise = 1024;
    record.points = int(points);
    record.tail = a > used ? a - used : 1;
    ProgramPulse(pulse, w);
    ProgramSequencer(record);
    ProgramAveraging(8, 0);
    return NoiseBlockSetup{pulse, points};
}

} // namespace module_orca
