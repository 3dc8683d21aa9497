/*
 * Builds three fixed module profiles by hand, so that tests can run without reading an instrument.
 * Each call makes a new object, and a test that gets one shares no state with another. Fields not
 * assigned here keep the defaults of InstrumentProfile.
 */
#include "InstrumentProfiles.h"

namespace setup_test {

InstrumentRef OlderSingleModeModule()
{
    auto module = std::make_shared<InstrumentProfile>();
    module->modelNumber = 154;
    // Each entry is wavelength in metres, fibre code, output port.
    module->wavelengths = {{1310e-9, 0, 0}, {1550e-9, 0, 0}};
    module->ranges = {1300, 2500, 5000, 10000, 20000, 40000};
    module->pulses = {10e-9, 30e-9, 100e-9, 300e-9, 1e-6};
    return module;
}

InstrumentRef NewerMixedModule()
{
    auto module = std::make_shared<InstrumentProfile>();
    module->modelNumber = 155;
    module->hasFiberCodes = true;
    module->wavelengths = {{1310e-9, 0, 0}, {850e-9, 1, 0}};
    // Code 2 is supported and has ranges and pulses, but no wavelength carries it and
    // rangeLimitsForFiberCode has no entry for it.
    module->supportedFiberCodes = {0, 1, 2};
    module->rangesForFiberCode = {{0, {1300, 5000, 20000}}, {1, {500, 1000, 2000}}, {2, {500, 1000}}};
    module->pulsesForFiberCode = {{0, {10e-9, 100e-9}}, {1, {3e-9, 10e-9}}, {2, {3e-9}}};
    module->rangeLimitsForFiberCode = {{0, {1000.0, 40000.0}}, {1, {300.0, 4000.0}}};
    return module;
}

InstrumentRef PortedModule()
{
    auto module = std::make_shared<InstrumentProfile>();
    module->modelNumber = 160;
    module->hasFiberCodes = true;
    module->hasOutputPorts = true;
    // Four different codes over five wavelengths; only 1625 nm, which shares code 0 with 1310 nm,
    // sits on port 1.
    module->wavelengths = {{1310e-9, 0, 0}, {1550e-9, 5, 0}, {1625e-9, 0, 1}, {850e-9, 1, 0}, {1300e-9, 2, 0}};
    module->supportedFiberCodes = {0, 5, 1, 2};
    module->rangesForFiberCode = {{0, {1300, 5000}}, {5, {1300, 5000}}, {1, {500}}, {2, {500}}};
    module->pulsesForFiberCode = {{0, {10e-9}}, {5, {10e-9}}, {1, {3e-9}}, {2, {3e-9}}};
    module->rangeLimitsForFiberCode = {{0, {1000.0, 40000.0}}, {5, {1000.0, 40000.0}}, {1, {300.0, 4000.0}}};
    return module;
}

} // namespace setup_test
