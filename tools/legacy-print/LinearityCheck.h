#pragma once
// The linearity check a host makes before it hands the print library its linearity table: the
// fibre cut into windows of one width at one step from an offset, each window's attenuation (the
// slope of a straight line fitted to the trace in it) judged against a minimum and a maximum, and
// the trace's largest departure from that line against a boundary.

#include "platform/dockeeper/DocKeeperTypes.h"

#include <memory>
#include <optional>
#include <string>

namespace qvtp {
class CLinearTable;
class CPrintDistanceUnit;
} // namespace qvtp

namespace legacy_print {

// "OFFSET,WIDTH,STEP,MIN,MAX,BOUNDARY": metres, metres, metres, dB/km, dB/km, dB. Nothing when
// the text is not six numbers, a width or step is not positive, or the minimum is above the
// maximum.
std::optional<dockeeper::Linearity> ParseLinearity(const std::string& text);

// The windows that lie whole between the offset and the fibre's end (its span-end event or the
// end of its analysis, else its last sample), each one measured section; distances shown in the
// unit given (not owned).
std::unique_ptr<qvtp::CLinearTable> JudgeLinearity(const dockeeper::Acquisition& acquisition, const dockeeper::Linearity& check,
    qvtp::CPrintDistanceUnit* unit);

} // namespace legacy_print
