/*
 * Turns plain vectors into SAFEARRAYs and back, so that tests can compare samples as std::vector.
 * The typed functions pick the element type and leave the copying to arrayOf and valuesOf;
 * samplesOf and rawSamplesOf fetch an array from a trace, copy it out and destroy it. Arrays made
 * by doubleArray and rawArray belong to the caller.
 */
#include "TraceTestSupport.h"

#include <cstring>

namespace trace_store_test {

ComPtr<ISinglePulseTrace2> traceAt(double wavelength)
{
    auto trace = create<ISinglePulseTrace2>(CLSID_SinglePulseTrace);
    comQuery<IAcquisitionSettings>(trace.get())->put_Wavelength(wavelength);
    return trace;
}

namespace {

template <class T>
SAFEARRAY* arrayOf(VARTYPE vt, std::span<const T> values)
{
    SAFEARRAY* array = SafeArrayCreateVector(vt, 0, static_cast<ULONG>(values.size()));
    void* data = nullptr;
    // An empty span has nothing to copy, and the array goes back with zero elements.
    if (!values.empty() && SUCCEEDED(SafeArrayAccessData(array, &data))) {
        std::memcpy(data, values.data(), values.size_bytes());
        SafeArrayUnaccessData(array);
    }
    return array;
}

template <class T>
std::vector<T> valuesOf(SAFEARRAY* array)
{
    if (!array)
        return {};
    // Takes the count of the first dimension. T must have the size of the array's elements, since
    // the byte count below is worked out from it.
    std::vector<T> values(array->rgsabound[0].cElements);
    void* data = nullptr;
    if (!values.empty() && SUCCEEDED(SafeArrayAccessData(array, &data))) {
        std::memcpy(values.data(), data, values.size() * sizeof(T));
        SafeArrayUnaccessData(array);
    }
    return values;
}

} // namespace

SAFEARRAY* doubleArray(std::span<const double> values)
{
    return arrayOf(VT_R8, values);
}

SAFEARRAY* rawArray(std::span<const USHORT> values)
{
    return arrayOf(VT_UI2, values);
}

std::vector<double> doublesOf(SAFEARRAY* array)
{
    return valuesOf<double>(array);
}

std::vector<USHORT> rawOf(SAFEARRAY* array)
{
    return valuesOf<USHORT>(array);
}

std::vector<double> samplesOf(ISinglePulseTrace* trace)
{
    SAFEARRAY* array = nullptr;
    EXPECT_EQ(trace->get_Samples(&array), S_OK);
    auto values = doublesOf(array);
    SafeArrayDestroy(array);
    return values;
}

std::vector<USHORT> rawSamplesOf(IRawSamples* trace)
{
    SAFEARRAY* array = nullptr;
    EXPECT_EQ(trace->get_RawSamples(&array), S_OK);
    auto values = rawOf(array);
    SafeArrayDestroy(array);
    return values;
}

} // namespace trace_store_test
