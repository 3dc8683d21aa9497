#pragma once
// One level (fail or warning) of the acceptance thresholds for one wavelength slot, with the
// tests that are in force at that level; everything 0 while the level is off.

#include <array>

class CSerializableSetupAcceptance;

struct CThresholdSnapshot {
    enum Test { SpliceLoss, ConnectorLoss, Reflectance, Attenuation, SpanLoss, SpanLength, SpanOrl, TestCount };
    enum Level { Warning, Fail };

    std::array<bool, TestCount> enabled{};
    // Attenuation in thousandths of dB/km, as the setup stores it.
    std::array<double, TestCount> threshold{};

    static CThresholdSnapshot Take(CSerializableSetupAcceptance& setup, Level level, int slot);
};
