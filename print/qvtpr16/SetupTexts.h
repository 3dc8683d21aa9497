#pragma once
// Texts of the test setup and cable blocks of the DUVE report: the software version of a file,
// the pulse width, the colour of a numbered fibre.

#include <string>

class CMultLang;

namespace qvtp {

// As "1.02 A" or "1.0 B4": the version the file was last saved with and its release status
// (0 "A", 1 "B", 2 a release "R").
std::string FormatSoftwareVersion(float version, int releaseStatus);
// "%4d ns" / "%.1f µs" in time, "%4d m" / "%.1f km" in length, of a pulse in nanoseconds.
std::string PulseWidthText(double nanoseconds, bool inTime);
// The colour of the fibre numbered by the identifier's last digits (at most four) in the
// standard sequence of twelve: mode 1 its name, 2 its abbreviation; empty otherwise, and for an
// identifier without a number. Build 14 takes the names from the texts given, English without.
std::string FiberColorName(const std::string& fiberId, int mode, CMultLang* texts = nullptr);

} // namespace qvtp
