/*
 * Works out what the block records do not store: the point total over all scale factors, and the
 * proprietary block's name from its type.
 */
#include "files/SorCodec/SorBlocks.h"

std::int64_t CDataPointsBlockObj::NumberOfDataPoints() const
{
    std::int64_t total = 0;
    for (const auto& entry : ScaleFactorCollection)
        total += static_cast<std::int64_t>(entry.Samples.size());
    return total;
}

std::string_view CSpecialProprietaryBlockObj::name() const
{
    // Types 0, 3 and 65535 have no case of their own and share the default name.
    switch (ProprietaryBlockType) {
    case ReraKeyEvents:
        return "Rera Key Events";
    case ReraKeyEventsFrom65Id:
        return "ReraKeyEvents From65";
    default:
        return "ReraNewProprietaryBlock 01";
    }
}
