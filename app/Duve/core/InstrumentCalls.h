#pragma once
// The instrument work the measurement processes share, on the instrument's own interfaces.

#include "instrument/InstrumentOrca/InstrumentInterfaces.h"

#include <vector>

namespace instrument_calls {

// Settings_2 with the fibre code when the instrument offers it, else Settings.
void ApplySettings(IUnknown* instrument, double wavelength, double range, double pulse, LONG fiberCode);
// The valid ranges of a wavelength and the valid pulses of its first range (doubles, else
// E_INVALIDARG); the first of each, 0 when a list is empty.
struct FirstValid {
    double range = 0.0;
    double pulse = 0.0;
};
FirstValid FirstValidSettings(IUnknown* instrument, double wavelength);
// The pulses (s) the module accepts at a wavelength and range (m); doubles, else E_INVALIDARG.
std::vector<double> ValidPulses(IUnknown* instrument, double wavelength, double range);
// Every pulse of the module (s, ascending); empty when it lists none.
std::vector<double> ModulePulses(IUnknown* instrument);
// A reference trace's range (m) as this module can measure it: within the module's limits for the
// fibre code, or, on a module of a model below 155 without those limits, on its range list.
double RangeForModule(IUnknown* instrument, double range, LONG fiberCode);
bool IsIdle(IUnknown* instrument);
// Time t: the Time mode for t seconds; 0: real time.
void SetTimeOrRealTime(IUnknown* instrument, LONG seconds, bool timeFirst);
void SetHighResolution(IUnknown* instrument, bool on);
void SetEndOfFiberDefinition(IUnknown* instrument, double definition);
void StartAcquisition(IUnknown* instrument);
void StartAutoSettings(IUnknown* instrument);
void StartFirstConnectorCheck(IUnknown* instrument);
void Stop(IUnknown* instrument);

} // namespace instrument_calls
