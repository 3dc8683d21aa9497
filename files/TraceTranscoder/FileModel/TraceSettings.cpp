/*
 * Moves the fibre constants and thresholds of a trace between this object, the older tree layout
 * and the file-access library. Both Read methods go through the setters, so loading passes through
 * the same change marking as editing. The span totals travel only through the library and carry no
 * mark.
 */
#include "files/TraceTranscoder/FileModel/TraceSettings.h"

#include "files/TraceTranscoder/FiberDefaults.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

// Each setter hands SetMarked its own bit of m_ModifiedBits, so the masks must stay distinct;
// SetModified sets or clears all eight bits at once.
void CTraceSettings::SetHelixFactor(double value) { SetMarked(m_HelixFactor, value, m_ModifiedBits, 0x01); }
void CTraceSettings::SetGroupIndex(double value) { SetMarked(m_GroupIndex, value, m_ModifiedBits, 0x02); }
void CTraceSettings::SetBackscatter(double value) { SetMarked(m_Backscatter, value, m_ModifiedBits, 0x04); }
void CTraceSettings::SetSpliceLossThreshold(double value) { SetMarked(m_SpliceLossThreshold, value, m_ModifiedBits, 0x08); }
void CTraceSettings::SetReflectanceThreshold(double value) { SetMarked(m_ReflectanceThreshold, value, m_ModifiedBits, 0x10); }
void CTraceSettings::SetEndOfFiberThreshold(double value) { SetMarked(m_EndOfFiberThreshold, value, m_ModifiedBits, 0x20); }

std::uint32_t CTraceSettings::Read(const CTreeAccess& tree, const std::string& path, double wavelength, int fiberMode)
{
    SetHelixFactor(tree.ReadDouble(path, "HELIX", 0.0));
    const auto groupIndex = tree.ReadDouble(path, "IOR", kMaxDouble);
    // kMaxDouble serves as the missing mark, so a stored 0 is kept and not replaced by the
    // default. The default wants metres: 1550 nm is passed as 1.55e-6.
    SetGroupIndex(groupIndex != kMaxDouble ? groupIndex : DefaultGroupIndex(wavelength * 1e-9, fiberMode));
    const auto backscatter = tree.ReadDouble(path, "RBS", kMaxDouble);
    SetBackscatter(backscatter != kMaxDouble ? backscatter : DefaultBackscatter(wavelength * 1e-9, fiberMode));
    SetSpliceLossThreshold(tree.ReadDouble(path, "SPLICE LOSS THRESHOLDS", 0.0));
    SetReflectanceThreshold(tree.ReadDouble(path, "REFLECTANCE THRESHOLDS", 0.0));
    SetEndOfFiberThreshold(tree.ReadDouble(path, "END OF FIBER THRESHOLDS", 0.0));
    // Resets totals left from an earlier read; storedTotal rejects this value.
    m_TotalOrl = m_SpansLoss = m_SpansLength = kMaxDouble;
    // No missing value counts as an error here; failures of the tree leave as exceptions.
    return 0;
}

// Writes the constants as they stand, defaults included, so a default filled in by Read becomes a
// stored value.
void CTraceSettings::Write(const CTreeAccess& tree, const std::string& path) const
{
    tree.WriteDouble(path, "HELIX", m_HelixFactor);
    tree.WriteDouble(path, "IOR", m_GroupIndex);
    tree.WriteDouble(path, "RBS", m_Backscatter);
    tree.WriteDouble(path, "SPLICE LOSS THRESHOLDS", m_SpliceLossThreshold);
    tree.WriteDouble(path, "REFLECTANCE THRESHOLDS", m_ReflectanceThreshold);
    tree.WriteDouble(path, "END OF FIBER THRESHOLDS", m_EndOfFiberThreshold);
}

// Unlike the tree read, this fills in no defaults: group index and backscatter are taken as the
// library gives them.
void CTraceSettings::Read(const TraceFileFunctions& l)
{
    SetHelixFactor(l.data_GetHelixFactor());
    SetGroupIndex(l.data_GetIOR());
    SetBackscatter(l.data_GetRbsNorm1ns());
    m_TotalOrl = l.data_GetOrlTotalInSpan();
    m_SpansLoss = l.data_GetTotalLoss();
    m_SpansLength = l.data_GetTotalLength();
    SetSpliceLossThreshold(l.data_GetSpliceLossThreshold());
    SetReflectanceThreshold(l.data_GetReflectanceThreshold());
    SetEndOfFiberThreshold(l.data_GetEndOfFiberThreshold());
}

void CTraceSettings::Write(const TraceFileFunctions& l) const
{
    l.data_SetHelixFactor(LibraryFloat(m_HelixFactor));
    l.data_SetIOR(LibraryFloat(m_GroupIndex));
    l.data_SetRbsNorm1ns(LibraryFloat(m_Backscatter));
    // After a tree read the totals are still kMaxDouble, far beyond the range of a float, so they
    // must not be narrowed by a plain cast.
    l.data_SetOrlTotalInSpan(LibraryFloat(m_TotalOrl));
    l.data_SetTotalLoss(LibraryFloat(m_SpansLoss));
    l.data_SetTotalLength(LibraryFloat(m_SpansLength));
    l.data_SetSpliceLossThreshold(m_SpliceLossThreshold);
    l.data_SetReflectanceThreshold(m_ReflectanceThreshold);
    l.data_SetEndOfFiberThreshold(m_EndOfFiberThreshold);
}

} // namespace transcoder
