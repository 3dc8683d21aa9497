#pragma once
// The last common dialog's failure, per thread, as CommDlgExtendedError reports it: set by the
// print, page setup, open and save dialogs.

#include "platform/win/WinTypes.h"

namespace commondialog {

// Sets the error and returns FALSE, the failing dialog's answer.
BOOL fail(DWORD error);
void clearError();

} // namespace commondialog
