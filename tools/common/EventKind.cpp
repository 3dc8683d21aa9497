/*
 * Turns an event's type number and status bits into text in two forms. eventTypeName gives the
 * data model's name for the type alone, while eventKindName gives a reader's wording in which the
 * status can outrank the type.
 */
#include "tools/common/EventKind.h"

namespace tool {

namespace {

// The data model's event types and status bits.
enum : long { PositiveSplice = 1, NegativeSplice, Reflection, EndOfAnalysis, ContinuousFiber };
// Separate bits, so one status can combine several: 20 is EndOfFiber with Saturated.
enum : long { Echo = 1, PossibleEcho = 2, EndOfFiber = 4, LaunchLevel = 8, Saturated = 16 };

} // namespace

std::string eventTypeName(long type)
{
    switch (type) {
    case PositiveSplice:
        return "PositiveSplice";
    case NegativeSplice:
        return "NegativeSplice";
    case Reflection:
        return "Reflection";
    case EndOfAnalysis:
        return "EndOfAnalysis";
    case ContinuousFiber:
        return "ContinuousFiber";
    }
    // An unknown type keeps its number, so 9 gives "9".
    return std::to_string(type);
}

namespace {

std::string plainKind(long type, long status)
{
    // The order sets the priority: status 5, an echo at the fibre end, reads "echo".
    if (status & (Echo | PossibleEcho))
        return "echo";
    if (status & EndOfFiber)
        return "fibre end";
    if (status & LaunchLevel)
        return "launch";
    switch (type) {
    case PositiveSplice:
        return "gain";
    case NegativeSplice:
        return "loss";
    case Reflection:
        return "reflection";
    case EndOfAnalysis:
        return "end of analysis";
    case ContinuousFiber:
        return "fibre continues";
    }
    return "unknown";
}

} // namespace

// A reflection that saturated the receiver says so: its reflectance and loss are bounds only.
std::string eventKindName(long type, long status)
{
    const std::string kind = plainKind(type, status);
    // Compares plainKind's wording, so both must change together. Status 20 gives "fibre end,
    // saturated"; 17 stays "echo".
    if ((status & Saturated) && (kind == "reflection" || kind == "fibre end"))
        return kind + ", saturated";
    return kind;
}

} // namespace tool
