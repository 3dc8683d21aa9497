#include "tools/common/EventKind.h"

namespace tool {

std::string eventKindName(long type)
{
    switch (type) {
    case 1:
        return "PositiveSplice";
    case 2:
        return "NegativeSplice";
    case 3:
        return "Reflection";
    case 4:
        return "EndOfAnalysis";
    case 5:
        return "ContinuousFiber";
    }
    return std::to_string(type);
}

} // namespace tool
