#pragma once
// What the advanced acquisition page's three selectors do to a fibre family's settings: a range,
// pulse or time chosen for the current wavelength or for all of them, and the pulses the module
// accepts with the chosen range. Position 0 of each selector is Auto; position p > 0 is entry p-1
// of the current wavelength's own list.

#include "app/SetupModel/CAcquisitionSettings.h"

#include <functional>
#include <vector>

class AdvancedChoices {
public:
    // The pulses (s) the module accepts at a wavelength and range (m).
    using ValidPulses = std::function<std::vector<double>(double wavelength, double range)>;

    // `wavelengthCount` is the number of the family's wavelengths that the page acts on.
    AdvancedChoices(CAcquisitionSettings& settings, LONG wavelengthCount, LONG autoTimeIndex, ValidPulses validPulses);

    void ChooseRange(LONG position);
    void ChoosePulse(LONG position);
    void ChooseTime(LONG position);
    // Which pulse positions (after Auto) can be chosen; unrestricted, every one. A selected pulse
    // the module no longer accepts is replaced, in every wavelength, by the first it accepts.
    std::vector<bool> RestrictPulses(bool restrict);

private:
    std::vector<LONG> affectedSlots() const;
    bool isValid(LONG slot, double pulse, double range) const;
    void toAuto(LONG slot);
    void takeAutoTime(LONG slot);
    // The first of the slot's own ranges with which the module accepts the pulse; 0 when none.
    LONG firstRangeFor(LONG slot, double pulse) const;
    // The first of the slot's pulses the module accepts at its range; 0 when none.
    LONG firstValidPulse(LONG slot) const;
    std::vector<double> allowedPulses(double range) const;

    CAcquisitionSettings& m_settings;
    LONG m_wavelengthCount;
    LONG m_autoTimeIndex;
    ValidPulses m_validPulses;
};
