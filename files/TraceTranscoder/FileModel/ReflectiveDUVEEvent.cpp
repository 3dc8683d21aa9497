/*
 * Carries one reflection to and from a key tree or the file-access library, and records whether
 * its peak or reflectance changed. Both readers go through the marking setters, so reading can
 * itself mark the item until SetModified(false) is called. The library calls take no index, so the
 * caller must have selected the sub-event first.
 */
#include "files/TraceTranscoder/FileModel/ReflectiveDUVEEvent.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

namespace {
// Peak and reflectance share one bit; type and position leave no mark.
constexpr std::uint32_t kPeakOrReflectanceBit = 0x100;
}

void CReflectiveDUVEEvent::SetPeakIndex(std::int32_t value)
{
    // Compared before the base call, which overwrites the old value.
    if (value != GetPeakIndex())
        m_ModifiedBits |= kPeakOrReflectanceBit;
    CReflectiveBaseEvent::SetPeakIndex(value);
}

void CReflectiveDUVEEvent::SetReflectance(double value)
{
    if (value != GetReflectance())
        m_ModifiedBits |= kPeakOrReflectanceBit;
    CReflectiveBaseEvent::SetReflectance(value);
}

std::uint32_t CReflectiveDUVEEvent::Read(const CTreeAccess& tree, const std::string& path)
{
    const auto type = tree.ReadLong(path, "TYPE", 0);
    const auto start = tree.ReadLong(path, "CURSOR INIT", kMinLong);
    const auto peak = tree.ReadLong(path, "CURSOR PEAK", kMinLong);
    const auto reflectance = tree.ReadDouble(path, "REFL", kMaxDouble);
    SetType(type);
    SetPositionIndex(start);
    SetPeakIndex(peak);
    SetReflectance(ReflectanceFromFile(reflectance));
    // The defaults double as signs of a missing value, so the test uses the raw reflectance and a
    // TYPE of 0 counts as missing. The fields have been set by then, defaults included.
    if (type == 0 || start == kMinLong || peak == kMinLong || reflectance == kMaxDouble)
        return kFileInvalidData;
    return 0;
}

void CReflectiveDUVEEvent::Write(const CTreeAccess& tree, const std::string& path) const
{
    tree.WriteLong(path, "TYPE", GetType());
    tree.WriteLong(path, "CURSOR INIT", GetPositionIndex());
    tree.WriteLong(path, "CURSOR PEAK", GetPeakIndex());
    tree.WriteDouble(path, "REFL", GetReflectance());
}

void CReflectiveDUVEEvent::Read(const TraceFileFunctions& l)
{
    SetType(l.data_GetSubEventType());
    SetPositionIndex(l.data_GetSubEventCursorInit());
    SetPeakIndex(l.data_GetSubEventCursorPeak());
    SetReflectance(ReflectanceFromFile(l.data_GetSubEventReflectance()));
}

void CReflectiveDUVEEvent::Write(const TraceFileFunctions& l) const
{
    l.data_SetSubEventType(static_cast<std::uint16_t>(GetType()));
    l.data_SetSubEventCursorInit(GetPositionIndex());
    l.data_SetSubEventCursorPeak(GetPeakIndex());
    l.data_SetSubEventReflectance(GetReflectance());
}

} // namespace transcoder
