#pragma once
// The class of the simulated optical switch (its ProgID is the one the instrument moniker's
// "sn(SERIAL)" form creates, kSerialInstrumentProgId).

#include "platform/com/Guid.h"

inline constexpr CLSID CLSID_OpticalSwitch = makeGuid("{4B7E2D90-6C1A-4F58-9E3B-7D2A5C8F1E64}");
