/*
 * Serves limits and defaults for fibre parameters and event detection thresholds to callers of the
 * interface. The getters hold no state and may be called in any order: each takes a constant or
 * the result of a platform function and passes it to Value, which checks the out-pointer and
 * stores the number. The values themselves are defined in the platform's defaults, so a change of
 * a limit belongs there.
 */
#include "analysis/EventSolver/DuveValues.h"

#include "platform/physics/DuveDefaults.h"

namespace event_solver {

namespace dsp = DuveSignalProcessing;

// The number is computed by the caller before the pointer is tested, so a null pointer costs a
// wasted lookup but nothing is written. The iid names the interface the error is reported under
// and must be the one the getter belongs to.
HRESULT CDuveValues::Value(REFIID iid, double* out, double value)
{
    if (!out)
        return reportError(iid, E_POINTER);
    *out = value;
    return S_OK;
}

// The wavelength goes through as received, with no change of unit; only get_MinimumInjectionLevel
// converts it.
HRESULT CDuveValues::get_MinimumNormalizedRbs(double wavelength, EFiberCode code, double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetMinimumNormalizedRbs(wavelength, code));
}

HRESULT CDuveValues::get_MaximumNormalizedRbs(double wavelength, EFiberCode code, double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetMaximumNormalizedRbs(wavelength, code));
}

HRESULT CDuveValues::get_NormalizedRbs(double wavelength, EFiberCode code, double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetNormalizedRbs(wavelength, code));
}

// The limits of this quantity take neither wavelength nor fibre code, so one range holds for all
// fibres, while the default below depends on both.
HRESULT CDuveValues::get_MinimumIor(double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetMinimumIor());
}

HRESULT CDuveValues::get_MaximumIor(double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetMaximumIor());
}

HRESULT CDuveValues::get_DefaultIor(double wavelength, EFiberCode code, double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetDefaultIor(wavelength, code));
}

// The helix factor getters have no parameters at all: limits and default are the same for every
// wavelength and fibre.
HRESULT CDuveValues::get_MinimumHelixFactor(double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetMinimumHelixFactor());
}

HRESULT CDuveValues::get_MaximumHelixFactor(double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetMaximumHelixFactor());
}

HRESULT CDuveValues::get_DefaultHelixFactor(double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetDefaultHelixFactor());
}

// The interface's wavelength is in metres, the function's in nanometres.
HRESULT CDuveValues::get_MinimumInjectionLevel(double normalizedRbs, double wavelength, EFiberCode code,
    double expectedInjection, double* value)
{
    // For example 1.55e-6 m times 1e9 gives 1550 nm. Leaving the factor out would hand the
    // function a wavelength a billion times too small.
    return Value(IID_IDuveValues, value,
        dsp::ComputeMinimumInjectionLevel(normalizedRbs, wavelength * 1e9, code, expectedInjection));
}

// Limits and default of the attenuation all depend on wavelength and fibre code, so a caller
// should ask for the three with the same pair.
HRESULT CDuveValues::get_MinimumFiberAttenuation(double wavelength, EFiberCode code, double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetMinimumFiberAttenuation(wavelength, code));
}

HRESULT CDuveValues::get_MaximumFiberAttenuation(double wavelength, EFiberCode code, double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetMaximumFiberAttenuation(wavelength, code));
}

HRESULT CDuveValues::get_DefaultFiberAttenuation(double wavelength, EFiberCode code, double* value)
{
    return Value(IID_IDuveValues, value, dsp::GetDefaultFiberAttenuation(wavelength, code));
}

// From here on the getters return constants and report errors under
// IID_IEventDetectionThresholdsValues instead of IID_IDuveValues. A getter added to this group
// needs the same iid.
HRESULT CDuveValues::get_MinimumSpliceLoss(double* value)
{
    return Value(IID_IEventDetectionThresholdsValues, value, dsp::kMinimumSpliceLoss);
}

HRESULT CDuveValues::get_MaximumSpliceLoss(double* value)
{
    return Value(IID_IEventDetectionThresholdsValues, value, dsp::kMaximumSpliceLoss);
}

HRESULT CDuveValues::get_DefaultSpliceLoss(double* value)
{
    return Value(IID_IEventDetectionThresholdsValues, value, dsp::kDefaultSpliceLoss);
}

HRESULT CDuveValues::get_MinimumReflectance(double* value)
{
    return Value(IID_IEventDetectionThresholdsValues, value, dsp::kMinimumReflectance);
}

HRESULT CDuveValues::get_MaximumReflectance(double* value)
{
    return Value(IID_IEventDetectionThresholdsValues, value, dsp::kMaximumReflectance);
}

HRESULT CDuveValues::get_DefaultReflectance(double* value)
{
    return Value(IID_IEventDetectionThresholdsValues, value, dsp::kDefaultReflectance);
}

HRESULT CDuveValues::get_MinimumEndOfFiber(double* value)
{
    return Value(IID_IEventDetectionThresholdsValues, value, dsp::kMinimumEndOfFiber);
}

HRESULT CDuveValues::get_MaximumEndOfFiber(double* value)
{
    return Value(IID_IEventDetectionThresholdsValues, value, dsp::kMaximumEndOfFiber);
}

HRESULT CDuveValues::get_DefaultEndOfFiber(double* value)
{
    return Value(IID_IEventDetectionThresholdsValues, value, dsp::kDefaultEndOfFiber);
}

} // namespace event_solver
