/*
 * Searches the list for a trace by wavelength, in two layers. The ITrace overloads do the work
 * inside methodFrame: they null the result, read wavelengths through IAcquisitionSettings, pick an
 * index and hand out that item with QueryInterface. The IDispatch overloads go through
 * dispatchSearch, which converts the argument and the result around a call of the ITrace overload.
 * A search that finds nothing returns S_OK with a null result.
 */
#include "model/TraceStore/TraceCollection.h"

#include <cmath>

namespace trace_store {

void TraceCollection::clearResult(ITrace** found)
{
    if (!found)
        throwError(E_POINTER);
    *found = nullptr;
}

// An item or argument without acquisition settings cannot be compared.
double TraceCollection::wavelengthOf(IUnknown* trace)
{
    auto settings = comQuery<IAcquisitionSettings>(trace);
    if (!settings)
        ThrowError(E_POINTER);
    double wavelength = 0.0;
    ThrowIfFailed(settings->get_Wavelength(&wavelength), settings.get(), IID_IAcquisitionSettings);
    return wavelength;
}

void TraceCollection::setResult(size_t index, ITrace** found)
{
    m_items[index]->QueryInterface(IID_ITrace, reinterpret_cast<void**>(found));
}

// The tests are written as rejections, so a wavelength that is not a number matches.
size_t TraceCollection::firstWithin(double wavelength)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        const double w = wavelengthOf(m_items[i].get());
        // Both bounds count as inside. With the tolerance of 1e-9 m, an item at 1550e-9 accepts a
        // wanted 1550.5e-9 and rejects 1552e-9, which lies above 1551e-9.
        if (!(w - kWavelengthTolerance > wavelength || wavelength > w + kWavelengthTolerance))
            return i;
    }
    return m_items.size();
}

HRESULT TraceCollection::FindTraceByWavelength(double wavelength, ITrace** found)
{
    return methodFrame(this, IID_ITraceCollection, [&] {
        clearResult(found);
        if (const size_t index = firstWithin(wavelength); index < m_items.size())
            setResult(index, found);
    });
}

HRESULT TraceCollection::FindMatchingTrace(ITrace* trace, ITrace** found)
{
    return methodFrame(this, IID_ITraceCollection, [&] {
        clearResult(found);
        if (!trace)
            throwError(E_INVALIDARG);
        // Returning here keeps an empty list from reading the argument's wavelength: an argument
        // without acquisition settings then gives S_OK and null, where a filled list gives
        // E_POINTER.
        if (m_items.empty())
            return;
        if (const size_t index = firstWithin(wavelengthOf(trace)); index < m_items.size())
            setResult(index, found);
    });
}

HRESULT TraceCollection::FindNearestTrace(ITrace* trace, ITrace** found)
{
    return methodFrame(this, IID_ITraceCollection, [&] {
        clearResult(found);
        if (!trace)
            throwError(E_INVALIDARG);
        // setResult indexes m_items without a check, and an empty list would leave candidate at
        // size().
        if (m_items.empty())
            return;
        const double wanted = wavelengthOf(trace);
        size_t candidate = m_items.size();
        double best = 0.0;
        for (size_t i = 0; i < m_items.size(); ++i) {
            // An exact match ends the loop, so the wavelengths of later items are not read and a
            // later item without settings cannot fail the search.
            if (candidate < m_items.size() && best == 0.0)
                break;
            const double difference = std::fabs(wanted - wavelengthOf(m_items[i].get()));
            // The earliest of equal differences stays the candidate.
            if (candidate == m_items.size() || !(difference >= best)) {
                candidate = i;
                best = difference;
            }
        }
        setResult(candidate, found);
    });
}

template <class Search>
HRESULT TraceCollection::dispatchSearch(IDispatch* trace, IDispatch** found, Search search)
{
    if (!found)
        return reportError(IID__ITraceCollection, E_POINTER);
    *found = nullptr;
    ComPtr<ITrace> result;
    // The converted argument is a temporary that lives until the search returns. An object without
    // ITrace arrives as null, which the two searches by trace answer with E_INVALIDARG.
    if (HRESULT hr = search(comQuery<ITrace>(trace).get(), result.put()); FAILED(hr))
        return hr;
    if (result)
        result->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(found));
    return S_OK;
}

HRESULT TraceCollection::FindTraceByWavelength(double wavelength, IDispatch** found)
{
    return dispatchSearch(nullptr, found, [&](ITrace*, ITrace** result) { return FindTraceByWavelength(wavelength, result); });
}

HRESULT TraceCollection::FindMatchingTrace(IDispatch* trace, IDispatch** found)
{
    return dispatchSearch(trace, found, [&](ITrace* given, ITrace** result) { return FindMatchingTrace(given, result); });
}

HRESULT TraceCollection::FindNearestTrace(IDispatch* trace, IDispatch** found)
{
    return dispatchSearch(trace, found, [&](ITrace* given, ITrace** result) { return FindNearestTrace(given, result); });
}

} // namespace trace_store
