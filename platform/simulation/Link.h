#pragma once
// A fibre link as the tester sees it from its connector: fibre sections and the events between
// them, in order, closed by the fibre end.

#include "platform/simulation/NoiseTail.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace simulation {

enum class ElementKind {
    Section,   // a length of fibre
    Splice,    // a non-reflective loss (negative: an apparent gain)
    Connector, // any reflective event: connector, mechanical splice, crack
    End,       // the fibre end, reflective or not
};

struct LinkElement {
    static constexpr double kDefault = std::numeric_limits<double>::quiet_NaN();

    ElementKind kind = ElementKind::Section;
    double length = 0.0;             // m of fibre
    double groupIndex = kDefault;    // NaN: the single-mode default of the wavelength
    double attenuation = kDefault;   // dB/km at 1550 nm, one way; NaN: default of the wavelength
    double backscatter = kDefault;   // dB for a 1 ns pulse; NaN: default of the wavelength
    double loss = 0.0;               // dB, one way
    double reflectance = kDefault;   // dB; NaN for a non-reflective end
    double ghost = kDefault;         // dB (10·log10) of the echo at twice the distance below the reflection; NaN: none

    static LinkElement section(double length, double groupIndex = kDefault, double attenuation = kDefault,
                               double backscatter = kDefault);
    static LinkElement splice(double loss);
    static LinkElement connector(double loss, double reflectance, double ghost = kDefault);
    static LinkElement end(double reflectance = kDefault, double ghost = kDefault);

    bool isReflective() const { return !std::isnan(reflectance); }
};

struct Link {
    double helixFactor = 0.0; // percent of fibre length beyond the cable length
    std::vector<LinkElement> elements;
    NoiseTail tail;           // after the fibre end, besides the acquisition's noise
};

// What is wrong with one element's values, or empty.
std::string elementFault(const LinkElement& element);
// What is wrong with a noise tail's values, or empty.
std::string tailFault(const NoiseTail& tail);
// What is wrong with the link (values or order), or empty. Elements are counted from 1.
std::string linkFault(const Link& link);

const char* elementKindName(ElementKind kind);

} // namespace simulation
