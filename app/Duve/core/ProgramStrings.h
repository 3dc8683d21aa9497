#pragma once
// A text of the program's string table (its language library's first); the English text when
// no table holds it.

#include "platform/win/WinTypes.h"

#include <string>

std::string ProgramString(UINT id, const char* english);
