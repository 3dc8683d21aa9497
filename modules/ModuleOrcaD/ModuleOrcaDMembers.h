#pragma once
// What the module on the bus and its remote twin declare alike: the snapshot a result trace
// reports, the operations their faces forward to, and the members a module of the newer family
// serves itself: every interface of the module but those its faces serve and the acquisition
// control's clone measurement, which only the module on the bus offers.

#include "modules/ModuleInterfaces/ModuleOrcaDInterfaces.h"
#include "modules/ModuleInterfaces/OwnedFace.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"

namespace module_orcad {

// The settings a result trace reports: those of the last acquisition started.
struct AcquisitionSnapshot {
    DATE Date = 0.0;
    double Wavelength = 0.0;
    LONG FiberCode = 0;
    double Range = 0.0;
    double Pulse = 0.0;
    bool RealTime = false;
    bool HighResolution = false;
};

} // namespace module_orcad

// The interfaces both classes implement themselves but the acquisition control, as bases and as
// entries of the interface map (the object's identity first); the faces and the acquisition
// control's entries follow in each class.
#define MODULE_ORCAD_OWN_BASES \
    public IPlatformModule, public IDuveAcquisitionOptions4, public IAcquisitionConfig6, public IStatus, \
    public IAcquisitionResults2, public IStartupOptions, public IEeproms2, public ILowLevelServices7, \
    public IApdCalibration2, public IPulseWidthModulation, public IInjectionLevelCalibration, \
    public ILaserCurrentCalibration
#define MODULE_ORCAD_OWN_ENTRIES \
    IPlatformModule, Entry<IDuveAcquisitionOptions, IDuveAcquisitionOptions4>, \
    Entry<IDuveAcquisitionOptions2, IDuveAcquisitionOptions4>, Entry<IDuveAcquisitionOptions3, IDuveAcquisitionOptions4>, \
    IDuveAcquisitionOptions4, Entry<IAcquisitionConfig, IAcquisitionConfig6>, \
    Entry<IAcquisitionConfig2, IAcquisitionConfig6>, Entry<IAcquisitionConfig3, IAcquisitionConfig6>, \
    Entry<IAcquisitionConfig4, IAcquisitionConfig6>, Entry<IAcquisitionConfig5, IAcquisitionConfig6>, \
    IAcquisitionConfig6, IStatus, Entry<IAcquisitionResults, IAcquisitionResults2>, IAcquisitionResults2, \
    _IModuleOrcaD, Entry<IDispatch, _IModuleOrcaD>, IStartupOptions, Entry<IEeproms, IEeproms2>, IEeproms2, \
    Entry<ILowLevelServices, ILowLevelServices7>, Entry<ILowLevelServices2, ILowLevelServices7>, \
    Entry<ILowLevelServices3, ILowLevelServices7>, Entry<ILowLevelServices4, ILowLevelServices7>, \
    Entry<ILowLevelServices5, ILowLevelServices7>, Entry<ILowLevelServices6, ILowLevelServices7>, \
    ILowLevelServices7, Entry<IApdCalibration, IApdCalibration2>, IApdCalibration2, IPulseWidthModulation, \
    IInjectionLevelCalibration, ILaserCurrentCalibration, IConnectionPointContainer, \
    Entry<IProvideClassInfo, IProvideClassInfo2>, IProvideClassInfo2, ISupportErrorInfo

// The object's own operations its faces forward to: the laser's, the locator's and the module
// information's, whose names other interfaces of the object declare with another meaning.
#define MODULE_ORCAD_FACE_OPERATIONS \
    MODULE_LASER_FACE_OPERATIONS \
    MODULE_VFL_FACE_OPERATIONS \
    HRESULT get_ModuleFiberCode(EFiberCode* pVal); \
    HRESULT get_AcquisitionWavelength(double* pVal); \
    HRESULT get_AcquisitionFiberCode(EFiberCode* pVal); \
    HRESULT get_ModuleName(BSTR* pVal); \
    HRESULT get_ManufacturingDate(DATE* pVal);

// Beside the generated lists: the _IModuleOrcaD members that are not low-level services, and the
// laser-current calibration's members but its maximum, which the pulse-width modulation declares.
#define MODULE_ORCAD_MEMBERS \
    DUVE_OVERRIDES_IPlatformModule \
    DUVE_OVERRIDES_IAcquisitionControl \
    DUVE_OVERRIDES_IAcquisitionConfig \
    DUVE_OVERRIDES_IAcquisitionConfig2 \
    DUVE_OVERRIDES_IAcquisitionConfig3 \
    DUVE_OVERRIDES_IAcquisitionConfig4 \
    DUVE_OVERRIDES_IAcquisitionConfig5 \
    DUVE_OVERRIDES_module_orcad_IAcquisitionConfig6 \
    DUVE_OVERRIDES_IStatus \
    DUVE_OVERRIDES_IAcquisitionResults \
    DUVE_OVERRIDES_IAcquisitionResults2 \
    DUVE_OVERRIDES_IStartupOptions \
    DUVE_OVERRIDES_IDuveAcquisitionOptions \
    DUVE_OVERRIDES_IDuveAcquisitionOptions2 \
    DUVE_OVERRIDES_module_orcad_IDuveAcquisitionOptions3 \
    DUVE_OVERRIDES_module_orcad_IDuveAcquisitionOptions4 \
    DUVE_OVERRIDES_module_orcad_IEeproms \
    DUVE_OVERRIDES_module_orcad_IEeproms2 \
    DUVE_OVERRIDES_module_orcad_ILowLevelServices \
    DUVE_OVERRIDES_module_orcad_ILowLevelServices2 \
    DUVE_OVERRIDES_module_orcad_ILowLevelServices3 \
    DUVE_OVERRIDES_module_orcad_ILowLevelServices4 \
    DUVE_OVERRIDES_module_orcad_ILowLevelServices5 \
    DUVE_OVERRIDES_module_orcad_ILowLevelServices6 \
    DUVE_OVERRIDES_module_orcad_ILowLevelServices7 \
    HRESULT get_AcquisitionSamplesVariant(SAFEARRAY** pVal) override; \
    HRESULT ReadApdOpticalPower(SHORT apdPosition, double* pVal) override; \
    HRESULT get_VflCalibrationEnable(VARIANT_BOOL* pVal) override; \
    HRESULT put_VflCalibrationEnable(VARIANT_BOOL newVal) override; \
    DUVE_OVERRIDES_module_orcad_IApdCalibration \
    DUVE_OVERRIDES_module_orcad_IApdCalibration2 \
    DUVE_OVERRIDES_module_orcad_IInjectionLevelCalibration \
    DUVE_OVERRIDES_module_orcad_IPulseWidthModulation \
    HRESULT GetExpectedIop(SHORT pulsorPosition, double pulseWidth, double* pVal) override; \
    HRESULT GetExpectedVlas(SHORT pulsorPosition, double pulseWidth, double* pVal) override;
