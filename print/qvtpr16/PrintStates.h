#pragma once
// Print states: each is also the number of the window message posted to the host window, with
// wParam 0 and lParam 0.

namespace qvtp {

enum PrintState : int {
    StateNotRegistered = 1346,
    StateReady = 1347,
    StatePrinting = 1349,
    StateStopped = 1350,
    StatePrinterError = 1351,
    StatePrinted = 1352,
    StateCounting = 1353,
    StateCounted = 1354,
    StateFileError = 1355,
    StateMainFileError = 1357,
    StateSecondFileError = 1358,
    StateNothingToPrint = 1359,
    StateQueueFinished = 1360,
};

// The states that end the composition of a running job.
inline bool EndsComposition(int state)
{
    return state == StateStopped || state == StatePrinterError || state == StateNothingToPrint;
}

} // namespace qvtp
