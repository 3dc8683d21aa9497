#pragma once
// The profile of the instrument the application measures with, read when it becomes ready: its
// state, the module's model and fibre code, the acquisition configuration's wavelengths, ranges
// and pulses, and, when the instrument offers the later configuration interfaces, the fibre code
// of each wavelength with the ranges, pulses and limits of each code, and each wavelength's port.

#include "app/SetupModel/InstrumentProfile.h"
#include "platform/com/Interfaces.h"

// Null when the instrument offers no acquisition configuration.
InstrumentRef ReadInstrumentProfile(IUnknown* instrument);
