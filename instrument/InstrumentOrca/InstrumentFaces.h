#pragma once
// The faces the instrument answers apart from its own bases, because other interfaces declare
// members of the same names: the configuration chain (its Wavelength and FiberCode are the stored
// acquisition values), the laser and the locator (Enable, Modulation and ModulationValue of each).
// Every face forwards to the instrument's members and counts on the instrument's references.

#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "modules/ModuleInterfaces/OwnedFace.h"

namespace instrument_orca {

class CInstrumentOrca;

// IAcquisitionConfig to IAcquisitionConfig5, one face; it answers IAcquisitionConfig itself.
class ConfigFace final : public module_orca::OwnedFace<CInstrumentOrca, IAcquisitionConfig5, IAcquisitionConfig> {
public:
    using OwnedFace::OwnedFace;

    HRESULT get_Wavelengths(SAFEARRAY** pVal) override;
    HRESULT get_Ranges(SAFEARRAY** pVal) override;
    HRESULT get_Pulses(SAFEARRAY** pVal) override;
    HRESULT ValidRanges(double Wavelength, SAFEARRAY** pVal) override;
    HRESULT ValidPulses(double Wavelength, double Range, SAFEARRAY** pVal) override;
    HRESULT get_Wavelength(double* pVal) override;
    HRESULT get_Range(double* pVal) override;
    HRESULT get_Pulse(double* pVal) override;
    HRESULT get_Time(LONG* pVal) override;
    HRESULT put_Time(LONG newVal) override;
    HRESULT get_NumberOfAverages(LONG* pVal) override;
    HRESULT put_NumberOfAverages(LONG newVal) override;
    HRESULT get_ConnectorLoss(double* pVal) override;
    HRESULT put_ConnectorLoss(double newVal) override;
    HRESULT get_Mode(EAcquisitionMode* pVal) override;
    HRESULT put_Mode(EAcquisitionMode newVal) override;
    HRESULT Settings(double Wavelength, double Range, double Pulse) override;
    HRESULT ModuleRangeLimits(double* Mininum, double* Maximum) override;
    HRESULT RangeLimits(double Wavelength, double Pulse, double* Mininum, double* Maximum) override;
    HRESULT get_HighResolution(VARIANT_BOOL* pVal) override;
    HRESULT put_HighResolution(VARIANT_BOOL newVal) override;
    HRESULT get_AcquisitionOffset(double* pVal) override;
    HRESULT put_AcquisitionOffset(double newVal) override;
    HRESULT get_EndOfFiberDefinition(double* pVal) override;
    HRESULT put_EndOfFiberDefinition(double newVal) override;
    HRESULT Settings_2(double Wavelength, double Range, double Pulse, EFiberCode FiberCode) override;
    HRESULT get_FiberCode(EFiberCode* pVal) override;
    HRESULT WavelengthsAndFiberCodes(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes) override;
    HRESULT get_RangesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal) override;
    HRESULT get_PulsesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal) override;
    HRESULT ModuleRangeLimitsForFiberCode(EFiberCode FiberCode, double* Minimum, double* Maximum) override;
    HRESULT get_SupportedFiberCodes(SAFEARRAY** FiberCodes) override;
    HRESULT RangeLimitsForWavelength(double Wavelength, EFiberCode FiberCode, double* Minimum, double* Maximum) override;
    HRESULT WavelengthsAndFiberCodesOutputPorts(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes,
        SAFEARRAY** OutputPorts) override;
    HRESULT get_AccurateReflectanceInRealTime(VARIANT_BOOL* pVal) override;
    HRESULT put_AccurateReflectanceInRealTime(VARIANT_BOOL newVal) override;
};

// ILaser and ILaser2, one face over the instrument's Laser members.
using LaserFace = module_orca::LaserMembersFace<CInstrumentOrca, ILaser2, ILaser, ILaser2>;

// IVfl over the instrument's Vfl members; answered only while the module has a locator, which the
// instrument decides.
using VflFace = module_orca::VflMembersFace<CInstrumentOrca, IVfl>;

// The entry of the conditional rows of the interface map: asked for one of them, it asks the
// module for the module-level twin first.
class ConditionalFaces final : public module_orca::OwnedFace<CInstrumentOrca, IUnknown> {
public:
    using OwnedFace::OwnedFace;
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
};

} // namespace instrument_orca
