#pragma once
// The private messages of the processes, the process manager and the sequence manager.

#include "platform/win/WinTypes.h"

namespace process_messages {

inline constexpr UINT kStep = 2000;               // process -> process manager: run the next step
inline constexpr UINT kProcessDone = 4024;        // process manager -> sequence manager
inline constexpr UINT kProcessFailed = 4025;      // process manager -> sequence manager
// The delay thread's own message: the end of a delay is told apart from the end of a process, so
// that it can never start a sequence's next process in the middle of the sequence.
inline constexpr UINT kDelayElapsed = 4026;       // delay thread -> sequence manager, wParam its run
inline constexpr UINT kRunOver = 3024;            // sequence manager -> main window
inline constexpr UINT kStartNextRun = 3025;       // to the sequence manager
inline constexpr UINT kDelayRemaining = 3026;     // delay thread -> main window: minutes, seconds
inline constexpr UINT kWaitingForDelay = 3027;    // sequence manager -> main window
inline constexpr UINT kFirstConnContinue = 1759;  // to the first-connector process: next step

} // namespace process_messages
