/*
 * Measures distances and return loss on a trace's samples and links them to an event list it
 * points to but does not own. SetParameters has to come before AttachEventList, which sizes the
 * list from the record's sample count.
 */
#include "files/TraceTranscoder/FileModel/Analysis.h"

#include "platform/physics/Units.h"
#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/SampleFit.h"

#include <algorithm>
#include <cmath>

namespace transcoder {

double SampleDistance(double index, double offset, double helixFactor, double samplingPeriod, double groupIndex)
{
    return (index + offset) * samplingPeriod * physics::metresPerSecond(groupIndex, helixFactor);
}

void CAnalysis::SetBackscatter(double value)
{
    // Also turns away the 0.0 that DefaultBackscatter gives for an unknown mode, so the earlier
    // coefficient stays.
    if (value > -90.0 && value < -60.0)
        m_Backscatter = value;
}

void CAnalysis::SetSamples(std::span<const std::uint16_t> samples)
{
    // The argument must not be a view from Samples(), since assign may not read from the vector it
    // fills. The buffer may move here, hence the list is given the samples again.
    m_Samples.assign(samples.begin(), samples.end());
    if (m_EventList)
        m_EventList->AttachSamples(m_Samples);
}

std::uint32_t CAnalysis::AttachEventList(COTDRListMng* list)
{
    // The list must not be null and must outlive its use here. It stays attached even when the
    // failure code is returned.
    m_EventList = list;
    list->AttachSamples(m_Samples);
    if (!m_HasParameters || !list->IsEmpty())
        return kFileGeneralFailure;
    list->Init(m_Parameters.SampleCount());
    return 0;
}

double CAnalysis::Distance(double index) const
{
    return SampleDistance(index, m_Parameters.Offset(), m_HelixFactor, m_Parameters.SamplingPeriod(), m_GroupIndex);
}

double CAnalysis::ReturnLoss(std::int64_t from, std::int64_t to, double level) const
{
    if (m_Samples.empty())
        return 0.0;
    to = std::min<std::int64_t>(to, static_cast<std::int64_t>(m_Samples.size()) - 1);
    from = std::max<std::int64_t>(from, 0);
    // Each sample returns the backscatter of its stretch of fibre (the coefficient is for 1 ns),
    // attenuated there and back.
    const double nanoseconds = m_Parameters.SamplingPeriod() * 1e9;
    double reflected = 0.0;
    // Each dB beyond the launch level takes off 2 dB. One sample of 5e-8 s at the launch level
    // with -79.4 dB gives 79.4 - 17.0, about 62.4 dB. If from lies past to, nothing is summed and
    // the result is 0.
    for (auto i = from; i <= to; ++i)
        reflected += std::pow(10.0, (m_Backscatter - 2.0 * (SampleDb(m_Samples, i) - level)) / 10.0) * nanoseconds;
    return reflected > 0.0 ? -10.0 * std::log10(reflected) : 0.0;
}

} // namespace transcoder
