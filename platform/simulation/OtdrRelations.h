#pragma once
// The relations between fibre, pulse and trace that the analysis relies on. Levels on the trace
// axis are "DUVE dB", 5·log10 of a linear power, so a one-way fibre or splice loss of L dB shows
// as a fall of L dB on the trace.

#include "platform/simulation/GroundTruth.h"

namespace simulation {

// Trace-axis metres per sample: the group index and helix factor (percent) of the first section.
double metresPerSample(double samplingPeriod, double groupIndex, double helixFactor);

// Pulse width in ns that the backscatter of a pulse integrates, shortened by the attenuation
// inside the pulse; the plain width when the attenuation is 0.
double effectivePulseWidthNs(double pulseWidth, double groupIndex, double attenuationDbPerM);

// Linear ratio of a reflection's power to the backscatter level at the reflection, for a
// reflectance in dB and a backscatter coefficient in dB for a 1 ns pulse. The analysis inverts it
// with the group index and typical attenuation of the first section and the backscatter of the
// section the event ends.
double reflectionPeakRatio(double reflectanceDb, double backscatterDb, double pulseWidth, double groupIndex,
                           double attenuationDbPerM);
double reflectanceFromPeakRatio(double ratio, double backscatterDb, double pulseWidth, double groupIndex,
                                double attenuationDbPerM);

// dB, one way: the loss of the events at the link's start, before its first section (the launch
// connector).
double launchLoss(const GroundTruth& truth);

// dB: the optical return loss of a link from the connector to its end, from its truth alone: each
// reflection and each section's backscatter, attenuated there and back by what lies before it.
// As an instrument measures it, against the injection level (the first section's level at its
// start): the launch connector's reflection is in it, its loss is not, as the instrument knows
// that loss only by a calibration of its front end.
double returnLoss(const GroundTruth& truth);

// 5·log10 and back: the trace's level of a linear power.
double levelOfPower(double power);
double powerOfLevel(double levelDb);

} // namespace simulation
