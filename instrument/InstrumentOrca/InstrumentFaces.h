#pragma once
// The faces the instrument answers apart from its own bases, because other interfaces declare
// members of the same names: the configuration chain (its Wavelength and FiberCode are the stored
// acquisition values), the laser and the locator (Enable, Modulation and ModulationValue of each).
// Every face forwards to the instrument's members and counts on the instrument's references.

#include "instrument/InstrumentOrca/InstrumentInterfaces.h"

#include <initializer_list>

namespace instrument_orca {

class CInstrumentOrca;

// The IUnknown of a face: its own identifiers here, everything else from the instrument.
class FaceUnknown {
public:
    explicit FaceUnknown(CInstrumentOrca& owner) : m_owner(owner) { }

protected:
    HRESULT query(void* face, std::initializer_list<IID> answered, REFIID riid, void** ppv);
    ULONG addRef();
    ULONG release();

    CInstrumentOrca& m_owner;
};

// IAcquisitionConfig to IAcquisitionConfig5, one face.
class ConfigFace final : public IAcquisitionConfig5, private FaceUnknown {
public:
    explicit ConfigFace(CInstrumentOrca& owner) : FaceUnknown(owner) { }
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }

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
class LaserFace final : public ILaser2, private FaceUnknown {
public:
    explicit LaserFace(CInstrumentOrca& owner) : FaceUnknown(owner) { }
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }

    HRESULT get_Enable(VARIANT_BOOL* pVal) override;
    HRESULT put_Enable(VARIANT_BOOL newVal) override;
    HRESULT get_Modulation(VARIANT_BOOL* pVal) override;
    HRESULT put_Modulation(VARIANT_BOOL newVal) override;
    HRESULT get_ModulationValue(double* pVal) override;
    HRESULT put_ModulationValue(double newVal) override;
    HRESULT get_Wavelengths(SAFEARRAY** pVal) override;
    HRESULT get_Wavelength(double* pVal) override;
    HRESULT put_Wavelength(double newVal) override;
    HRESULT get_BlinkModulation(VARIANT_BOOL* pVal) override;
    HRESULT put_BlinkModulation(VARIANT_BOOL newVal) override;
    HRESULT get_BlinkModulationValue(double* pVal) override;
    HRESULT put_BlinkModulationValue(double newVal) override;
};

// IVfl over the instrument's Vfl members; answered only while the module has a locator.
class VflFace final : public IVfl, private FaceUnknown {
public:
    explicit VflFace(CInstrumentOrca& owner) : FaceUnknown(owner) { }
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }

    HRESULT get_Enable(VARIANT_BOOL* pVal) override;
    HRESULT put_Enable(VARIANT_BOOL newVal) override;
    HRESULT get_Modulation(VARIANT_BOOL* pVal) override;
    HRESULT put_Modulation(VARIANT_BOOL newVal) override;
    HRESULT get_ModulationValue(double* pVal) override;
    HRESULT put_ModulationValue(double newVal) override;
};

// The entry of the conditional rows of the interface map: asked for one of them, it asks the
// module for the module-level twin first.
class ConditionalFaces final : public IUnknown, private FaceUnknown {
public:
    explicit ConditionalFaces(CInstrumentOrca& owner) : FaceUnknown(owner) { }
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return addRef(); }
    ULONG Release() override { return release(); }
};

} // namespace instrument_orca
