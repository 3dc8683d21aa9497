#pragma once
// The per-wavelength plan of an expert or novice measurement: entry i of each array belongs to
// plan entry i. The main window keeps a pointer to the plan of the process it built last.

#include "platform/com/Types.h"

#include <vector>

struct CMeasurementPlan {
    std::vector<double> wavelengths; // m
    std::vector<double> ranges;      // m
    std::vector<double> pulses;      // s
    std::vector<LONG> fiberCodes;
    std::vector<int> automatic;      // 1: range and pulse from the automatic settings search
    int count = 0;
    std::vector<double> extra;
    std::vector<USHORT> times;       // s; 0 = real time
    int shownIndex = -1;
    int lastWavelengthFlag = 0;
    BYTE highResolution = 0;
    double endOfFiberDefinition = 0.0; // dB

    void Clear() { *this = CMeasurementPlan(); }
    // Makes room for entry i in every array.
    void Resize(int entries);
};
