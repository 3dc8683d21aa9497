#pragma once
// Tells a watcher outside the process when the user-interface thread has taken in everything the
// X server gave it and drawn it: a test driving a program on a display asks, then reads the
// window, instead of guessing how long the program needs on a loaded machine.
// Asked by a ClientMessage of type kIdleQuestion sent to a top-level window (data32[0]: a number
// of the asker's); answered, once the thread has nothing left to do, by setting the window's
// property kIdleAnswer (CARDINAL) to that number. The answer follows the window's drawing on the
// same X connection, so the server has the pixels when the property changes. Only with
// kIdleReportVariable set in the environment and on the xcb platform.

#include <cstdint>

namespace idle_report {

inline constexpr const char* kIdleReportVariable = "DUVE_IDLE_REPORT";
inline constexpr const char* kIdleQuestion = "_DUVE_IDLE_QUESTION";
inline constexpr const char* kIdleAnswer = "_DUVE_IDLE_ANSWER";

// Starts listening for questions when the environment asks for it (the application object exists).
void install();
// Whether a question waits for its answer.
bool asked();
// Answers the waiting question: the thread has nothing queued and nothing to paint.
void answer();

} // namespace idle_report
