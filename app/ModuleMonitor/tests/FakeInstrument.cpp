/*
 * Answers property reads from tables filled by a test, so that display routines can run without a
 * module. Invoke counts the read, then looks for a set failure and a set value; a property with
 * neither fails as having no data.
 */
#include "app/ModuleMonitor/tests/FakeInstrument.h"

#include "instrument/InstrumentOrca/InstrumentInterfacesDispids.h"
#include "platform/com/Bstr.h"

namespace {

// The instrument's per-trace properties, each answering 1000 * trace + its own id.
namespace ids = instrument_orca::dispid::IInstrumentOrcaDispatch;
constexpr DISPID kPerTrace[] = {ids::DataSpacing, ids::IorResult, ids::RbsResult, ids::HelixResult, ids::WavelengthResult,
    ids::RangeResult, ids::PulseResult, ids::TimeResult, ids::SpliceLossThresholdResult, ids::ReflectanceThresholdResult,
    ids::EndOfFiberThresholdResult};
constexpr HRESULT kNoData = hresultOf(0xC0040468);

} // namespace

void FakeInstrument::setTraces(int count)
{
    SAFEARRAY* names = count ? SafeArrayCreateVector(VT_BSTR, 0, ULONG(count)) : nullptr;
    for (LONG i = 0; i < count; ++i) {
        Bstr name = Bstr::fromUtf8("TRC" + std::to_string(i + 1));
        // SafeArrayPutElement stores its own copy of the string, so name may free its one at the
        // end of each turn.
        SafeArrayPutElement(names, &i, name.get());
    }
    set(ids::TraceNameList, Variant(names));
    for (DISPID dispid : kPerTrace) {
        set(dispid, [dispid, count](std::optional<LONG> trace) {
            // A missing index and 0 both mean the first trace. After setTraces(2), index 2 gives
            // 2000 plus the id, while 3 gives an empty value, which Invoke turns into kNoData.
            const LONG index = trace.value_or(1) == 0 ? 1 : trace.value_or(1);
            if (index > count || index < 0)
                return Variant();
            return Variant(1000.0 * index + dispid);
        });
    }
}

HRESULT FakeInstrument::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
    EXCEPINFO* exception, UINT*)
{
    ++m_reads[dispid];
    std::optional<LONG> trace;
    if (params && params->cArgs == 1)
        trace = params->rgvarg[0].lVal;
    auto failure = m_failures.find(dispid);
    auto value = m_values.find(dispid);
    Variant answer = value == m_values.end() ? Variant() : value->second(trace);
    // A set failure wins over a set value, so a test can make one property of a filled instrument
    // fail.
    const HRESULT code = failure != m_failures.end() ? failure->second : answer.vt() == VT_EMPTY ? kNoData : S_OK;
    if (FAILED(code)) {
        *exception = EXCEPINFO {};
        // The caller learns the real code and texts only from here, since the return value is just
        // DISP_E_EXCEPTION. The detached strings become the caller's to free.
        exception->scode = code;
        exception->bstrSource = Bstr(u"Rera.InstrumentOrca.InstrumentOrca.1").detach();
        exception->bstrDescription =
            Bstr(u"Data not available. You must load a trace or perform an acquisition.").detach();
        return DISP_E_EXCEPTION;
    }
    *result = answer.detach();
    return S_OK;
}

HRESULT FakeInstrument::get_InstrumentStateDescription(BSTR* pVal)
{
    *pVal = Bstr(u"The module is disconnected").detach();
    return S_OK;
}
