#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"

#include "analysis/EventSolver/engine/AnalysisWorkspace.h"
#include "analysis/EventSolver/engine/ComputeTraceCaract.h"
#include "analysis/EventSolver/engine/EngineMath.h"
#include "analysis/EventSolver/engine/SampleScans.h"
#include "analysis/EventSolver/engine/WiderVectors.h"
#include "platform/physics/RangeEnd.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace DuveSignalProcessing {

namespace {

constexpr int kShortestTrace = 100;

double Tau(double frequency) { return std::numbers::sqrt2 / (2.0 * std::numbers::pi * frequency); }

// Each value of [from, to) becomes its own or the one a window ahead, which no step has changed
// yet: its own where it is above the low level and nearer the flattened sample. The steps are
// independent and run several at a time, as many as the vectors hold.
DUVE_WIDER_VECTOR_CLONES
void KeepNearerOrAhead(float* envelope, const std::uint16_t* flat, int from, int to, int window, float low)
{
    for (int i = from; i < to; ++i) {
        const float own = envelope[i];
        const float ahead = envelope[i + window];
        const float here = flat[i] / 1024.0f;
        // Both tests taken, without a branch that would keep the loop from running in vectors.
        const int nearer = static_cast<int>(std::fabs(own - here) < std::fabs(ahead - here));
        const int keep = static_cast<int>(!(own <= low)) & nearer;
        envelope[i] = keep != 0 ? own : ahead;
    }
}

} // namespace

CTraceLayerForAnalysis::CTraceLayerForAnalysis(const CTraceRecord& record, bool flag, CAnalysisWorkspace* workspace)
    : m_Flag(flag)
    , m_Trace(&record)
    , m_Workspace(workspace)
{
    ExchangeArrays();
    // The envelope is written whole once built, and the linear one marked unknown: lent ones keep
    // their last values till then.
    m_Levels.resize(record.m_Samples.size());
    LevelsDb(record.m_Samples.data(), SampleCount(), m_Levels.data());
    m_SampleSums.resize(record.m_Samples.size() + 1);
    PrefixSums(record.m_Samples.data(), SampleCount(), m_SampleSums.data());

    // Stands in for a trace without acquisition records: one sample-wide pulse, wide filters.
    const double T = record.m_SamplingPeriod > 0.0 ? record.m_SamplingPeriod : 1e-8;
    m_Defaults.NominalPulseWidth = T;
    m_Defaults.CalibratedPulseWidth = T;
    m_Defaults.Bandwidth = m_Defaults.HighBandwidthFilter = m_Defaults.LowBandwidthFilter = 1.0 / T;
    m_Defaults.NumberOfAverages = 1;
    m_Defaults.BaseClockPeriod = T;
    m_Defaults.RangeStart = record.m_RangeStart;
    m_Defaults.UsedPortionStart = record.m_RangeStart;
    m_Defaults.UsedPortionEnd = record.m_RangeStart + record.SampleCount() * T;
    m_Defaults.NominalWavelength = 1.55e-6;
    m_Defaults.SaturationLevelLinear = std::pow(10.0, record.m_SaturationLevel / 5.0);
    m_Defaults.ExpectedInjectionLinear = std::pow(10.0, record.m_ExpectedInjection / 5.0);
    m_Defaults.UnfilteredRawDataRmsNoise = m_Defaults.HighBandwidthFilteredRawDataRmsNoise =
        m_Defaults.LowBandwidthFilteredRawDataRmsNoise = std::pow(10.0, record.m_RmsNoise / 5.0);

    m_Current = record.FindFirstUsedAcquisition();
    if (m_Current)
        m_GainMode = m_Current->m_GainMode;
}

CTraceLayerForAnalysis::~CTraceLayerForAnalysis() { ExchangeArrays(); }

void CTraceLayerForAnalysis::ExchangeArrays()
{
    Exchange(m_Workspace, &CAnalysisWorkspace::levels, m_Levels);
    Exchange(m_Workspace, &CAnalysisWorkspace::envelope, m_Envelope);
    Exchange(m_Workspace, &CAnalysisWorkspace::linearEnvelope, m_LinearEnvelope);
    Exchange(m_Workspace, &CAnalysisWorkspace::linearKnown, m_LinearKnown);
    Exchange(m_Workspace, &CAnalysisWorkspace::flattened, m_Flattened);
    Exchange(m_Workspace, &CAnalysisWorkspace::flattenedSums, m_FlattenedSums);
    Exchange(m_Workspace, &CAnalysisWorkspace::sampleSums, m_SampleSums);
}

const CAcquisitionRecord& CTraceLayerForAnalysis::Acquisition(int gainMode) const
{
    if (const auto* a = m_Trace->FindAcquisitionByGainMode(gainMode))
        return *a;
    if (m_Current)
        return *m_Current;
    return m_Defaults;
}

void CTraceLayerForAnalysis::SelectAcquisition(int k)
{
    if (k < 0 || k >= m_Trace->AcquisitionCount())
        return;
    m_Current = &m_Trace->Acquisition(k);
    m_GainMode = m_Current->m_GainMode;
}

bool CTraceLayerForAnalysis::SelectGainMode(int gainMode)
{
    const auto* a = m_Trace->FindAcquisitionByGainMode(gainMode);
    if (!a)
        return false;
    m_Current = a;
    m_GainMode = gainMode;
    return true;
}

int CTraceLayerForAnalysis::GetGainModeAt(int index) const
{
    // An index that no used portion covers reads the current acquisition.
    const auto* a = m_Trace->FindAcquisitionForIndex(std::min(index, SampleCount() - 1));
    return a ? a->m_GainMode : m_GainMode;
}

int CTraceLayerForAnalysis::SamplesOf(double time) const
{
    return std::max(1, TruncIndex(time / SamplingPeriod() + 0.5));
}

double CTraceLayerForAnalysis::DetectorTimeConstant(int g) const
{
    return 1.0 / (2.0 * std::numbers::pi * Acquisition(g).Bandwidth);
}

double CTraceLayerForAnalysis::DetectorDelay(int g) const { return Tau(Acquisition(g).Bandwidth); }
double CTraceLayerForAnalysis::HighBandFilterDelay(int g) const { return Tau(Acquisition(g).HighBandwidthFilter); }
double CTraceLayerForAnalysis::LowBandFilterDelay(int g) const { return Tau(Acquisition(g).LowBandwidthFilter); }

double CTraceLayerForAnalysis::GetRiseTime(int g) const
{
    const auto& a = Acquisition(g);
    return std::min(HighBandFilterDelay(g) + a.PulseRiseTime + DetectorTimeConstant(g), a.NominalPulseWidth);
}

int CTraceLayerForAnalysis::GetRiseSamples(int g) const { return SamplesOf(GetRiseTime(g)); }

double CTraceLayerForAnalysis::GetEffectivePulseDuration(int g) const
{
    const auto& a = Acquisition(g);
    return 2.0 * HighBandFilterDelay(g) + 2.0 * DetectorTimeConstant(g) + (a.PulseFallTime + a.PulseRiseTime) / 2.0 +
           a.NominalPulseWidth;
}

int CTraceLayerForAnalysis::GetPulseDurationSamples(int g) const { return SamplesOf(GetEffectivePulseDuration(g)); }
int CTraceLayerForAnalysis::GetPulseWidthSamples(int g) const { return SamplesOf(Acquisition(g).NominalPulseWidth); }
double CTraceLayerForAnalysis::PulseWidthAt(int index) const { return Acquisition(GetGainModeAt(index)).NominalPulseWidth; }

int CTraceLayerForAnalysis::PassCount() const { return GetPulseDurationSamples(m_GainMode) > 3 ? 2 : 1; }

int CTraceLayerForAnalysis::SpliceLagForScale(int k) const
{
    const int P = GetPulseDurationSamples(m_GainMode);
    const int s = P <= 3 ? 0 : (P < 8 ? 1 : 2);
    return std::max(1, TruncIndex(std::exp2(k - s) * P));
}

int CTraceLayerForAnalysis::LagForScale(int k) const
{
    const int P = GetPulseDurationSamples(m_GainMode);
    if (P >= 32)
        return std::max(1, P / (k != 0 ? 4 : 32));
    if (k != 0)
        return std::max(1, TruncIndex(std::exp2(k - 2) * P));
    return std::min(std::max(P / 4, 1), GetRiseSamples(m_GainMode));
}

int CTraceLayerForAnalysis::MaximumWindow() const
{
    const int P = GetPulseDurationSamples(m_GainMode);
    return std::min(SampleCount() / 4, std::max(2 * P, TruncIndex(1e-5 / SamplingPeriod())));
}

int CTraceLayerForAnalysis::WindowRatio() const
{
    return MaximumWindow() / GetPulseDurationSamples(m_GainMode);
}

int CTraceLayerForAnalysis::ScaleCount() const
{
    const int ratio = WindowRatio();
    const int octaves = ratio >= 1 ? TruncIndex(std::log(ratio) / std::numbers::ln2) : 0;
    return std::max(1, octaves + PassCount() - 1);
}

int CTraceLayerForAnalysis::FallWindow() const
{
    const double T = SamplingPeriod();
    const int d = TruncIndex(GetEffectivePulseDuration(m_GainMode) / (3.0 * T));
    return std::max({10, d, TruncIndex(10.0 * DetectorDelay(m_GainMode) / T)});
}

int CTraceLayerForAnalysis::SubCursorWindow() const
{
    const auto* first = m_Trace->FindFirstUsedAcquisition();
    const auto& a = first ? *first : m_Defaults;
    const double lambda = a.NominalWavelength;
    double t = std::clamp(2.0 * a.NominalPulseWidth, 1e-5, 2e-5);
    if (lambda < 8.51e-7)
        t = 2e-6;
    else if (lambda < 1.301e-6)
        t = 5e-6;
    return TruncIndex(t / SamplingPeriod());
}

int CTraceLayerForAnalysis::WideSubCursorWindow() const
{
    return std::max(SubCursorWindow(), 2 * GetPulseDurationSamples(m_GainMode));
}

double CTraceLayerForAnalysis::GetNoiseLevel() const { return std::max(m_Trace->m_RmsNoise, 1.0 / 1024.0); }

double CTraceLayerForAnalysis::GetNoiseFloor(int g) const
{
    const auto& a = Acquisition(g);
    return std::max(5.0 * std::log10(a.GetGainFactor() * a.HighBandwidthFilteredRawDataRmsNoise),
                    a.GetExpectedInjectionDb() - a.AnalysisDynamicRange);
}

double CTraceLayerForAnalysis::GetLocalNoiseAt(int index) const
{
    const double r = std::max(GetNoiseFloor(GetGainModeAt(index)), 0.0);
    const double a = Sample(index) / CTraceRecord::kEngineScale;
    if (a == 0.0)
        return r;
    return std::min(r, 5.0 * std::log10(std::pow(10.0, 0.2 * r) / std::pow(10.0, 0.2 * a) + 1.0));
}

double CTraceLayerForAnalysis::GetEndThreshold() const
{
    const double x = GetNoiseLevel();
    const auto* highest = m_Trace->FindHighestGainAcquisition();
    return highest && highest->m_GainMode == 2 ? x + 0.5 : 0.75 * x + 0.5;
}

double CTraceLayerForAnalysis::GetSaturationLevelAt(int index) const
{
    const auto* a = m_Trace->FindAcquisitionForIndex(index);
    return a ? a->GetSaturationLevelDb() : m_Trace->m_SaturationLevel;
}

void CTraceLayerForAnalysis::FindSignalStart()
{
    const int N = SampleCount();
    m_StartIndex = N;
    const double a = GetNoiseLevel();
    const auto* first = m_Trace->FindFirstUsedAcquisition();
    const int b = std::max({10, TruncIndex(5e-9 / SamplingPeriod()),
                            GetPulseDurationSamples(first ? first->m_GainMode : m_GainMode)});
    const double threshold = (a + 4.0) * CTraceRecord::kEngineScale;
    for (int i = 0; i < N - b; ++i) {
        if (Sample(i) <= threshold)
            continue;
        if (MeanSamples(Samples() + i, b) > threshold) {
            m_StartIndex = i + b / 2;
            return;
        }
    }
}

void CTraceLayerForAnalysis::FindInitialZone()
{
    m_InitialZoneEnd = 0;
    const double T = SamplingPeriod();
    if (!(m_Trace->m_RangeStart < -T))
        return;
    m_InitialZoneEnd = m_StartIndex;
    const auto* first = m_Trace->FindFirstUsedAcquisition();
    if (!first || !(first->NominalPulseWidth < 3.5e-8))
        return;
    const int N = SampleCount();
    const int k = TruncIndex(3e-8 / T);
    const int limit = std::min(m_StartIndex + TruncIndex(first->TimeToOutputConnector / T), N);
    for (int i = m_StartIndex; i < limit && i + k < N; ++i)
        if ((Sample(i + k) - Sample(i)) / CTraceRecord::kEngineScale < 0.5) {
            m_InitialZoneEnd = i;
            break;
        }
    m_InitialZoneScanned = true;
}

bool CTraceLayerForAnalysis::Prepare(double minimumRate, double maximumRate, double typicalRate)
{
    const int N = SampleCount();
    if (N < kShortestTrace || !(SamplingPeriod() > 0.0))
        return false;
    const auto* first = m_Trace->FindFirstUsedAcquisition();
    const auto& A = first ? *first : m_Defaults;
    const double D = GetEffectivePulseDuration(A.m_GainMode);

    FindSignalStart();
    FindInitialZone();
    if (m_StartIndex >= N)
        return false;

    m_MinimumRate = minimumRate;
    m_MaximumRate = maximumRate;
    m_TypicalRate = typicalRate;
    const double speckle = A.NominalWavelength >= 1.305e-6 ? A.SpeckleNoiseFor10nsPulse : 0.005;
    CComputeTraceCaract caract(D, SamplingPeriod(), minimumRate, maximumRate, typicalRate, speckle);
    caract.Compute(Samples() + m_StartIndex, N - m_StartIndex, m_Trace->m_RmsNoise, SampleSums() + m_StartIndex);
    m_Deviation = caract.m_Deviation;
    m_AttenuationRate = caract.m_Attenuation;
    m_AboveNoiseEnd = m_StartIndex + caract.m_AboveNoise;

    BuildEnvelope();
    FindSignalEnd();
    return true;
}

void CTraceLayerForAnalysis::BuildEnvelope()
{
    const int N = SampleCount();
    m_Flattened.assign(m_Trace->m_Samples.begin(), m_Trace->m_Samples.end());
    const auto stretches = FlattenReflections();

    const auto* highest = m_Trace->FindHighestGainAcquisition();
    const int P = GetPulseDurationSamples(highest ? highest->m_GainMode : m_GainMode);
    const double T = SamplingPeriod();
    const int m = std::min(std::max(TruncIndex(1e-5 / T), P), 5 * P);
    const int w = std::max(1, std::min(std::max(TruncIndex(3e-7 / T), m), N));
    m_EnvelopeWidth = w;

    m_Envelope.resize(static_cast<std::size_t>(N));
    // The average of the flattened samples: of the samples themselves, from their own sums,
    // wherever the window holds no flattened one.
    MovingAverageDbOfSums(m_SampleSums.data(), 0, N, w, m_Envelope.data());
    AverageFlattened(stretches, w);
    m_EnvelopeBuilt = true;
    float* E = m_Envelope.data();
    if (w < N)
        E[0] = E[w];

    // Both passes go forward, the choice reading only values a window ahead that neither has
    // changed yet: run a stretch at a time, the minimum finds the stretch still in the cache.
    const float floor = static_cast<float>(0.75 * GetNoiseLevel());
    const int minimumFrom = std::max(w / 2 + m_StartIndex, 1);
    constexpr int kStretch = 4096;
    for (int from = 1; from < N; from += kStretch) {
        const int to = std::min(from + kStretch, N);
        KeepNearerOrAhead(E, m_Flattened.data(), from, std::min(to, N - w), w, floor + 0.5f);
        RunningMinimumAbove(E, std::max(from, minimumFrom), to, floor);
    }

    m_LinearEnvelope.resize(static_cast<std::size_t>(N));
    m_LinearKnown.assign((static_cast<std::size_t>(N) + kKnownBits - 1) / kKnownBits, 0);
}

// The envelope where its window of w reaches into a flattened stretch, over the flattened samples.
// Their prefix sums are taken from a window before each stretch, counted from there: a window's
// sum is the same difference, modulo 2^32 alike, as with sums from the first sample.
void CTraceLayerForAnalysis::AverageFlattened(const std::vector<Stretch>& stretches, int w)
{
    const int N = SampleCount();
    if (!stretches.empty())
        m_FlattenedSums.resize(static_cast<std::size_t>(N) + 1);
    for (std::size_t k = 0; k < stretches.size();) {
        const int from = stretches[k].from;
        int to = std::min(stretches[k].to + w - 1, N);
        for (++k; k < stretches.size() && stretches[k].from <= to; ++k)
            to = std::min(stretches[k].to + w - 1, N);
        // From the first sample when the first window starts there: its average reads sums[0].
        const int first = std::max(from + 1 - w, 0);
        PrefixSums(m_Flattened.data() + first, to - first, m_FlattenedSums.data() + first);
        MovingAverageDbOfSums(m_FlattenedSums.data(), from, to, w, m_Envelope.data());
    }
}

// Reflections flattened to the level where they start, along the first stretch above the noise;
// the stretches flattened, in order, overlapping ones joined.
std::vector<CTraceLayerForAnalysis::Stretch> CTraceLayerForAnalysis::FlattenReflections()
{
    const int N = SampleCount();
    const int g = GetGainModeAt(0);
    const int k = GetRiseSamples(g);
    const int p = GetPulseDurationSamples(g);
    const double threshold = std::trunc((m_Trace->m_RmsNoise + 5.0) * 1024.0);
    const int start = p + m_InitialZoneEnd;
    if (start < 0 || std::isnan(threshold))
        return {};
    const int end = std::min(N - k, FirstSampleBelowNoise(start, threshold));
    std::uint16_t* flat = m_Flattened.data();
    // A flattening only changes what lies after its index: the scan goes on from the next one.
    constexpr int kRise = 1536; // 1.5 dB
    std::vector<Stretch> stretches;
    for (int i = FirstRise(flat, start, end, k, kRise); i < end; i = FirstRise(flat, i + 1, end, k, kRise)) {
        const int to = std::min(i + p + k, N);
        std::fill(flat + i, flat + to, flat[i]);
        if (!stretches.empty() && i <= stretches.back().to)
            stretches.back().to = std::max(stretches.back().to, to);
        else
            stretches.push_back({i, to});
    }
    return stretches;
}

// The first index from `from` on of a sample below a threshold at most the noise + 6 dB; N when
// none is. Those the signal's characterisation found above the noise + 6 dB are not read again.
int CTraceLayerForAnalysis::FirstSampleBelowNoise(int from, double threshold) const
{
    const int N = SampleCount();
    const int beforeSignal = std::max(std::min(m_StartIndex, N) - from, 0);
    const int below = from + FirstSampleBelow(Samples() + from, beforeSignal, threshold);
    if (below < from + beforeSignal)
        return below;
    const int rest = std::max(from, m_AboveNoiseEnd);
    return rest + FirstSampleBelow(Samples() + rest, std::max(N - rest, 0), threshold);
}

double CTraceLayerForAnalysis::MeanLevel(int from, int count) const
{
    // A level is its sample / 1024 exactly, so MeanValue's long double sum is exact: the prefix
    // sums give the same sum at once, as long as it fits their 32 bits.
    constexpr int kLongestExactWindow = 65536;
    if (count <= 0 || count > kLongestExactWindow)
        return MeanValue(Levels() + from, count);
    const std::uint32_t sum = m_SampleSums[static_cast<std::size_t>(from + count)] -
                              m_SampleSums[static_cast<std::size_t>(from)];
    return static_cast<double>(static_cast<long double>(sum) / CTraceRecord::kEngineScale / count);
}

void CTraceLayerForAnalysis::ConvertEnvelope(std::size_t i) const
{
    m_LinearKnown[i / kKnownBits] |= std::uint64_t{1} << (i % kKnownBits);
    // Along a flat stretch of the envelope the value repeats.
    const float envelope = m_Envelope[i];
    if (!(envelope == m_LastEnvelope)) {
        m_LastEnvelope = envelope;
        m_LastLinear = static_cast<float>(std::pow(10.0, 0.2 * envelope));
    }
    m_LinearEnvelope[i] = m_LastLinear;
}

void CTraceLayerForAnalysis::FindSignalEnd()
{
    const int N = SampleCount();
    // A trace counted from its weakest sample reads its fibre at the range end as 0 dB, under
    // any noise threshold: fibre that goes on has its signal to the last sample.
    if (physics::EndsInsideFibre(std::span(Samples(), static_cast<std::size_t>(std::max(N, 0))),
            CTraceRecord::kEngineScale, SamplingPeriod())) {
        m_EndIndex = std::max(N - 1, 0);
        return;
    }
    const int w = m_EnvelopeWidth;
    const double e = GetEndThreshold();
    int h = N - 1;
    const int from = w + m_StartIndex;
    if (from < N) {
        // Past the start of its running minimum the envelope never rises: the first value at or
        // below the threshold is found by halving.
        const float* E = m_Envelope.data();
        const int j = static_cast<int>(std::partition_point(E + from, E + N, [e](float v) { return !(v <= e); }) - E);
        if (j < N)
            h = j - w;
    }
    m_EndIndex = std::max(h, 0);
    for (int j = m_EndIndex; j < N; ++j)
        if (Sample(j) / CTraceRecord::kEngineScale < e) {
            m_EndIndex = j;
            break;
        }
    const double quiet = GetNoiseLevel() + 3.0;
    for (int j = std::min(w + h, N - 1); j >= m_EndIndex; --j)
        if (Sample(j) / CTraceRecord::kEngineScale < quiet) {
            m_EndIndex = j;
            break;
        }
}

} // namespace DuveSignalProcessing
