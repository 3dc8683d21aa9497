#pragma once
// What the data view tells its acquisition pages (automatic and advanced, one per fibre group)
// when the instrument or a measurement moves on. The pages live in the program above the display.

class CAcquisitionPage {
public:
    virtual ~CAcquisitionPage() = default;
    // The instrument's state changed: the choices are read again.
    virtual void RefreshChoices() = 0;
    // A wavelength slot became current; `rangeUnselected`: the slot has no range chosen.
    virtual void SlotChosen(bool rangeUnselected) = 0;
    virtual void MeasurementStarts() = 0;
    virtual void MeasurementEnds() = 0;
    // The wavelength measured now; the advanced page closes the times already passed.
    virtual void SelectWavelength(int /*row*/) { }
    // The automatic page's list and reset button.
    virtual void EnableAutomaticControls(bool /*list*/, bool /*reset*/) { }
    // The advanced page's Auto positions and choices; 1 when the page took the mode.
    virtual int SetManualSelection(bool /*on*/) { return 0; }
    virtual void EnableManualChoices(bool /*on*/) { }
};
