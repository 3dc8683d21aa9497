#pragma once
// What the setup model reads of the instrument and its module: state, wavelengths with their fibre
// codes and output ports, ranges, pulses and limits. The main window fills one from its instrument
// when it becomes ready; the records hold it as they would hold the instrument.

#include "platform/framework/AfxTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct ModuleWavelength {
    double wavelength = 0; // metres
    LONG fiberCode = 0;
    LONG outputPort = 0;
};

struct InstrumentProfile {
    LONG state = 2;              // 1 initialising and 5 defective make it unusable
    LONG modelNumber = 0;
    LONG moduleFiberCode = 0;    // for every wavelength when there are no per-wavelength codes
    LONG acquisitionMode = 0;
    bool hasFiberCodes = false;  // per-wavelength codes, ranges and pulses per code, supported codes
    bool hasOutputPorts = false; // and the output port of each wavelength
    bool hasHighResolution = false; // the module measures at high resolution on request
    std::vector<ModuleWavelength> wavelengths;
    std::vector<double> ranges; // without per-code lists
    std::vector<double> pulses;
    std::map<LONG, std::vector<double>> rangesForFiberCode;
    std::map<LONG, std::vector<double>> pulsesForFiberCode;
    std::vector<LONG> supportedFiberCodes;
    std::map<LONG, std::pair<double, double>> rangeLimitsForFiberCode;

    bool Usable() const { return state != 1 && state != 5; }
    static bool IsMultimode(LONG fiberCode) { return fiberCode == 1 || fiberCode == 2; }
    // The fibre code of each wavelength: its own, or the module's.
    LONG FiberCodeOf(const ModuleWavelength& wavelength) const
    {
        return hasFiberCodes ? wavelength.fiberCode : moduleFiberCode;
    }
    // Supported codes include a multimode one (or, without codes, a non-zero acquisition mode).
    bool HasMultimodeFiberCodes() const;
    const std::vector<double>& RangesFor(LONG fiberCode) const;
    const std::vector<double>& PulsesFor(LONG fiberCode) const;
    std::optional<std::pair<double, double>> RangeLimitsFor(LONG fiberCode) const;
};

using InstrumentRef = std::shared_ptr<const InstrumentProfile>;
