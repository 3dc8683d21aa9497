/*
 * Carries a trace's acquisition settings between this object and either a keyed tree or the trace
 * file library. The two Read overloads fill gaps differently: the tree one returns an error when a
 * required key is missing and derives an absent mode from the time, while the library one derives
 * the mode from the time in every case. Both store through the setters, so the modified bits are
 * passed along with each value.
 */
#include "files/TraceTranscoder/FileModel/AcquisitionSettings.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/SorUnits.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

namespace transcoder {

// The six masks add up to 63, the value SetModified(true) writes; a new field needs the next bit
// and a change to that constant.
void CAcquisitionSettings::SetDistanceRange(double value) { SetMarked(m_DistanceRange, value, m_ModifiedBits, 0x01); }
void CAcquisitionSettings::SetPulseWidth(double value) { SetMarked(m_PulseWidth, value, m_ModifiedBits, 0x02); }
void CAcquisitionSettings::SetWavelength(double value) { SetMarked(m_Wavelength, value, m_ModifiedBits, 0x04); }
void CAcquisitionSettings::SetAcqTime(std::uint32_t value) { SetMarked(m_AcqTime, value, m_ModifiedBits, 0x08); }
void CAcquisitionSettings::SetAcqOffset(std::int32_t value) { SetMarked(m_AcqOffset, value, m_ModifiedBits, 0x10); }
void CAcquisitionSettings::SetAcqMode(std::int32_t value) { SetMarked(m_AcqMode, value, m_ModifiedBits, 0x20); }

std::uint32_t CAcquisitionSettings::Read(const CTreeAccess& tree, const std::string& path)
{
    const auto range = tree.ReadDouble(path, "DISTANCE RANGE", -kMaxDouble);
    const auto pulse = tree.ReadDouble(path, "PULSE WIDTH", -kMaxDouble);
    const auto wavelength = tree.ReadDouble(path, "WAVELENGTH", -kMaxDouble);
    const auto time = tree.ReadLong(path, "ACQ TIME", kMinLong);
    const auto mode = tree.ReadLong(path, "ACQ MODE", kMinLong);
    SetDistanceRange(range);
    SetPulseWidth(pulse);
    SetWavelength(wavelength);
    // The offset is optional and does not count towards the missing-key check below.
    SetAcqOffset(tree.ReadLong(path, "ACQ OFFSET", 0));
    // On this return the time and mode keep their earlier values, but the four values above have
    // already been handed to their setters.
    if (range == -kMaxDouble || pulse == -kMaxDouble || wavelength == -kMaxDouble || time == kMinLong)
        return kFileInvalidData;
    SetAcqTime(static_cast<std::uint32_t>(time));
    // A stored mode wins. Without one, a time of 6 gives mode 1 and a time of 5 gives mode 0.
    SetAcqMode(mode != kMinLong ? mode : time > 5 ? 1 : 0);
    return 0;
}

void CAcquisitionSettings::Write(const CTreeAccess& tree, const std::string& path) const
{
    tree.WriteDouble(path, "DISTANCE RANGE", m_DistanceRange);
    tree.WriteDouble(path, "PULSE WIDTH", m_PulseWidth);
    tree.WriteDouble(path, "WAVELENGTH", m_Wavelength);
    tree.WriteLong(path, "ACQ TIME", static_cast<LONG>(m_AcqTime));
    tree.WriteLong(path, "ACQ MODE", m_AcqMode);
    tree.WriteLong(path, "ACQ OFFSET", m_AcqOffset);
}

void CAcquisitionSettings::Read(const TraceFileFunctions& l)
{
    SetDistanceRange(l.data_GetDistanceRange());
    SetPulseWidth(l.data_GetPulseWidth());
    SetWavelength(l.data_GetWavelengthReal());
    // Adding 0.5 rounds to whole seconds: 0.0833 minutes is 4.998 s, which would be cut to 4
    // without it and becomes 5 with it.
    SetAcqTime(static_cast<std::uint32_t>(truncateToInt64(l.data_GetAcqTimeMinutes() * 60.0 + 0.5)));
    SetAcqOffset(l.data_GetAcquisitionOffset());
    // Reads the time just stored, so it must follow SetAcqTime.
    SetAcqMode(m_AcqTime >= 5 ? 1 : 0);
}

void CAcquisitionSettings::Write(const TraceFileFunctions& l) const
{
    l.data_SetWavelength(LibraryFloat(m_Wavelength));
    // This is the wavelength the library Read takes back, so it has to be written along with the
    // one above.
    l.data_SetWavelengthReal(LibraryFloat(m_Wavelength));
    l.data_SetPulseWidth(LibraryFloat(m_PulseWidth));
    l.data_SetAcqTimeMinutes(LibraryFloat(m_AcqTime * 0.016666668));
    l.data_SetAcquisitionMode(static_cast<std::uint8_t>(m_AcqMode & 0xFF));
    l.data_SetAcquisitionOffset(m_AcqOffset);
    l.data_SetDistanceRange(LibraryFloat(m_DistanceRange));
}

} // namespace transcoder
