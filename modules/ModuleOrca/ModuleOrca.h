#pragma once
// CModuleOrca, the class behind coclass ModuleOrca: one instance drives one module of the older
// family through its acquisition controller.
//
// Apartments: there are no cross-apartment proxies. The object owns a thread with a message loop
// that plays its single-threaded apartment (ModuleApartment): the hidden window lives there, the
// controller's notifications arrive there as window messages, and the events of
// _IModuleOrcaEvents are fired from there, except the three start events, which the start methods
// fire before they return, outside the object lock. Calls from clients on any thread run under the
// object lock; a wait for the end of a run pumps the apartment's queue when made on the apartment
// thread, and otherwise releases the object lock while it waits so that the apartment can handle
// the notification that ends it.

#include "modules/ModuleOrca/AcquisitionController.h"
#include "modules/ModuleOrca/ModuleApartment.h"
#include "modules/ModuleOrca/ModuleErrors.h"
#include "modules/ModuleInterfaces/ModuleInterfaces.h"
#include "modules/ModuleInterfaces/OwnedFace.h"
#include "modules/ModuleOrca/TraceBuilder.h"
#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/dispatch/ProvideClassInfoImpl.h"

#include <memory>
#include <string>
#include <vector>

namespace module_orca {

class CModuleOrca;

// The laser (ILaser and ILaser2, one face) and the locator: their interfaces and IAcquisitionConfig
// declare members of the same names.
using LaserFace = LaserMembersFace<CModuleOrca, ILaser2, ILaser, ILaser2>;
using VflFace = VflMembersFace<CModuleOrca, IVfl, IVfl>;

class CModuleOrca : public ObjectRoot,
                    public DispatchImpl<IModuleOrcaDispatch>,
                    public IPlatformModule,
                    public IModuleInfo,
                    public IAcquisitionControl,
                    public IAcquisitionConfig,
                    public IStatus,
                    public IAcquisitionResults2,
                    public SupportsErrorInfo<IModuleOrcaDispatch, IPlatformModule, IModuleInfo, IAcquisitionControl,
                        IAcquisitionConfig, IStatus, IAcquisitionResults, IAcquisitionResults2, ILaser, ILaser2, IVfl>,
                    public ConnectionPointContainerImpl<_IModuleOrcaEvents>,
                    public ProvideClassInfoImpl<&TypeLib_ModuleOrca, CLSID_ModuleOrca>,
                    public ReportsErrors<CModuleOrca> {
    IUnknown* laserFace() { return &m_laserFace; }
    IUnknown* vflFace() { return m_controller.HasLocator() ? &m_vflFace : nullptr; }

public:
    using Interfaces = InterfaceList<IModuleOrcaDispatch, IAcquisitionControl, IAcquisitionConfig, IModuleInfo,
        IStatus, Entry<IAcquisitionResults, IAcquisitionResults2>, IAcquisitionResults2,
        Delegate<ILaser, &CModuleOrca::laserFace>, Delegate<ILaser2, &CModuleOrca::laserFace>,
        Delegate<IVfl, &CModuleOrca::vflFace>, IPlatformModule, Entry<IDispatch, IModuleOrcaDispatch>,
        IConnectionPointContainer, Entry<IProvideClassInfo, IProvideClassInfo2>, IProvideClassInfo2,
        ISupportErrorInfo>;

    // The clock of the controllers of objects created from now on (the system's when none is set).
    static void setEngineClockForNewObjects(std::shared_ptr<EngineClock> clock);
    static const ErrorSource& errorSource() { return moduleErrorSource(); }

    CModuleOrca();
    HRESULT finalConstruct();
    void finalRelease();

    // For tests asserting that nothing more comes; false on a hang (two minutes), and not from the
    // apartment thread. Returns once the events of what the module did before the call have been
    // delivered: a pass of the worker begun since has ended (`ended`: one with nothing left
    // running) and the notifications it posted have been handled, with the events they fire.
    bool DeliverPendingEvents(bool ended = true);

    // IPlatformModule
    DUVE_OVERRIDES_IPlatformModule

    // IModuleInfo
    DUVE_OVERRIDES_IModuleInfo

    // The operations the laser and locator faces forward to.
    MODULE_LASER_FACE_OPERATIONS
    MODULE_VFL_FACE_OPERATIONS

    // IAcquisitionControl
    DUVE_OVERRIDES_IAcquisitionControl

    // IAcquisitionConfig
    DUVE_OVERRIDES_IAcquisitionConfig

    // IStatus
    DUVE_OVERRIDES_IStatus

    // IAcquisitionResults, IAcquisitionResults2
    DUVE_OVERRIDES_IAcquisitionResults
    DUVE_OVERRIDES_IAcquisitionResults2

private:
    // Guards of the module state.
    void CheckUsable() const;
    void CheckIdentityReadable() const;
    void CheckReady() const;
    static std::size_t FindInList(const std::vector<double>& list, double value, double tolerance, HRESULT error);
    void ApplySettings();
    void ApplySourceWavelength(double wavelength);
    void StartAcquisitionByMode();
    void StartLightSource();
    void RestartLightSource(EngineOperation operation);
    void StampAcquisition();
    static EngineOperation LaserOperationFor(bool modulation, double value);
    static EngineOperation LocatorOperationFor(bool modulation, double value);
    [[noreturn]] void raiseInvalidCombination(double wavelength, double range, double pulse) const;
    // Resets the stop event for a run that starts.
    void beginRun();
    // Waits for the end of a run (10 s), serving the apartment meanwhile; 0xC0040409 when it does not come.
    void waitForStop();
    // Runs a start method and fires its event once the object lock is released.
    template <class Body>
    HRESULT startFrame(REFIID iid, DISPID event, Body&& body);
    void fireSimple(DISPID dispid);

    // Apartment side.
    bool onNotification(UINT message, WPARAM wParam, LPARAM lParam);
    void onInitSucceeded();
    void onInitFailed(WPARAM status);
    void onOperationEnded(LPARAM lParam);
    void onLightDetected();
    void onOperationFailed(WPARAM status);
    void onAutoSettingsFound(WPARAM range, LPARAM pulse);
    void onAutoSettingsNoResult(LPARAM lParam);
    void onConnectorCheckFailed(LPARAM lParam);
    void onConnectorCheckPassed();
    void onPlatformCallFailed(WPARAM code, LPARAM errorInfo);
    void fireError(const char* context, const EventError& error);
    void fireCaught(const char* context);
    void signalStop();

    ComPtr<ITrace> buildTrace();

    ModuleApartment m_apartment;
    std::u16string m_VersionText;
    ComPtr<IModuleLocator> m_ModuleLocator;
    HANDLE m_hStopEvent = nullptr;
    // Runs started, and the count that had started when a run last ended (object lock).
    std::uint64_t m_RunsStarted = 0;
    std::uint64_t m_RunsEnded = 0;
    EModuleState m_State = Uninitialized;
    SHORT m_Card = -1;
    SHORT m_Link = -1;
    SHORT m_Unit = -1;
    SHORT m_Slot = -1;
    bool m_LightsOn = false;
    std::vector<double> m_Wavelengths;
    std::vector<double> m_Ranges;
    std::vector<double> m_Pulses;
    double m_Wavelength = 0.0;
    double m_Range = 0.0;
    double m_Pulse = 0.0;
    LONG m_Time = 15;
    LONG m_NumberOfAverages = 2048;
    double m_ConnectorLoss = 0.5;
    EAcquisitionMode m_Mode = Time;
    EAcquisitionState m_RunningOperation = Idle;
    CAcquisitionController m_controller;
    bool m_LaserEnable = false;
    bool m_LaserModulation = false;
    double m_LaserModulationValue = 1000.0;
    double m_LaserWavelength = 0.0;
    bool m_VflEnable = false;
    bool m_VflModulation = false;
    double m_VflModulationValue = 1.0;
    bool m_AutoSettingsStopped = false;
    bool m_LiveFiberSeen = false;
    LONG m_LastElapsedSeconds = 0;
    bool m_LaserBlinkModulation = false;
    double m_LaserBlinkModulationValue = 1.0;
    bool m_ResultAvailable = false;
    AcquisitionStamp m_stamp;
    LaserFace m_laserFace{*this};
    VflFace m_vflFace{*this};
};

} // namespace module_orca
