/*
 * Finds for each channel how far its strongest peak strays from the references over the
 * sub-acquisitions. Collect walks them in time order and hands wavelength (3 decimals) and power
 * (8 decimals) to Track, which compares deviations rounded by RoundViaText, so smaller changes do
 * not replace an extreme. Records start at zero, so a maximum needs a deviation above 0 and a
 * minimum one below 0.
 */
#include "print/qvtpr16/CDriftInfoList.h"

#include "platform/dockeeper/DocKeeper.h"

#include <cstdio>
#include <cstdlib>

namespace qvtp {
namespace {

struct Extreme {
    double SDriftInfo::*m_value;
    double SDriftInfo::*m_reference;
    long SDriftInfo::*m_time;
};

// The largest deviation first, the smallest only when the largest did not move.
void Track(SDriftInfo& info, const Extreme& max, const Extreme& min, double value, double reference, long time, int decimals)
{
    // At 3 decimals, 1550.1234 against 1550.12 gives 0.003; a later 1550.1231 gives 0.003 as well
    // and leaves the first record standing.
    const double deviation = RoundViaText(value - reference, decimals);
    if (RoundViaText(info.*max.m_value - info.*max.m_reference, decimals) < deviation) {
        info.*max.m_value = value;
        info.*max.m_reference = reference;
        info.*max.m_time = time;
    } else if (RoundViaText(info.*min.m_value - info.*min.m_reference, decimals) > deviation) {
        info.*min.m_value = value;
        info.*min.m_reference = reference;
        info.*min.m_time = time;
    }
}

} // namespace

double RoundViaText(double value, long decimals)
{
    // The largest double has 309 digits before the point, so 512 characters hold it with the 3 or
    // 8 decimals used here.
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", int(decimals), value);
    return std::atof(text);
}

void CDriftInfoList::Collect()
{
    DeleteAll();
    const int subCount = wdmdatamngr_GetNbOfSubAcq(0);
    const int channelCount = wdmdatamngr_GetChannelListSize();
    for (int s = 0; s < subCount; ++s) {
        for (int ch = 0; ch < channelCount; ++ch) {
            const double pRef = wdmdatamngr_GetChannelPRef(ch);
            const double wRef = wdmdatamngr_GetChannelWRef(ch);
            const int peak = wdmdatamngr_GetMostPowerfulPeakForChannel(0, s, ch);
            double wl = 0.0, pw = 0.0, wavelengthRef = 0.0, powerRef = 0.0;
            if (peak != -1) {
                wl = wdmdatamngr_GetEventSpectralPosition(0, s, peak);
                pw = wdmdatamngr_GetEventPower(0, s, peak);
                wavelengthRef = wRef;
                powerRef = pRef;
            }
            const long time = long(wdmdatamngr_GetInterval(0) * s);
            // Channels come in ascending order from 0, so one new record is enough, and after the
            // first sub-acquisition none is added.
            if (GetChannelCount() < ch + 1)
                AddNew();
            auto& info = At(ch);
            // Without a peak both values and references are 0: a deviation of 0 never counts.
            Track(info, { &SDriftInfo::maxWavelength, &SDriftInfo::maxWavelengthRef, &SDriftInfo::maxWavelengthTime },
                { &SDriftInfo::minWavelength, &SDriftInfo::minWavelengthRef, &SDriftInfo::minWavelengthTime }, wl,
                peak == -1 ? 0.0 : wavelengthRef, time, 3);
            Track(info, { &SDriftInfo::maxPower, &SDriftInfo::maxPowerRef, &SDriftInfo::maxPowerTime },
                { &SDriftInfo::minPower, &SDriftInfo::minPowerRef, &SDriftInfo::minPowerTime }, pw,
                peak == -1 ? 0.0 : powerRef, time, 8);
        }
    }
}

} // namespace qvtp
