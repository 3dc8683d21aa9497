#pragma once
// A main frame for the mode manager and the data view: no instrument, data open or not, an
// acquisition running or not.

#include "app/Duve/display/CModeFrame.h"

struct FakeModeFrame : CModeFrame {
    bool IsInstrumentAvailable() override { return false; }
    bool HasDocuments() override { return documents; }
    bool IsAcquiring() override { return acquiring; }
    bool IsBusy() const override { return acquiring; }
    int RefreshTraceDisplay() override { return 1; }

    bool documents = false;
    bool acquiring = false;
};
