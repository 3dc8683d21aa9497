#pragma once
// The platform's event-log library: a program opens its log once, then writes events to it.
// One line per event, appended to the file: the time (UTC, ISO 8601), the log id, the slot, the
// event class, the code and the text (control characters written as blanks, so that one event
// stays one line). The port speed and the two flags of the opening call are kept for the header
// line only; there is no serial output here.

extern "C" {

// Returns 0 when the file can be opened for appending, -1 otherwise (events are then dropped).
int lt_InitLogEvent(int logId, int port, int baudRate, int enabled, const char* filePath);
// Returns 0 when the line was written, -1 when no log is open or the write failed.
int lt_LogEvent(int slot, int eventClass, int code, const char* text);
// Closes the log (a program's exit closes it too).
void lt_CloseLogEvent();

}
