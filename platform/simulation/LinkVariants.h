#pragma once
// The same fibre as the field sees it in other setups: acquired from its far end, at another
// wavelength with a macro-bend, behind a launch cable, or ending in a port of a receive-fibres box.

#include "platform/simulation/Link.h"

#include <vector>

namespace simulation {

// The link acquired from its other end: the elements in reverse order, the far connector now the
// module's, the module's connector now the fibre end (with the given reflectance; NaN: none).
Link reversedLink(const Link& link, double nearEndReflectance);

// A bend whose loss grows with the wavelength: none up to the onset, then lossPerNm per nm.
struct MacroBend {
    double position = 0.0;        // m of fibre from the link's start
    double onsetWavelength = 0.0; // m
    double lossPerNm = 0.0;       // dB per nm above the onset
    double lossAt(double wavelength) const;
};

// The link with the bend inserted as a splice (of zero loss below the onset) where it lies.
Link linkWithBend(const Link& link, const MacroBend& bend, double wavelength);

// A launch cable of the given length before the link, joined to it by a connector (a fusion
// splice when the reflectance is NaN).
Link withLaunchCable(const Link& link, double cableLength, double connectorLoss, double connectorReflectance);
// The launch cable alone, open at its far end (a reflective end).
Link launchCableAlone(double cableLength, double endReflectance);

// A port of a receive-fibres box: a fibre of known length with reflections at known distances
// from its end.
struct BoxReflection {
    double distanceFromEnd = 0.0; // m
    double reflectance = -40.0;   // dB
    double loss = 0.2;            // dB
};
struct BoxPort {
    int identifier = 0;
    double length = 0.0; // m of port fibre
    std::vector<BoxReflection> reflections;
    double endReflectance = -14.0;
};
// The link with its fibre end replaced by the box entry (a connector) and the port's fibre.
Link withBoxPort(const Link& link, const BoxPort& port, double entryLoss, double entryReflectance);

} // namespace simulation
