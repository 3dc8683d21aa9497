#pragma once
// The program's text for a COM error: its own, translatable text for the codes it knows, chosen by
// the server that raised the error, else the error's source, code and description.

#include "platform/com/ComError.h"

#include <functional>
#include <string>

// A text of the program's string table by its id.
using StringLoader = std::function<std::string(unsigned id)>;

// The string id of the program's text for a code raised by a source, 0 when it has none.
unsigned ComErrorStringId(const std::string& source, HRESULT code);
// "Source:%s\nCode:%08x\n%s" unless the program has a text; a missing source or description is
// printed as "(null)".
std::string FormatComError(const ComError& error, const StringLoader& loadString);
// Shows the text in the framework's message box (the main frame's) and returns the button.
int ShowComError(const ComError& error, unsigned style = 0);

// The error an instrument's Error event reports, as an error object. The module's offset error
// becomes the light detected in the fibre: an offset that cannot be set is light on the port.
ComError InstrumentEventError(BSTR source, long number, BSTR description, BSTR helpFile, long helpContext,
    BSTR interfaceText);
// Light in the fibre, in either module family's words.
bool IsLiveFiberError(const ComError& error);
// An error raised by the module or by the bus it sits on.
bool IsModuleError(const ComError& error);
// A fault that leaves the module unusable, in the program's words: "Fatal Error: DUVE card/module",
// what is wrong (the program's text for the code; "No Card" for a module that does not answer;
// else the module's own description) and what to do.
std::string FormatModuleFault(const ComError& error, const StringLoader& loadString);
int ShowModuleFault(const ComError& error);
