#pragma once
// A small bench for the legacy engine's tests: a parameter record of an older-family module, a
// synthetic trace in dB built from a fibre line with steps and peaks, and the analysis over it.

#include "analysis/EventSolver/engine/Analysis.h"
#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/OTDRListMng.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace DuveLegacyAnalysis::testing {

// 1310 nm single-mode, 100 ns, 40 ns sampling (about 4.08 m per sample), noise at 8 dB.
inline AnalysisParameters OlderFamilyParameters(int sampleCount, int model = 120)
{
    AnalysisParameters p;
    p.SetModelNumber(static_cast<std::uint16_t>(model));
    p.SetExpectedInjection(40.0f);
    p.SetNumberOfSamples(static_cast<std::uint16_t>(sampleCount));
    p.SetFiberType(1);
    p.SetNormalGainNoise(8.0f);
    p.SetNormalGainSaturationLevel(56.0f);
    p.SetSamplingPeriod(40e-9f);
    p.SetPulseWidth(100.0f);
    p.SetRange(30000.0f);
    p.SetWavelength(1310.0f);
    return p;
}

inline std::uint16_t Stored(double db)
{
    return static_cast<std::uint16_t>(std::lround(std::fmin(std::fmax(db, 0.0), 63.99) * 1024.0));
}

// Levels in dB of a fibre from `start` falling by `slope` per sample, then edited.
class SyntheticTrace {
public:
    SyntheticTrace(int n, double start, double slope) : m_Levels(std::size_t(n))
    {
        for (int i = 0; i < n; ++i)
            m_Levels[std::size_t(i)] = start - slope * i;
    }
    // Everything from `at` on drops by `loss`.
    SyntheticTrace& Step(int at, double loss)
    {
        for (std::size_t i = std::size_t(at); i < m_Levels.size(); ++i)
            m_Levels[i] -= loss;
        return *this;
    }
    // A rectangular peak `height` above the fibre over `width` samples.
    SyntheticTrace& Peak(int at, int width, double height)
    {
        for (int i = at; i < at + width && i < int(m_Levels.size()); ++i)
            m_Levels[std::size_t(i)] += height;
        return *this;
    }
    // The trace falls to `floor` from `at` on: the fibre ends.
    SyntheticTrace& End(int at, double floor)
    {
        for (std::size_t i = std::size_t(at); i < m_Levels.size(); ++i)
            m_Levels[i] = floor;
        return *this;
    }
    std::vector<std::uint16_t> Samples() const
    {
        std::vector<std::uint16_t> samples;
        for (double level : m_Levels)
            samples.push_back(Stored(level));
        return samples;
    }

private:
    std::vector<double> m_Levels;
};

struct LegacyBench {
    AnalysisParameters parameters;
    CAnalysis analysis;
    COTDRListMng list;
    std::vector<std::uint16_t> samples;
};

// The analysis set up on the samples with those parameters, its list attached and initialised.
inline std::unique_ptr<LegacyBench> MakeBench(std::vector<std::uint16_t> samples,
    const std::function<void(AnalysisParameters&)>& adjust = {})
{
    auto bench = std::make_unique<LegacyBench>();
    bench->samples = std::move(samples);
    bench->parameters = OlderFamilyParameters(int(bench->samples.size()));
    if (adjust)
        adjust(bench->parameters);
    bench->analysis.Setup(bench->parameters);
    bench->analysis.Trace().SetSamples(bench->samples);
    bench->analysis.AttachList(bench->list);
    return bench;
}

// A new list element of that type over start..end.
inline std::unique_ptr<CBaseEvent> Element(int type, int start, int end, double loss = 0.0)
{
    auto e = std::make_unique<CBaseEvent>();
    e->SetType(type);
    e->SetStart(start);
    e->SetEnd(end);
    e->SetLoss(loss);
    e->SetLevel(30.0);
    return e;
}

// Inserts an element; the list's result code.
inline int Insert(COTDRListMng& list, std::unique_ptr<CBaseEvent> e)
{
    return list.InsertEvent(e);
}

} // namespace DuveLegacyAnalysis::testing
