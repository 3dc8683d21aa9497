#pragma once
// The program's command line as one text, as the shell gave it (the arguments joined by blanks).
// The main window upper-cases it in place while it creates its client area; every later reader
// sees it upper-cased.

#include <string>

std::string& ProgramCommandLine();
void UpperCaseProgramCommandLine();
