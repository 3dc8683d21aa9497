#pragma once
// CModuleOrcaD, the class behind coclass ModuleOrcaD: one instance drives one newer-family module
// through its engine. Every member takes the object lock and calls the engine; events come from
// the engine's notification thread through the event proxy and leave through the connection point.
//
// The faces: IModuleInfo, ILaser2, IVfl and IVflCalibration declare members whose names other
// interfaces of the object also declare with another meaning, so each is served by a small face
// that forwards to the object's own distinctly named operation.

#include "modules/ModuleInterfaces/ModuleOrcaDInterfaces.h"
#include "modules/ModuleInterfaces/OwnedFace.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "modules/ModuleOrcaD/ModuleOrcaDMembers.h"
#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "modules/ModuleOrcaD/engine/CDuveModule.h"
#include "modules/ModuleOrcaD/engine/IEngineEvents.h"
#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/dispatch/ProvideClassInfoImpl.h"

#include <memory>
#include <string>

namespace module_orcad {

class CModuleOrcaD;

class ModuleInfoFace final : public module_orca::OwnedFace<CModuleOrcaD, IModuleInfo, IModuleInfo> {
public:
    using OwnedFace::OwnedFace;
    DUVE_OVERRIDES_IModuleInfo
};

using LaserFace = module_orca::LaserMembersFace<CModuleOrcaD, ILaser2, ILaser, ILaser2>;
using VflFace = module_orca::VflMembersFace<CModuleOrcaD, IVfl, IVfl>;

class VflCalibrationFace final : public module_orca::OwnedFace<CModuleOrcaD, IVflCalibration, IVflCalibration> {
public:
    using OwnedFace::OwnedFace;
    DUVE_OVERRIDES_module_orcad_IVflCalibration
};

// The engine's event sink: each engine event becomes the module event of the same name on every
// advised sink. It holds a reference to the instance while it fires.
class EventProxy final : public IEngineEvents {
public:
    explicit EventProxy(CModuleOrcaD& owner) : m_owner(owner) { }

    void Error(const char* additionalInfo, const char* source, LONG number, const char* description,
        const char* helpFile, LONG helpContext, const char* interfaceId) override;
    void InitDone() override;
    void FirstConnectorCheckStarted() override;
    void FirstConnectorCheckFailed() override;
    void FirstConnectorCheckPass() override;
    void AcquisitionStarted() override;
    void AcquisitionIsReady() override;
    void AcquisitionCompleted() override;
    void AutoSettingsStarted() override;
    void AutoSettingsCompleted(double range, double pulse, LONG time) override;
    void AutoSettingsAborted() override;
    void LiveFiberDetected() override;
    void Event12() override { }
    void Event13() override { }
    void SourceStopped() override { }
    void VflStopped() override { }
    void Event16() override { }
    void Event17() override { }
    void Event18() override { }

private:
    template <class Fire>
    void deliver(Fire&& fire);
    void noticeDefectiveModule();

    CModuleOrcaD& m_owner;
};

class CModuleOrcaD : public ObjectRoot,
                     public DispatchImpl<_IModuleOrcaD>,
                     MODULE_ORCAD_OWN_BASES,
                     public IAcquisitionControl2,
                     public SupportsErrorInfo<_IModuleOrcaD, IPlatformModule, IEeproms, IEeproms2, IStartupOptions,
                         ILowLevelServices, ILowLevelServices2, ILowLevelServices3, ILowLevelServices4,
                         ILowLevelServices5, ILowLevelServices6, ILowLevelServices7, IApdCalibration, IApdCalibration2,
                         IInjectionLevelCalibration, IPulseWidthModulation, IDuveAcquisitionOptions,
                         IDuveAcquisitionOptions2, IDuveAcquisitionOptions3, IDuveAcquisitionOptions4, IModuleInfo,
                         IAcquisitionControl, IAcquisitionControl2, IAcquisitionConfig, IAcquisitionConfig2,
                         IAcquisitionConfig3, IAcquisitionConfig4, IAcquisitionConfig5, IAcquisitionConfig6, IStatus,
                         IAcquisitionResults, IAcquisitionResults2, ILaser, ILaser2, IVfl, ILaserCurrentCalibration,
                         IVflCalibration>,
                     public ConnectionPointContainerImpl<_IModuleOrcaEvents>,
                     public ProvideClassInfoImpl<&TypeLib_ModuleOrcaD, CLSID_ModuleOrcaD>,
                     public ReportsErrors<CModuleOrcaD> {
    IUnknown* moduleInfoFace() { return &m_moduleInfoFace; }
    IUnknown* laserFace() { return &m_laserFace; }
    IUnknown* vflFace();
    IUnknown* vflCalibrationFace() { return &m_vflCalibrationFace; }

public:
    using Interfaces = InterfaceList<MODULE_ORCAD_OWN_ENTRIES, Entry<IAcquisitionControl, IAcquisitionControl2>,
        IAcquisitionControl2, Delegate<IModuleInfo, &CModuleOrcaD::moduleInfoFace>,
        Delegate<ILaser, &CModuleOrcaD::laserFace>, Delegate<ILaser2, &CModuleOrcaD::laserFace>,
        Delegate<IVfl, &CModuleOrcaD::vflFace>, Delegate<IVflCalibration, &CModuleOrcaD::vflCalibrationFace>>;

    // The clock of the engines of objects created from now on (real time when none is set).
    static void setEngineClockForNewObjects(std::shared_ptr<modulebus::Clock> clock);
    static const ErrorSource& errorSource();
    static ServerModule& serverModule() { return module_orcad::serverModule(); }

    CModuleOrcaD();
    HRESULT finalConstruct();
    void finalRelease();

    // The snapshot and version text the result trace reports.
    const AcquisitionSnapshot& snapshot() const { return m_snapshot; }
    const std::string& versionText() const { return m_VersionText; }

    // For tests asserting that nothing more comes: returns once the measurement under way has
    // ended and every event it posted has been delivered; false on a hang.
    bool DeliverPendingEvents() { return !m_engine || m_engine->DeliverPendingEvents(); }

    // The operations the faces forward to.
    MODULE_ORCAD_FACE_OPERATIONS

    // The module's own members (and the clone measurement)
    MODULE_ORCAD_MEMBERS
    DUVE_OVERRIDES_IAcquisitionControl2

private:
    friend class EventProxy;

    template <class Body>
    HRESULT frame(REFIID iid, Body&& body)
    {
        return methodFrame(this, iid, std::forward<Body>(body));
    }
    // Register members: no object lock around the bus traffic beyond the member's own.
    template <class Body>
    HRESULT registerFrame(REFIID iid, Body&& body)
    {
        return methodFrame(this, iid, std::forward<Body>(body));
    }
    CModuleRegisters& Regs() { return m_engine->GetRegisters(); }
    void setModeBit(BYTE bit, bool on);
    void WriteAcquisitionParameters(LONG dPAQ, LONG dEPP, LONG EPP, LONG EPPd, LONG dEP, LONG EP, LONG EPd,
        LONG averages, BYTE phases, BYTE addedSamples);
    // Called after a start or a settings change: records what the result trace reports.
    void SnapshotAcquisitionSettings();
    ComPtr<ITrace> BuildResultTrace(bool withArrays);
    HRESULT fetchTrace(ITrace** pVal, bool withArrays);

    std::shared_ptr<modulebus::Clock> m_clock;
    std::unique_ptr<CDuveModule> m_engine;
    std::string m_VersionText;
    ComPtr<IModuleLocator> m_ModuleLocator;
    EModuleStartupMode m_StartupMode = NormalDsp;
    AcquisitionSnapshot m_snapshot;
    // The trace a clone measurement repeats, read by the engine while it runs.
    std::unique_ptr<CTraceData> m_cloneModel;
    EventProxy m_eventProxy{*this};
    ModuleInfoFace m_moduleInfoFace{*this};
    LaserFace m_laserFace{*this};
    VflFace m_vflFace{*this};
    VflCalibrationFace m_vflCalibrationFace{*this};
};

} // namespace module_orcad
