#pragma once
// The main window's texts that depend on a value: the countdown between sequences, the module's
// messages, the processes' errors and the module's self-test steps; and the choice of the range
// and pulse the automatic settings report.

#include <optional>
#include <string>
#include <vector>

using TextLoader = std::string (*)(unsigned id);

// "<prefix> h:mm:ss" from whole minutes and the seconds left.
std::string CountdownText(const std::string& prefix, int minutes, int seconds);
// The string of a module message code; 0 for the code whose text is empty; nothing for a code
// without a text (nothing is shown).
std::optional<unsigned> ModuleMessageStringId(int code);
// The text of a process error: its string, an empty text for 3100, else "Error <code>".
std::string ProcessErrorText(int code, TextLoader load);
// The message of an analysis result code: "<prefix>: <text>" (the text alone without a prefix);
// empty for a code without a text, which shows nothing.
std::string AnalysisMessageText(int code, const std::string& prefix, TextLoader load);
// The self-test steps A to D (0 to 3) of the module.
unsigned StatusEventStringId(int step);
// What the status bar says when Start lights the source: for the locator by its timer choice
// (0 blinking, 1 continuous), for the laser by its modulation (0 2 kHz, 1 loss measurements, any
// other 1 kHz); empty for a locator choice without a text.
std::string SourceStatusText(bool locator, int locatorTimer, int laserModulation, TextLoader load);

// The first entry of the instrument's list equal to the reported value after rounding to the
// nearest integer (ranges, in metres) or to the nearest nanosecond (pulses, in seconds); nothing
// when the list has none, and the selection then stays as it was.
std::optional<double> SnapRange(const std::vector<double>& ranges, double range);
std::optional<double> SnapPulse(const std::vector<double>& pulses, double pulse);
