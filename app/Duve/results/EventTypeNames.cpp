/*
 * Turns an event type and its status bits into the id of a string resource, and a type alone into
 * the number of its picture symbol. Both lookups answer 0 for a type they do not list, and the
 * loader turns 0 into an empty string, so a name lookup can be passed straight to the loader
 * without a check between.
 */
#include "app/Duve/results/EventTypeNames.h"

#include "app/Duve/results/CEventBitmap.h"
#include "app/Duve/results/ResultsResource.h"

UINT EventTypeNameId(EEventType type, LONG status, bool withStatusVariants)
{
    // Tested before the type, so a splice that carries this bit is also named as the launch level.
    if (withStatusVariants && (status & LaunchLevel))
        return IDS_LAUNCH_LEVEL;
    switch (type) {
    case PositiveSplice:
        return IDS_POSITIVE_FAULT;
    case NegativeSplice:
        return IDS_NON_REFLECTIVE_FAULT;
    case Reflection:
        // Possible echo wins here when both echo bits are set; the picture symbols rank the two
        // the other way round.
        if (withStatusVariants && (status & PossibleEcho))
            return IDS_POSSIBLE_ECHO;
        if (withStatusVariants && (status & Echo))
            return IDS_ECHO;
        return IDS_REFLECTIVE_FAULT;
    case EndOfAnalysis:
        return IDS_END_OF_ANALYSIS;
    case ContinuousFiber:
        return IDS_CONTINUOUS_FIBER;
    default:
        return 0;
    }
}

DWORD EventTypeSymbol(EEventType type)
{
    switch (type) {
    case PositiveSplice:
        return CEventBitmap::PositiveSpliceSymbol;
    case NegativeSplice:
        return CEventBitmap::NegativeSpliceSymbol;
    case Reflection:
        return CEventBitmap::ReflectionSymbol;
    case EndOfAnalysis:
        return CEventBitmap::EndOfAnalysisSymbol;
    case ContinuousFiber:
        return CEventBitmap::ContinuousFiberSymbol;
    default:
        return 0;
    }
}

CString LoadResultString(UINT id)
{
    CString text;
    if (id)
        text.LoadString(id);
    return text;
}
