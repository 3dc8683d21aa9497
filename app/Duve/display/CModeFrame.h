#pragma once
// What the mode manager and the data view ask of the main frame: whether an instrument can be
// used, whether data is open, whether a measurement runs, and the rebuild of its trace display.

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
    // The side buttons a page disabled while it worked come back.
    virtual void RestoreButtons() { }
    virtual void ApplyUserRights() { }
};
