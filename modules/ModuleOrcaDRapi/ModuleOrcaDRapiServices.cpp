// The low-level services and calibration operations of the remote module: registers, converters,
// switches, the acquisition engine and the tests, each one row of the entry-point table; and the
// PGR file the device leaves for the desktop to copy.

#include "modules/ModuleOrcaDRapi/RapiMemberSupport.h"
#include "platform/com/AtomicFile.h"
#include "platform/rapi/DeviceFiles.h"

#include <filesystem>
#include <system_error>

namespace module_orcad {

using rapi::Op;
using rapi::WireType;
using rapi_member::flagBytes;
using rapi_member::f64Bytes;
using rapi_member::i32Bytes;

namespace {

// The wire type fixes how many bytes go out; the value itself is only widened to the double or
// 64-bit integer that rapi::bytesOf takes. A SHORT of -5 is handed on as -5 and a BYTE of 200 as
// 200. The caller names the wire type, because T alone does not choose it.
template <class T>
rapi::Bytes bytesOf(WireType type, T value)
{
    if constexpr (std::is_floating_point_v<T>)
        return rapi::bytesOf(type, static_cast<double>(value));
    else
        return rapi::bytesOf(type, static_cast<std::int64_t>(value));
}

// SavePgrFile returns this one code when the device file cannot be found, opened or read whole,
// when the desktop target is refused and when the desktop write fails. A caller cannot tell these
// cases apart by the code.
constexpr HRESULT kInvalidHandle = HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE);

} // namespace

// ---------------------------------------------------------------- registers and converters

HRESULT CModuleOrcaDRapi::WriteByte(SHORT Address, BYTE Value)
{
    // The record takes 4 bytes: the address at offset 0, the value at offset 2 and a zero padding
    // byte at offset 3.
    return put(Op::WriteByte, rapi::encode(rapi::layouts::kAddressValue, {std::int64_t {Address}, std::int64_t {Value}}));
}

// The request is the bare 16-bit address, not the address-and-value record that WriteByte sends.
HRESULT CModuleOrcaDRapi::ReadByte(SHORT Address, BYTE* pVal)
{
    return straightGet(Op::ReadByte, pVal, bytesOf(WireType::I16, Address));
}

// Defines the getter and setter of one numeric property from its name. RAPI_PROPERTY(VlasDac,
// SHORT, I16) gives get_VlasDac, which reads through Op::VlasDacGet, and put_VlasDac, which sends
// an I16 through Op::VlasDacPut. Both rows must exist in the operation table under exactly those
// names, or the expansion does not compile.
#define RAPI_PROPERTY(Name, Type, Wire)                                                                  \
    HRESULT CModuleOrcaDRapi::get_##Name(Type* pVal) { return straightGet(Op::Name##Get, pVal); }       \
    HRESULT CModuleOrcaDRapi::put_##Name(Type newVal) { return put(Op::Name##Put, bytesOf(WireType::Wire, newVal)); }

// The C++ type and the wire type of a property have the same width: SHORT with I16, BYTE with U8,
// LONG with I32. A straight reply is copied up to the width of the caller's variable, so a wider
// wire type would lose its upper part on reading.
RAPI_PROPERTY(VlasDac, SHORT, I16)
RAPI_PROPERTY(VapdDac, SHORT, I16)
RAPI_PROPERTY(IdarkDac, SHORT, I16)
RAPI_PROPERTY(DitherAdcDac, SHORT, I16)
RAPI_PROPERTY(VflDac, SHORT, I16)
RAPI_PROPERTY(TzCode, BYTE, U8)
RAPI_PROPERTY(VampCode, BYTE, U8)
RAPI_PROPERTY(SmallDitherAmplitude, LONG, I32)
RAPI_PROPERTY(dPAQ, LONG, I32)
RAPI_PROPERTY(dEPP, LONG, I32)
RAPI_PROPERTY(EPP, LONG, I32)
RAPI_PROPERTY(EPPd, LONG, I32)
RAPI_PROPERTY(dEP, LONG, I32)
RAPI_PROPERTY(EP, LONG, I32)
RAPI_PROPERTY(EPd, LONG, I32)
RAPI_PROPERTY(Averages, LONG, I32)
RAPI_PROPERTY(Phases, BYTE, U8)
RAPI_PROPERTY(AddedSamples, BYTE, U8)
RAPI_PROPERTY(Pulser, BYTE, U8)
RAPI_PROPERTY(Pwc, SHORT, I16)
RAPI_PROPERTY(Pwf, SHORT, I16)
RAPI_PROPERTY(PhasesDec, SHORT, I16)
RAPI_PROPERTY(VapdScale, BYTE, U8)
RAPI_PROPERTY(Tec2Dac, LONG, I32)
RAPI_PROPERTY(Tec3Dac, LONG, I32)

#undef RAPI_PROPERTY

#define RAPI_FLAG_PROPERTY(Name)                                                                         \
    HRESULT CModuleOrcaDRapi::get_##Name(VARIANT_BOOL* pVal) { return flagGet(Op::Name##Get, pVal); }   \
    HRESULT CModuleOrcaDRapi::put_##Name(VARIANT_BOOL newVal) { return put(Op::Name##Put, flagBytes(newVal)); }

RAPI_FLAG_PROPERTY(PowerOn)
RAPI_FLAG_PROPERTY(VapdOn)
RAPI_FLAG_PROPERTY(VlasOn)
RAPI_FLAG_PROPERTY(VflOn)
RAPI_FLAG_PROPERTY(ApdPower)
RAPI_FLAG_PROPERTY(SortPhases)
RAPI_FLAG_PROPERTY(SaveAllAcquisition)
RAPI_FLAG_PROPERTY(PowerManagement)
RAPI_FLAG_PROPERTY(AdcOn)
RAPI_FLAG_PROPERTY(JigUpdateEnable)
RAPI_FLAG_PROPERTY(RxOn)

#undef RAPI_FLAG_PROPERTY

HRESULT CModuleOrcaDRapi::get_ApdTemperature(SHORT* pVal)
{
    // This property is read-only and has no position argument; ReadApdTemperature is the call that
    // takes an APD position and answers a double.
    return straightGet(Op::ApdTemperatureGet, pVal);
}

// Sends in one invocation the ten values that also exist as single properties, so that a complete
// set reaches the device in one request.
HRESULT CModuleOrcaDRapi::SetAcquisitionParameters(LONG dPAQ, LONG dEPP, LONG EPP, LONG EPPd, LONG dEP, LONG EP,
    LONG EPd, LONG Averages, BYTE Phases, BYTE AddedSamples)
{
    // The values are matched to the fields of kAcquisitionParameters by position, not by name.
    // Eight of them are 32-bit integers, so swapping two here would compile and send them to the
    // wrong places. They fill offsets 0 to 31, the two bytes follow at 32 and 33, and the record
    // is padded to 36.
    return put(Op::SetAcquisitionParameters,
        rapi::encode(rapi::layouts::kAcquisitionParameters,
            {std::int64_t {dPAQ}, std::int64_t {dEPP}, std::int64_t {EPP}, std::int64_t {EPPd}, std::int64_t {dEP},
                std::int64_t {EP}, std::int64_t {EPd}, std::int64_t {Averages}, std::int64_t {Phases},
                std::int64_t {AddedSamples}}));
}

// ---------------------------------------------------------------- switches, engine and tests

HRESULT CModuleOrcaDRapi::get_TecOn(BYTE Index, VARIANT_BOOL* pVal)
{
    // The index is the whole request, one byte, and the reply is the flag of that index alone.
    return flagGet(Op::TecOnGet, pVal, bytesOf(WireType::U8, Index));
}

HRESULT CModuleOrcaDRapi::put_TecOn(BYTE Index, VARIANT_BOOL newVal)
{
    // The index and the flag share one two-byte record, so this setter encodes a layout where the
    // plain flag properties send flagBytes alone. VARIANT_TRUE enters as -1, and the Flag field
    // has the job of turning it into the wire's single byte.
    return put(Op::TecOnPut, rapi::encode(rapi::layouts::kTecOn, {std::int64_t {Index}, std::int64_t {newVal}}));
}

// The start carries no parameters, so they have to be set by earlier calls, through
// SetAcquisitionParameters or the single properties.
HRESULT CModuleOrcaDRapi::StartFpgaAcquisition()
{
    return command(Op::StartFpgaAcquisition);
}

HRESULT CModuleOrcaDRapi::StopFpga()
{
    return command(Op::StopFpga);
}

HRESULT CModuleOrcaDRapi::StartFpgaContinuousMode()
{
    return command(Op::StartFpgaContinuousMode);
}

HRESULT CModuleOrcaDRapi::get_FpgaStatus(SHORT* pVal)
{
    return straightGet(Op::FpgaStatusGet, pVal);
}

// The array belongs to the caller, as with any COM out parameter. That is why the variant form
// below receives it in a SafeArrayValue, which releases it on every path.
HRESULT CModuleOrcaDRapi::get_AcquisitionSamples(SAFEARRAY** pVal)
{
    return listGet(Op::AcquisitionSamples, pVal);
}

// Offers the same samples as an array of VARIANTs, for callers that cannot take an array of LONG.
// It makes one device call through get_AcquisitionSamples and converts the result on the desktop.
HRESULT CModuleOrcaDRapi::get_AcquisitionSamplesVariant(SAFEARRAY** pVal)
{
    // The pointer is tested before the device is asked, so a null argument costs no invocation.
    if (!pVal)
        return reportError(uuidof<_IModuleOrcaD>(), E_POINTER);
    SafeArrayValue samples;
    const HRESULT fetched = get_AcquisitionSamples(samples.put());
    if (FAILED(fetched))
        return fetched;
    // The device call is already over here and the conversion works on local data only, hence the
    // unlocked frame. A missing array, or one that does not convert to LONG values, becomes an
    // empty list, and the caller gets an array without elements instead of a failure.
    const HRESULT built = unlockedFrame(uuidof<_IModuleOrcaD>(), [&] {
        const auto values = samples ? samples.toVector<LONG>().value_or(std::vector<LONG>()) : std::vector<LONG>();
        std::vector<Variant> items;
        items.reserve(values.size());
        for (LONG value : values)
            items.emplace_back(std::int32_t(value));
        *pVal = arrayFor(std::span<const Variant>(items));
    });
    // A conversion failure wins; otherwise the code of the fetch is returned, so a success code
    // other than S_OK still reaches the caller.
    return FAILED(built) ? built : fetched;
}

// Uses the same 4-byte record as WriteByte; only the entry point tells the device which kind of
// write is meant.
HRESULT CModuleOrcaDRapi::WriteMultiplexByte(SHORT Address, BYTE Value)
{
    return put(Op::WriteMultiplexByte,
        rapi::encode(rapi::layouts::kAddressValue, {std::int64_t {Address}, std::int64_t {Value}}));
}

HRESULT CModuleOrcaDRapi::ReadMultiplexByte(SHORT Address, BYTE* pVal)
{
    return straightGet(Op::ReadMultiplexByte, pVal, bytesOf(WireType::I16, Address));
}

// The time is sent along and the waiting is left to the device: nothing is timed or polled here.
// The value goes out as the caller gave it, without a change of unit.
HRESULT CModuleOrcaDRapi::WaitForDataReady(double TimeToWait, VARIANT_BOOL* pVal)
{
    return flagGet(Op::WaitForDataReady, pVal, bytesOf(WireType::F64, TimeToWait));
}

HRESULT CModuleOrcaDRapi::GetFpgaVersion(LONG* Major, LONG* Minor, LONG* Revision, LONG* Build)
{
    // All four pointers are tested before the invocation, so a call with one null pointer writes
    // none of the others.
    if (!Major || !Minor || !Revision || !Build)
        return reportError(uuidof<ILowLevelServices>(), E_POINTER);
    return frame(uuidof<ILowLevelServices>(), [&] {
        const auto reply = invokeOrRaise(Op::GetFpgaVersionNumbers);
        // The decoded values come back in field order: Major at offset 0, Minor at 4, Revision at
        // 8 and Build at 12. The indexes below depend on that order.
        const auto values = rapi::decode(rapi::layouts::kFpgaVersionNumbers, reply.bytes);
        *Major = static_cast<LONG>(rapi::asInteger(values[0]));
        *Minor = static_cast<LONG>(rapi::asInteger(values[1]));
        *Revision = static_cast<LONG>(rapi::asInteger(values[2]));
        *Build = static_cast<LONG>(rapi::asInteger(values[3]));
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::get_FpgaPLID(SHORT* pVal)
{
    return straightGet(Op::FpgaPLIDGet, pVal);
}

// A position of 258 (0x102) is sent as 2, and -1 as 255. SelectApd narrows its position in the
// same way, while SetVApd and the conversion calls send all 16 bits.
HRESULT CModuleOrcaDRapi::SetApdGain(SHORT ApdPosition, double Gain)
{
    // The position travels as its low byte.
    return put(Op::SetApdGain, rapi::encode(rapi::layouts::kApdGain, {std::int64_t {ApdPosition & 0xFF}, Gain}));
}

// Takes no position as input: the device answers with a position and the gain that goes with it.
// The wire field is one unsigned byte, so the position written to the caller lies between 0 and
// 255.
HRESULT CModuleOrcaDRapi::GetApdGain(SHORT* ApdPosition, double* Gain)
{
    if (!ApdPosition || !Gain)
        return reportError(uuidof<ILowLevelServices>(), E_POINTER);
    return frame(uuidof<ILowLevelServices>(), [&] {
        const auto reply = invokeOrRaise(Op::GetApdGain);
        const auto values = rapi::decode(rapi::layouts::kApdGain, reply.bytes);
        *ApdPosition = static_cast<SHORT>(rapi::asInteger(values[0]));
        *Gain = rapi::asDouble(values[1]);
        return reply.result;
    });
}

// Works in two stages. The device first writes its data to a file with a fixed name in its own
// store; the desktop then reads that file into memory, deletes it and writes the content to
// FileName. The whole sequence runs in one frame, because the fixed device name is shared by every
// call.
HRESULT CModuleOrcaDRapi::SavePgrFile(BSTR FileName, LONG ModuleId, VARIANT_BOOL Overwrite)
{
    return frame(uuidof<ILowLevelServices>(), [&]() -> HRESULT {
        // The true lets the device replace its own working file, which may remain from a call that
        // stopped before the delete. The caller's Overwrite concerns the desktop target alone and
        // is not sent.
        const auto reply = invokeOrRaise(Op::SavePgrFile, rapi::encodeSavePgrFile(rapi::kPgrFileName, ModuleId, true));
        // The search is made for the file's size, which sets the length of the read buffer. Only
        // the low 32 bits are used, enough for files under 4 GB.
        CE_FIND_DATA found {};
        HANDLE search = CeFindFirstFile(rapi::kPgrFileName, &found);
        if (search == INVALID_HANDLE_VALUE)
            return kInvalidHandle;
        CeFindClose(search);
        HANDLE file = CeCreateFile(rapi::kPgrFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return kInvalidHandle;
        std::vector<std::uint8_t> content(found.nFileSizeLow);
        DWORD read = 0;
        const BOOL whole = CeReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
        CeCloseHandle(file);
        // A read can succeed and still deliver fewer bytes than asked, so the count is compared as
        // well. On this return the device file stays where it is.
        if (!whole || read != content.size())
            return kInvalidHandle;
        // The content is in memory from here on, so the device copy goes before the target is
        // examined. A refused target or a failed write therefore leaves no file on the device, and
        // a new attempt has to invoke the device again.
        CeDeleteFile(rapi::kPgrFileName);
        // A null BSTR counts as an empty string: SysStringLen answers 0 for it, and the literal
        // gives the view a valid pointer. The path then comes out empty and is rejected below.
        const std::filesystem::path target(std::u16string_view(FileName ? FileName : u"", SysStringLen(FileName)));
        std::error_code error;
        // The error_code overload keeps exists from throwing on a path that cannot be examined.
        // With Overwrite set, the test for an existing file is skipped altogether.
        if (target.empty() || (!Overwrite && std::filesystem::exists(target, error)))
            return kInvalidHandle;
        // The desktop file is written whole or not at all.
        if (WriteFileAtomically(target, content) != 0)
            return kInvalidHandle;
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::get_DitherAdcDacMin(SHORT* pVal)
{
    return straightGet(Op::DitherAdcDacMinGet, pVal);
}

HRESULT CModuleOrcaDRapi::get_DitherAdcDacMax(SHORT* pVal)
{
    return straightGet(Op::DitherAdcDacMaxGet, pVal);
}

// Both limits travel in one 4-byte record, the minimum at offset 0 and the maximum at 2, so one
// invocation changes the pair. The two getters above read them back one at a time.
HRESULT CModuleOrcaDRapi::ChangeDitherAdcDacLimits(SHORT Minimum, SHORT Maximum)
{
    return put(Op::ChangeDitherAdcDacLimits,
        rapi::encode(rapi::layouts::kDitherLimits, {std::int64_t {Minimum}, std::int64_t {Maximum}}));
}

HRESULT CModuleOrcaDRapi::WriteCalibrationEepromTestPatern()
{
    return command(Op::WriteCalibrationEepromTestPatern);
}

// Only a flag comes back; the pattern itself does not travel to the desktop.
HRESULT CModuleOrcaDRapi::ReadCalibrationEepromTestPatern(VARIANT_BOOL* pVal)
{
    return flagGet(Op::ReadCalibrationEepromTestPatern, pVal);
}

HRESULT CModuleOrcaDRapi::PerformModuleMemoryTest(VARIANT_BOOL* pVal)
{
    return flagGet(Op::PerformModuleMemoryTest, pVal);
}

// The position is cut to its low byte to fit the one-byte field, and the scale follows it
// directly, so the record is two bytes without padding.
HRESULT CModuleOrcaDRapi::SelectApd(SHORT ApdPosition, BYTE VapdScale)
{
    return put(Op::SelectApd,
        rapi::encode(rapi::layouts::kSelectApd, {std::int64_t {ApdPosition & 0xFF}, std::int64_t {VapdScale}}));
}

HRESULT CModuleOrcaDRapi::get_SelectedApd(SHORT* pVal)
{
    return straightGet(Op::SelectedApdGet, pVal);
}

// Unlike the memory test, this one has no flag to return: the outcome reaches the caller through
// the HRESULT alone.
HRESULT CModuleOrcaDRapi::PerformModuleRegistersTest()
{
    return command(Op::PerformModuleRegistersTest);
}

// ---------------------------------------------------------------- later services

HRESULT CModuleOrcaDRapi::DumpAllModuleRegisters(BSTR)
{
    return notImplemented(uuidof<ILowLevelServices5>());
}

HRESULT CModuleOrcaDRapi::get_UseVapdDac16(VARIANT_BOOL* pVal)
{
    return gatedFlagGet(Op::UseVapdDac16Get, pVal);
}

HRESULT CModuleOrcaDRapi::put_UseVapdDac16(VARIANT_BOOL newVal)
{
    return gatedPut(Op::UseVapdDac16Put, flagBytes(newVal));
}

// Picks the table row by the server's version. A row with fromVersion 2 and belowVersion 0, for
// example, serves version 2 and everything above, and version 1 falls through to the older entry
// point. The caller gets a LONG either way.
HRESULT CModuleOrcaDRapi::get_VapdDac16(LONG* pVal)
{
    if (rapi::operation(Op::VapdDac16Get).servedBy(m_serverVersion))
        return straightGet(Op::VapdDac16Get, pVal);
    // Older servers have the 16-bit converter only; its value is widened with its sign.
    return valueGet(Op::VapdDac16GetBefore2, pVal);
}

// The fallback of the getter has no counterpart here: a write goes through the one gated row
// whatever the server's version is.
HRESULT CModuleOrcaDRapi::put_VapdDac16(LONG newVal)
{
    return gatedPut(Op::VapdDac16Put, bytesOf(WireType::I32, newVal));
}

// The APD TEC has no entry point on the device: the members say so, and the reads are defined.
HRESULT CModuleOrcaDRapi::get_ApdTecOn(VARIANT_BOOL* pVal)
{
    return definedGet(uuidof<ILowLevelServices7>(), pVal, VARIANT_BOOL {VARIANT_FALSE});
}

HRESULT CModuleOrcaDRapi::put_ApdTecOn(VARIANT_BOOL)
{
    return notImplemented(uuidof<ILowLevelServices7>());
}

HRESULT CModuleOrcaDRapi::get_ApdTecDac(LONG* pVal)
{
    return definedGet(uuidof<ILowLevelServices7>(), pVal, LONG {0});
}

HRESULT CModuleOrcaDRapi::put_ApdTecDac(LONG)
{
    return notImplemented(uuidof<ILowLevelServices7>());
}

// The answer is the constant 0.0, not a measurement, and a caller cannot tell this from the result
// code alone.
HRESULT CModuleOrcaDRapi::ReadModuleTemperature(double* pVal)
{
    return definedGet(uuidof<ILowLevelServices7>(), pVal, 0.0);
}

// The position is a full 16-bit value at offset 0 and the voltage starts at offset 8; the 6 bytes
// between them are zero padding.
HRESULT CModuleOrcaDRapi::SetVApd(SHORT apdPosition, double tension)
{
    return put(Op::SetVApd, rapi::encode(rapi::layouts::kSetVApd, {std::int64_t {apdPosition}, tension}));
}

HRESULT CModuleOrcaDRapi::ReadApdTemperature(SHORT apdPosition, double* pVal)
{
    return straightGet(Op::ReadApdTemperature, pVal, bytesOf(WireType::I16, apdPosition));
}

// Shares the kApdChain record with ConvertVampInvToApdPower. The last field, at offset 24, carries
// the APD power here and the inverse conversion's input there, so a change to that layout affects
// both calls.
HRESULT CModuleOrcaDRapi::ConvertApdPowerToFpgaLsb(SHORT apdPosition, double gain, BYTE tzCode, BYTE vampCode,
    double apdPower, double* pVal)
{
    return straightGet(Op::ConvertApdPowerToFpgaLsb, pVal,
        rapi::encode(rapi::layouts::kApdChain,
            {std::int64_t {apdPosition}, gain, std::int64_t {tzCode}, std::int64_t {vampCode}, apdPower}));
}

// Sends the first four values of the same record without the power. kApdChainOffset ends at 24
// bytes, and a fifth value would have no field to go to.
HRESULT CModuleOrcaDRapi::AdjustAmplificationChainOffset(SHORT apdPosition, double gain, BYTE tzCode, BYTE vampCode)
{
    return put(Op::AdjustAmplificationChainOffset,
        rapi::encode(rapi::layouts::kApdChainOffset,
            {std::int64_t {apdPosition}, gain, std::int64_t {tzCode}, std::int64_t {vampCode}}));
}

HRESULT CModuleOrcaDRapi::ConvertVampInvToApdPower(SHORT apdPosition, double gain, BYTE tzCode, BYTE vampCode,
    double vampInv, double* pVal)
{
    return straightGet(Op::ConvertVampInvToApdPower, pVal,
        rapi::encode(rapi::layouts::kApdChain,
            {std::int64_t {apdPosition}, gain, std::int64_t {tzCode}, std::int64_t {vampCode}, vampInv}));
}

HRESULT CModuleOrcaDRapi::SetApdTemperature(SHORT, double)
{
    return notImplemented(uuidof<IApdCalibration2>());
}

// The caller gives no gain mode, so NormalGain is sent in its place. The record is the one
// ConvertDbDuveToApdPower2 uses, where the mode is the caller's choice.
HRESULT CModuleOrcaDRapi::ConvertDbDuveToApdPower(double value, double wavelength, double pulseWidth, double* pVal)
{
    return straightGet(Op::ConvertDbDuveToApdPower, pVal,
        rapi::encode(rapi::layouts::kDbDuve, {value, wavelength, pulseWidth, std::int64_t {NormalGain}}));
}

HRESULT CModuleOrcaDRapi::ConvertDbDuveToApdPower2(double value, double wavelength, double pulseWidth,
    EGainMode gainMode, double* pVal)
{
    return straightGet(Op::ConvertDbDuveToApdPower2, pVal,
        rapi::encode(rapi::layouts::kDbDuve, {value, wavelength, pulseWidth, std::int64_t {gainMode}}));
}

HRESULT CModuleOrcaDRapi::get_VlasMax(double* pVal)
{
    return straightGet(Op::VlasMaxGet, pVal);
}

HRESULT CModuleOrcaDRapi::GetExpectedIop(SHORT pulsorPosition, double pulseWidth, double* pVal)
{
    return straightGet(Op::GetExpectedIop, pVal,
        rapi::encode(rapi::layouts::kPulsorPulse, {std::int64_t {pulsorPosition}, pulseWidth}));
}

HRESULT CModuleOrcaDRapi::GetExpectedVlas(SHORT pulsorPosition, double pulseWidth, double* pVal)
{
    return straightGet(Op::GetExpectedVlas, pVal,
        rapi::encode(rapi::layouts::kPulsorPulse, {std::int64_t {pulsorPosition}, pulseWidth}));
}

// All five arguments are doubles and are matched to the fields by position, so the compiler cannot
// notice two of them in the wrong order. They fill the 40 bytes of the record without gaps.
HRESULT CModuleOrcaDRapi::StartPWM(double wavelength, double pulseWidth, double laserDutyCycle, double modulation,
    double modulationDutyCycle)
{
    return put(Op::StartPWM,
        rapi::encode(rapi::layouts::kStartPwm, {wavelength, pulseWidth, laserDutyCycle, modulation, modulationDutyCycle}));
}

HRESULT CModuleOrcaDRapi::StopPWM()
{
    return command(Op::StopPWM);
}

HRESULT CModuleOrcaDRapi::get_VflCalibrationEnable(VARIANT_BOOL* pVal)
{
    return flagGet(Op::VflCalibrationEnableGet, pVal);
}

// One property drives two entry points: a start that carries a byte and a stop that carries
// nothing. Any nonzero value starts, so 1 works as well as VARIANT_TRUE.
HRESULT CModuleOrcaDRapi::put_VflCalibrationEnable(VARIANT_BOOL newVal)
{
    // The byte 0 starts the locator even when its calibration has not passed.
    if (newVal)
        return put(Op::VflCalibrationStart, rapi::Bytes {0});
    return command(Op::VflCalibrationStop);
}

// This face keeps no state of its own for the property: reading and writing both go to the owner's
// members, so the two interfaces always show the same value. It needs the owner alive for as long
// as it is called.
HRESULT RapiVflCalibrationFace::get_Enable(VARIANT_BOOL* pVal)
{
    return m_owner.get_VflCalibrationEnable(pVal);
}

HRESULT RapiVflCalibrationFace::put_Enable(VARIANT_BOOL newVal)
{
    return m_owner.put_VflCalibrationEnable(newVal);
}

} // namespace module_orcad
