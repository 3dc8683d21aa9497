#pragma once
// The engine's copy of the characteristics of each fibre section of a trace. The first section
// sets the distance scale of the whole trace.

#include <vector>

namespace DuveSignalProcessing {

struct CPhysicalFiberSectionCharacteristics {
    double StartPosition = 0.0; // m from the trace's first sample
    double Ior = 0.0;           // group index
    double HelixFactor = 0.0;   // percent
    double Rbs = 0.0;           // dB, backscatter for a 1 ns pulse
    int FiberCode = -1;         // EFiberCode; -1 unknown
    double TypicalFiberAttenuation = 0.0; // dB/m
    double MinimumFiberAttenuation = 0.0; // dB/m
    double MaximumFiberAttenuation = 0.0; // dB/m
};

using CPhysicalFiberSectionCharacteristicsList = std::vector<CPhysicalFiberSectionCharacteristics>;

// Metres of trace per second of sample time (half the group velocity, shortened by the helix);
// 0 for an empty list or a group index that is not positive.
double HalfGroupVelocity(const CPhysicalFiberSectionCharacteristicsList& list);

// Distances of sample indexes on the first section's scale, from origin c (m) with offset index b.
double IndexToDistance(const CPhysicalFiberSectionCharacteristicsList& list, double T, int b, double c, int i);
int DistanceToIndex(const CPhysicalFiberSectionCharacteristicsList& list, double T, int b, double c, double d);

} // namespace DuveSignalProcessing
