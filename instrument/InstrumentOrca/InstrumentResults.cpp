// The data of the last acquisition or loaded file: the module's plain results, the held traces by
// index, their samples and settings, and the Variant twins of the array members.

#include "instrument/InstrumentOrca/InstrumentOrca.h"

#include "instrument/InstrumentOrca/SafeArrayAccessor.h"
#include "platform/com/ComError.h"

#include <cmath>

namespace instrument_orca {

namespace {

// Destroys an array on every way out.
struct ArrayGuard {
    // Typed getters write straight into this field through its address. To hand the array on, set
    // the field to null first, as WavelengthsAndFiberCodesVariant does with std::exchange.
    SAFEARRAY* array = nullptr;
    ~ArrayGuard()
    {
        if (array)
            SafeArrayDestroy(array);
    }
};

// Elements of a one-dimensional array of the expected type (size when the type is not recorded).
ULONG countOf(SAFEARRAY* array, VARTYPE vt, UINT size)
{
    // A getter may succeed and leave no array; that counts as no elements.
    if (!array)
        return 0;
    // The && binds tighter than the ?:, so there are two cases. With a recorded type, only that
    // type is compared; without one, the element size decides. A caller passing VT_R8 and 8 thus
    // accepts an untyped array of 8-byte elements, but not one recorded as VT_I4.
    VARTYPE recorded = VT_EMPTY;
    if (SUCCEEDED(SafeArrayGetVartype(array, &recorded)) && recorded != VT_EMPTY ? recorded != vt
                                                                                 : SafeArrayGetElemsize(array) != size)
        raiseError(E_INVALIDARG);
    LONG lower = 0;
    LONG upper = -1;
    throwIfFailed(SafeArrayGetLBound(array, 1, &lower));
    throwIfFailed(SafeArrayGetUBound(array, 1, &upper));
    // Both bounds are inclusive: 0 and 4 give 5 elements, 1 and 5 also give 5, and the empty
    // array's 0 and -1 give 0.
    return ULONG(upper - lower + 1);
}

// A typed array copied into a new array of VARIANTs with lower bound 0.
SAFEARRAY* variantCopy(SAFEARRAY* typed)
{
    // Holds the new array until detach passes it to the caller. A null input is accepted and
    // yields an empty array, not null, so scripts get something they can loop over.
    CSafeArrayAccessor result;
    VARTYPE vt = VT_EMPTY;
    ULONG count = 0;
    if (typed) {
        // The type is needed for every element below, so an array that does not record one fails
        // here.
        throwIfFailed(SafeArrayGetVartype(typed, &vt));
        LONG lower = 0;
        LONG upper = -1;
        throwIfFailed(SafeArrayGetLBound(typed, 1, &lower));
        throwIfFailed(SafeArrayGetUBound(typed, 1, &upper));
        count = ULONG(upper - lower + 1);
    }
    result.createVector(count, 0);
    // An empty array leaves before its data is locked, so there is no unlock to pair on this path.
    if (count == 0)
        return result.detach();
    void* data = nullptr;
    throwIfFailed(SafeArrayAccessData(typed, &data));
    // A throw between access and unaccess must still unlock: SafeArrayDestroy refuses a locked
    // array, and the caller's ArrayGuard could then not free it.
    try {
        for (ULONG i = 0; i < count; ++i) {
            // The VARIANT only borrows the value. For VT_BSTR the string still belongs to the
            // typed array, which is why the element is not cleared after use; VariantClear would
            // free a string that the array frees again.
            VARIANT element;
            VariantInit(&element);
            element.vt = vt;
            // Only doubles, LONGs and strings are converted. A twin for an array of another type,
            // such as the VT_UI2 raw samples, needs its own case here.
            switch (vt) {
            case VT_R8: element.dblVal = static_cast<const double*>(data)[i]; break;
            case VT_I4: element.lVal = static_cast<const LONG*>(data)[i]; break;
            case VT_BSTR: element.bstrVal = static_cast<BSTR const*>(data)[i]; break;
            default: raiseError(E_UNEXPECTED);
            }
            result.putElement(i, element);
        }
    } catch (...) {
        SafeArrayUnaccessData(typed);
        throw;
    }
    SafeArrayUnaccessData(typed);
    return result.detach();
}

// Runs the typed member and converts its array; its failure is returned as it is.
template <class Call>
HRESULT variantTwin(REFIID iid, SAFEARRAY** pVal, Call&& typed)
{
    // Tested before the typed member runs, so a null target costs no module access.
    if (!pVal)
        return reportError(CLSID_InstrumentOrca, iid, E_POINTER);
    // The typed array is only an intermediate and is destroyed on return, whether or not the
    // conversion worked.
    ArrayGuard array;
    // The typed member does its own locking and error reporting; this helper takes no lock.
    const HRESULT hr = typed(&array.array);
    if (FAILED(hr))
        return hr;
    try {
        *pVal = variantCopy(array.array);
        return S_OK;
    } catch (const ComError& error) {
        // Whatever ComError the conversion raised, the caller sees E_OUTOFMEMORY, even for an
        // element type that variantCopy does not know. *pVal is left untouched in that case.
        return reportError(CLSID_InstrumentOrca, iid, E_OUTOFMEMORY);
    }
}

} // namespace

// ---------------------------------------------------------------- the held data

ComPtr<ITraceStore> CInstrumentOrca::GetCurrentData()
{
    // Results are fetched from the module on first demand, not when the acquisition ends. Data
    // already held wins, and then the module is not asked. While the module is not Ready the flag
    // stays set and the caller gets kNoData, so a later call can still succeed.
    if (!m_Results && m_Module && m_ResultsPending && readModuleState() == Ready) {
        m_Results = FetchModuleResults();
        // Cleared only after the fetch has succeeded; an exception leaves the flag set and the
        // next call tries again.
        m_ResultsPending = false;
    }
    if (!m_Results)
        raiseError(kNoData);
    return m_Results;
}

// The path to every held trace: the store, its fiber collection, then the item at index 0. Further
// fibers in a loaded file are not looked at.
ComPtr<IFiber> CInstrumentOrca::GetFirstFiber()
{
    auto data = GetCurrentData();
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(data->get_Fibers(fibers.put()), data.get());
    // Stays 0 when the store has no collection, so a missing collection and an empty one end in
    // the same kNoData.
    LONG count = 0;
    if (fibers)
        throwIfFailed(fibers->get_Count(&count), fibers.get());
    if (count < 1)
        raiseError(kNoData);
    ComPtr<IFiber> fiber;
    throwIfFailed(fibers->get_Item(0, fiber.put()), fibers.get());
    return fiber;
}

ComPtr<ITrace> CInstrumentOrca::GetResultTrace(LONG traceIndex)
{
    // Callers may count from 1, while 0 is also taken as the first trace: 0 and 1 both give
    // position 0, and 2 gives position 1.
    const LONG position = traceIndex >= 1 ? traceIndex - 1 : traceIndex;
    auto fiber = GetFirstFiber();
    ComPtr<ITraceCollection> traces;
    throwIfFailed(fiber->get_Traces(traces.put()), fiber.get());
    if (!traces)
        raiseError(kNoData);
    LONG count = 0;
    throwIfFailed(traces->get_Count(&count), traces.get());
    // With one trace held, index 2 becomes position 1 and is answered with kNoData instead of
    // reaching get_Item.
    if (position >= count)
        raiseError(kNoData);
    ComPtr<ITrace> trace;
    throwIfFailed(traces->get_Item(position, trace.put()), traces.get());
    return trace;
}

// The settings a result trace was acquired with; a missing out pointer or settings give E_POINTER.
ComPtr<IAcquisitionSettings> CInstrumentOrca::GetResultSettings(LONG traceIndex, const void* out)
{
    // The pointer is only tested, not written; const void* lets the getters for double and
    // VARIANT_BOOL share the test. It comes first, so a null target does not start a fetch from
    // the module.
    if (!out)
        raiseError(E_POINTER);
    // The settings are another interface of the trace object itself. The temporary trace pointer
    // goes away after this line, and the reference held by settings keeps the object alive.
    auto settings = comQuery<IAcquisitionSettings>(GetResultTrace(traceIndex).get());
    if (!settings)
        raiseError(E_POINTER);
    return settings;
}

ComPtr<IEventCollection> CInstrumentOrca::GetResultEventTable(LONG traceIndex)
{
    auto trace = GetResultTrace(traceIndex);
    ComPtr<IEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace.get());
    // A trace that has no event table yet counts as missing data, not as a failed call.
    if (!table)
        raiseError(kNoData);
    return table;
}

// Builds a store with one fiber and one trace around the module's result, the same shape
// GetFirstFiber and GetResultTrace walk through. Nothing is stored in a member here: on an
// exception the local pointers release the half-built objects and m_Results stays empty.
ComPtr<ITraceStore> CInstrumentOrca::FetchModuleResults()
{
    auto data = createOrRaise<ITraceStore>(CLSID_TraceStore);
    // Saved files name the software that measured (a SOR file's supplier block carries it).
    throwIfFailed(data->put_SaveSoftwareVersion(Bstr(std::u16string_view(m_SoftwareVersion))), data.get());
    auto fibers = createOrRaise<IFiberCollection>(CLSID_FiberCollection);
    auto fiber = createOrRaise<IFiber>(CLSID_Fiber);
    auto traces = createOrRaise<ITraceCollection>(CLSID_TraceCollection);
    // The containers are linked while still empty; the trace is added last, through the traces
    // pointer kept here.
    throwIfFailed(data->put_Fibers(fibers), data.get());
    throwIfFailed(fibers->Add(fiber), fibers.get());
    throwIfFailed(fiber->put_Traces(traces), fiber.get());
    auto results = requireModuleInterface<module_level::IAcquisitionResults2>();
    ComPtr<ITrace> trace;
    // The same module getter that get_TraceWithoutSummedAcquisitionsSamples uses, so the held
    // trace matches that property and not necessarily get_Trace.
    throwIfFailed(results->get_TraceWithoutSummedAcquisitionsSamples(trace.put()), results.get());
    if (!trace)
        raiseError(E_POINTER);
    // Prepared before it is added, so a trace that could not be completed does not enter the
    // collection.
    PrepareAcquiredTrace(trace);
    throwIfFailed(traces->Add(trace), traces.get());
    return data;
}

// Adds what the module's trace lacks for analysis and saving: one fiber section, the event
// thresholds and the software version. Both the held trace and the traces returned directly by the
// two trace getters pass through here, so a value added here reaches all of them. Any failed step
// throws, and the trace may then carry only some of the additions.
void CInstrumentOrca::PrepareAcquiredTrace(ITrace* trace)
{
    const ComPtr<ITrace> traceRef(trace);
    auto sections = createOrRaise<IPhysicalFiberSectionCharacteristicsCollection>(
        CLSID_PhysicalFiberSectionCharacteristicsCollection);
    auto section = createOrRaise<IPhysicalFiberSectionCharacteristics>(CLSID_PhysicalFiberSectionCharacteristics);
    // A single section starting at 0 describes the whole fiber. Index, backscatter and helix
    // factor come from the current settings, not from the module's trace.
    throwIfFailed(section->put_StartPosition(0.0), section.get());
    throwIfFailed(section->put_Ior(m_Ior), section.get());
    throwIfFailed(section->put_Rbs(m_Rbs), section.get());
    throwIfFailed(section->put_HelixFactor(m_Helix), section.get());
    ComPtr<IModuleInformation> moduleInfo;
    throwIfFailed(trace->get_ModuleInformation(moduleInfo.put()), traceRef.get());
    // Attenuation limits and the internal backscatter are set only if the trace names its module;
    // without that the section keeps the attenuation it was created with.
    if (moduleInfo) {
        auto settings = comQuery<IAcquisitionSettings>(trace);
        if (!settings)
            raiseError(E_POINTER);
        // The wavelength is read from the trace itself, because m_Wavelength may have been changed
        // since the acquisition began.
        double wavelength = 0.0;
        throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
        double minimum = 0.0;
        double maximum = 0.0;
        double typical = 0.0;
        // The table is keyed by wavelength and by m_RunningFiberCode, the same code that is
        // written to the section below.
        throwIfFailed(m_DuveValues->get_MinimumFiberAttenuation(wavelength, m_RunningFiberCode, &minimum), m_DuveValues.get());
        throwIfFailed(m_DuveValues->get_MaximumFiberAttenuation(wavelength, m_RunningFiberCode, &maximum), m_DuveValues.get());
        throwIfFailed(m_DuveValues->get_DefaultFiberAttenuation(wavelength, m_RunningFiberCode, &typical), m_DuveValues.get());
        // All three limits go in together, in the order minimum, maximum, typical.
        throwIfFailed(section->ChangeFiberAttenuation(minimum, maximum, typical), section.get());
        if (auto trace2 = comQuery<ITrace2>(trace)) {
            double internalRbs = 0.0;
            throwIfFailed(trace2->get_RbsInternalModuleFiber(&internalRbs), trace2.get());
            // A finite, non-zero value from the module is kept. Only NaN, infinity or 0 is
            // replaced by the table value for this wavelength.
            if (!std::isfinite(internalRbs) || internalRbs == 0.0) {
                // This lookup concerns the fiber inside the module, so it uses the module's own
                // code and not m_RunningFiberCode. FiberB is just a starting value, overwritten
                // when get_FiberCode succeeds.
                EFiberCode fiberCode = FiberB;
                throwIfFailed(moduleInfo->get_FiberCode(&fiberCode), moduleInfo.get());
                throwIfFailed(m_DuveValues->get_NormalizedRbs(wavelength, fiberCode, &internalRbs), m_DuveValues.get());
                throwIfFailed(trace2->put_RbsInternalModuleFiber(internalRbs), trace2.get());
            }
        }
    }
    // The fiber code needs the newer section interface; a section without it is still used, just
    // without the code.
    if (auto section2 = comQuery<IPhysicalFiberSectionCharacteristics2>(section.get()))
        throwIfFailed(section2->put_FiberCode(m_RunningFiberCode), section2.get());
    // The section joins the collection, and the collection the trace, only once all its values are
    // set.
    throwIfFailed(sections->Add(section), sections.get());
    throwIfFailed(trace->put_PhysicalFiberCharacteristics(sections), traceRef.get());
    // Unlike ITrace2 above, this interface is required: a trace that cannot take thresholds fails
    // the whole preparation.
    auto thresholds = comQuery<IEventDetectionThresholds>(trace);
    if (!thresholds)
        raiseError(E_POINTER);
    throwIfFailed(thresholds->put_SpliceLoss(m_SpliceLossThreshold), thresholds.get());
    throwIfFailed(thresholds->put_Reflectance(m_ReflectanceThreshold), thresholds.get());
    throwIfFailed(thresholds->put_EndOfFiber(m_EndOfFiberDefinition), thresholds.get());
    ComPtr<ISoftwareContext> context;
    throwIfFailed(trace->get_SoftwareContext(context.put()), traceRef.get());
    // An existing context is kept and only its instrument version is overwritten; a new one is
    // created and attached only when the trace has none.
    if (!context) {
        context = createOrRaise<ISoftwareContext>(CLSID_SoftwareContext);
        throwIfFailed(trace->put_SoftwareContext(context), traceRef.get());
    }
    throwIfFailed(context->put_InstrumentVersion(Bstr(std::u16string_view(m_SoftwareVersion))), context.get());
}

// ---------------------------------------------------------------- the module's results

#define INSTRUMENT_RESULT_MEMBER(interface, member, type)                                            \
    HRESULT CInstrumentOrca::get_##member(type* pVal)                                                \
    {                                                                                                \
        if (!pVal)                                                                                   \
            return reportError(CLSID_InstrumentOrca, interface::iid, E_POINTER);                     \
        return lockedFrame(interface::iid, [&](DeferredEvents&) {                                    \
            CheckModuleInitialized();                                                                \
            auto source = requireModuleInterface<module_level::interface>();                         \
            throwIfFailed(source->get_##member(pVal), source.get());                                           \
        });                                                                                          \
    }

// Each line expands to a complete getter: null test, lock, module check, then a call to the member
// of the same name on the module's interface. These values come from the module at every call and
// not from m_Results, so a loaded file does not affect them. The first argument names both the
// public interface used for errors and its module_level counterpart.
INSTRUMENT_RESULT_MEMBER(IStatus, TimeRemaining, LONG)
INSTRUMENT_RESULT_MEMBER(IStatus, TimeElapsed, LONG)
INSTRUMENT_RESULT_MEMBER(IStatus, AcquisitionState, EAcquisitionState)
INSTRUMENT_RESULT_MEMBER(IAcquisitionResults, Samples, SAFEARRAY*)
INSTRUMENT_RESULT_MEMBER(IAcquisitionResults, RawSamples, SAFEARRAY*)
INSTRUMENT_RESULT_MEMBER(IAcquisitionResults, PropInfo, SAFEARRAY*)
INSTRUMENT_RESULT_MEMBER(IAcquisitionResults, NoiseFloorRms, double)
INSTRUMENT_RESULT_MEMBER(IAcquisitionResults, SamplingPeriod, double)
INSTRUMENT_RESULT_MEMBER(IAcquisitionResults, DisplayRange, double)
INSTRUMENT_RESULT_MEMBER(IAcquisitionResults, SaturationLevel, double)
INSTRUMENT_RESULT_MEMBER(IAcquisitionResults, ExpectedInjection, double)
#undef INSTRUMENT_RESULT_MEMBER

HRESULT CInstrumentOrca::get_Trace(ITrace** pVal)
{
    // Shares its name with the SAFEARRAY overload further down; the argument type selects between
    // them.
    return lockedFrame(IAcquisitionResults2::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto results = requireModuleInterface<module_level::IAcquisitionResults2>();
        ComPtr<ITrace> trace;
        throwIfFailed(results->get_Trace(trace.put()), results.get());
        // The module may have no trace yet. Then nothing is prepared, and the caller gets S_OK
        // with a null pointer.
        if (trace)
            PrepareAcquiredTrace(trace);
        *pVal = trace.detach();
    });
}

// Differs from get_Trace only in the module getter it calls; preparation and the handling of a
// missing trace are the same.
HRESULT CInstrumentOrca::get_TraceWithoutSummedAcquisitionsSamples(ITrace** pVal)
{
    return lockedFrame(IAcquisitionResults2::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto results = requireModuleInterface<module_level::IAcquisitionResults2>();
        ComPtr<ITrace> trace;
        throwIfFailed(results->get_TraceWithoutSummedAcquisitionsSamples(trace.put()), results.get());
        // The output is written only after preparation, so if that throws the caller receives no
        // reference.
        if (trace)
            PrepareAcquiredTrace(trace);
        *pVal = trace.detach();
    });
}

// ---------------------------------------------------------------- held traces by index

HRESULT CInstrumentOrca::get_TraceResult(LONG TraceIndex, SAFEARRAY** pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        // Samples come from the held data, hence also from a loaded file, and need no initialized
        // module. A trace without the single-pulse interface fails with E_POINTER.
        auto single = comQuery<ISinglePulseTrace>(GetResultTrace(TraceIndex).get());
        if (!single)
            raiseError(E_POINTER);
        throwIfFailed(single->get_Samples(pVal), single.get());
    });
}

HRESULT CInstrumentOrca::get_TraceSizeResult(LONG TraceIndex, LONG* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        auto single = comQuery<ISinglePulseTrace>(GetResultTrace(TraceIndex).get());
        if (!single)
            raiseError(E_POINTER);
        // The length is found by fetching the full sample array and counting it, so this costs as
        // much as get_TraceResult. The guard then frees the array.
        ArrayGuard samples;
        throwIfFailed(single->get_Samples(&samples.array), single.get());
        *pVal = LONG(countOf(samples.array, VT_R8, sizeof(double)));
    });
}

// Counts the module's current raw samples, 16-bit values, whereas get_TraceSizeResult counts the
// doubles of a held trace; the two need not agree.
HRESULT CInstrumentOrca::get_TraceSize(LONG* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        CheckModuleInitialized();
        auto results = requireModuleInterface<module_level::IAcquisitionResults>();
        ArrayGuard samples;
        throwIfFailed(results->get_RawSamples(&samples.array), results.get());
        *pVal = LONG(countOf(samples.array, VT_UI2, sizeof(USHORT)));
    });
}

// The array overload is just another name for get_Samples.
HRESULT CInstrumentOrca::get_Trace(SAFEARRAY** pVal)
{
    return get_Samples(pVal);
}

HRESULT CInstrumentOrca::get_TraceObject(IDispatch** pVal)
{
    if (!pVal)
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_POINTER);
    *pVal = nullptr;
    ComPtr<ITrace> trace;
    // get_Trace takes the lock itself and prepares the trace, so no frame is opened here.
    const HRESULT hr = get_Trace(trace.put());
    if (FAILED(hr))
        return hr;
    // QueryInterface adds the caller's own reference, and the local pointer drops its reference on
    // return. Without a trace the result is S_OK with the null set above.
    if (trace)
        trace->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(pVal));
    return S_OK;
}


// This and the similar getters below rely on GetResultSettings to reject a null pVal before it is
// used. They report what the held trace was measured with, not the current property values.
HRESULT CInstrumentOrca::get_WavelengthResult(LONG TraceIndex, double* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        auto settings = GetResultSettings(TraceIndex, pVal);
        throwIfFailed(settings->get_Wavelength(pVal), settings.get());
    });
}

HRESULT CInstrumentOrca::get_RangeResult(LONG TraceIndex, double* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        auto settings = GetResultSettings(TraceIndex, pVal);
        throwIfFailed(settings->get_Range(pVal), settings.get());
    });
}

HRESULT CInstrumentOrca::get_PulseResult(LONG TraceIndex, double* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        auto settings = GetResultSettings(TraceIndex, pVal);
        throwIfFailed(settings->get_Pulse(pVal), settings.get());
    });
}

HRESULT CInstrumentOrca::get_TimeResult(LONG TraceIndex, double* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        auto settings = GetResultSettings(TraceIndex, pVal);
        // The trace stores a LONG, but this property is a double, so the value passes through a
        // local; 30 becomes 30.0.
        LONG duration = 0;
        throwIfFailed(settings->get_Duration(&duration), settings.get());
        *pVal = double(duration);
    });
}

HRESULT CInstrumentOrca::get_HighResolutionResult(LONG TraceIndex, VARIANT_BOOL* pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        auto settings = GetResultSettings(TraceIndex, pVal);
        throwIfFailed(settings->get_HighResolution(pVal), settings.get());
    });
}

HRESULT CInstrumentOrca::get_TraceNameList(SAFEARRAY** pVal)
{
    return lockedFrame(IInstrumentOrcaDispatch::iid, [&](DeferredEvents&) {
        if (!pVal)
            raiseError(E_POINTER);
        *pVal = nullptr;
        auto fiber = GetFirstFiber();
        ComPtr<ITraceCollection> traces;
        throwIfFailed(fiber->get_Traces(traces.put()), fiber.get());
        LONG count = 0;
        if (traces)
            throwIfFailed(traces->get_Count(&count), traces.get());
        // A fiber without traces gives S_OK and a null array. Having no data at all is different:
        // GetFirstFiber has then already raised kNoData.
        if (count < 1)
            return;
        CSafeArrayAccessor names;
        names.createBstrArray(ULONG(count), 0);
        // Names count from 1 while the array starts at 0: two traces give TRC1 at index 0 and TRC2
        // at index 1. The number in a name is therefore a valid TraceIndex for GetResultTrace.
        for (LONG i = 0; i < count; ++i)
            names.putString(ULONG(i), Bstr::fromUtf8("TRC" + std::to_string(i + 1)));
        *pVal = names.detach();
    });
}

// ---------------------------------------------------------------- Variant twins

HRESULT CInstrumentOrca::get_WavelengthsVariant(SAFEARRAY** pVal)
{
    // The twins all work this way: variantTwin calls the typed member, which stays the one place
    // for locking, checks and values.
    return variantTwin(IInstrumentOrcaDispatch::iid, pVal, [&](SAFEARRAY** typed) { return get_Wavelengths(typed); });
}

HRESULT CInstrumentOrca::get_RangesVariant(SAFEARRAY** pVal)
{
    return variantTwin(IInstrumentOrcaDispatch::iid, pVal, [&](SAFEARRAY** typed) { return get_Ranges(typed); });
}

HRESULT CInstrumentOrca::get_PulsesVariant(SAFEARRAY** pVal)
{
    return variantTwin(IInstrumentOrcaDispatch::iid, pVal, [&](SAFEARRAY** typed) { return get_Pulses(typed); });
}

HRESULT CInstrumentOrca::get_TraceResultVariant(LONG TraceIndex, SAFEARRAY** pVal)
{
    // TraceIndex is passed on unchanged, so 0 and 1 both mean the first trace here too.
    return variantTwin(
        IInstrumentOrcaDispatch::iid, pVal, [&](SAFEARRAY** typed) { return get_TraceResult(TraceIndex, typed); });
}

HRESULT CInstrumentOrca::get_TraceNameListVariant(SAFEARRAY** pVal)
{
    // Where the typed list is null because the fiber has no traces, the twin returns an empty
    // array.
    return variantTwin(IInstrumentOrcaDispatch::iid, pVal, [&](SAFEARRAY** typed) { return get_TraceNameList(typed); });
}

HRESULT CInstrumentOrca::ValidRangesVariant(double Wavelength, SAFEARRAY** pVal)
{
    return variantTwin(
        IInstrumentOrcaDispatch::iid, pVal, [&](SAFEARRAY** typed) { return ValidRanges(Wavelength, typed); });
}

HRESULT CInstrumentOrca::ValidPulsesVariant(double Wavelength, double Range, SAFEARRAY** pVal)
{
    return variantTwin(
        IInstrumentOrcaDispatch::iid, pVal, [&](SAFEARRAY** typed) { return ValidPulses(Wavelength, Range, typed); });
}

HRESULT CInstrumentOrca::get_TraceVariant(SAFEARRAY** pVal)
{
    // Calls get_Samples directly, the same source as the SAFEARRAY overload of get_Trace.
    return variantTwin(IInstrumentOrcaDispatch::iid, pVal, [&](SAFEARRAY** typed) { return get_Samples(typed); });
}

HRESULT CInstrumentOrca::get_LaserWavelengthsVariant(SAFEARRAY** pVal)
{
    return variantTwin(
        IInstrumentOrcaDispatch::iid, pVal, [&](SAFEARRAY** typed) { return get_LaserWavelengths(typed); });
}

HRESULT CInstrumentOrca::get_RangesForFiberCodeVariant(EFiberCode FiberCode, SAFEARRAY** pVal)
{
    // The fiber code comes from the argument and goes straight to the typed member.
    return variantTwin(IInstrumentOrcaDispatch::iid, pVal,
        [&](SAFEARRAY** typed) { return get_RangesForFiberCode(FiberCode, typed); });
}

HRESULT CInstrumentOrca::get_PulsesForFiberCodeVariant(EFiberCode FiberCode, SAFEARRAY** pVal)
{
    return variantTwin(IInstrumentOrcaDispatch::iid, pVal,
        [&](SAFEARRAY** typed) { return get_PulsesForFiberCode(FiberCode, typed); });
}

HRESULT CInstrumentOrca::WavelengthsAndFiberCodesVariant(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes)
{
    // variantTwin handles one output only, so this method repeats its steps for two. Both targets
    // are tested before any work.
    if (!Wavelengths || !FiberCodes)
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_POINTER);
    ArrayGuard wavelengths;
    ArrayGuard fiberCodes;
    // The guards free both typed arrays on every return, including a failure that filled only one
    // of them.
    const HRESULT hr = this->WavelengthsAndFiberCodes(&wavelengths.array, &fiberCodes.array);
    if (FAILED(hr))
        return hr;
    try {
        SAFEARRAY* first = variantCopy(wavelengths.array);
        // Holds the first copy while the second is made; if that throws, the first is destroyed
        // and neither output has been written. Once both exist, std::exchange empties the guard so
        // that the array passed to the caller is not destroyed as well.
        ArrayGuard firstGuard{first};
        *FiberCodes = variantCopy(fiberCodes.array);
        *Wavelengths = std::exchange(firstGuard.array, nullptr);
        return S_OK;
    } catch (const ComError&) {
        return reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, E_OUTOFMEMORY);
    }
}

} // namespace instrument_orca
