/*
 * Carries the description and calibration values of a measuring unit between the model object, a
 * keyed tree and the trace file library. Both Read overloads fill the fields through the setters,
 * which pass SetMarked or SetMarkedText a separate bit for each field in m_ModifiedBits. The tree
 * Read can report invalid data, while the library Read returns nothing. The Write overloads leave
 * the object unchanged, and their keys and library calls must stay paired with those in the
 * matching Read.
 */
#include "files/TraceTranscoder/FileModel/Hardware.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/LibraryTextCuts.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"

#include <initializer_list>

namespace transcoder {

// Each setter owns one bit, and a new field needs a bit not yet taken. They run from 0x01 to
// 0x10000, which is 17 bits, so the mask has to be wider than 16 bits.
void CHardware::SetModelName(std::string value) { SetMarkedText(m_ModelName, std::move(value), m_ModifiedBits, 0x01); }
void CHardware::SetModelType(std::string value) { SetMarkedText(m_ModelType, std::move(value), m_ModifiedBits, 0x02); }
void CHardware::SetSerialNumber(std::string value) { SetMarkedText(m_SerialNumber, std::move(value), m_ModifiedBits, 0x04); }
void CHardware::SetManufacturingDate(std::string value) { SetMarkedText(m_ManufacturingDate, std::move(value), m_ModifiedBits, 0x08); }
void CHardware::SetAnalogPcbNumber(std::string value) { SetMarkedText(m_AnalogPcbNumber, std::move(value), m_ModifiedBits, 0x10); }
void CHardware::SetModelNumber(std::int32_t value) { SetMarked(m_ModelNumber, value, m_ModifiedBits, 0x20); }
void CHardware::SetPcbRevision(std::uint8_t value) { SetMarked(m_PcbRevision, value, m_ModifiedBits, 0x40); }
void CHardware::SetHardwareRevision(std::uint8_t value) { SetMarked(m_HardwareRevision, value, m_ModifiedBits, 0x80); }
void CHardware::SetExpectedInjection(double value) { SetMarked(m_ExpectedInjection, value, m_ModifiedBits, 0x100); }
void CHardware::SetInjectionCorrection(double value) { SetMarked(m_InjectionCorrection, value, m_ModifiedBits, 0x200); }
void CHardware::SetFiberMode(std::int32_t value) { SetMarked(m_FiberMode, value, m_ModifiedBits, 0x400); }
void CHardware::SetReflectCorrLow(double value) { SetMarked(m_ReflectCorrLow, value, m_ModifiedBits, 0x800); }
void CHardware::SetReflectCorrNormal(double value) { SetMarked(m_ReflectCorrNormal, value, m_ModifiedBits, 0x1000); }
void CHardware::SetReflectCorrHigh(double value) { SetMarked(m_ReflectCorrHigh, value, m_ModifiedBits, 0x2000); }
void CHardware::SetSatLevelLow(double value) { SetMarked(m_SatLevelLow, value, m_ModifiedBits, 0x4000); }
void CHardware::SetSatLevelNormal(double value) { SetMarked(m_SatLevelNormal, value, m_ModifiedBits, 0x8000); }
void CHardware::SetSatLevelHigh(double value) { SetMarked(m_SatLevelHigh, value, m_ModifiedBits, 0x10000); }

// Returns 0 when the model number and all eight calibration values were present, otherwise
// kFileInvalidData. The checks come after the setters, so a failed read still changes the object
// and the caller must not take it as untouched.
std::uint32_t CHardware::Read(const CTreeAccess& tree, const std::string& path)
{
    SetAnalogPcbNumber(tree.ReadText(path, "ANAL PCB NUMBER"));
    // The cast keeps the low eight bits: 3 stays 3, while 258 would be stored as 2. The board
    // revision below is narrowed in the same way.
    SetHardwareRevision(static_cast<std::uint8_t>(tree.ReadLong(path, "HARDWARE REV", 0)));
    SetManufacturingDate(tree.ReadText(path, "MFG DATE"));
    SetModelName(tree.ReadText(path, "MODEL NAME"));
    // Held back in a local until the checks are done, with kMaxLong standing for a missing key, so
    // the field never receives that marker from here.
    const auto model = tree.ReadLong(path, "MODEL NUMBER", kMaxLong);
    SetModelType(tree.ReadText(path, "MODEL TYPE"));
    SetPcbRevision(static_cast<std::uint8_t>(tree.ReadLong(path, "PCB REV", 0)));
    SetSerialNumber(tree.ReadText(path, "SERIAL NUMBER"));
    // kMaxDouble marks a missing value. The setters below pick the entries by position, so
    // inserting or reordering one here means renumbering them; index 2, for example, is the low
    // gain reflectance correction.
    const double values[] = {
        tree.ReadDouble(path, "EXPECTED INJECTION", kMaxDouble),
        tree.ReadDouble(path, "INJECTION CORRECTION", kMaxDouble),
        tree.ReadDouble(path, "LOW GAIN REFLECT CORR", kMaxDouble),
        tree.ReadDouble(path, "NORMAL GAIN REFLECT CORR", kMaxDouble),
        tree.ReadDouble(path, "HIGH GAIN REFLECT CORR", kMaxDouble),
        tree.ReadDouble(path, "LOW GAIN SAT LEVEL", kMaxDouble),
        tree.ReadDouble(path, "NORMAL GAIN SAT LEVEL", kMaxDouble),
        tree.ReadDouble(path, "HIGH GAIN SAT LEVEL", kMaxDouble),
    };
    SetExpectedInjection(values[0]);
    SetInjectionCorrection(values[1]);
    // A missing fiber mode simply becomes 0 and does not make the read fail, unlike the
    // calibration values around it.
    SetFiberMode(tree.ReadLong(path, "FIBER MODE", 0));
    SetReflectCorrLow(values[2]);
    SetReflectCorrNormal(values[3]);
    SetReflectCorrHigh(values[4]);
    SetSatLevelLow(values[5]);
    SetSatLevelNormal(values[6]);
    SetSatLevelHigh(values[7]);
    // Exact comparison is right here because the marker is a fixed default and not a computed
    // result. If only LOW GAIN SAT LEVEL is missing, values[5] matches: the read fails with
    // kMaxDouble already in m_SatLevelLow and the model number still the earlier one.
    for (double value : values)
        if (value == kMaxDouble)
            return kFileInvalidData;
    if (model == kMaxLong)
        return kFileInvalidData;
    // Reached only when nothing required was missing, so a new model number also means that the
    // calibration values were complete.
    SetModelNumber(model);
    return 0;
}

// Uses the same keys as the tree Read. Renaming a calibration key or MODEL NUMBER on one side only
// would make Read find it missing and answer kFileInvalidData.
void CHardware::Write(const CTreeAccess& tree, const std::string& path) const
{
    tree.WriteText(path, "ANAL PCB NUMBER", m_AnalogPcbNumber);
    tree.WriteLong(path, "HARDWARE REV", m_HardwareRevision);
    tree.WriteText(path, "MFG DATE", m_ManufacturingDate);
    tree.WriteText(path, "MODEL NAME", m_ModelName);
    // The tree takes the full 32-bit number, whereas the library Write passes on just its low
    // byte.
    tree.WriteLong(path, "MODEL NUMBER", m_ModelNumber);
    tree.WriteText(path, "MODEL TYPE", m_ModelType);
    tree.WriteLong(path, "PCB REV", m_PcbRevision);
    tree.WriteText(path, "SERIAL NUMBER", m_SerialNumber);
    tree.WriteDouble(path, "EXPECTED INJECTION", m_ExpectedInjection);
    tree.WriteDouble(path, "INJECTION CORRECTION", m_InjectionCorrection);
    tree.WriteLong(path, "FIBER MODE", m_FiberMode);
    tree.WriteDouble(path, "LOW GAIN REFLECT CORR", m_ReflectCorrLow);
    tree.WriteDouble(path, "NORMAL GAIN REFLECT CORR", m_ReflectCorrNormal);
    tree.WriteDouble(path, "HIGH GAIN REFLECT CORR", m_ReflectCorrHigh);
    tree.WriteDouble(path, "LOW GAIN SAT LEVEL", m_SatLevelLow);
    tree.WriteDouble(path, "NORMAL GAIN SAT LEVEL", m_SatLevelNormal);
    tree.WriteDouble(path, "HIGH GAIN SAT LEVEL", m_SatLevelHigh);
}

// There are no missing-value markers on this path: whatever the library getters return goes to the
// setters, with texts passing through LibraryText first.
void CHardware::Read(const TraceFileFunctions& l)
{
    SetAnalogPcbNumber(LibraryText(l.data_GetAnalogPcbNumber()));
    SetHardwareRevision(l.data_GetHardwareRevision());
    SetManufacturingDate(LibraryText(l.data_GetManufacturingDate()));
    SetModelName(LibraryText(l.data_GetModelNameA()));
    SetModelNumber(l.data_GetModelNumber());
    SetModelType(LibraryText(l.data_GetModelType()));
    SetPcbRevision(l.data_GetPcbRevision());
    SetSerialNumber(LibraryText(l.data_GetSerialNumberA()));
    SetExpectedInjection(l.data_GetExpectedInjection());
    SetInjectionCorrection(l.data_GetInjLevelCorrection());
    SetFiberMode(l.data_GetLaserMode());
    SetReflectCorrLow(l.data_GetReflectCorrLow());
    SetReflectCorrNormal(l.data_GetReflectanceCorrection());
    SetReflectCorrHigh(l.data_GetReflectCorrHigh());
    // The library's names do not follow the gain names of the fields: its LowSatLevel belongs to
    // the high gain field and its plain SaturationLevel to the low gain one. Go by the pairing
    // here, not by the names.
    SetSatLevelLow(l.data_GetSaturationLevel());
    SetSatLevelNormal(l.data_GetMiddleSatLevel());
    SetSatLevelHigh(l.data_GetLowSatLevel());
}

void CHardware::Write(const TraceFileFunctions& l) const
{
    // The setter and getter handed over must belong to the same library field, and the last
    // argument is the wording that names that field.
    WriteLibraryText(l.data_SetAnalogPcbNumber, l.data_GetAnalogPcbNumber, m_AnalogPcbNumber, "analog board number");
    l.data_SetHardwareRevision(m_HardwareRevision);
    WriteLibraryText(l.data_SetManufacturingDate, l.data_GetManufacturingDate, m_ManufacturingDate, "manufacturing date");
    WriteLibraryText(l.data_SetModelNameA, l.data_GetModelNameA, m_ModelName, "model name");
    // The library gets one byte, so numbers from 0 to 255 arrive unchanged, while 300 would arrive
    // as 44. The fiber mode is narrowed likewise.
    l.data_SetModelNumber(static_cast<std::uint8_t>(m_ModelNumber));
    WriteLibraryText(l.data_SetModelType, l.data_GetModelType, m_ModelType, "model type");
    l.data_SetPcbRevision(m_PcbRevision);
    WriteLibraryText(l.data_SetSerialNumberA, l.data_GetSerialNumberA, m_SerialNumber, "serial number");
    l.data_SetExpectedInjection(LibraryFloat(m_ExpectedInjection));
    l.data_SetInjLevelCorrection(LibraryFloat(m_InjectionCorrection));
    l.data_SetLaserMode(static_cast<std::uint8_t>(m_FiberMode));
    l.data_SetReflectCorrLow(LibraryFloat(m_ReflectCorrLow));
    l.data_SetReflectanceCorrection(LibraryFloat(m_ReflectCorrNormal));
    l.data_SetReflectCorrHigh(LibraryFloat(m_ReflectCorrHigh));
    // Mirrors the pairing in the library Read; swapping calls on one side alone would exchange the
    // low and high gain levels on a round trip.
    l.data_SetSaturationLevel(LibraryFloat(m_SatLevelLow));
    l.data_SetMiddleSatLevel(LibraryFloat(m_SatLevelNormal));
    l.data_SetLowSatLevel(LibraryFloat(m_SatLevelHigh));
}

} // namespace transcoder
