#pragma once
// What the mode manager and the data view ask of the main frame: whether an instrument can be
// used, whether data is open, whether a measurement runs, and the rebuild of its trace display.

#include "platform/framework/CString.h"

class CAcquisitionSettingsContainer;

class CModeFrame {
public:
    virtual ~CModeFrame() = default;
    virtual bool IsInstrumentAvailable() = 0;
    // The data manager holds at least one document.
    virtual bool HasDocuments() = 0;
    // An acquisition or a measurement started from the side bar runs.
    virtual bool IsAcquiring() = 0;
    // A measurement or another process keeps the frame busy.
    virtual bool IsBusy() const = 0;
    virtual int RefreshTraceDisplay() = 0;
    // The side buttons a page disabled while it worked come back; true when About had been kept.
    virtual bool RestoreButtons() { return false; }
    virtual void ApplyUserRights() { }
    // The acquisition settings of each fibre group; none without an instrument.
    virtual CAcquisitionSettingsContainer* GetAcquisitionContainer() { return nullptr; }
    // 1 advanced, 2 automatic acquisition.
    virtual int GetAcquisitionKind() { return 1; }
    // The source page is held while a measurement runs and refilled when the instrument changes.
    virtual void SetSourcePageRunning(bool) { }
    virtual void RefillSourcePage() { }
    // The start button follows the fibre group chosen.
    virtual void UpdateStartButton() { }
    // The side bar's buttons 0 to 10, each with two faces (state 0 and 1).
    virtual void SetSideButtonText(int, const CString&, int /*state*/, int /*lines*/, int /*format*/) { }
    virtual void EnableSideButton(int, bool) { }
    virtual void ShowSideButton(int, bool) { }
    // Mode 1: a keyboard command shows a momentary press on the button.
    virtual void SetSideButtonMode(int, int) { }
};
