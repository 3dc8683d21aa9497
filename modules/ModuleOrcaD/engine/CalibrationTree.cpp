/*
 * Converts the calibration tree to and from bytes with a single field list per class, so both
 * directions keep the same order. TreeReader and TreeWriter offer the same operations, and
 * layoutOf calls them on a record, descending into nested objects through obj, list and opt. An
 * object starts with its version byte: the reader checks it and notes it in the version table, the
 * writer takes it from that table. After a read, afterRead repairs or sorts some classes, and
 * ApplyOptical2Ports assigns the ports once the whole tree is there.
 */
#include "modules/ModuleOrcaD/engine/CalibrationTree.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace module_orcad {

namespace {

// Every class's version-table index, name and the versions its reader knows.
template <class T>
struct ClassInfo;

// obj uses the index to find the version slot, Newest as the upper limit and the name in its
// errors. Raising Newest without a matching branch in layoutOf would give the new version the old
// layout. A class with no entry here does not compile in obj, since the general ClassInfo is only
// declared.
#define CALIBRATION_CLASS(Type, Index, Newest)                                                                  \
    template <>                                                                                                 \
    struct ClassInfo<Type> {                                                                                    \
        static constexpr int kIndex = Index;                                                                    \
        static constexpr const char* kName = #Type;                                                             \
        static constexpr int kNewest = Newest;                                                                  \
    };

CALIBRATION_CLASS(CSupplyCurrent, kSupplyCurrentIndex, 1)
CALIBRATION_CLASS(CThermistor, kThermistorIndex, 1)
CALIBRATION_CLASS(CNumeric, kNumericIndex, 4)
CALIBRATION_CLASS(CTz, kTzIndex, 4)
CALIBRATION_CLASS(CVamp, kVampIndex, 2)
CALIBRATION_CLASS(CTemperatureCalibration, kTemperatureCalibrationIndex, 1)
CALIBRATION_CLASS(CApdGain, kApdGainIndex, 1)
CALIBRATION_CLASS(CApd, kApdIndex, 11)
CALIBRATION_CLASS(CRxSection, kRxSectionIndex, 10)
CALIBRATION_CLASS(CVfl, kVflIndex, 1)
CALIBRATION_CLASS(CRxGainMode, kRxGainModeIndex, 3)
CALIBRATION_CLASS(CPulse, kPulseIndex, 2)
CALIBRATION_CLASS(CFresnelCorrection, kFresnelCorrectionIndex, 1)
CALIBRATION_CLASS(CLaser, kLaserIndex, 12)
CALIBRATION_CLASS(CPulsor, kPulsorIndex, 2)
CALIBRATION_CLASS(CTxSection, kTxSectionIndex, 5)
CALIBRATION_CLASS(COptical, kOpticalIndex, 4)
CALIBRATION_CLASS(CAdcPatch, kAdcPatchIndex, 2)
CALIBRATION_CLASS(CTailingCorrection, kTailingCorrectionIndex, 1)
CALIBRATION_CLASS(CCalibration, kCalibrationIndex, 5)

#undef CALIBRATION_CLASS

// Versions written with a layout of their own: every readable one except the receiver APD's
// version 5, which older software refused to write too.
template <class T>
bool isWritable(int version)
{
    // Resolved per class at compile time. An APD of version 5 can still be read, but must be
    // written as another version.
    if constexpr (ClassInfo<T>::kIndex == kApdIndex) {
        if (version == 5)
            return false;
    }
    return version >= 1 && version <= ClassInfo<T>::kNewest;
}

// The body of a class's version, one description for both directions: R is the record, const when writing.
template <class D, class R>
void layout(D& d, R& record, int version);

// Fills a record from the stream. The methods mirror those of TreeWriter by name, so an operation
// added for a layout is needed in both. Overloads follow the member's type, while the method's
// name fixes the width in the stream.
class TreeReader {
public:
    TreeReader(CByteStream& stream, CEepromVersionTable& table) : m_stream(stream), m_table(table) { }

    void u8(BYTE& field) { field = m_stream.ReadUInt8(); }
    // One unsigned byte widened, so a LONG member read this way is 0 to 255.
    void u8(LONG& field) { field = m_stream.ReadUInt8(); }
    // The byte is reinterpreted as signed: 0xF6 becomes -10.
    void i8(std::int8_t& field) { field = static_cast<std::int8_t>(m_stream.ReadUInt8()); }
    void u16(USHORT& field) { field = m_stream.ReadUInt16(); }
    void i16(SHORT& field) { field = static_cast<SHORT>(m_stream.ReadUInt16()); }
    void i16(USHORT& field) { field = m_stream.ReadUInt16(); }
    void u32(ULONG& field) { field = m_stream.ReadUInt32(); }
    void u32(LONG& field) { field = static_cast<LONG>(m_stream.ReadUInt32()); }
    void f64(double& field) { field = m_stream.ReadDouble(); }
    void f32(double& field, double step)
    {
        float value = 0.0f;
        m_stream.Read(&value, 4);
        // Removes the noise of widening a float to double: 0.1 arrives as 0.1000000015, and with a
        // step of 0.001 becomes 100 steps, that is 0.1 to double precision.
        field = RoundToStep(value, step);
    }
    // Whole megahertz in one byte, so 250 becomes 250000000.
    void megahertz(float& field) { field = static_cast<float>(m_stream.ReadUInt8() * 1000000.0); }
    void text(std::string& field, ULONG width)
    {
        // The extra zero ends a text that fills its whole width; a shorter one ends at its first
        // zero byte.
        std::vector<char> bytes(width + 1, '\0');
        m_stream.Read(bytes.data(), width);
        field = bytes.data();
    }
    void text(std::array<char, CAdcPatch::kModelLength + 1>& field, ULONG width)
    {
        // Cleared first so that no characters of a former model remain and the element behind the
        // text stays zero.
        field.fill('\0');
        m_stream.Read(field.data(), width);
    }
    void ctext(std::string& field) { field = m_stream.ReadCountedText(); }
    void date(CCalibrationDate& field)
    {
        u16(field.Year);
        u8(field.Month);
        u8(field.Day);
    }
    void obsolete(ULONG bytes)
    {
        // Holds at most 8 bytes, which bounds the argument; the layouts pass 2 and 5.
        BYTE dropped[8];
        m_stream.Read(dropped, bytes);
    }

    template <class T>
    void obj(T& record)
    {
        const int version = m_stream.ReadUInt8();
        // Checked before the body is read, because the layout of an unknown version would misplace
        // the bytes that follow.
        if (version < 1 || version > ClassInfo<T>::kNewest)
            ThrowError(engine_error::kUnreadableVersion, version, ClassInfo<T>::kName);
        layout(*this, record, version);
        // Runs when the object's own children are complete, which the sorting and the repairs rely
        // on.
        afterRead(record, version);
        // One slot serves the whole class, so with several objects of a class the last one read
        // sets it. The slot is left alone if the body fails.
        m_table[ClassInfo<T>::kIndex] = static_cast<BYTE>(version);
    }

    template <class T>
    void list(CalibrationList<T>& items)
    {
        // Old entries go first, so reading into a used calibration replaces its lists instead of
        // extending them.
        items.clear();
        const BYTE count = m_stream.ReadUInt8();
        for (BYTE i = 0; i < count; ++i)
            items.append();
        for (BYTE i = 0; i < count; ++i)
            obj(*items.at(i));
    }

    template <class T>
    void opt(CalibrationPart<T>& part)
    {
        // Reset before the flag is read, so an absent part does not leave the old one behind. A
        // flag other than zero counts as present.
        part.reset();
        if (m_stream.ReadUInt8() != 0)
            obj(part.make());
    }

private:
    // The fallback for classes that need no repair; the non-template overloads below are preferred
    // for their own types.
    template <class T>
    void afterRead(T&, int) { }
    void afterRead(CVamp& vamp, int version);
    void afterRead(CApdGain& gain, int version);
    void afterRead(CCalibration& calibration, int version);

    CByteStream& m_stream;
    CEepromVersionTable& m_table;
};

// Writes a record in the versions of the table, without changing either. Its operations take
// values or const references, which is what lets layoutOf run on a const record.
class TreeWriter {
public:
    TreeWriter(CByteStream& stream, const CEepromVersionTable& table) : m_stream(stream), m_table(table) { }

    void u8(BYTE field) { m_stream.WriteUInt8(field); }
    // Keeps the low 8 bits, so a value has to lie in 0 to 255 to be read back the same.
    void u8(LONG field) { m_stream.WriteUInt8(static_cast<BYTE>(field)); }
    void i8(std::int8_t field) { m_stream.WriteUInt8(static_cast<BYTE>(field)); }
    void u16(USHORT field) { m_stream.WriteUInt16(field); }
    void i16(SHORT field) { m_stream.WriteUInt16(static_cast<USHORT>(field)); }
    void i16(USHORT field) { m_stream.WriteUInt16(field); }
    void u32(ULONG field) { m_stream.WriteUInt32(field); }
    void u32(LONG field) { m_stream.WriteUInt32(static_cast<ULONG>(field)); }
    void f64(double field) { m_stream.WriteDouble(field); }
    // The step is not used here; it stays in the signature for the shared layout, and the rounding
    // is done when the value is read.
    void f32(double field, double)
    {
        const auto value = static_cast<float>(field);
        m_stream.Write(&value, 4);
    }
    // Drops the part below one megahertz: 250900000 is stored as 250 and read back as 250000000.
    // The result has to fit one byte.
    void megahertz(float field) { m_stream.WriteUInt8(static_cast<BYTE>(std::trunc(field * 0.000001))); }
    void text(const std::string& field, ULONG width)
    {
        std::vector<char> bytes(width, '\0');
        // A short text is padded with zeros and a long one is cut: with width 4, AB becomes two
        // letters and two zeros, and ABCDE becomes ABCD without a terminator.
        std::memcpy(bytes.data(), field.data(), std::min<std::size_t>(field.size(), width));
        m_stream.Write(bytes.data(), width);
    }
    void text(const std::array<char, CAdcPatch::kModelLength + 1>& field, ULONG width)
    {
        m_stream.Write(field.data(), width);
    }
    void ctext(const std::string& field) { m_stream.WriteCountedText(field); }
    void date(const CCalibrationDate& field)
    {
        u16(field.Year);
        u8(field.Month);
        u8(field.Day);
    }
    void obsolete(ULONG bytes)
    {
        // Zeros take the place of retired fields so that the later ones stay where a reader of
        // that version looks for them. The limit is 8 bytes.
        const BYTE zeros[8]{};
        m_stream.Write(zeros, bytes);
    }

    template <class T>
    void obj(const T& record)
    {
        // All objects of a class come out in the one version its slot names, whatever versions
        // they were read with.
        const int version = m_table[ClassInfo<T>::kIndex];
        m_stream.WriteUInt8(static_cast<BYTE>(version));
        // The stream already holds part of an image at this point. WriteCalibrationImage is left
        // by the error before it sends anything to the memory.
        if (!isWritable<T>(version))
            ThrowError(engine_error::kUnwritableVersion, version, ClassInfo<T>::kName);
        layout(*this, record, version);
    }

    template <class T>
    void list(const CalibrationList<T>& items)
    {
        m_stream.WriteUInt8(items.count());
        for (BYTE i = 0; i < items.count(); ++i)
            obj(*items.at(i));
    }

    template <class T>
    void opt(const CalibrationPart<T>& part)
    {
        // The flag byte is written for an absent part as well, since the reader expects it before
        // it decides.
        m_stream.WriteUInt8(part ? 1 : 0);
        if (part)
            obj(*part.get());
    }

private:
    CByteStream& m_stream;
    const CEepromVersionTable& m_table;
};


// The last parameter is a tag that selects the overload by class and is never dereferenced. In
// these functions the order of the calls is the byte order, and the second argument of f32 is the
// rounding step for reading.
template <class D, class R>
void layoutOf(D& d, R& r, int, const CSupplyCurrent*)
{
    d.f32(r.Current12P, 1e-6);
    d.f32(r.Current12N, 1e-6);
    d.f32(r.Current5, 1e-6);
    d.f32(r.Current3, 1e-6);
    d.f32(r.PowerUpDelay, 1e-4);
    d.f32(r.PowerDownDelay, 1e-4);
}

template <class D, class R>
void layoutOf(D& d, R& r, int, const CThermistor*)
{
    d.f32(r.PullUpResistor, 0.001);
    d.f32(r.NominalResistance, 0.001);
    d.f32(r.NominalTemperature, 0.001);
    d.f32(r.Beta, 0.001);
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const CNumeric*)
{
    d.u8(r.MemoryWidth);
    d.u8(r.MemoryDepth);
    d.u8(r.BaseSumBits);
    d.f32(r.MaxResolution, 1e-12);
    d.u8(r.PhasesDcmResolution);
    d.u16(r.FrameOverhead);
    d.u16(r.AcquisitionOverhead);
    // A member that the version lacks is not touched when reading, so it keeps whatever the record
    // held before. The same goes for the version tests in the other layouts.
    if (v >= 2) {
        d.f32(r.DcmStepMeanSetupTime, 1e-10);
        d.f32(r.DacAdcDitherAccessTime, 1e-10);
    }
    d.f32(r.PwcPeriod, 1e-12);
    d.f32(r.PwfC0, 1e-20);
    d.f32(r.PwfC1, 1e-20);
    d.obj(r.SupplyCurrent);
    // Versions 3 and 4 append their fields, so the earlier part has the same positions from
    // version 2 on.
    if (v >= 3)
        d.u32(r.FPGAVersionAtCalibration);
    if (v >= 4)
        d.u32(r.CpldSpiBridgeVersion);
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const CTz*)
{
    d.u8(r.Code);
    d.f32(r.FeedbackResistor, 0.001);
    d.f32(r.Saturation, 0.001);
    d.f32(r.TypicalBandwidth, 100);
    d.f32(r.TypicalEquivalentNoiseDensity, 1e-12);
    if (v >= 2)
        d.i16(r.dEPPMinimum);
    // Takes 8 bytes and is not rounded, unlike the 4-byte values around it.
    if (v >= 3)
        d.f64(r.ApdNodeOffsetVoltage);
    if (v >= 4)
        d.u8(r.UseApdTec);
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const CVamp*)
{
    d.u8(r.Code);
    d.f32(r.Gain, 0.001);
    d.f32(r.Saturation, 0.001);
    // Version 2 puts the delay before the bandwidth and not at the end, so reading it under the
    // wrong version would shift the bandwidth by 4 bytes.
    if (v >= 2)
        d.f32(r.Delay, 1e-12);
    d.f32(r.TypicalBandwidth, 100);
}

template <class D, class R>
void layoutOf(D& d, R& r, int, const CTemperatureCalibration*)
{
    d.i16(r.VapdDacCode);
    d.i8(r.Temperature);
}

template <class D, class R>
void layoutOf(D& d, R& r, int, const CApdGain*)
{
    d.f32(r.Gain, 0.001);
    d.u8(r.CalibrationStatus);
    // Stored in any order; afterRead sorts the entries by temperature.
    d.list(r.TemperatureCalibrations);
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const CApd*)
{
    d.u8(r.Position);
    // The identifier grew from one byte to four with version 2, which moves everything behind it
    // by 3 bytes.
    if (v == 1)
        d.u8(r.Identifier);
    else
        d.u32(r.Identifier);
    // Version 5 adds its fields in three places, 7 bytes in all: these two, the 850 response and
    // the permanent Tz connection.
    if (v >= 5) {
        d.u8(r.FiberCode);
        d.u8(r.VapdScale);
    }
    d.f32(r.MinimumMonitoringFrequency, 1e-5);
    d.u8(r.PowerMeterTzCode);
    d.u8(r.PowerMeterVampCode);
    d.f32(r.PowerMeterApdGainLow, 0.001);
    d.f32(r.PowerMeterApdGainHigh, 0.001);
    d.f32(r.PowerMeterOffsetCorrection, 0.001);
    d.u8(r.PowerMeterCalibrationStatus);
    d.f32(r.LiveFiberThreshold, 1e-10);
    if (v >= 3)
        d.f32(r.FiberLengthToOutputConnector, 0.001);
    d.f32(r.DefaultTemperatureCoefficient, 1e-5);
    if (v >= 2)
        d.f32(r.VbrRatioM1, 0.001);
    d.f32(r.VbrRatioM4, 0.001);
    d.f32(r.VbrRatioM10, 0.001);
    d.f32(r.VbrRatioM16, 0.001);
    d.f32(r.VbrRatioM25, 0.001);
    d.f32(r.MaximumApdGain, 0.001);
    d.f32(r.TemperatureCoefficient, 1e-5);
    d.f32(r.Vbr, 0.001);
    d.f32(r.ResponseAt1310, 0.001);
    if (v >= 5)
        d.f32(r.ResponseAt850, 0.001);
    if (v >= 4)
        d.f32(r.MaximumPowerBeforeOscillation, 1e-9);
    if (v >= 5)
        d.u8(r.PermanentTzConnection);
    if (v >= 6)
        d.f32(r.SaturationCurrent, 1e-9);
    // The list has no fixed size, so the fields of version 7 and later behind it can only be
    // reached by reading it through.
    d.list(r.Gains);
    if (v >= 7)
        d.u8(r.OutputPort);
    if (v >= 8) {
        d.u8(r.TecIsPresent);
        d.f32(r.ApdTemperatureTarget, 1e-6);
        d.opt(r.Thermistor);
    }
    if (v >= 9)
        d.u8(r.OscillationPatchEnable);
    // Version 11 has no branch of its own and shares the body of version 10.
    if (v >= 10) {
        d.f32(r.MaximumApdTemperature, 1e-6);
        d.f32(r.DeltaTemperatureTecOn, 1e-6);
        d.f32(r.DeltaTemperature, 1e-6);
    }
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const CRxSection*)
{
    d.u8(r.HsAdcResolution);
    d.megahertz(r.HsAdcSamplingRate);
    d.f32(r.HsAdcC0, 0.001);
    d.f32(r.HsAdcC1, 1e-6);
    d.f32(r.HsAdcOffsetTarget, 0.001);
    // Versions insert their fields next to related ones, so the offset of what follows depends on
    // the version; moving a line breaks images already written.
    if (v >= 3)
        d.f32(r.IdarkAdjustTzOutThreshold, 1e-5);
    d.u8(r.AdcDitherDacResolution);
    d.f32(r.AdcDitherDacC0, 1e-4);
    d.f32(r.AdcDitherDacC1, 1e-8);
    d.f32(r.AdcDitherDacDelay, 1e-9);
    if (v >= 5)
        d.f32(r.AdcDitherDacDelayPeriod, 1e-10);
    d.u8(r.IdarkDacResolution);
    d.f32(r.IdarkDacC0, 1e-12);
    d.f32(r.IdarkDacC1, 1e-12);
    d.f32(r.IdarkDacDelay, 1e-9);
    if (v >= 5)
        d.f32(r.IdarkDacDelayPeriod, 1e-10);
    d.u8(r.VapdDacResolution);
    d.f32(r.VapdDacC0LowScale, 0.001);
    d.f32(r.VapdDacC1LowScale, 1e-6);
    if (v >= 7) {
        d.f32(r.VapdDacC0HighScale, 0.001);
        d.f32(r.VapdDacC1HighScale, 1e-6);
    }
    d.f32(r.VapdDacDelay, 1e-7);
    if (v >= 5)
        d.f32(r.VapdDacDelayPeriod, 1e-10);
    d.obj(r.VapdSupplyCurrent);
    d.f32(r.ApdTemperatureC0, 0.01);
    d.f32(r.ApdTemperatureC1, 1e-6);
    if (v >= 4)
        d.f32(r.ChainSelectionDelay, 1e-6);
    if (v >= 5)
        d.f32(r.ChainSelectionDelayPeriod, 1e-10);
    // Version 1 has two retired fields of 2 bytes, here and before EPPd. Skipping either would
    // misread the rest of the section.
    if (v == 1)
        d.obsolete(2);
    d.f32(r.MaxLargeDitherAmplitude, 1e-5);
    d.i16(r.dPAQ);
    d.i16(r.dEPP);
    d.i16(r.MinimumEPP);
    if (v == 1)
        d.obsolete(2);
    d.i16(r.EPPd);
    if (v >= 6)
        d.f32(r.TransitionLevelForRecoveryCheck, 0.01);
    // Each list brings its own count byte and each entry its own version byte, so an empty list
    // takes exactly one byte.
    d.list(r.Tzs);
    d.list(r.Vamps);
    d.list(r.Apds);
    d.obj(r.VampInv);
    if (v >= 8) {
        d.f32(r.AmpPowerUpDelay, 1e-10);
        d.f32(r.AmpPowerDownDelay, 1e-10);
    }
    if (v >= 9)
        d.f32(r.ApdGainSelectionDelay, 1e-6);
    // Version 10 adds at least the flag byte, even without a supply current for the APD TEC.
    if (v >= 10)
        d.opt(r.ApdTecSupplyCurrent);
}

template <class D, class R>
void layoutOf(D& d, R& r, int, const CVfl*)
{
    d.u8(r.CalibrationStatus);
    d.i16(r.DacCode);
    d.obj(r.SupplyCurrent);
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const CRxGainMode*)
{
    d.u8(r.GainMode);
    d.u8(r.TzCode);
    d.u8(r.VampCode);
    d.f32(r.ApdGain, 0.001);
    d.f32(r.HighBandwidthFilter, 100);
    d.f32(r.LowBandwidthFilter, 100);
    d.u8(r.FresnelCalibrationStatus);
    d.f32(r.FresnelCorrection, 0.001);
    if (v >= 2)
        d.f32(r.LaserPowerRatio, 0.001);
    if (v >= 3) {
        d.f32(r.SaturationLeveldBm, 1e-6);
        d.f32(r.NEP1avgdBm, 1e-6);
    }
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const CPulse*)
{
    d.f32(r.Width, 1e-10);
    d.f32(r.IncidentApdPower, 1e-12);
    d.f32(r.NormalizationExponent, 0.001);
    // Inserted in the middle: version 1 goes straight from the normalization exponent to the
    // range.
    if (v >= 2)
        d.f32(r.OpticalPulseCalibration, 1e-12);
    d.f32(r.MinimumRange, 1e-7);
    d.f32(r.MaximumRange, 1e-7);
    d.i8(r.MaximumReflectanceLevelToDisplay);
    d.list(r.RxGainModes);
}

template <class D, class R>
void layoutOf(D& d, R& r, int, const CFresnelCorrection*)
{
    d.u8(r.TzCode);
    d.u8(r.VampCode);
    d.u8(r.Reserved);
    d.f32(r.Value, 0.001);
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const CLaser*)
{
    // The width of the identifier is the only difference between versions 1 and 2.
    if (v == 1)
        d.u8(r.Identifier);
    else
        d.u32(r.Identifier);
    d.f32(r.NominalWavelength, 1e-11);
    d.u8(r.FiberCode);
    if (v >= 4) {
        d.u8(r.PowerLevel);
        d.u8(r.ConnectorType);
    }
    d.f32(r.TypicalSpeckleNoise, 0.001);
    d.f32(r.MaxDutyCycle, 1e-5);
    d.f32(r.MaxPulseWidth, 1e-10);
    d.f32(r.CwModeDutyCycle, 1e-5);
    d.f32(r.CwModePulse, 1e-10);
    d.f32(r.Iop, 1e-5);
    d.f32(r.ExactWavelength, 1e-11);
    d.f32(r.VFoward, 0.001);
    d.u8(r.VFowardCalibrationStatus);
    d.f32(r.PeakPower, 1e-5);
    d.f32(r.TypicalLaserReflectance, 0.01);
    d.u8(r.TecPresent);
    d.i16(r.TecDacCode);
    d.u8(r.IncidentApdPowerCalibrationStatus);
    d.u8(r.ApdPosition);
    d.f32(r.PulseRiseTime, 1e-12);
    d.f32(r.PulseFallTime, 1e-12);
    if (v >= 3)
        d.u8(r.PulseCalibrationStatus);
    if (v >= 5)
        d.f32(r.FiberLengthToOutputConnector, 0.001);
    if (v >= 6) {
        d.u32(r.CurrentDitherNumberOfSteps);
        d.f32(r.CurrentDitherUnderdrive, 1e-6);
        d.f32(r.CurrentDitherOverdrive, 1e-6);
    }
    if (v >= 7) {
        d.f32(r.LaserResistance, 1e-6);
        d.f32(r.Ith, 1e-8);
        d.f32(r.CurrentReferencePulseWidth, 1e-11);
        d.f32(r.OverdriveCurrentRatioAtRefPulse, 1e-6);
        d.f32(r.OverdriveCurrentRatioSlope, 1e-6);
    }
    if (v >= 8)
        d.f32(r.MaximumIop, 1e-5);
    if (v >= 9)
        d.f32(r.FiberCInjectionLevelCorrection, 0.01);
    // The two lists stand between the fields of version 9 and those of version 10, so later
    // additions follow them and not the other scalar fields.
    d.list(r.Pulses);
    d.list(r.FresnelCorrections);
    if (v >= 10) {
        d.f32(r.ThermistorNominalResistance, 0.001);
        d.f32(r.ThermistorNominalTemperature, 0.001);
        d.f32(r.ThermistorBeta, 0.001);
        d.f32(r.TemperatureDitherStartPoint, 0.001);
        d.f32(r.TemperatureDitherStepSize, 0.001);
        d.u8(r.TemperatureDitherNumberOfSteps);
        d.f32(r.TemperatureDitherStepTime, 0.001);
        d.f32(r.WavelengthVsTemperatureCoefficient, 1e-15);
    }
    if (v >= 11) {
        d.u8(r.OutputPort);
        d.u8(r.OptimizationSequenceType);
    }
    if (v >= 12) {
        d.u8(r.PortType);
        d.u8(r.HaltTestStatus);
        // The correction is optional within version 12 too, with its flag byte in front.
        d.opt(r.TailingCorrection);
    }
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const CPulsor*)
{
    d.u8(r.Position);
    d.f32(r.ResistorValue, 0.001);
    // A pulsor position without a laser is valid, so code that walks the pulsors has to test the
    // laser first.
    d.opt(r.Laser);
    // Version 1 held a status byte and a calibration value that nothing reads any more.
    if (v == 1)
        d.obsolete(5);
    else
        d.u8(r.TimeToOutputConnectorCalibrationStatus);
    d.f32(r.TimeToOutputConnector, 1e-10);
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const CTxSection*)
{
    d.u8(r.VlasDacResolution);
    d.f32(r.VlasDacC0, 0.001);
    d.f32(r.VlasDacC1, 1e-6);
    d.f32(r.VlasDacDelay, 1e-9);
    if (v >= 2)
        d.f32(r.VlasDacDelayPeriod, 1e-10);
    if (v >= 3)
        d.f32(r.VlasBleedDelay, 1e-9);
    d.opt(r.Vfl);
    d.list(r.Pulsors);
    d.obj(r.VlasSupplyCurrent);
    d.obj(r.TecSupplyCurrent);
    // Follows the two supply currents, which are complete objects with version bytes of their own.
    if (v >= 4) {
        d.f32(r.ThermistorPullUpResistor, 0.001);
        d.u8(r.TecDacResolution);
    }
    if (v >= 5) {
        d.u8(r.StandardResolutionTableToUse);
        d.u8(r.HighResolutionTableToUse);
        d.u8(r.RealTimeResolutionTableToUse);
    }
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const COptical*)
{
    d.f32(r.TypicalLaserToOutputLoss, 0.001);
    d.f32(r.TypicalOutputToApdLoss, 0.001);
    d.u8(r.DynamicRangeTestStatus);
    d.u8(r.LinearityTestStatus);
    d.u8(r.MeasurementTestStatus);
    d.u8(r.LossExactitudeTestStatus);
    // Placed before the dead-zone status, so version 2 shifts that status and all later fields by
    // one byte.
    if (v >= 2)
        d.u8(r.OverTemperatureTestStatus);
    d.u8(r.DeadZoneTestStatus);
    d.f32(r.InternalFiberMinimumLength, 0.001);
    if (v >= 3)
        d.u8(r.FiberCode);
    // Optical and Optical2 are of one class and share one version slot, so both are written with
    // this field or both without it.
    if (v >= 4)
        d.u8(r.OutputPort);
}

template <class D, class R>
void layoutOf(D& d, R& r, int v, const CAdcPatch*)
{
    d.f32(r.AdcPipelinePatchDurationToApply, 1e-11);
    d.f32(r.AdcPipelinePatchFilterBandwidth, 0.001);
    d.u32(r.AdcPipelinePatchTriggerLevel);
    if (v >= 2) {
        d.f32(r.RelativeGlitchAmplitude, 1e-11);
        d.f32(r.HighSnrMaximumTraceDistortion, 1e-6);
    }
    // The model name stays last in both versions and takes kModelLength bytes without a
    // terminator.
    d.text(r.AdcModel, CAdcPatch::kModelLength);
}

template <class D, class R>
void layoutOf(D& d, R& r, int, const CTailingCorrection*)
{
    d.f32(r.EnableFromPulseWidth, 1e-10);
}

// Versions 1 to 3 of the root hold their texts in fixed widths, 4 and 5 counted.
template <class D, class R>
void layoutOf(D& d, R& r, int v, const CCalibration*)
{
    if (v >= 4) {
        d.ctext(r.ModelName);
        d.ctext(r.SupportedFiberCodes);
        d.ctext(r.OriginalPcbVersion);
        d.ctext(r.UpdatedPcbVersion);
        d.ctext(r.PcbSerialNumber);
        d.ctext(r.ProductSerialNumber);
        d.ctext(r.OriginalProductVersion);
        d.ctext(r.UpdatedProductVersion);
    } else {
        // The fixed texts take 91 bytes in versions 1 and 2, and 101 in version 3 with its ten
        // bytes of fiber codes. Longer texts are cut when written, so these versions can lose
        // characters that a counted text keeps.
        d.text(r.ModelName, 50);
        if (v == 3)
            d.text(r.SupportedFiberCodes, 10);
        d.text(r.OriginalPcbVersion, 4);
        d.text(r.UpdatedPcbVersion, 4);
        d.text(r.PcbSerialNumber, 15);
        d.text(r.ProductSerialNumber, 10);
        d.text(r.OriginalProductVersion, 4);
        d.text(r.UpdatedProductVersion, 4);
    }
    d.date(r.ProductionDate);
    d.date(r.LastCalibrationDate);
    d.u8(r.BoxType);
    d.u8(r.DevelopmentPhase);
    d.obj(r.Numeric);
    d.obj(r.RxSection);
    d.obj(r.TxSection);
    d.obj(r.Optical);
    // Versions 1 and 2 have no flag byte here at all, so afterRead has to clear the part for them.
    if (v >= 3)
        d.opt(r.Optical2);
    d.obj(r.PowerEnableSupplyCurrent);
    if (v >= 2)
        d.opt(r.AdcPatch);
    if (v >= 4) {
        d.ctext(r.TxPcbSerialNumber);
        d.u16(r.NonStandardProductNumber);
    }
    if (v >= 5)
        d.u8(r.DuveFamily);
}

template <class D, class R>
void layout(D& d, R& record, int version)
{
    // Const is removed from the tag type so that the reader's record and the writer's const record
    // reach the same layoutOf.
    layoutOf(d, record, version, static_cast<const std::remove_const_t<R>*>(nullptr));
}

// Three amplifier gains that version 1 images hold wrong.
void TreeReader::afterRead(CVamp& vamp, int version)
{
    if (version != 1)
        return;
    // The gains are compared within narrow windows because they come from floats. Code 0x11 with
    // 1.0 becomes 0.91, while the same code with 1.2 is outside its window and stays as it is.
    if (vamp.Code == 0x00 && vamp.Gain > -1.034 && vamp.Gain < -1.032)
        vamp.Gain = -1.045;
    else if (vamp.Code == 0x11 && vamp.Gain > 0.99 && vamp.Gain < 1.01)
        vamp.Gain = 0.91;
    else if (vamp.Code == 0x21 && vamp.Gain > 6.15 && vamp.Gain < 6.17)
        vamp.Gain = 5.62;
}

// Puts the temperatures in rising order for every version: 25, -10, 40 becomes -10, 25, 40. The
// entries are copied out, sorted and assigned back, so the list keeps its length.
void TreeReader::afterRead(CApdGain& gain, int)
{
    std::vector<CTemperatureCalibration> entries;
    for (BYTE i = 0; i < gain.TemperatureCalibrations.count(); ++i)
        entries.push_back(*gain.TemperatureCalibrations.at(i));
    // Stable, so entries of equal temperature keep the order they have in the image.
    std::stable_sort(entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return a.Temperature < b.Temperature; });
    for (std::size_t i = 0; i < entries.size(); ++i)
        *gain.TemperatureCalibrations.at(i) = entries[i];
}

void TreeReader::afterRead(CCalibration& calibration, int version)
{
    if (version > 2)
        return;
    // Versions 1 and 2 hold no fiber codes, so they get this fixed one, and anything left from an
    // earlier read is overwritten.
    calibration.SetSupportedFiberCodes("B");
    calibration.FreeOptical2();
    // The ADC patch came with version 2, so for version 1 a patch already in the model cannot be
    // from this image.
    if (version == 1)
        calibration.FreeAdcPatch();
}

} // namespace

double RoundToStep(double value, double step)
{
    if (value >= 0.0)
        return std::floor(value / step + 0.5) * step;
    // Mirrors the positive case: -0.0346 with step 0.01 gives -3.46 - 0.5 = -3.96, raised to -3,
    // so -0.03. Using floor here would give -0.04.
    return std::ceil(value / step - 0.5) * step;
}

// Reads from the stream's current position, which must be the root's version byte. An error midway
// leaves the calibration and the table partly filled, so neither should be used after a failure.
void ReadCalibrationTree(CByteStream& stream, CEepromVersionTable& asRead, CCalibration& calibration)
{
    try {
        TreeReader reader(stream, asRead);
        reader.obj(calibration);
    } catch (const std::bad_alloc&) {
        ThrowError(E_OUTOFMEMORY);
    }
    // Has to wait for the whole tree, because it compares the second optical section with the APDs
    // and lasers.
    ApplyOptical2Ports(calibration);
}

void WriteCalibrationTree(CByteStream& stream, const CEepromVersionTable& table, const CCalibration& calibration)
{
    try {
        TreeWriter writer(stream, table);
        writer.obj(calibration);
    } catch (const std::bad_alloc&) {
        ThrowError(E_OUTOFMEMORY);
    }
}

// Gives the second optical section and the parts on its fiber port 1 when the image names no
// ports. If Optical2 has fiber code 2, APDs and lasers with code 2 on port 0 move to port 1, while
// those of other fibers stay on 0.
void ApplyOptical2Ports(CCalibration& calibration)
{
    COptical* second = calibration.Optical2.get();
    // A non-zero port on either section means that the ports are already assigned, and then
    // nothing is changed. This also makes a second call harmless, since the first sets the port to
    // 1.
    if (!second || calibration.Optical.OutputPort != 0 || second->OutputPort != 0)
        return;
    second->OutputPort = 1;
    auto& apds = calibration.RxSection.Apds;
    for (BYTE i = 0; i < apds.count(); ++i) {
        CApd& apd = *apds.at(i);
        // A port other than 0 is kept, even if the fiber code matches.
        if (apd.OutputPort == 0 && apd.FiberCode == second->FiberCode)
            apd.OutputPort = 1;
    }
    auto& pulsors = calibration.TxSection.Pulsors;
    for (BYTE i = 0; i < pulsors.count(); ++i) {
        CLaser* laser = pulsors.at(i)->Laser.get();
        if (laser && laser->OutputPort == 0 && laser->FiberCode == second->FiberCode)
            laser->OutputPort = 1;
    }
}

} // namespace module_orcad
