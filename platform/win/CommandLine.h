#pragma once
// The program's command line as Windows gives it: its arguments separated by blanks, those
// holding a blank quoted.

#include "platform/win/WinTypes.h"

LPCSTR GetCommandLineA();
