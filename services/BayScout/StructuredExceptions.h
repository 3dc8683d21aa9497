#pragma once
// The faults the operating system reports to a thread, as the framework sees them. On Windows a
// structured exception became a CSEH_Exception that the code around it could catch and go on
// from; here a fault is a signal, and code that faulted cannot go on safely. So a fault in the
// thread that loaded the library is logged as the exception it would have been, through the
// unexpected-exception handler, and then ends the process with the fault's own signal. Faults in
// other threads go to the handler that was there before.

#include "platform/com/Types.h"

namespace ReraError {

// Throws the CSEH_Exception of a code; the translator of the framework.
[[noreturn]] void TranslateStructuredException(DWORD code);

// The structured-exception code of a fault signal and its si_code.
DWORD structuredExceptionCode(int signal, int signalCode);

// Handles the fault signals for the calling thread; false when the system refuses a handler.
bool installFaultTranslator();
// Gives the signals back to the handlers they had, where this library's handler still stands.
void removeFaultTranslator();

} // namespace ReraError
