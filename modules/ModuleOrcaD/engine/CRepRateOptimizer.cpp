#include "modules/ModuleOrcaD/engine/CRepRateOptimizer.h"

#include "platform/physics/DuveDefaults.h"
#include "platform/physics/Units.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/SequenceConstants.h"
#include "modules/ModuleOrcaD/engine/RecordPositions.h"
#include "modules/ModuleOrcaD/engine/SamplingResolution.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace module_orcad {

namespace {

constexpr LONG kMaximumAverageCount = 131000;

double Level(const CTraceData& trace, size_t index)
{
    return trace.Samples[index] / 1024.0;
}

} // namespace

CRepRateOptimizer::CRepRateOptimizer(CRegisterBus& bus, CModuleContext& context, CLaserControl& laser,
    CAcquisitionHardware& hardware, TraceGeneratorFactory generators)
    : m_context(context), m_hardware(hardware), m_fpga(bus, context.Calibration),
      m_parameters(context.Calibration, laser, hardware, m_fpga), m_generators(std::move(generators))
{
}

CRepRateOptimizer::~CRepRateOptimizer()
{
    m_fpga.ReleaseBuffer();
}

double CRepRateOptimizer::ChooseProbePulse(double referenceWidth) const
{
    const CLaser& laser = *FindPulsorByWavelength(m_context.Calibration, m_context.Settings.Wavelength).Laser.get();
    const bool shortLimit = referenceWidth < 5e-7 || (m_context.Calibration.DuveFamily == 1 && referenceWidth < 5e-6);
    const double limit = shortLimit ? 5e-6 : 1.5e-5;
    double chosen = 0.0;
    for (BYTE i = 0; i < laser.Pulses.count(); ++i) {
        const double width = laser.Pulses.at(i)->Width;
        if (width < limit && width > chosen)
            chosen = width;
    }
    return chosen;
}

void CRepRateOptimizer::AnalyseProbeTrace(const CTraceData& trace, double minimumPeriod, double maximumRange)
{
    m_maximumRange = maximumRange;
    m_measuredDynamicRange = trace.ExpectedInjection - trace.RmsNoise - 3.0;
    const auto noise = static_cast<USHORT>(static_cast<LONG>(trace.RmsNoise * 1024 + 3072));
    const std::vector<float> empty;
    const std::vector<float>& summed = trace.AcquisitionDataCount() > 0 ? trace.AcquisitionData(0).SummedSamples : empty;
    double sum = 0.0;
    double squares = 0.0;
    size_t seen = 0;
    long stoppedAt = -1;
    const long count = static_cast<long>(trace.Samples.size());
    long k = static_cast<long>(summed.size()) - 1;
    for (long j = count - 1; j >= 0 && k >= 0; --j, --k) {
        const USHORT code = trace.Samples[j];
        const double value = summed[k];
        if (code > noise) {
            const double mean = seen ? sum / seen : 0.0;
            const double deviation = seen ? std::sqrt(std::max(squares / seen - mean * mean, 0.0)) : 0.0;
            if (seen < 11 || code >= noise + 4096 || value >= mean + 3.0 * deviation) {
                stoppedAt = j;
                break;
            }
            m_measuredDynamicRange = std::min(m_measuredDynamicRange, trace.ExpectedInjection - (code / 1024.0 + 3.0));
        }
        sum += value;
        squares += value * value;
        ++seen;
    }
    if (stoppedAt >= 0) {
        m_endA = m_endB = (stoppedAt + 2) * trace.SamplingPeriod;
        for (long j = stoppedAt; j >= 1; --j) {
            if (trace.Samples[j] > noise + 4096) {
                m_endB = (j + 2) * trace.SamplingPeriod;
                break;
            }
        }
    }
    m_endA = std::max(m_endA, minimumPeriod);
    m_endB = std::max(m_endB, minimumPeriod);
    m_levelThreshold = m_measuredDynamicRange + 3.0 - 11.6;
}

void CRepRateOptimizer::ComputeDynamicRange(double wavelength, double pulse, double range)
{
    const CAcquisitionSettings& s = m_context.Settings;
    AcquisitionWindow window;
    CAcquisitionGeometry(m_context.Calibration)
        .ComputeWindow(wavelength, pulse, range, s.OffsetTime, s.Mode, s.HighResolution, window, 0, 1, 1);
    LONG n = kMaximumAverageCount;
    if (m_endB > 0.0) {
        const double fitted = 180.0 / m_endB / window.Phases;
        if (fitted < kMaximumAverageCount)
            n = std::max<LONG>(static_cast<LONG>(fitted), 1);
    }
    const LONG gainMode = m_parameters.GetDefaultGainMode(wavelength, pulse);
    m_dynamicRange = m_parameters.GetSingleAcquisitionDynamicRange(gainMode, wavelength, pulse, false) + 2.5 * std::log10(n);
}

double CRepRateOptimizer::RunProbe(double range, double referenceWidth)
{
    if (!m_generators)
        ThrowError(E_POINTER);
    m_requestedRange = m_result = range;
    const CAcquisitionSettings& s = m_context.Settings;
    const double wavelength = s.Wavelength;
    const double pulse = ChooseProbePulse(referenceWidth);
    CAcquisitionData record;
    std::unique_ptr<ITraceGenerator> generator = m_generators();
    if (!generator)
        ThrowError(E_OUTOFMEMORY);
    m_parameters.PrepareTraceHeader(wavelength, s.LaserFiberCode, pulse, m_probeTrace);
    const LONG gainMode = m_parameters.GetDefaultGainMode(wavelength, pulse);
    m_hardware.SaveLiveFiberGain();
    const double apdGain = m_parameters.SetGain(wavelength, pulse, gainMode, false);
    m_hardware.RestoreLiveFiberGain();
    m_parameters.SetPulse(wavelength, pulse);
    AcquisitionWindow window;
    const CLaser& laser = *FindPulsorByWavelength(m_context.Calibration, wavelength).Laser.get();
    PrepareRepRateAcquisition(range, window, pulse, FindGainMode(FindPulse(laser, pulse), gainMode).TzCode);
    m_hardware.SetDitherAdcDac(m_dither.Lookup(gainMode), false);
    m_fpga.Program(window);
    m_parameters.FillAcquisitionData(wavelength, pulse, gainMode, apdGain, record, false, CModuleContext::kGroupIndex,
        CModuleContext::kHelixFactor);
    m_fpga.Acquire(false);
    generator->MergeAcquisition(record, m_fpga.Samples(), m_fpga.Epp(), m_fpga.Ep(), true, m_probeTrace);
    generator->PrepareRecord(record, m_probeTrace, true);
    generator->CorrectPhaseOffsets(m_probeTrace);
    generator->FindStitchPositions(record, m_probeTrace);
    generator->ComposeTrace(m_probeTrace);
    m_endA = m_endB = m_requestedRange;
    const double minimumPeriod = std::max(s.Pulse / laser.MaxDutyCycle, s.RangeTime);
    AnalyseProbeTrace(m_probeTrace, minimumPeriod, m_requestedRange);
    m_result = EstimateRangeEnd(m_probeTrace, wavelength, s.Pulse, s.RangeTime);
    m_fpga.ReleaseBuffer();
    return m_result;
}

void CRepRateOptimizer::PrepareRepRateAcquisition(double range, AcquisitionWindow& request, double pulseWidth,
    BYTE tzCode) const
{
    const CCalibration& calibration = m_context.Calibration;
    const double rate = calibration.RxSection.HsAdcSamplingRate;
    request.Phases = 1;
    request.AddedSamples = static_cast<BYTE>(std::clamp((rate * pulseWidth + 1.0) * 0.5, 1.0, 255.0));
    request.Averages = 256;
    const double end = range + FindPulsorByWavelength(calibration, m_context.Settings.Wavelength).TimeToOutputConnector;
    CAcquisitionGeometry(calibration).ComputeCounts(pulseWidth, end, 0.0, request);
    ApplyTzMinimumDepp(calibration, tzCode, request);
}

// ---- The range estimate ----------------------------------------------------------------------------

CRepRateOptimizer::Stride CRepRateOptimizer::StrideOf(const CTraceData& trace, const CAcquisitionData& record) const
{
    Stride stride;
    const LONG code = m_context.Settings.LaserFiberCode;
    const double ior = DuveSignalProcessing::GetDefaultIor(record.NominalWavelength, code);
    stride.attenuation = DuveSignalProcessing::GetDefaultFiberAttenuation(record.NominalWavelength, code);
    stride.metresPerSample = SampleSpacing(record) * physics::metresPerSecond(ior, 0.0);
    if (stride.attenuation <= 0.0 || stride.metresPerSample <= 0.0)
        return stride;
    double v = 0.1 / stride.attenuation / stride.metresPerSample;
    const double last = trace.Samples.empty() ? 0.0 : double(trace.Samples.size() - 1);
    if (v * 100.0 > last) {
        const double shorter = std::trunc(last / 100.0);
        stride.expectedLoss = shorter * 0.1 / v;
        v = shorter;
    }
    if (v < 1.0) {
        if (v > 0.0)
            stride.expectedLoss = 0.1 / v;
        v = 1.0;
    }
    stride.step = static_cast<size_t>(v);
    return stride;
}

size_t CRepRateOptimizer::LastIndex(double range, const CAcquisitionData& record) const
{
    // The settings keep the offset in metres and its round-trip time; the walk needs the time.
    const double end = m_context.Settings.OffsetTime + range;
    const double index = std::floor((end - record.RangeStart) / SampleSpacing(record));
    return index < 0.0 ? 1 : static_cast<size_t>(index) + 1;
}

double CRepRateOptimizer::EstimateRangeEnd(const CTraceData& trace, double wavelength, double pulseWidth, double range)
{
    if (trace.AcquisitionDataCount() == 0 || trace.Samples.empty())
        ThrowError(engine_error::kAcquisitionDataNotFound);
    const CAcquisitionData& record = trace.AcquisitionData(0);
    if (pulseWidth > 2.0 * trace.SamplingPeriod) {
        m_endA += pulseWidth - 2.0 * trace.SamplingPeriod;
        m_endB += pulseWidth - 2.0 * trace.SamplingPeriod;
    }
    ComputeDynamicRange(wavelength, pulseWidth, range);
    const double h = std::max(std::min(FindLossEventLevel(range, trace, record), m_dynamicRange - 13.1), 1.0);
    if (m_endB >= 0.0002) {
        double x = m_endB;
        if (h + 4.0 >= m_levelThreshold)
            x = h >= m_levelThreshold ? m_maximumRange : m_endA;
        FindQuietestPosition(trace, x);
    } else {
        m_result = m_endB * 1.1;
    }
    m_result = std::min({m_result, FindEndByLevelDrop(range, trace, record),
        EstimateEndFromLoss(range, wavelength, pulseWidth, trace, record)});
    return m_result;
}

double CRepRateOptimizer::FindLossEventLevel(double range, const CTraceData& trace, const CAcquisitionData& record) const
{
    const Stride stride = StrideOf(trace, record);
    const double noise = trace.RmsNoise + 3.0;
    const size_t last = LastIndex(range, record);
    const double threshold = m_context.Settings.EndOfFiberDefinition;
    std::array<double, 10> ring{};
    ring[0] = trace.SaturationLevel;
    double level = trace.SaturationLevel;
    int events = 0;
    for (size_t i = 1; i * stride.step < last && i * stride.step < trace.Samples.size(); ++i) {
        const double x = Level(trace, i * stride.step);
        const double previous = ring[(i - 1) % 10];
        if (x > previous) {
            ring[i % 10] = previous;
            continue;
        }
        if (x < noise)
            break;
        ring[i % 10] = x;
        ++events;
        double smallest = 100.0;
        double kept = 0.0;
        for (size_t j = size_t(events); j <= 9 && j <= i; ++j) {
            const double drop = ring[(i - j) % 10] - x - double(j) * stride.expectedLoss;
            if (j == size_t(events))
                kept = drop;
            smallest = std::min(smallest, drop);
        }
        if (smallest <= threshold) {
            events = 0;
            level = x + kept;
        } else if (events >= 3) {
            break;
        }
    }
    return trace.ExpectedInjection - level;
}

double CRepRateOptimizer::FindEndByLevelDrop(double range, const CTraceData& trace, const CAcquisitionData& record) const
{
    const Stride stride = StrideOf(trace, record);
    const double noise = trace.RmsNoise + 3.0;
    const size_t last = LastIndex(range, record);
    double previous = trace.SaturationLevel;
    double level = trace.SaturationLevel;
    for (size_t i = 1; i * stride.step < last && i * stride.step < trace.Samples.size(); ++i) {
        const double x = Level(trace, i * stride.step);
        if (x > previous)
            continue;
        if (x < noise)
            break;
        previous = level = x;
    }
    const double threshold = level - 11.6;
    size_t found = last;
    for (size_t i = trace.Samples.size() - 1; i > last; --i) {
        if (Level(trace, i) > threshold) {
            found = i;
            break;
        }
    }
    return (found + 1) * trace.SamplingPeriod;
}

double CRepRateOptimizer::Reach(double wavelength, double pulseWidth, double excessLoss) const
{
    const double period = GetMinimumRepetitionPeriod(wavelength, m_context.Settings.LaserFiberCode, pulseWidth, excessLoss,
        0.01, 1.0);
    return std::max(period, pulseWidth);
}

double CRepRateOptimizer::EstimateEndFromLoss(double range, double wavelength, double pulseWidth,
    const CTraceData& trace, const CAcquisitionData& record) const
{
    const Stride stride = StrideOf(trace, record);
    double limit = trace.SaturationLevel - 1.5;
    double best = 0.0;
    double result = m_maximumRange;
    size_t end = trace.Samples.size();
    for (size_t j = stride.step; j < end; j += stride.step) {
        const double x = Level(trace, j);
        if (x > limit)
            continue;
        if (x < trace.RmsNoise + 3.0)
            break;
        if (x >= limit)
            continue;
        limit = x;
        const double excess = (trace.ExpectedInjection - x) - j * stride.metresPerSample * stride.attenuation;
        if (excess > best + 0.2) {
            result = Reach(wavelength, pulseWidth, excess);
            end = std::min(end, static_cast<size_t>(result / SampleSpacing(record)));
            best = excess;
        }
    }
    const double k = DuveSignalProcessing::GetDefaultFiberAttenuation(wavelength, m_context.Settings.LaserFiberCode) * 1e8;
    if (k > 0.0) {
        if (result <= range)
            result += 5.0 / k;
        else if ((result - range) * k < 5.0)
            result = range + 5.0 / k;
    }
    return std::min(result, m_maximumRange);
}

void CRepRateOptimizer::FindQuietestPosition(const CTraceData& trace, double x)
{
    m_result = x;
    if (trace.AcquisitionDataCount() == 0)
        return;
    const CAcquisitionData& record = trace.AcquisitionData(0);
    const size_t width = record.SummedOffsetSamples.size() + 1;
    const double index = std::floor((x - record.RangeStart) / SampleSpacing(record));
    if (index < 0.0)
        return;
    const auto first = static_cast<size_t>(index);
    const std::vector<float>& summed = record.SummedSamples;
    double quietest = 9.9e100;
    size_t best = first;
    bool fitted = false;
    for (size_t i = first; i < first + 20 && i + width < summed.size(); ++i) {
        double peak = 0.0;
        for (size_t k = i; k < i + width; ++k)
            peak = std::max(peak, double(std::fabs(summed[k])));
        if (peak < quietest) {
            quietest = peak;
            best = i;
            fitted = true;
        }
    }
    if (fitted)
        m_result = x + double(best - first) * trace.SamplingPeriod;
}

} // namespace module_orcad
