#pragma once
// CModuleOrcaDRapi, the class behind coclass ModuleOrcaDRapi: the twin of CModuleOrcaD for a
// module that sits in a handheld device. It holds no engine: every member is one invocation of
// the device agent's entry point for it (RapiEntryPoints.h), inside the call frame below, and the
// agent's notification stream becomes the module events. The object exists only with an open
// connection: creation opens it and fails when it cannot.

#include "modules/ModuleInterfaces/ModuleOrcaDInterfaces.h"
#include "modules/ModuleInterfaces/OwnedFace.h"
#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/CIdentification.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "modules/ModuleOrcaD/ModuleOrcaDMembers.h"
#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "modules/ModuleOrcaD/engine/CEepromVersionTable.h"
#include "modules/ModuleOrcaDRapi/RapiCallFrame.h"
#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"
#include "modules/ModuleOrcaDRapi/RapiNotificationReader.h"
#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/dispatch/ProvideClassInfoImpl.h"

#include <memory>
#include <string>
#include <type_traits>

namespace module_orcad {

class CModuleOrcaDRapi;

class RapiModuleInfoFace final : public module_orca::OwnedFace<CModuleOrcaDRapi, IModuleInfo, IModuleInfo> {
public:
    using OwnedFace::OwnedFace;
    DUVE_OVERRIDES_IModuleInfo
};

using RapiLaserFace = module_orca::LaserMembersFace<CModuleOrcaDRapi, ILaser2, ILaser, ILaser2>;
using RapiVflFace = module_orca::VflMembersFace<CModuleOrcaDRapi, IVfl, IVfl>;

class RapiVflCalibrationFace final
    : public module_orca::OwnedFace<CModuleOrcaDRapi, IVflCalibration, IVflCalibration> {
public:
    using OwnedFace::OwnedFace;
    DUVE_OVERRIDES_module_orcad_IVflCalibration
};

// The texts of the device's registry read when the connection opens.
struct RapiDeviceTexts {
    std::u16string CpuPcbVersion;
    std::u16string CpuPcbSerialNumber;
    std::u16string PowerMeterVersion;
    std::u16string PowerMeterSerialNumber;
};

class CModuleOrcaDRapi : public ObjectRoot,
                         public DispatchImpl<_IModuleOrcaD>,
                         MODULE_ORCAD_OWN_BASES,
                         public IAcquisitionControl,
                         public SupportsErrorInfo<_IModuleOrcaD, IPlatformModule, IEeproms, IEeproms2, IStartupOptions,
                             ILowLevelServices, ILowLevelServices2, ILowLevelServices3, ILowLevelServices4,
                             ILowLevelServices5, ILowLevelServices6, ILowLevelServices7, IApdCalibration,
                             IInjectionLevelCalibration, IPulseWidthModulation, IDuveAcquisitionOptions,
                             IDuveAcquisitionOptions2, IDuveAcquisitionOptions3, IDuveAcquisitionOptions4, IModuleInfo,
                             IAcquisitionControl, IAcquisitionConfig, IAcquisitionConfig2, IAcquisitionConfig3,
                             IAcquisitionConfig4, IAcquisitionConfig5, IAcquisitionConfig6, IStatus,
                             IAcquisitionResults, IAcquisitionResults2, ILaser, ILaser2, IVfl,
                             ILaserCurrentCalibration, IVflCalibration>,
                         public ConnectionPointContainerImpl<_IModuleOrcaEvents>,
                         public ProvideClassInfoImpl<&TypeLib_ModuleOrcaD, CLSID_ModuleOrcaDRapi>,
                         public ReportsErrors<CModuleOrcaDRapi>,
                         private RapiEventSink {
    IUnknown* moduleInfoFace() { return &m_moduleInfoFace; }
    IUnknown* laserFace() { return &m_laserFace; }
    // The device is asked at every query, without the object lock.
    IUnknown* QueryVflInterface();
    IUnknown* vflCalibrationFace() { return &m_vflCalibrationFace; }

public:
    using Interfaces = InterfaceList<MODULE_ORCAD_OWN_ENTRIES, IAcquisitionControl,
        Delegate<IModuleInfo, &CModuleOrcaDRapi::moduleInfoFace>, Delegate<ILaser, &CModuleOrcaDRapi::laserFace>,
        Delegate<ILaser2, &CModuleOrcaDRapi::laserFace>, Delegate<IVfl, &CModuleOrcaDRapi::QueryVflInterface>,
        Delegate<IVflCalibration, &CModuleOrcaDRapi::vflCalibrationFace>>;

    static const ErrorSource& errorSource();
    static ServerModule& serverModule() { return module_orcad::serverModule(); }

    HRESULT finalConstruct() { return OpenSession(); }
    void finalRelease() { CloseSession(); }

    USHORT serverVersion() const { return m_serverVersion; }
    const RapiDeviceTexts& deviceTexts() const { return m_deviceTexts; }
    bool refreshModuleData() const { return m_RefreshModuleData; }

    // The constant members of IModuleInfo, without a device call.
    HRESULT nullText(BSTR* pVal);
    HRESULT modelNumber(LONG* pVal);

    // The operations the faces forward to.
    MODULE_ORCAD_FACE_OPERATIONS

    // The module's own members
    MODULE_ORCAD_MEMBERS

private:
    // The frame of a member that holds the object lock for its whole call.
    template <class Body>
    HRESULT frame(REFIID iid, Body&& body)
    {
        return methodFrame(this, iid, std::forward<Body>(body));
    }
    // The frame of a member that invokes the device without the object lock.
    template <class Body>
    HRESULT unlockedFrame(REFIID iid, Body&& body);

    HRESULT OpenSession();
    void CloseSession();
    void openConnection();
    bool ReadDeviceRegistryText(std::u16string_view subKey, std::u16string_view valueName, std::u16string& text);

    // The rows of the entry-point table carried through the frame (RapiMembers.h).
    template <class T>
    HRESULT straightGet(rapi::Op op, T* result, rapi::Bytes request = {});
    template <class T>
    HRESULT valueGet(rapi::Op op, T* result, rapi::Bytes request = {});
    HRESULT flagGet(rapi::Op op, VARIANT_BOOL* result, rapi::Bytes request = {});
    HRESULT put(rapi::Op op, rapi::Bytes request);
    HRESULT command(rapi::Op op) { return put(op, {}); }
    HRESULT listGet(rapi::Op op, SAFEARRAY** result, rapi::Bytes request = {});
    HRESULT limitsGet(rapi::Op op, double* minimum, double* maximum, rapi::Bytes request = {});
    HRESULT rangedPut(rapi::Op op, LONG value, LONG highest);
    // A gated flag get of a server below the row's version: false without a device call.
    HRESULT gatedFlagGet(rapi::Op op, VARIANT_BOOL* result);
    HRESULT gatedPut(rapi::Op op, rapi::Bytes request);
    // Members the device cannot serve: nothing is done, and the caller learns it.
    HRESULT notImplemented(REFIID iid);
    template <class T>
    HRESULT definedGet(REFIID iid, T* result, T value);

    // Invokes the row's entry point; the caller decides what a failure HRESULT does.
    rapi::RapiReply invoke(rapi::Op op, const rapi::Bytes& request = {});
    // Invokes it and raises a failure HRESULT.
    rapi::RapiReply invokeOrRaise(rapi::Op op, const rapi::Bytes& request = {});
    static void raiseIfFailed(const rapi::RapiReply& reply);

    void RefreshAcquisitionValues();
    ComPtr<ITrace> BuildResultTrace(bool withSummedSamples);
    void readModuleData();
    void fillModuleInformation(IModuleOrcaDInformation* information);
    HRESULT fetchTrace(ITrace** pVal, bool withSummedSamples);
    HRESULT fetchArrays(rapi::Op op, std::initializer_list<SAFEARRAY**> results);

    // RapiEventSink: the reader's deliveries.
    void deliver(const RapiEvent& event) override;

    rapi::RapiSession m_session;
    USHORT m_serverVersion = 0;
    SHORT m_firstAddressPart = 0;
    bool m_RefreshModuleData = true;
    std::string m_fpgaVersionText;
    CIdentification m_identification;
    CCalibration m_calibration;
    CEepromVersionTable m_calibrationVersions;
    EModuleStartupMode m_StartupMode = NormalDsp;
    AcquisitionSnapshot m_acquisition;
    std::string m_VersionText;
    RapiDeviceTexts m_deviceTexts;
    std::unique_ptr<RapiNotificationReader> m_reader;
    RapiModuleInfoFace m_moduleInfoFace{*this};
    RapiLaserFace m_laserFace{*this};
    RapiVflFace m_vflFace{*this};
    RapiVflCalibrationFace m_vflCalibrationFace{*this};
};

template <class Body>
HRESULT CModuleOrcaDRapi::unlockedFrame(REFIID iid, Body&& body)
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            std::forward<Body>(body)();
            return S_OK;
        } else {
            return std::forward<Body>(body)();
        }
    } catch (const ComError& error) {
        return reportComError(iid, error);
    } catch (...) {
        return reportError(iid, E_UNEXPECTED);
    }
}

} // namespace module_orcad
