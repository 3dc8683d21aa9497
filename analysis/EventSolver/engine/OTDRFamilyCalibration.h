#pragma once
// The legacy engine's calibration of a module family: for a pulse width, an acquisition class, a
// sampling density and a wavelength, the fit window before a candidate event and the smallest step
// that counts as an event, raised close to a previous event. Single-mode and multimode families
// have their own tables; what the tables share lives here.

#include <span>

namespace DuveLegacyAnalysis {

// A row of a window table. Rows are searched in order: the first that matches gives the cell, so a
// row for one k or one wavelength comes before the row for every other.
struct CalibrationWindowRow {
    int pulse;      // ns
    int classes;    // CalibrationClassBit mask
    int kLow;       // samples per 50 ns, inclusive range
    int kHigh;
    int wavelength; // nm; 0: any
    int window;     // samples; 0: no entry
    double threshold; // dB
};

// A bound of the factor table: w / divisor in integers, or w times a real factor. A pulse width
// with rows is a listed one: its thresholds need a distance of 4 samples at least.
struct CalibrationFactorRow {
    int pulse;
    int divisor;       // 0: use multiplier
    double multiplier;
    double factor;
};

int CalibrationClassBit(int acquisitionClass);

class COTDRFamilyCalibration {
public:
    virtual ~COTDRFamilyCalibration() = default;

    // before and threshold from the table (left as given when it has no entry), before at most
    // maxBefore; after from the class's extension and the pulse length.
    virtual void GetDetectionWindows(int acquisitionClass, int P, int k, int maxBefore, int wavelength,
        double pulseLength, double sampleSpacing, int& before, int& after, double& threshold) const;
    // The threshold near a previous event; valid when it is positive and distance >= k.
    virtual void GetThresholdAt(int acquisitionClass, int P, int distance, int k, int wavelength, bool& valid,
        double& threshold) const;
    // The event dead zone of the pulse, in metres.
    virtual double GetDeadZone(int P, int wavelength) const;
    virtual double GetAfterExtension(int acquisitionClass) const;
    virtual double GetMinimumLoss() const { return 0.015; }
    virtual double GetThresholdNear(int distance, int P, int acquisitionClass, int k, int wavelength) const;
    virtual void GetWindowAndThreshold(int P, int acquisitionClass, int k, int wavelength, int& window,
        double& threshold) const = 0;

protected:
    // The after window is at least one sample in the multimode tables.
    virtual int MinimumAfterWindow() const { return 0; }
    // The factor rows of the family; pulse widths without rows take no factor and no distance test.
    virtual std::span<const CalibrationFactorRow> FactorRows() const = 0;
    static void LookUp(std::span<const CalibrationWindowRow> rows, int P, int acquisitionClass, int k,
        int wavelength, int& window, double& threshold);
};

} // namespace DuveLegacyAnalysis
