/*
 * Moves a trace's acquisition figures between this object and two stores, a keyed tree and the
 * trace file library, and chooses the noise figure that stands for the trace. Both Read overloads
 * go through the setters, which hand SetMarked the field together with its own bit of
 * m_ModifiedBits. The tree Read reports missing keys through its return value, while the library
 * Read takes what the getters return without a check. The Write overloads are const and leave the
 * modified bits as they are.
 */
#include "files/TraceTranscoder/FileModel/AcquisitionInfos.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

// The eight masks from 0x01 to 0x80 fill the byte in m_ModifiedBits, so a ninth marked field would
// need a wider type there and a new value in SetModified.
void CAcquisitionInfos::SetDeltaT(double value) { SetMarked(m_DeltaT, value, m_ModifiedBits, 0x01); }
void CAcquisitionInfos::SetNbOfAverages(std::int32_t value) { SetMarked(m_NbOfAverages, value, m_ModifiedBits, 0x02); }
void CAcquisitionInfos::SetStitchPosLN(std::int32_t value) { SetMarked(m_StitchPosLN, value, m_ModifiedBits, 0x04); }
void CAcquisitionInfos::SetStitchPosNH(std::int32_t value) { SetMarked(m_StitchPosNH, value, m_ModifiedBits, 0x08); }
void CAcquisitionInfos::SetLowGainNoiseRms(double value) { SetMarked(m_LowGainNoiseRms, value, m_ModifiedBits, 0x10); }
void CAcquisitionInfos::SetNormalGainNoiseRms(double value) { SetMarked(m_NormalGainNoiseRms, value, m_ModifiedBits, 0x20); }
void CAcquisitionInfos::SetHighGainNoiseRms(double value) { SetMarked(m_HighGainNoiseRms, value, m_ModifiedBits, 0x40); }
void CAcquisitionInfos::SetDisplayRange(double value) { SetMarked(m_DisplayRange, value, m_ModifiedBits, 0x80); }

double CAcquisitionInfos::TraceNoiseRms() const
{
    constexpr double kEpsilon = 2.220446049250313e-16;
    // Zero, negative values, NaN and anything from 65535 up fail this test and hand over to the
    // normal gain, whose figure is returned unchecked. The kMaxDouble that marks a missing key in
    // the tree Read fails it as well.
    const bool usable = m_HighGainNoiseRms - kEpsilon > 0 && m_HighGainNoiseRms + kEpsilon < 65535;
    return usable ? m_HighGainNoiseRms : m_NormalGainNoiseRms;
}

std::uint32_t CAcquisitionInfos::Read(const CTreeAccess& tree, const std::string& path)
{
    // The defaults are extreme values that mark a missing key, so a file that really stores one of
    // them counts as incomplete. The key texts must match those in the tree Write, or a written
    // file will not read back.
    const auto deltaT = tree.ReadDouble(path, "DELTA T", kMaxDouble);
    const auto averages = tree.ReadLong(path, "NB OF AVERAGES", kMinLong);
    const auto low = tree.ReadDouble(path, "LOW GAIN NOISE RMS", kMaxDouble);
    const auto normal = tree.ReadDouble(path, "NORMAL GAIN NOISE RMS", kMaxDouble);
    const auto high = tree.ReadDouble(path, "HIGH GAIN NOISE RMS", kMaxDouble);
    const auto stitchLN = tree.ReadLong(path, "STITCH POS LN", kMaxLong);
    const auto stitchNH = tree.ReadLong(path, "STITCH POS NH", kMaxLong);
    const auto display = tree.ReadDouble(path, "DISPLAY RANGE", kMaxDouble);
    // The five doubles are handed over before the check, so after kFileInvalidData the object is
    // already partly updated and a missing double has been passed on as kMaxDouble. The averages
    // and stitch positions keep their earlier values in that case.
    SetDeltaT(deltaT);
    SetLowGainNoiseRms(low);
    SetNormalGainNoiseRms(normal);
    SetHighGainNoiseRms(high);
    SetDisplayRange(display);
    const bool missing = deltaT == kMaxDouble || averages == kMinLong || low == kMaxDouble || normal == kMaxDouble
        || high == kMaxDouble || stitchLN == kMaxLong || stitchNH == kMaxLong || display == kMaxDouble;
    if (missing)
        return kFileInvalidData;
    SetNbOfAverages(averages);
    SetStitchPosLN(stitchLN);
    SetStitchPosNH(stitchNH);
    return 0;
}

void CAcquisitionInfos::Write(const CTreeAccess& tree, const std::string& path) const
{
    tree.WriteDouble(path, "DELTA T", m_DeltaT);
    tree.WriteLong(path, "NB OF AVERAGES", m_NbOfAverages);
    tree.WriteDouble(path, "LOW GAIN NOISE RMS", m_LowGainNoiseRms);
    tree.WriteDouble(path, "NORMAL GAIN NOISE RMS", m_NormalGainNoiseRms);
    tree.WriteDouble(path, "HIGH GAIN NOISE RMS", m_HighGainNoiseRms);
    tree.WriteLong(path, "STITCH POS LN", m_StitchPosLN);
    tree.WriteLong(path, "STITCH POS NH", m_StitchPosNH);
    tree.WriteDouble(path, "DISPLAY RANGE", m_DisplayRange);
}

void CAcquisitionInfos::Read(const TraceFileFunctions& l)
{
    SetDeltaT(l.data_GetDeltaT());
    SetNbOfAverages(l.data_GetNumberOfAverages());
    SetLowGainNoiseRms(l.data_GetLowNoiseFloorRMS());
    SetNormalGainNoiseRms(l.data_GetNormalNoiseFloorRMS());
    SetHighGainNoiseRms(l.data_GetHighNoiseFloorRMS());
    SetStitchPosLN(l.data_GetStitchPosLN());
    SetStitchPosNH(l.data_GetStitchPosNH());
    SetDisplayRange(l.data_GetDisplayRange());
}

void CAcquisitionInfos::Write(const TraceFileFunctions& l) const
{
    l.data_SetDeltaT(LibraryFloat(m_DeltaT));
    l.data_SetNumberOfAverages(m_NbOfAverages);
    l.data_SetDisplayRange(LibraryFloat(m_DisplayRange));
    // The cast keeps the low 16 bits: positions from 0 to 65535 pass unchanged, while 70000 would
    // go out as 4464.
    l.data_SetStitchPosLN(static_cast<std::uint16_t>(m_StitchPosLN));
    l.data_SetStitchPosNH(static_cast<std::uint16_t>(m_StitchPosNH));
    l.data_SetLowNoiseFloorRMS(LibraryFloat(m_LowGainNoiseRms));
    l.data_SetNormalNoiseFloorRMS(LibraryFloat(m_NormalGainNoiseRms));
    l.data_SetHighNoiseFloorRMS(LibraryFloat(m_HighGainNoiseRms));
}

} // namespace transcoder
