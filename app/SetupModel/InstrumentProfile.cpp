#include "app/SetupModel/InstrumentProfile.h"

#include <algorithm>

namespace {

const std::vector<double>& listFor(const std::map<LONG, std::vector<double>>& lists, LONG fiberCode)
{
    static const std::vector<double> kNone;
    const auto found = lists.find(fiberCode);
    return found == lists.end() ? kNone : found->second;
}

} // namespace

bool InstrumentProfile::HasMultimodeFiberCodes() const
{
    if (!hasFiberCodes)
        return acquisitionMode != 0;
    return std::any_of(supportedFiberCodes.begin(), supportedFiberCodes.end(), IsMultimode);
}

const std::vector<double>& InstrumentProfile::RangesFor(LONG fiberCode) const
{
    return hasFiberCodes ? listFor(rangesForFiberCode, fiberCode) : ranges;
}

const std::vector<double>& InstrumentProfile::PulsesFor(LONG fiberCode) const
{
    return hasFiberCodes ? listFor(pulsesForFiberCode, fiberCode) : pulses;
}

std::optional<std::pair<double, double>> InstrumentProfile::RangeLimitsFor(LONG fiberCode) const
{
    const auto found = rangeLimitsForFiberCode.find(fiberCode);
    if (found == rangeLimitsForFiberCode.end())
        return std::nullopt;
    return found->second;
}
