// The service members for production and calibration benches: the module's ports and registers,
// a few engine switches and self-tests, the acquisition options, and the calibration and
// pulse-width-modulation operations.

#include "modules/ModuleOrcaD/CModuleOrcaD.h"

#include "modules/ModuleOrcaD/MemberSupport.h"
#include "platform/com/VariantValue.h"

#include <cmath>

namespace module_orcad {

namespace {

// How long the sample read-out waits for data ready, in seconds.
constexpr double kAcquisitionSamplesWait = 10.0;

} // namespace

void CModuleOrcaD::setModeBit(BYTE bit, bool on)
{
    if (on)
        Regs().Bus().SetMultiplexBits(reg::kMode, bit);
    else
        Regs().Bus().ClearMultiplexBits(reg::kMode, bit);
}

void CModuleOrcaD::WriteAcquisitionParameters(LONG dPAQ, LONG dEPP, LONG EPP, LONG EPPd, LONG dEP, LONG EP, LONG EPd,
    LONG averages, BYTE phases, BYTE addedSamples)
{
    CRegisterBus& bus = Regs().Bus();
    bus.WriteMultiplexWord(reg::kDPaq, static_cast<USHORT>(dPAQ));
    bus.WriteMultiplexWord(reg::kDEpp, static_cast<USHORT>(dEPP));
    bus.WriteMultiplexWord(reg::kEpp, static_cast<USHORT>(EPP));
    bus.WriteMultiplexWord(reg::kEppd, static_cast<USHORT>(EPPd));
    bus.WriteMultiplexWord(reg::kDEp, static_cast<USHORT>(dEP));
    bus.WriteMultiplexDword(reg::kEp, static_cast<ULONG>(EP));
    bus.WriteMultiplexDword(reg::kEpd, static_cast<ULONG>(EPd));
    bus.WriteMultiplexDword(reg::kAverages, static_cast<ULONG>(averages));
    bus.WriteMultiplexByte(reg::kPhases, phases);
    bus.WriteMultiplexByte(reg::kAddedSamples, addedSamples);
}

// ---------------------------------------------------------------- registers

HRESULT CModuleOrcaD::WriteByte(SHORT Address, BYTE Value)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteByte(static_cast<BYTE>(Address), Value);
    });
}

HRESULT CModuleOrcaD::ReadByte(SHORT Address, BYTE* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadByte(static_cast<BYTE>(Address), 0xFF);
    });
}

HRESULT CModuleOrcaD::get_VlasDac(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<SHORT>(Regs().GetDac(reg::kVlasDac));
    });
}

HRESULT CModuleOrcaD::put_VlasDac(SHORT newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().SetDac(reg::kVlasDac, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_VapdDac(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<SHORT>(Regs().GetDac(reg::kVapdDac));
    });
}

HRESULT CModuleOrcaD::put_VapdDac(SHORT newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().SetDac(reg::kVapdDac, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_IdarkDac(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<SHORT>(Regs().GetDac(reg::kIdarkDac));
    });
}

HRESULT CModuleOrcaD::put_IdarkDac(SHORT newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().SetDac(reg::kIdarkDac, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_DitherAdcDac(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<SHORT>(Regs().Bus().ReadMultiplexWord(reg::kDitherDac, 4095));
    });
}

HRESULT CModuleOrcaD::put_DitherAdcDac(SHORT newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexWord(reg::kDitherDac, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_VflDac(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<SHORT>(Regs().GetDac(reg::kVflDac));
    });
}

HRESULT CModuleOrcaD::put_VflDac(SHORT newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().SetDac(reg::kVflDac, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_ApdTemperature(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().GetApdTemperature();
    });
}

HRESULT CModuleOrcaD::get_TzCode(BYTE* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexByte(reg::kTzCode, 243);
    });
}

HRESULT CModuleOrcaD::put_TzCode(BYTE newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexByte(reg::kTzCode, newVal);
    });
}

HRESULT CModuleOrcaD::get_VampCode(BYTE* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexByte(reg::kVampCode, 115);
    });
}

HRESULT CModuleOrcaD::put_VampCode(BYTE newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexByte(reg::kVampCode, newVal);
    });
}

HRESULT CModuleOrcaD::get_SmallDitherAmplitude(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().GetSmallDitherAmplitude();
    });
}

HRESULT CModuleOrcaD::put_SmallDitherAmplitude(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().SetSmallDitherAmplitude(static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_dPAQ(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexWord(reg::kDPaq, 0xFFFF);
    });
}

HRESULT CModuleOrcaD::put_dPAQ(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexWord(reg::kDPaq, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_dEPP(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexWord(reg::kDEpp, 0xFFFF);
    });
}

HRESULT CModuleOrcaD::put_dEPP(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexWord(reg::kDEpp, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_EPP(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexWord(reg::kEpp, 0xFFFF);
    });
}

HRESULT CModuleOrcaD::put_EPP(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexWord(reg::kEpp, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_EPPd(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexWord(reg::kEppd, 0xFFFF);
    });
}

HRESULT CModuleOrcaD::put_EPPd(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexWord(reg::kEppd, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_dEP(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexWord(reg::kDEp, 0xFFFF);
    });
}

HRESULT CModuleOrcaD::put_dEP(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexWord(reg::kDEp, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_EP(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<LONG>(Regs().Bus().ReadMultiplexDword(reg::kEp, 0x3FFFF));
    });
}

HRESULT CModuleOrcaD::put_EP(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexDword(reg::kEp, static_cast<ULONG>(newVal));
    });
}

HRESULT CModuleOrcaD::get_EPd(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<LONG>(Regs().Bus().ReadMultiplexDword(reg::kEpd, 0x1FFFF));
    });
}

HRESULT CModuleOrcaD::put_EPd(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexDword(reg::kEpd, static_cast<ULONG>(newVal));
    });
}

HRESULT CModuleOrcaD::get_Averages(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<LONG>(Regs().Bus().ReadMultiplexDword(reg::kAverages, 0x1FFFF));
    });
}

HRESULT CModuleOrcaD::put_Averages(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexDword(reg::kAverages, static_cast<ULONG>(newVal));
    });
}

HRESULT CModuleOrcaD::get_Phases(BYTE* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexByte(reg::kPhases, 127);
    });
}

HRESULT CModuleOrcaD::put_Phases(BYTE newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexByte(reg::kPhases, newVal);
    });
}

HRESULT CModuleOrcaD::get_AddedSamples(BYTE* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexByte(reg::kAddedSamples, 255);
    });
}

HRESULT CModuleOrcaD::put_AddedSamples(BYTE newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexByte(reg::kAddedSamples, newVal);
    });
}

HRESULT CModuleOrcaD::SetAcquisitionParameters(LONG dPAQ, LONG dEPP, LONG EPP, LONG EPPd, LONG dEP, LONG EP, LONG EPd, LONG Averages, BYTE Phases, BYTE AddedSamples)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        WriteAcquisitionParameters(dPAQ, dEPP, EPP, EPPd, dEP, EP, EPd, Averages, Phases, AddedSamples);
    });
}

HRESULT CModuleOrcaD::get_Pulser(BYTE* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().GetPulser();
    });
}

HRESULT CModuleOrcaD::put_Pulser(BYTE newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().SetPulser(newVal);
    });
}

HRESULT CModuleOrcaD::get_Pwc(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<SHORT>(Regs().Bus().ReadMultiplexWord(reg::kPwc, 2047));
    });
}

HRESULT CModuleOrcaD::put_Pwc(SHORT newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexWord(reg::kPwc, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_Pwf(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<SHORT>(Regs().Bus().ReadMultiplexWord(reg::kPwf, 511));
    });
}

HRESULT CModuleOrcaD::put_Pwf(SHORT newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexWord(reg::kPwf, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_PowerOn(VARIANT_BOOL* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = toVariantBool(Regs().GetPowerOn());
    });
}

HRESULT CModuleOrcaD::put_PowerOn(VARIANT_BOOL newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().SetPowerOn(newVal != 0);
    });
}

HRESULT CModuleOrcaD::get_VapdOn(VARIANT_BOOL* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = toVariantBool(Regs().Bus().GetVapdOn());
    });
}

HRESULT CModuleOrcaD::put_VapdOn(VARIANT_BOOL newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().SetVapdOn(newVal != 0);
    });
}

HRESULT CModuleOrcaD::get_VlasOn(VARIANT_BOOL* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = toVariantBool(Regs().Bus().GetVlasOn());
    });
}

HRESULT CModuleOrcaD::put_VlasOn(VARIANT_BOOL newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().SetVlasOn(newVal != 0);
    });
}

HRESULT CModuleOrcaD::get_VflOn(VARIANT_BOOL* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = toVariantBool(Regs().Bus().GetVflOn());
    });
}

HRESULT CModuleOrcaD::put_VflOn(VARIANT_BOOL newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().SetVflOn(newVal != 0);
    });
}

HRESULT CModuleOrcaD::get_TecOn(BYTE Index, VARIANT_BOOL* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = toVariantBool(Regs().GetTecOn(Index));
    });
}

HRESULT CModuleOrcaD::put_TecOn(BYTE Index, VARIANT_BOOL newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().SetTecOn(Index, newVal != 0);
    });
}

HRESULT CModuleOrcaD::StartFpgaAcquisition()
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().StartFpgaAcquisition();
    });
}

HRESULT CModuleOrcaD::StopFpga()
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().StopFpga();
    });
}

HRESULT CModuleOrcaD::StartFpgaContinuousMode()
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().StartFpgaContinuousMode();
    });
}

HRESULT CModuleOrcaD::get_FpgaStatus(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().GetFpgaStatus();
    });
}

HRESULT CModuleOrcaD::WriteMultiplexByte(SHORT Address, BYTE Value)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexByte(static_cast<BYTE>(Address), Value);
    });
}

HRESULT CModuleOrcaD::ReadMultiplexByte(SHORT Address, BYTE* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexByte(static_cast<BYTE>(Address), 0xFF);
    });
}

HRESULT CModuleOrcaD::get_PhasesDec(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<SHORT>(Regs().Bus().ReadMultiplexWord(reg::kPhasesDec, 511));
    });
}

HRESULT CModuleOrcaD::put_PhasesDec(SHORT newVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().Bus().WriteMultiplexWord(reg::kPhasesDec, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_DitherAdcDacMin(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<SHORT>(Regs().Bus().ReadMultiplexWord(reg::kDitherMin, 4095));
    });
}

HRESULT CModuleOrcaD::get_DitherAdcDacMax(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<SHORT>(Regs().Bus().ReadMultiplexWord(reg::kDitherMax, 4095));
    });
}

HRESULT CModuleOrcaD::ChangeDitherAdcDacLimits(SHORT Minimum, SHORT Maximum)
{
    return registerFrame(uuidof<ILowLevelServices>(), [&] {
        Regs().ChangeDitherAdcDacLimits(static_cast<USHORT>(Minimum), static_cast<USHORT>(Maximum));
    });
}

HRESULT CModuleOrcaD::get_AdcOn(VARIANT_BOOL* pVal)
{
    return registerFrame(uuidof<ILowLevelServices2>(), [&] {
        requireOutput(pVal);
        *pVal = toVariantBool(Regs().GetAdcOn());
    });
}

HRESULT CModuleOrcaD::put_AdcOn(VARIANT_BOOL newVal)
{
    return registerFrame(uuidof<ILowLevelServices2>(), [&] {
        Regs().SetAdcOn(newVal != 0);
    });
}

HRESULT CModuleOrcaD::get_VapdScale(BYTE* pVal)
{
    return registerFrame(uuidof<ILowLevelServices2>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().GetVapdScale();
    });
}

HRESULT CModuleOrcaD::put_VapdScale(BYTE newVal)
{
    return registerFrame(uuidof<ILowLevelServices2>(), [&] {
        Regs().SetVapdScale(newVal);
    });
}

HRESULT CModuleOrcaD::SelectApd(SHORT ApdPosition, BYTE VapdScale)
{
    return registerFrame(uuidof<ILowLevelServices2>(), [&] {
        Regs().SelectApd(static_cast<BYTE>(ApdPosition), VapdScale);
    });
}

HRESULT CModuleOrcaD::get_SelectedApd(SHORT* pVal)
{
    return registerFrame(uuidof<ILowLevelServices2>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().GetSelectedApd();
    });
}

HRESULT CModuleOrcaD::get_Tec2Dac(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices3>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexWord(reg::kTec2Dac, 4095);
    });
}

HRESULT CModuleOrcaD::put_Tec2Dac(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices3>(), [&] {
        Regs().SetTecDac(reg::kTec2Dac, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_Tec3Dac(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices3>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexWord(reg::kTec3Dac, 4095);
    });
}

HRESULT CModuleOrcaD::put_Tec3Dac(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices3>(), [&] {
        Regs().SetTecDac(reg::kTec3Dac, static_cast<USHORT>(newVal));
    });
}

HRESULT CModuleOrcaD::get_JigUpdateEnable(VARIANT_BOOL* pVal)
{
    return registerFrame(uuidof<ILowLevelServices2>(), [&] {
        requireOutput(pVal);
        *pVal = toVariantBool(Regs().Bus().ReadMultiplexByte(reg::kMode) & 0x10);
    });
}

HRESULT CModuleOrcaD::put_JigUpdateEnable(VARIANT_BOOL newVal)
{
    return registerFrame(uuidof<ILowLevelServices2>(), [&] {
        setModeBit(0x10, newVal != 0);
    });
}

HRESULT CModuleOrcaD::get_RxOn(VARIANT_BOOL* pVal)
{
    return registerFrame(uuidof<ILowLevelServices4>(), [&] {
        requireOutput(pVal);
        *pVal = toVariantBool(Regs().Bus().GetRxOn());
    });
}

HRESULT CModuleOrcaD::put_RxOn(VARIANT_BOOL newVal)
{
    return registerFrame(uuidof<ILowLevelServices4>(), [&] {
        Regs().Bus().SetRxOn(newVal != 0);
    });
}

HRESULT CModuleOrcaD::get_UseVapdDac16(VARIANT_BOOL* pVal)
{
    return registerFrame(uuidof<ILowLevelServices6>(), [&] {
        requireOutput(pVal);
        *pVal = toVariantBool(Regs().GetUseVapdDac16());
    });
}

HRESULT CModuleOrcaD::put_UseVapdDac16(VARIANT_BOOL newVal)
{
    return registerFrame(uuidof<ILowLevelServices6>(), [&] {
        Regs().SetUseVapdDac16(newVal != 0);
    });
}

HRESULT CModuleOrcaD::get_VapdDac16(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices6>(), [&] {
        requireOutput(pVal);
        *pVal = static_cast<LONG>(Regs().Bus().ReadMultiplexDword(reg::kVapdDac16, 0xFFFF));
    });
}

HRESULT CModuleOrcaD::put_VapdDac16(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices6>(), [&] {
        Regs().Bus().ModifyMultiplexDword(reg::kVapdDac16, static_cast<ULONG>(newVal), 0xFFFF);
    });
}

HRESULT CModuleOrcaD::get_ApdTecOn(VARIANT_BOOL* pVal)
{
    return registerFrame(uuidof<ILowLevelServices7>(), [&] {
        requireOutput(pVal);
        *pVal = toVariantBool(Regs().GetApdTecOn());
    });
}

HRESULT CModuleOrcaD::put_ApdTecOn(VARIANT_BOOL newVal)
{
    return registerFrame(uuidof<ILowLevelServices7>(), [&] {
        Regs().SetApdTecOn(newVal != 0);
    });
}

HRESULT CModuleOrcaD::get_ApdTecDac(LONG* pVal)
{
    return registerFrame(uuidof<ILowLevelServices7>(), [&] {
        requireOutput(pVal);
        *pVal = Regs().Bus().ReadMultiplexWord(reg::kApdTecDac, 4095);
    });
}

HRESULT CModuleOrcaD::put_ApdTecDac(LONG newVal)
{
    return registerFrame(uuidof<ILowLevelServices7>(), [&] {
        Regs().SetTecDac(reg::kApdTecDac, static_cast<USHORT>(newVal));
    });
}

// ---------------------------------------------------------------- sample memory

HRESULT CModuleOrcaD::get_AcquisitionSamples(SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    // No object lock: the read-out waits for data ready, and the members stay callable meanwhile.
    try {
        CModuleRegisters& registers = Regs();
        const ULONG count = registers.GetAcquisitionSampleCount();
        SafeArrayValue array = SafeArrayValue::createVector(VT_I4, count);
        if (!array)
            ThrowError(E_OUTOFMEMORY);
        {
            SafeArrayValue::Access data = array.access();
            if (count && !data)
                ThrowError(E_OUTOFMEMORY);
            registers.ReadAcquisitionSamples(static_cast<ULONG*>(data.data()), count, m_engine->GetSortPhases(),
                kAcquisitionSamplesWait);
        }
        *pVal = array.detach();
        return S_OK;
    } catch (const ComError& error) {
        return reportComError(uuidof<ILowLevelServices>(), error);
    } catch (...) {
        return reportError(uuidof<ILowLevelServices>(), E_UNEXPECTED);
    }
}

HRESULT CModuleOrcaD::WaitForDataReady(double TimeToWait, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    try {
        *pVal = toVariantBool(Regs().WaitForDataReady(TimeToWait));
        return S_OK;
    } catch (const ComError& error) {
        return reportComError(uuidof<ILowLevelServices>(), error);
    } catch (...) {
        return reportError(uuidof<ILowLevelServices>(), E_UNEXPECTED);
    }
}

HRESULT CModuleOrcaD::get_AcquisitionSamplesVariant(SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    SafeArrayValue samples;
    if (HRESULT hr = get_AcquisitionSamples(samples.put()); FAILED(hr))
        return hr;
    return frame(uuidof<_IModuleOrcaD>(), [&] {
        const std::vector<LONG> values = samples.toVector<LONG>().value_or(std::vector<LONG>());
        std::vector<Variant> items;
        items.reserve(values.size());
        for (LONG value : values)
            items.emplace_back(std::int32_t(value));
        *pVal = arrayFor(std::span<const Variant>(items));
    });
}

HRESULT CModuleOrcaD::SavePgrFile(BSTR FileName, LONG ModuleId, VARIANT_BOOL Overwrite)
{
    if (!FileName)
        return E_INVALIDARG;
    return frame(uuidof<ILowLevelServices>(),
        [&] { Regs().SavePgrFile(narrowText(FileName), ModuleId, Overwrite != 0); });
}

HRESULT CModuleOrcaD::DumpAllModuleRegisters(BSTR FileName)
{
    if (!FileName)
        return E_INVALIDARG;
    return frame(uuidof<ILowLevelServices5>(), [&] { Regs().DumpAllModuleRegisters(narrowText(FileName)); });
}

// ---------------------------------------------------------------- engine switches and tests

HRESULT CModuleOrcaD::GetFpgaVersion(LONG* Major, LONG* Minor, LONG* Revision, LONG* Build)
{
    if (!Major || !Minor || !Revision || !Build)
        return E_POINTER;
    return frame(uuidof<ILowLevelServices>(), [&] {
        BYTE major = 0, minor = 0, revision = 0, build = 0;
        m_engine->GetFpgaVersion(major, minor, revision, build);
        *Major = major;
        *Minor = minor;
        *Revision = revision;
        *Build = build;
    });
}

HRESULT CModuleOrcaD::get_FpgaPLID(SHORT* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILowLevelServices>(), [&] { *pVal = static_cast<SHORT>(Regs().Bus().ReadFpgaPlid()); });
}

HRESULT CModuleOrcaD::get_ApdPower(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILowLevelServices>(), [&] { *pVal = toVariantBool(m_engine->GetApdPower()); });
}

HRESULT CModuleOrcaD::put_ApdPower(VARIANT_BOOL newVal)
{
    return frame(uuidof<ILowLevelServices>(), [&] { m_engine->SetApdPower(newVal != 0); });
}

HRESULT CModuleOrcaD::SetApdGain(SHORT ApdPosition, double Gain)
{
    return frame(uuidof<ILowLevelServices>(), [&] { m_engine->SetApdGain(static_cast<BYTE>(ApdPosition), Gain); });
}

HRESULT CModuleOrcaD::GetApdGain(SHORT* ApdPosition, double* Gain)
{
    if (!ApdPosition || !Gain)
        return E_POINTER;
    return frame(uuidof<ILowLevelServices>(), [&] {
        BYTE position = 0;
        m_engine->GetApdGain(position, *Gain);
        *ApdPosition = position;
    });
}

HRESULT CModuleOrcaD::get_SortPhases(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILowLevelServices>(), [&] { *pVal = toVariantBool(m_engine->GetSortPhases()); });
}

HRESULT CModuleOrcaD::put_SortPhases(VARIANT_BOOL newVal)
{
    return frame(uuidof<ILowLevelServices>(), [&] { m_engine->SetSortPhases(newVal != 0); });
}

HRESULT CModuleOrcaD::get_SaveAllAcquisition(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILowLevelServices>(), [&] { *pVal = toVariantBool(m_engine->GetSaveAllAcquisition()); });
}

HRESULT CModuleOrcaD::put_SaveAllAcquisition(VARIANT_BOOL newVal)
{
    return frame(uuidof<ILowLevelServices>(), [&] { m_engine->SetSaveAllAcquisition(newVal != 0); });
}

HRESULT CModuleOrcaD::get_PowerManagement(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILowLevelServices>(), [&] { *pVal = toVariantBool(m_engine->GetPowerManagement()); });
}

HRESULT CModuleOrcaD::put_PowerManagement(VARIANT_BOOL newVal)
{
    return frame(uuidof<ILowLevelServices>(), [&] { m_engine->SetPowerManagement(newVal != 0); });
}

HRESULT CModuleOrcaD::WriteCalibrationEepromTestPatern()
{
    return frame(uuidof<ILowLevelServices>(), [&] { m_engine->WriteCalibrationEepromTestPatern(); });
}

HRESULT CModuleOrcaD::ReadCalibrationEepromTestPatern(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILowLevelServices>(),
        [&] { *pVal = toVariantBool(m_engine->ReadCalibrationEepromTestPatern()); });
}

HRESULT CModuleOrcaD::PerformModuleMemoryTest(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILowLevelServices>(), [&] { *pVal = toVariantBool(m_engine->PerformModuleMemoryTest()); });
}

HRESULT CModuleOrcaD::PerformModuleRegistersTest()
{
    return frame(uuidof<ILowLevelServices2>(), [&] { m_engine->PerformModuleRegistersTest(); });
}

HRESULT CModuleOrcaD::ReadModuleTemperature(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<ILowLevelServices7>(), [&] { *pVal = m_engine->ReadModuleTemperature(); });
}

HRESULT CModuleOrcaD::ReadApdOpticalPower(SHORT apdPosition, double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<_IModuleOrcaD>(),
        [&] { *pVal = m_engine->ReadApdOpticalPower(static_cast<BYTE>(apdPosition)); });
}

} // namespace module_orcad
