/*
 * Carries out single operations on an instrument by asking its IUnknown for the interface that
 * offers each one. Where an operation depends on the interface, Require is used and its result
 * goes unchecked; where an older interface, an unchanged value or no action will do, Query is used
 * and its result is tested. A failed HRESULT goes to throwIfFailed together with the interface
 * that returned it. No state is kept here between calls, so their order is up to the caller.
 */
#include "app/Duve/core/InstrumentCalls.h"

#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/MeasurementPlanning.h"
#include "platform/com/SafeArrayValue.h"

#include <algorithm>
#include <utility>
#include <vector>

using object_calls::Query;
using object_calls::Require;
namespace io = instrument_orca;

namespace instrument_calls {

namespace {

std::vector<double> doubles(SAFEARRAY* array)
{
    const SafeArrayValue values(array);
    auto list = values.toVector<double>();
    if (!list)
        throwIfFailed(E_INVALIDARG);
    return std::move(*list);
}

double firstOf(SAFEARRAY* array)
{
    const auto list = doubles(array);
    return list.empty() ? 0.0 : list.front();
}

} // namespace

void ApplySettings(IUnknown* instrument, double wavelength, double range, double pulse, LONG fiberCode)
{
    // The return keeps the older Settings from running as well. That call has no parameter for the
    // fibre code, so on an instrument without IAcquisitionConfig3 the code is dropped.
    if (auto config3 = Query<io::IAcquisitionConfig3>(instrument)) {
        throwIfFailed(config3->Settings_2(wavelength, range, pulse, static_cast<EFiberCode>(fiberCode)), config3.get());
        return;
    }
    auto config = Require<io::IAcquisitionConfig>(instrument);
    throwIfFailed(config->Settings(wavelength, range, pulse), config.get());
}

std::vector<double> ModulePulses(IUnknown* instrument)
{
    auto config = Require<io::IAcquisitionConfig>(instrument);
    SAFEARRAY* pulses = nullptr;
    throwIfFailed(config->get_Pulses(&pulses), config.get());
    const SafeArrayValue values(pulses);
    // A list that cannot be read as doubles counts as empty here, where doubles() would throw
    // E_INVALIDARG.
    return values.toVector<double>().value_or(std::vector<double>{});
}

double RangeForModule(IUnknown* instrument, double range, LONG fiberCode)
{
    if (auto config3 = Query<io::IAcquisitionConfig3>(instrument)) {
        double minimum = 0.0;
        double maximum = 0.0;
        throwIfFailed(config3->ModuleRangeLimitsForFiberCode(static_cast<EFiberCode>(fiberCode), &minimum, &maximum),
            config3.get());
        // std::clamp needs an upper bound that is not below the lower one. Limits of 500 and 0
        // therefore become 500 and 500, and the result is 500 whatever the range.
        return std::clamp(range, minimum, std::max(minimum, maximum));
    }
    auto module = Query<io::IModuleInfo>(instrument);
    auto config = Query<io::IAcquisitionConfig>(instrument);
    // Without both interfaces neither the model nor its list can be read, so the range goes back
    // unchanged instead of failing.
    if (!module || !config)
        return range;
    LONG model = 0;
    throwIfFailed(module->get_ModelNumber(&model), module.get());
    // Model 155 itself already keeps the range as given; 154 is still held to the list.
    if (model >= 155)
        return range;
    SAFEARRAY* ranges = nullptr;
    throwIfFailed(config->get_Ranges(&ranges), config.get());
    return measurement_planning::SnapRangeToList(range, doubles(ranges));
}

FirstValid FirstValidSettings(IUnknown* instrument, double wavelength)
{
    auto config = Require<io::IAcquisitionConfig>(instrument);
    FirstValid first;
    SAFEARRAY* ranges = nullptr;
    throwIfFailed(config->ValidRanges(wavelength, &ranges), config.get());
    first.range = firstOf(ranges);
    SAFEARRAY* pulses = nullptr;
    // The pulses depend on the range, so the range list has to be read first. When that list was
    // empty, this asks for the pulses of range 0.
    throwIfFailed(config->ValidPulses(wavelength, first.range, &pulses), config.get());
    first.pulse = firstOf(pulses);
    return first;
}

std::vector<double> ValidPulses(IUnknown* instrument, double wavelength, double range)
{
    auto config = Require<io::IAcquisitionConfig>(instrument);
    SAFEARRAY* pulses = nullptr;
    throwIfFailed(config->ValidPulses(wavelength, range, &pulses), config.get());
    return doubles(pulses);
}

bool IsIdle(IUnknown* instrument)
{
    auto status = Require<io::IStatus>(instrument);
    EAcquisitionState state = Idle;
    throwIfFailed(status->get_AcquisitionState(&state), status.get());
    return state == Idle;
}

void SetTimeOrRealTime(IUnknown* instrument, LONG seconds, bool timeFirst)
{
    auto config = Require<io::IAcquisitionConfig>(instrument);
    // For 0 seconds put_Time is not called and timeFirst has no effect.
    if (seconds == 0) {
        throwIfFailed(config->put_Mode(RealTime), config.get());
        return;
    }
    // The caller picks the order of the two writes. If the second one fails, the first has already
    // been made and is not taken back.
    if (timeFirst) {
        throwIfFailed(config->put_Time(seconds), config.get());
        throwIfFailed(config->put_Mode(Time), config.get());
    } else {
        throwIfFailed(config->put_Mode(Time), config.get());
        throwIfFailed(config->put_Time(seconds), config.get());
    }
}

void SetHighResolution(IUnknown* instrument, bool on)
{
    // An instrument without IAcquisitionConfig2 is passed over silently, so the caller cannot tell
    // from this call whether the setting was applied. SetEndOfFiberDefinition behaves the same
    // way.
    if (auto config2 = Query<io::IAcquisitionConfig2>(instrument))
        throwIfFailed(config2->put_HighResolution(on ? VARIANT_TRUE : VARIANT_FALSE), config2.get());
}

void SetEndOfFiberDefinition(IUnknown* instrument, double definition)
{
    if (auto config2 = Query<io::IAcquisitionConfig2>(instrument))
        throwIfFailed(config2->put_EndOfFiberDefinition(definition), config2.get());
}

void StartAcquisition(IUnknown* instrument)
{
    auto control = Require<io::IAcquisitionControl>(instrument);
    throwIfFailed(control->StartAcquisition(), control.get());
}

void StartAutoSettings(IUnknown* instrument)
{
    auto control = Require<io::IAcquisitionControl>(instrument);
    throwIfFailed(control->StartAutoSettings(), control.get());
}

void StartFirstConnectorCheck(IUnknown* instrument)
{
    auto control = Require<io::IAcquisitionControl>(instrument);
    throwIfFailed(control->StartFirstConnectorCheck(), control.get());
}

void Stop(IUnknown* instrument)
{
    auto control = Require<io::IAcquisitionControl>(instrument);
    throwIfFailed(control->Stop(), control.get());
}

} // namespace instrument_calls
