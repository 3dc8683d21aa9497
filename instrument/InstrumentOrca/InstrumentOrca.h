/*
 * Declares the instrument class with its interface map, its state and the templates that its
 * members run in. A member passes its work as a body to frame or lockedFrame; the body raises to
 * fail and queues its notifications in a list, which is fired once the body, and with it the lock,
 * is done. Interfaces reach clients along two paths: directly from the class's bases, or through
 * small face objects held as members, some of which answer only when the attached module has the
 * matching interface. The module templates turn a missing interface into null or into one of two
 * errors.
 */
#pragma once
// CInstrumentOrca, the class behind coclass InstrumentOrca: the object every client of an
// acquisition talks to. It owns one module controller, re-exposes the module interfaces under its
// own identities, keeps the settings and the data of the last acquisition or loaded file, and
// reports through _IInstrumentOrcaEvents and the platform's IInstrumentEvents.
//
// Threads: free-threaded. One object lock serialises the members, module calls included; events
// are fired after it is released, with a reference on the object held meanwhile. The module's
// events arrive on the module's own thread through the sink CModuleOrcaEvents; the light time-out
// thread is the only thread the object starts.

#include "analysis/EventSolver/EventSolver.h"
#include "instrument/InstrumentOrca/InstrumentErrors.h"
#include "instrument/InstrumentOrca/InstrumentFaces.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "instrument/InstrumentOrca/LastError.h"
#include "instrument/InstrumentOrca/ModuleFaces.h"
#include "instrument/InstrumentOrca/RemoteControl.h"
#include "platform/com/ComObject.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/dispatch/ProvideClassInfoImpl.h"

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace instrument_orca {

// A declaration is enough for the ComPtr member below. Code that calls into the sink, or
// instantiates the release of that pointer, needs the full type from ModuleOrcaEvents.h.
class CModuleOrcaEvents;
// Used below by reference only, so the layout can stay with the code that defines the rows.
struct ThresholdRow;

// What a member fires once it has released the object lock.
using DeferredEvents = std::vector<std::function<void()>>;

// IUnknown is inherited along several paths, so a plain conversion from this to IUnknown is
// ambiguous; use controllingUnknown or a cast through one named interface. The acquisition config,
// laser and VFL interfaces are deliberately absent from the bases, and the face members at the end
// of the class answer for them. A new interface needs a base or a face, and also a row in the
// Interfaces map, or QueryInterface will not find it.
class CInstrumentOrca : public ObjectRoot,
                        public DispatchImpl<IInstrumentOrcaDispatch>,
                        public IModuleInfo,
                        public IAcquisitionControl2,
                        public IStatus,
                        public IAcquisitionResults2,
                        public ISourceModeTime,
                        public IDuveAcquisitionOptions2,
                        public IInstrument,
                        public IInitializeInstrumentLocation,
                        public IMonoModuleInstrument,
                        public IIcRemoteServerImpl,
                        public IIcScpiModelImpl,
                        public IPersistStreamInit,
                        public ISupportErrorInfo,
                        public ConnectionPointContainerImpl<IInstrumentEvents, _IInstrumentOrcaEvents>,
                        public ProvideClassInfoImpl<&TypeLib_InstrumentOrca, CLSID_InstrumentOrca,
                            DefaultSourceGuid::Withheld> {
    // The map names this function for IAcquisitionConfig alone. The numbered successors of that
    // interface go to conditionalFaces, although the same face object answers them in the end.
    IUnknown* configFace() { return &m_configFace; }
    // Both laser interfaces are answered here without asking the module, unlike IVfl, which goes
    // through conditionalFaces.
    IUnknown* laserFace() { return &m_laserFace; }
    // The target of the map rows for interfaces that a client may see only when the module has the
    // twin. There are eight such rows, and queryConditionalFace holds eight matching entries. A
    // row added to the map alone would end in E_NOINTERFACE, because the search there falls
    // through. The base versions IAcquisitionConfig and IAcquisitionControl are not conditional.
    IUnknown* conditionalFaces() { return &m_conditionalFaces; }

public:
    using Interfaces = InterfaceList<IInstrumentOrcaDispatch, IModuleInfo,
        Delegate<IAcquisitionConfig, &CInstrumentOrca::configFace>,
        Delegate<IAcquisitionConfig2, &CInstrumentOrca::conditionalFaces>,
        Delegate<IAcquisitionConfig3, &CInstrumentOrca::conditionalFaces>,
        Delegate<IAcquisitionConfig4, &CInstrumentOrca::conditionalFaces>,
        Delegate<IAcquisitionConfig5, &CInstrumentOrca::conditionalFaces>,
        Entry<IAcquisitionControl, IAcquisitionControl2>,
        Delegate<IAcquisitionControl2, &CInstrumentOrca::conditionalFaces>, IStatus,
        Entry<IAcquisitionResults, IAcquisitionResults2>, IAcquisitionResults2,
        Delegate<ILaser, &CInstrumentOrca::laserFace>, Delegate<ILaser2, &CInstrumentOrca::laserFace>,
        Delegate<IVfl, &CInstrumentOrca::conditionalFaces>, ISourceModeTime,
        Delegate<IDuveAcquisitionOptions, &CInstrumentOrca::conditionalFaces>,
        Delegate<IDuveAcquisitionOptions2, &CInstrumentOrca::conditionalFaces>, IInstrument,
        IInitializeInstrumentLocation, IMonoModuleInstrument, IIcRemoteServer, IIcScpiModel,
        Entry<IDispatch, IInstrumentOrcaDispatch>, IConnectionPointContainer, Entry<IPersist, IPersistStreamInit>,
        IPersistStreamInit, Entry<IProvideClassInfo, IProvideClassInfo2>, IProvideClassInfo2, ISupportErrorInfo>;

    static constexpr const char16_t* kProgId = u"Rera.InstrumentOrca.InstrumentOrca.1";

    // The constructor and destructor are defined in the source file because both may need to
    // release m_ModuleEvents, whose class is incomplete in this header.
    CInstrumentOrca();
    ~CInstrumentOrca();
    // Carries the part of construction that can fail, since a constructor has no HRESULT to
    // return. After S_OK both helper objects and the version text are set; after a failure the
    // object is not fit for use.
    HRESULT finalConstruct();
    // Must run without the object lock held, because it waits for the module's event thread and
    // for the time-out thread. It must not run on the time-out thread either, since a thread
    // cannot join itself.
    void finalRelease();

    // ISupportErrorInfo
    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;
    // The readers of the names that mean two things.
    virtual HRESULT GetModuleFiberCode(EFiberCode* pVal);
    // Gives the stored setting and does not ask the module, so it also works before a module is
    // attached and then returns the starting value 0.0.
    virtual HRESULT GetAcquisitionWavelength(double* pVal);
    // Differs from GetModuleFiberCode in its source: this one copies m_FiberCode, while the other
    // needs a module and asks it.
    virtual HRESULT GetAcquisitionFiberCode(EFiberCode* pVal);

    // IInstrumentOrcaDispatch
    HRESULT Start() override;
    // The DUVE_OVERRIDES macros stand for further declarations, so a member that a search by name
    // does not find in this class may come from one of them. That is also why several interface
    // headings further down have nothing beneath them.
    DUVE_OVERRIDES_IAcquisitionControl
    HRESULT get_AcquisitionTime(LONG* pVal) override;
    HRESULT put_AcquisitionTime(LONG newVal) override;
    HRESULT SetSettings(double Wavelength, double Range, double Pulse) override;
    HRESULT get_Ior(double* pVal) override;
    HRESULT put_Ior(double newVal) override;
    // By the COM rule for out parameters an array returned here belongs to the caller, who frees
    // it with SafeArrayDestroy. The same rule gives the caller the BSTR results, freed with
    // SysFreeString, and a reference on each returned interface pointer.
    HRESULT get_Wavelengths(SAFEARRAY** pVal) override;
    HRESULT get_Ranges(SAFEARRAY** pVal) override;
    HRESULT get_Pulses(SAFEARRAY** pVal) override;
    HRESULT StartAnalysis(LONG TraceIndex) override;
    HRESULT get_TraceSizeResult(LONG TraceIndex, LONG* pVal) override;
    HRESULT get_TraceResult(LONG TraceIndex, SAFEARRAY** pVal) override;
    HRESULT SaveFile(BSTR FileName) override;
    HRESULT LoadFile(BSTR FileName) override;
    HRESULT get_OverwriteFile(VARIANT_BOOL* pVal) override;
    HRESULT put_OverwriteFile(VARIANT_BOOL newVal) override;
    HRESULT get_AcquisitionMode(instrument_orca::EDispatchAcquisitionMode* pVal) override;
    HRESULT put_AcquisitionMode(instrument_orca::EDispatchAcquisitionMode newVal) override;
    HRESULT get_IsAcquisitionInProgress(VARIANT_BOOL* pVal) override;
    HRESULT get_IsFirstConnectorCheckPass(VARIANT_BOOL* pVal) override;
    HRESULT get_Helix(double* pVal) override;
    HRESULT put_Helix(double newVal) override;
    HRESULT get_Rbs(double* pVal) override;
    HRESULT put_Rbs(double newVal) override;
    HRESULT get_SaveFormat(instrument_orca::ESaveFormat* pVal) override;
    HRESULT put_SaveFormat(instrument_orca::ESaveFormat newVal) override;
    HRESULT get_EventCount(LONG TraceIndex, LONG* pVal) override;
    HRESULT get_DataSpacing(LONG TraceIndex, double* pVal) override;
    HRESULT get_Event(LONG TraceIndex, LONG EventIndex, SAFEARRAY** pVal) override;
    HRESULT GetIorByToken(EToken Token, double* pVal) override;
    HRESULT SetIorByToken(EToken Token) override;
    HRESULT GetRbsByToken(EToken Token, double* pVal) override;
    HRESULT SetRbsByToken(EToken Token) override;
    HRESULT GetHelixByToken(EToken Token, double* pVal) override;
    HRESULT SetHelixByToken(EToken Token) override;
    HRESULT GetAcquisitionTimeByToken(EToken Token, LONG* pVal) override;
    HRESULT SetAcquisitionTimeByToken(EToken Token) override;
    HRESULT get_IorResult(LONG TraceIndex, double* pVal) override;
    HRESULT put_IorResult(LONG TraceIndex, double newVal) override;
    HRESULT get_RbsResult(LONG TraceIndex, double* pVal) override;
    HRESULT put_RbsResult(LONG TraceIndex, double newVal) override;
    HRESULT get_HelixResult(LONG TraceIndex, double* pVal) override;
    HRESULT put_HelixResult(LONG TraceIndex, double newVal) override;
    HRESULT get_WavelengthResult(LONG TraceIndex, double* pVal) override;
    HRESULT get_RangeResult(LONG TraceIndex, double* pVal) override;
    HRESULT get_PulseResult(LONG TraceIndex, double* pVal) override;
    HRESULT get_TimeResult(LONG TraceIndex, double* pVal) override;
    HRESULT get_TraceNameList(SAFEARRAY** pVal) override;
    HRESULT get_Wavelength(double* pVal) override;
    HRESULT get_Range(double* pVal) override;
    HRESULT get_Pulse(double* pVal) override;
    HRESULT ValidRanges(double Wavelength, SAFEARRAY** pVal) override;
    HRESULT ValidPulses(double Wavelength, double Range, SAFEARRAY** pVal) override;
    HRESULT get_TraceSize(LONG* pVal) override;
    HRESULT get_Trace(SAFEARRAY** pVal) override;
    HRESULT Attenuation(LONG TraceIndex, double CursorA, double CursorB, double* pVal) override;
    HRESULT SpliceLoss(LONG TraceIndex, double SubCursorA, double CursorA, double CursorB, double SubCursorB, double* pVal) override;
    HRESULT Loss(LONG TraceIndex, double CursorA, double CursorB, double* pVal) override;
    HRESULT Reflectance(LONG TraceIndex, double SubCursorA, double CursorA, double CursorB, double* pVal) override;
    HRESULT Orl(LONG TraceIndex, double CursorA, double CursorB, double* pVal) override;
    HRESULT TotalOrl(LONG TraceIndex, double* pVal) override;
    HRESULT get_AutoSettingRangeResult(double* Value) override;
    HRESULT get_AutoSettingPulseResult(double* Value) override;
    HRESULT get_AutoSettingTimeResult(LONG* Value) override;
    HRESULT get_FileName(BSTR* pVal) override;
    HRESULT get_Error(SAFEARRAY** pVal) override;
    HRESULT get_IsLiveFiber(VARIANT_BOOL* pVal) override;
    HRESULT CurveLevelValue(LONG TraceIndex, double CursorA, double* pVal) override;
    HRESULT get_NumberOfAverages(LONG* pVal) override;
    HRESULT put_NumberOfAverages(LONG newVal) override;
    HRESULT get_ConnectorLoss(double* pVal) override;
    HRESULT put_ConnectorLoss(double newVal) override;
    DUVE_OVERRIDES_IStatus
    DUVE_OVERRIDES_IAcquisitionResults
    HRESULT get_LaserEnable(VARIANT_BOOL* pVal) override;
    HRESULT put_LaserEnable(VARIANT_BOOL newVal) override;
    HRESULT get_LaserModulation(VARIANT_BOOL* pVal) override;
    HRESULT put_LaserModulation(VARIANT_BOOL newVal) override;
    HRESULT get_LaserModulationValue(double* pVal) override;
    HRESULT put_LaserModulationValue(double newVal) override;
    HRESULT get_LaserWavelengths(SAFEARRAY** pVal) override;
    HRESULT get_LaserWavelength(double* pVal) override;
    HRESULT put_LaserWavelength(double newVal) override;
    HRESULT get_VflEnable(VARIANT_BOOL* pVal) override;
    HRESULT put_VflEnable(VARIANT_BOOL newVal) override;
    HRESULT get_VflModulation(VARIANT_BOOL* pVal) override;
    HRESULT put_VflModulation(VARIANT_BOOL newVal) override;
    HRESULT get_VflModulationValue(double* pVal) override;
    HRESULT put_VflModulationValue(double newVal) override;
    HRESULT WaitForReady(LONG Timeout) override;
    HRESULT get_ModuleController(IDispatch** pVal) override;
    HRESULT get_WavelengthsVariant(SAFEARRAY** pVal) override;
    HRESULT get_RangesVariant(SAFEARRAY** pVal) override;
    HRESULT get_PulsesVariant(SAFEARRAY** pVal) override;
    HRESULT get_TraceResultVariant(LONG TraceIndex, SAFEARRAY** pVal) override;
    HRESULT get_TraceNameListVariant(SAFEARRAY** pVal) override;
    HRESULT ValidRangesVariant(double Wavelength, SAFEARRAY** pVal) override;
    HRESULT ValidPulsesVariant(double Wavelength, double Range, SAFEARRAY** pVal) override;
    HRESULT get_TraceVariant(SAFEARRAY** pVal) override;
    HRESULT get_LaserWavelengthsVariant(SAFEARRAY** pVal) override;
    HRESULT get_TraceObject(IDispatch** pVal) override;
    HRESULT get_SerialNumber(BSTR* pVal) override;
    HRESULT get_Identifier(LONG* pVal) override;
    HRESULT get_FirmwareVersion(BSTR* pVal) override;
    HRESULT GetLocation(SHORT* Card, SHORT* Link, SHORT* Unit, SHORT* Slot) override;
    HRESULT get_InstrumentState(EInstrumentState* pVal) override;
    HRESULT get_InstrumentStateDescription(BSTR* pVal) override;
    HRESULT RestoreDefaultConfig() override;
    HRESULT get_LaserBlinkModulation(VARIANT_BOOL* pVal) override;
    HRESULT put_LaserBlinkModulation(VARIANT_BOOL newVal) override;
    HRESULT get_LaserBlinkModulationValue(double* pVal) override;
    HRESULT put_LaserBlinkModulationValue(double newVal) override;
    HRESULT get_VflOnTime(double* pVal) override;
    HRESULT put_VflOnTime(double newVal) override;
    HRESULT get_SourceOnTime(double* pVal) override;
    HRESULT put_SourceOnTime(double newVal) override;
    DUVE_OVERRIDES_IDuveAcquisitionOptions
    HRESULT ModuleRangeLimits(double* Mininum, double* Maximum) override;
    HRESULT RangeLimits(double Wavelength, double Pulse, double* Mininum, double* Maximum) override;
    HRESULT get_HighResolution(VARIANT_BOOL* pVal) override;
    HRESULT put_HighResolution(VARIANT_BOOL newVal) override;
    HRESULT get_AcquisitionOffset(double* pVal) override;
    HRESULT put_AcquisitionOffset(double newVal) override;
    HRESULT get_VflOnTimeRemaining(double* pVal) override;
    HRESULT get_SourceOnTimeRemaining(double* pVal) override;
    HRESULT get_Mode(EAcquisitionMode* pVal) override;
    HRESULT put_Mode(EAcquisitionMode newVal) override;
    HRESULT get_EndOfFiberDefinition(double* pVal) override;
    HRESULT put_EndOfFiberDefinition(double newVal) override;
    HRESULT Initialize(SHORT Card, SHORT Link, SHORT Unit, SHORT Slot, BSTR ClsidModuleController, BSTR SpecificParams) override;
    DUVE_OVERRIDES_IModuleInfo
    DUVE_OVERRIDES_IDuveAcquisitionOptions2
    HRESULT SetSettings_2(double Wavelength, double Range, double Pulse, EFiberCode FiberCode) override;
    HRESULT get_AcquisitionFiberCode(EFiberCode* pVal) override;
    HRESULT WavelengthsAndFiberCodes(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes) override;
    HRESULT WavelengthsAndFiberCodesVariant(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes) override;
    HRESULT get_RangesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal) override;
    HRESULT get_RangesForFiberCodeVariant(EFiberCode FiberCode, SAFEARRAY** pVal) override;
    HRESULT get_PulsesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal) override;
    HRESULT get_PulsesForFiberCodeVariant(EFiberCode FiberCode, SAFEARRAY** pVal) override;
    HRESULT ModuleRangeLimitsForFiberCode(EFiberCode FiberCode, double* Mininum, double* Maximum) override;
    HRESULT get_SupportedFiberCodes(SAFEARRAY** FiberCodes) override;
    HRESULT RangeLimitsForWavelength(double Wavelength, EFiberCode FiberCode, double* Minimum, double* Maximum) override;
    HRESULT GetRangeLimitByToken(double Wavelength, EToken Token, double* pVal) override;
    HRESULT GetEndOfFiberDefinitionByToken(EToken Token, double* pVal) override;
    HRESULT SetEndOfFiberDefinitionByToken(EToken Token) override;
    HRESULT GetVflModulationValueByToken(EToken Token, double* pVal) override;
    HRESULT SetVflModulationValueByToken(EToken Token) override;
    HRESULT GetLaserModulationValueByToken(EToken Token, double* pVal) override;
    HRESULT SetLaserModulationValueByToken(EToken Token) override;
    HRESULT GetLaserBlinkModulationValueByToken(EToken Token, double* pVal) override;
    HRESULT SetLaserBlinkModulationValueByToken(EToken Token) override;
    HRESULT get_HighResolutionResult(LONG TraceIndex, VARIANT_BOOL* pVal) override;
    HRESULT GetVflOnTimeByToken(EToken Token, double* pVal) override;
    HRESULT SetVflOnTimeByToken(EToken Token) override;
    HRESULT GetSourceOnTimeByToken(EToken Token, double* pVal) override;
    HRESULT SetSourceOnTimeByToken(EToken Token) override;
    HRESULT GetMinimumRange(double Wavelength, double* pVal) override;
    HRESULT GetMaximumRange(double Wavelength, double* pVal) override;
    HRESULT StartCloneAcquisition(IDispatch* Trace) override;
    HRESULT get_SpliceLossThresholdResult(LONG TraceIndex, double* pVal) override;
    HRESULT put_SpliceLossThresholdResult(LONG TraceIndex, double newVal) override;
    HRESULT get_ReflectanceThresholdResult(LONG TraceIndex, double* pVal) override;
    HRESULT put_ReflectanceThresholdResult(LONG TraceIndex, double newVal) override;
    HRESULT get_EndOfFiberThresholdResult(LONG TraceIndex, double* pVal) override;
    HRESULT put_EndOfFiberThresholdResult(LONG TraceIndex, double newVal) override;
    HRESULT get_SpliceLossThreshold(double* pVal) override;
    HRESULT put_SpliceLossThreshold(double newVal) override;
    HRESULT GetSpliceLossThresholdByToken(EToken Token, double* pVal) override;
    HRESULT SetSpliceLossThresholdByToken(EToken Token) override;
    HRESULT get_ReflectanceThreshold(double* pVal) override;
    HRESULT put_ReflectanceThreshold(double newVal) override;
    HRESULT GetReflectanceThresholdByToken(EToken Token, double* pVal) override;
    HRESULT SetReflectanceThresholdByToken(EToken Token) override;
    // IModuleInfo
    // IAcquisitionControl
    // IAcquisitionControl2
    DUVE_OVERRIDES_IAcquisitionControl2
    // IStatus
    // IAcquisitionResults
    // IAcquisitionResults2
    DUVE_OVERRIDES_IAcquisitionResults2
    // ISourceModeTime
    // IDuveAcquisitionOptions
    // IDuveAcquisitionOptions2
    // IInstrument
    // IInitializeInstrumentLocation
    // IMonoModuleInstrument
    HRESULT Disconnect() override;
    HRESULT GetLights(VARIANT_BOOL* pVal) override;
    HRESULT SetLights(VARIANT_BOOL newVal) override;
    // IAcquisitionConfig members that have no dispatch twin of their name (the config face's)
    HRESULT getTime(LONG* pVal);
    // Neither virtual nor an override: the config face is a separate object with its own function
    // table and holds a reference to the instrument through which it can call these.
    HRESULT putTime(LONG newVal);
    HRESULT settings(double Wavelength, double Range, double Pulse);
    HRESULT settings2(double Wavelength, double Range, double Pulse, EFiberCode FiberCode);
    HRESULT wavelengthsAndFiberCodesOutputPorts(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes, SAFEARRAY** OutputPorts);
    HRESULT getAccurateReflectanceInRealTime(VARIANT_BOOL* pVal);
    HRESULT putAccurateReflectanceInRealTime(VARIANT_BOOL newVal);

    // IIcRemoteServer members that need the instrument
    HRESULT GetIdentification(BSTR* pVal) override;
    HRESULT GetFaultText(BSTR* pVal) override;
    HRESULT Restore() override;

    // IPersist, IPersistStreamInit
    HRESULT GetClassID(CLSID* clsid) override;
    HRESULT IsDirty() override;
    HRESULT Load(IStream* stream) override;
    HRESULT Save(IStream* stream, BOOL clearDirty) override;
    HRESULT GetSizeMax(ULARGE_INTEGER* size) override;
    HRESULT InitNew() override;

    // The module-event sink's handlers (called on the thread that delivers the module's events).
    void OnModuleError(BSTR AdditionalInfo, BSTR Source, LONG Number, BSTR Description, BSTR HelpFile,
        LONG HelpContext, BSTR Interface);
    // May arrive before Initialize has returned, on another thread than the caller's. Order
    // between the two is kept by m_InitializingUntold and its lock, not by the object lock.
    void OnInitDone();
    void OnFirstConnectorCheckFailed();
    void OnFirstConnectorCheckPass();
    void OnAcquisitionIsReady();
    void OnAcquisitionCompleted();
    void OnLaserCoolingStarted();
    void OnLaserCoolingCompleted();
    void OnAutoSettingsWorkingAt(double Range, double Pulse);
    void OnAutoSettingsCompleted(double Range, double Pulse, LONG Time);
    void OnAutoSettingsAborted();
    void OnLiveFiberDetected();

    // The conditional rows of the interface map: the instrument's interface when the module has
    // the module-level one.
    HRESULT queryConditionalFace(REFIID riid, void** ppv);

    // The light time-out thread's view of its elapsed-time clock (the system's tick counter);
    // tests replace it to cross the counter's wrap.
    static DWORD tickCount();
    // Takes both readings as arguments and touches no state, so a wrap of the counter can be tried
    // with chosen numbers.
    static double elapsedSeconds(DWORD start, DWORD now);

protected:
    void clearPendingCode() override { resetPendingCode(); }

private:

    // ---- the member frame
    // Runs body(events) and turns its failure into the HRESULT and the thread's error object for
    // iid; on success fires the events it collected, holding a reference meanwhile.
    template <class Body>
    HRESULT frame(REFIID iid, Body&& body);
    // The same for a body that holds the object lock throughout.
    template <class Body>
    HRESULT lockedFrame(REFIID iid, Body&& body);
    // Call it with the object lock free: the sinks run inside this call and may call back into the
    // instrument. The events are fired in the order in which they were queued, and the list is not
    // emptied.
    void fireDeferred(DeferredEvents& events);
    // Calls the sinks at once instead of queueing, so the same rule about the object lock holds. A
    // sink that does not offer IInstrumentEvents is skipped, and the result of StateChanged is not
    // looked at.
    void notifyState(LONG state);
    // Tells "initialising" once, when Initialize has begun it and nobody has told it yet: a module
    // that reports InitDone before Initialize returns still has its states told in order.
    void announceInitializing();
    // Passing true arms the single announcement and false withdraws it. The next notifyState with
    // any other state delivers an armed one first.
    void markInitializingUntold(bool untold);
    // Starts an operation of the module's acquisition control from a ready module, then tells the
    // state change and the operation's start event.
    template <class Begin, class Tell>
    HRESULT startModuleOperation(Begin begin, Tell tell);
    // A reference that keeps the instrument alive while its events are fired; none on its own
    // time-out thread, which the final release waits for (and which must not run that release).
    ComPtr<IUnknown> holdForEvents();

    // ---- the module
    LONG readModuleState();
    // The three checks grow stricter: present, then initialised, then ready, each one including
    // the one before. They read m_Module without locking, so the caller holds the object lock, as
    // a lockedFrame body does. They report by raising, which means they belong inside a frame.
    void CheckModulePresent();
    void CheckModuleInitialized();
    void CheckModuleReady();
    // Static and free of module access, so it can be applied to a state that was already read.
    static LONG ToInstrumentState(LONG moduleState);
    // The module's interface, or null when it answers E_NOINTERFACE (or no module is attached);
    // any other failure of the query is raised.
    template <class I>
    ComPtr<I> moduleInterface();
    // For interfaces the caller counts on. A missing module gives the same E_POINTER as a missing
    // interface, so run CheckModulePresent first where the client should learn which it was.
    template <class I>
    ComPtr<I> requireModuleInterface();      // E_POINTER without it
    // For interfaces that an older module may lack. The client gets kNotAvailable, which sets a
    // feature the module does not have apart from a plain null pointer.
    template <class I>
    ComPtr<I> requireNewerInterface();       // 0xC004047A without it

    // ---- settings exchange, results, errors
    struct SettingsSnapshot;
    // The type is only declared here, which suffices for declaring a function that returns it by
    // value; its definition has to come before any code that calls this.
    SettingsSnapshot snapshot() const;
    // Works on a snapshot taken before the change. It only queues, so it can run under the object
    // lock while the sinks hear of the change after the release.
    void queueChangedSettings(const SettingsSnapshot& before, DeferredEvents& events);
    // A refresh that fails part-way queues the change events of what it had already copied.
    void RefreshSettingsFromModule(DeferredEvents& events);
    void refreshFromModule();
    void PushSettingsToModule();
    ComPtr<ITraceStore> GetCurrentData();
    ComPtr<IFiber> GetFirstFiber();
    ComPtr<ITrace> GetResultTrace(LONG traceIndex);
    ComPtr<IAcquisitionSettings> GetResultSettings(LONG traceIndex, const void* out);
    ComPtr<IEventCollection> GetResultEventTable(LONG traceIndex);
    ComPtr<ITraceStore> FetchModuleResults();
    void PrepareAcquiredTrace(ITrace* trace);
    void LatchRunningFiberCode();
    void ClearForNewAcquisition();
    void resetAnalysisDefaults(double wavelength, EFiberCode fiberCode, DeferredEvents& events);
    void ReportErrorEvent(const char* context, const ComError& error);
    void FireError(const LastErrorRecord& record);
    void SaveSettings(IStream* stream);
    void LoadSettings(IStream* stream);
    // Calls visit(member, first version holding it, default for an older image) for every field
    // of the settings image, in image order.
    template <class Visit>
    void ForEachSetting(Visit&& visit);

    // ---- per-trace thresholds and measurements
    HRESULT readTraceThreshold(const ThresholdRow& row, LONG TraceIndex, double* pVal);
    HRESULT writeTraceThreshold(const ThresholdRow& row, LONG TraceIndex, double newVal,
        void (CInstrumentOrca::*fire)(LONG, double));
    // This and the next two share the signature that writeTraceThreshold takes as its fire
    // argument, so a caller can pair a threshold row with the event that belongs to it. A further
    // threshold needs a function of the same shape.
    void fireSpliceLossResult(LONG traceIndex, double value);
    void fireReflectanceResult(LONG traceIndex, double value);
    void fireEndOfFiberResult(LONG traceIndex, double value);
    template <class Measure>
    HRESULT measure(LONG traceIndex, double* pVal, Measure&& measure);

    // ---- token values
    double iorByToken(EToken token);
    // The value is the return value, so there is no HRESULT to carry a failure; an error can leave
    // only as an exception and has to be caught by a frame further out.
    double rbsByToken(EToken token);
    double helixByToken(EToken token);
    double thresholdByToken(EToken token, bool spliceLoss);
    template <class Compute>
    HRESULT getByToken(double* pVal, Compute&& compute);

    // ---- lights
    void StartTimeoutThread();
    static void CheckSourceVflOn(CInstrumentOrca* self);
    // holdForEvents relies on this answer. A wrong "no" would let the time-out thread hold the
    // last reference and end up joining itself.
    bool onTimeoutThread() const;
    void reportThreadError(const ComError& error);
    HRESULT putLightEnable(VARIANT_BOOL newVal, bool laser);

    // ---- values of other members
    template <class Value>
    HRESULT readStored(REFIID iid, const Value& member, Value* pVal);
    // Flags need their own reader because VARIANT_TRUE is -1, not 1: a bool copied as it stands
    // would not equal VARIANT_TRUE. The member comes by reference and is read only under the lock.
    HRESULT readStoredFlag(REFIID iid, const bool& member, VARIANT_BOOL* pVal);

    // Written once in finalConstruct, before clients can reach the object.
    std::u16string m_SoftwareVersion;
    // Null until a module is attached and again once finalRelease has moved it out. Read it under
    // the object lock; code that calls the module without the lock takes its own ComPtr copy
    // first, as queryConditionalFace does.
    ComPtr<IPlatformModule> m_Module;
    // Holds the cookie of its connection to the module. It has to be detached before the module
    // goes, so that no event reaches an instrument that is being torn down.
    ComPtr<CModuleOrcaEvents> m_ModuleEvents;
    // The stored settings are returned as they stand by the readStored members, so a client that
    // asks early sees these starting values and gets no error.
    double m_Wavelength = 0.0;
    double m_Range = 0.0;
    double m_Pulse = 0.0;
    double m_Ior = 0.0;
    double m_Rbs = 0.0;
    double m_Helix = 0.0;
    LONG m_Time = 15;
    LONG m_NumberOfAverages = 0;
    double m_ConnectorLoss = 0.0;
    // Time is the enumerator of EAcquisitionMode here and has nothing to do with the field m_Time.
    EAcquisitionMode m_Mode = Time;
    ESaveFormat m_SaveFormat = Binary;
    bool m_LaserModulation = false;
    double m_LaserModulationValue = 1000.0;
    double m_LaserWavelength = 0.0;
    bool m_VflModulation = false;
    double m_VflModulationValue = 1.0;
    bool m_OverwriteFile = false;
    bool m_FirstConnectorCheckPass = true;
    bool m_SettingsPending = false;
    EDispatchAcquisitionMode m_DispatchAcquisitionMode = DispatchAcquisition;
    double m_AutoSettingRange = 0.0;
    double m_AutoSettingPulse = 0.0;
    LONG m_AutoSettingTime = 0;
    std::u16string m_FileName;
    LastError m_LastError;
    bool m_IsLiveFiber = false;
    // Held while the sinks hear "initialising", so a thread with a later state waits until they
    // have all been told. It is recursive because such a sink may cause another notification on
    // the same thread, which takes the lock again.
    std::recursive_mutex m_StateNotifyLock;
    bool m_InitializingUntold = false; // under m_StateNotifyLock
    ComPtr<ITraceStore> m_Results;
    // This and m_TraceMeasurements are both set whenever finalConstruct has returned S_OK, as a
    // failed creation makes it return an error.
    ComPtr<IDuveValues> m_DuveValues;
    ComPtr<ITraceMeasurements> m_TraceMeasurements;
    bool m_HighResolution = false;
    bool m_LaserBlinkModulation = false;
    double m_LaserBlinkModulationValue = 1.0;
    double m_VflOnTime = 600.0;
    double m_SourceOnTime = 600.0;
    // On its own a tick reading means little, because the counter wraps. Compare readings through
    // elapsedSeconds and not with a plain less-than.
    DWORD m_VflOnTick = 0;
    DWORD m_SourceOnTick = 0;
    // Joined in finalRelease. Destroying a std::thread that is still joinable ends the process
    // through std::terminate, so a started thread must not be left for the destructor.
    std::thread m_TimeoutThread;
    // Shared ownership lets another holder keep the flag valid after this member has been replaced
    // or destroyed.
    std::shared_ptr<std::atomic<bool>> m_TimeoutThreadEnded;
    // The choice and the custom value are separate fields, here and for the repetition period, so
    // each custom value has a start value even while the option does not call for it.
    EGainModeOption m_GainModeOption = Automatic;
    EGainMode m_CustomGainMode = NormalGain;
    ERepetitionPeriodOption m_RepetitionPeriodOption = Optimize;
    double m_CustomRepetitionPeriod = 0.001;
    bool m_NumericFilter = true;
    double m_AcquisitionOffset = 0.0;
    bool m_ResultsPending = false;
    double m_EndOfFiberDefinition = 5.0;
    bool m_LaserDithering = true;
    EFiberCode m_FiberCode = FiberB;
    // Separate from m_FiberCode, which is the setting that clients read through
    // GetAcquisitionFiberCode. A change to one does not show in the other until code copies it.
    EFiberCode m_RunningFiberCode = FiberB;
    bool m_AccurateReflectanceInRealTime = false;
    double m_SpliceLossThreshold = 0.0;
    double m_ReflectanceThreshold = 0.0;

    // The faces are declared last, so they are constructed after the state above and destroyed
    // before it. Each keeps a reference to this instrument, so a face is valid only as long as the
    // instrument lives, and the instrument must stay at its address.
    ConfigFace m_configFace{*this};
    LaserFace m_laserFace{*this};
    // Has no accessor like configFace, because the map has no direct row for it;
    // queryConditionalFace takes its address itself.
    VflFace m_vflFace{*this};
    ConditionalFaces m_conditionalFaces{*this};
};

// ---------------------------------------------------------------- member frame

template <class Body>
HRESULT CInstrumentOrca::frame(REFIID iid, Body&& body)
{
    // Events collected before a failure tell of changes that stay made; they are fired before the
    // error is reported, so that no sink's call replaces the thread's error object.
    DeferredEvents events;
    // Nothing thrown by the body passes this point. A ComError keeps its own code, and anything
    // else, such as std::bad_alloc, is reported as E_UNEXPECTED.
    try {
        std::forward<Body>(body)(events);
    } catch (const ComError& error) {
        // By the time a handler runs, unwinding has left the body, so a lock taken inside it is
        // already free and the sinks can call back.
        fireDeferred(events);
        return reportComError(CLSID_InstrumentOrca, iid, error);
    } catch (...) {
        fireDeferred(events);
        return reportError(CLSID_InstrumentOrca, iid, E_UNEXPECTED);
    }
    fireDeferred(events);
    // The body has no way to hand back another success code; a member that needs S_FALSE cannot
    // get it from here.
    return S_OK;
}

template <class Body>
HRESULT CInstrumentOrca::lockedFrame(REFIID iid, Body&& body)
{
    return frame(iid, [&](DeferredEvents& events) {
        // The guard lives in this lambda and not in lockedFrame itself, so it is released before
        // frame fires the events. Moving it one level out would call the sinks under the object
        // lock.
        std::lock_guard lock(objectLock());
        std::forward<Body>(body)(events);
    });
}

template <class I>
ComPtr<I> CInstrumentOrca::moduleInterface()
{
    ComPtr<I> answer;
    // Having no module counts as lacking the interface, so callers test one null result for both
    // cases.
    if (!m_Module)
        return answer;
    const HRESULT hr = m_Module->QueryInterface(uuidof<I>(), answer.putVoid());
    // Only this code means "not supported". Any other failure is raised below, so a module that
    // has stopped answering is not mistaken for an older one.
    if (hr == E_NOINTERFACE)
        return nullptr;
    throwIfFailed(hr);
    return answer;
}

template <class I>
ComPtr<I> CInstrumentOrca::requireModuleInterface()
{
    auto answer = moduleInterface<I>();
    // Example: with no module attached, moduleInterface returns null without a query and the
    // caller's frame reports E_POINTER.
    if (!answer)
        raiseError(E_POINTER);
    return answer;
}

template <class I>
ComPtr<I> CInstrumentOrca::requireNewerInterface()
{
    auto answer = moduleInterface<I>();
    // The only difference from requireModuleInterface is the error code, which tells the client
    // that the module lacks the feature.
    if (!answer)
        raiseError(kNotAvailable);
    return answer;
}

// Value is deduced from both the member and the out pointer, so the two types must match exactly.
// A bool member with a VARIANT_BOOL pointer does not compile here and has to use readStoredFlag.
template <class Value>
HRESULT CInstrumentOrca::readStored(REFIID iid, const Value& member, Value* pVal)
{
    if (!pVal)
        return reportError(CLSID_InstrumentOrca, iid, E_POINTER);
    // The member was passed by reference, so its value is first read here, under the lock. The
    // null test needs no lock and comes before it.
    std::lock_guard lock(objectLock());
    *pVal = member;
    return S_OK;
}

} // namespace instrument_orca
