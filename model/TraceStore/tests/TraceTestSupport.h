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

using persistence_testing::appendDouble;
using persistence_testing::appendU32;
using persistence_testing::doubleAt;
using persistence_testing::loadFromBag;
using persistence_testing::putU32;
using persistence_testing::saveToBag;

} // namespace trace_store_test
