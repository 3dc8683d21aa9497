/*
 * Declares a COM object that answers read-only questions on two value interfaces, one for fibre
 * parameters and one for event thresholds. A getter writes its number through its last argument
 * and reports success or failure by HRESULT. There are no setters, so callers can ask in any order
 * and no answer depends on an earlier call.
 */
#pragma once
// The default fibre values and limits, and the detection-threshold limits, for the main program,
// the instrument and the setup dialogs. Stateless: no member takes the object lock.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "platform/dispatch/DispatchImpl.h"

namespace event_solver {

// A query for IDispatch is answered through the _IDuveValues base, because the interface list
// names that base explicitly for it.
class CDuveValues : public SolverObject<CDuveValues>,
                    public IDuveValues,
                    public IEventDetectionThresholdsValues,
                    public DispatchImpl<_IDuveValues>,
                    public SupportsErrorInfo<_IDuveValues, IDuveValues, IEventDetectionThresholdsValues> {
public:
    static constexpr CLSID kClsid = CLSID_DuveValues;
    using Interfaces = InterfaceList<_IDuveValues, Entry<IDispatch, _IDuveValues>, IDuveValues,
        IEventDetectionThresholdsValues, ISupportErrorInfo>;

    HRESULT get_MinimumNormalizedRbs(double wavelength, EFiberCode code, double* value) override;
    HRESULT get_MaximumNormalizedRbs(double wavelength, EFiberCode code, double* value) override;
    HRESULT get_NormalizedRbs(double wavelength, EFiberCode code, double* value) override;
    // The two limits take neither wavelength nor fibre code, so one range serves whatever fibre is
    // set up; the default does take both.
    HRESULT get_MinimumIor(double* value) override;
    HRESULT get_MaximumIor(double* value) override;
    HRESULT get_DefaultIor(double wavelength, EFiberCode code, double* value) override;
    HRESULT get_MinimumHelixFactor(double* value) override;
    HRESULT get_MaximumHelixFactor(double* value) override;
    HRESULT get_DefaultHelixFactor(double* value) override;
    // This minimum depends on four inputs, the expected injection among them, so a caller has to
    // ask again when one of them changes.
    HRESULT get_MinimumInjectionLevel(double normalizedRbs, double wavelength, EFiberCode code,
        double expectedInjection, double* value) override;
    HRESULT get_MinimumFiberAttenuation(double wavelength, EFiberCode code, double* value) override;
    HRESULT get_MaximumFiberAttenuation(double wavelength, EFiberCode code, double* value) override;
    HRESULT get_DefaultFiberAttenuation(double wavelength, EFiberCode code, double* value) override;

    // None of the threshold getters takes a wavelength or fibre code, so their answers cannot vary
    // with the trace.
    HRESULT get_MinimumSpliceLoss(double* value) override;
    HRESULT get_MaximumSpliceLoss(double* value) override;
    HRESULT get_DefaultSpliceLoss(double* value) override;
    HRESULT get_MinimumReflectance(double* value) override;
    HRESULT get_MaximumReflectance(double* value) override;
    HRESULT get_DefaultReflectance(double* value) override;
    HRESULT get_MinimumEndOfFiber(double* value) override;
    HRESULT get_MaximumEndOfFiber(double* value) override;
    HRESULT get_DefaultEndOfFiber(double* value) override;

private:
    // The class implements two value interfaces, hence the iid argument. The number is passed by
    // value, so it is already computed before out is used.
    HRESULT Value(REFIID iid, double* out, double value);
};

} // namespace event_solver
