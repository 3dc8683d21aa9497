#pragma once
// Where a process's main thread is: its call stack, read by a debugger (gdb) attached for a
// moment. A hang's finding names the code that kept the window from answering.

#include <string>

// The frames of the main thread, one a line ("#0 ..."); empty when gdb is not installed or could
// not attach.
std::string mainThreadStack(int process);
