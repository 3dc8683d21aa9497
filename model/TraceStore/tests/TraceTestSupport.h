#pragma once
// Builders shared by the tests of the single-pulse trace and its neighbours.

#include "TraceStoreTestSupport.h"

#include <span>
#include <vector>

namespace trace_store_test {

// A new single-pulse trace at the given wavelength, in metres.
ComPtr<ISinglePulseTrace2> traceAt(double wavelength);

// Owned one-dimensional arrays with lower bound 0.
SAFEARRAY* doubleArray(std::span<const double> values);
SAFEARRAY* rawArray(std::span<const USHORT> values);
std::vector<double> doublesOf(SAFEARRAY* array);
std::vector<USHORT> rawOf(SAFEARRAY* array);

std::vector<double> samplesOf(ISinglePulseTrace* trace);
std::vector<USHORT> rawSamplesOf(IRawSamples* trace);

// Little-endian pieces of hand-made images.
void appendDouble(std::vector<BYTE>& image, double value);
void appendU32(std::vector<BYTE>& image, DWORD value);
void putU32(std::vector<BYTE>& image, size_t offset, DWORD value);
double doubleAt(std::span<const BYTE> image, size_t offset);

HRESULT saveToBag(IUnknown* object, IPropertyBag* bag, BOOL clearDirty = FALSE);
HRESULT loadFromBag(IUnknown* object, IPropertyBag* bag);

} // namespace trace_store_test
