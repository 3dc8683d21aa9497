/*
 * Hosts the module object in this process and translates between its COM interfaces and what the
 * device's clients receive. Module events become encoded notifications for the callback, platform
 * states become engine states, and calibration, identification and traces become byte images. The
 * event sink, connection point and cookie belong to one module object, so Renew takes them down
 * and sets them up again together with it. Some methods hand back the module's HRESULT, while
 * those that build or read images throw on failure.
 */
#include "tools/device-agent/DeviceModule.h"

#include "modules/ModuleOrcaD/CalibrationConversion.h"
#include "modules/ModuleOrcaD/CalibrationExchange.h"
#include "modules/ModuleOrcaD/engine/CByteStream.h"
#include "modules/ModuleOrcaD/engine/CEepromVersionTable.h"
#include "modules/ModuleOrcaD/engine/CalibrationTree.h"
#include "modules/ModuleOrcaD/engine/IdentificationRecord.h"
#include "modules/ModuleOrcaD/ResultTrace.h"
#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"
#include "modules/ModuleOrcaDRapi/RapiTraceStream.h"
#include "modules/ModuleInterfaces/ModuleInterfacesDispids.h"
#include "platform/com/ComError.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/server/ComApi.h"

namespace device_agent {

namespace {

namespace state = module_orcad::rapi::engine_state;
using module_orcad::rapi::Notification;

// The platform states of the module class, back to the engine's; busy is told apart below.
std::int32_t engineStateOfPlatformState(LONG platformState)
{
    // State 3 and any number not listed fall to the default. There kEepromWrite serves as a
    // provisional "busy", which EngineState refines, so no listed case may return it.
    switch (platformState) {
    case 0: return state::kNotInitialized;
    case 1: return state::kInitializing;
    case 2: return state::kIdle;
    case 4: return state::kDisconnected;
    case 5: return state::kDefective;
    default: return state::kEepromWrite;
    }
}

std::int32_t engineStateOfMeasurement(EAcquisitionState measurement)
{
    switch (measurement) {
    case Duve: return state::kAcquiring;
    case FirstConnectorCheck: return state::kFirstConnectorCheck;
    case AutoSettings: return state::kAutoSettings;
    // Idle and any value not listed become kIdle, which EngineState reads as "no measurement
    // running".
    default: return state::kIdle;
    }
}

// The module events, by dispatch identifier, and the notification each becomes.
struct PlainEvent {
    DISPID dispid;
    Notification code;
};
// These events are forwarded as a bare code. Error and AutoSettingsCompleted are missing here
// because their arguments have to travel along, and connectEvents hooks them separately.
constexpr PlainEvent kPlainEvents[] = {
    {dispid::_IModuleOrcaEvents::InitDone, Notification::InitDone},
    {dispid::_IModuleOrcaEvents::FirstConnectorCheckFailed, Notification::FirstConnectorCheckFailed},
    {dispid::_IModuleOrcaEvents::FirstConnectorCheckPass, Notification::FirstConnectorCheckPass},
    {dispid::_IModuleOrcaEvents::AcquisitionStarted, Notification::AcquisitionStarted},
    {dispid::_IModuleOrcaEvents::AcquisitionIsReady, Notification::AcquisitionIsReady},
    {dispid::_IModuleOrcaEvents::AcquisitionCompleted, Notification::AcquisitionCompleted},
    {dispid::_IModuleOrcaEvents::AutoSettingsAborted, Notification::AutoSettingsAborted},
    {dispid::_IModuleOrcaEvents::LiveFiberDetected, Notification::LiveFiberDetected},
    {dispid::_IModuleOrcaEvents::AutoSettingsStarted, Notification::AutoSettingsStarted},
    {dispid::_IModuleOrcaEvents::FirstConnectorCheckStarted, Notification::FirstConnectorCheckStarted},
};

} // namespace

// The callback is stored before create runs, because the events connected there call it and may
// arrive as soon as the sink is advised. A failure in create leaves the constructor as an
// exception.
DeviceModule::DeviceModule(modulebus::ModuleAddress address, Notify notify)
    : m_address(address), m_notify(std::move(notify))
{
    create();
}

void DeviceModule::create()
{
    throwIfFailed(CoCreateInstance(module_orcad::CLSID_ModuleOrcaD, nullptr, CLSCTX_INPROC_SERVER,
        IPlatformModule::iid, m_module.putVoid()));
    // The class is served from this program, so the object behind the interface is its own.
    m_object = static_cast<module_orcad::CModuleOrcaD*>(m_module.get());
    connectEvents();
}

void DeviceModule::Renew()
{
    std::unique_lock lock(m_renewal);
    // The events are cut before the old object is stopped, so whatever it raises while stopping no
    // longer reaches the clients as a notification. The new object gets a sink of its own in
    // create.
    disconnectEvents();
    m_object->Stop();
    m_object = nullptr;
    m_module = nullptr;
    create();
}

DeviceModule::~DeviceModule()
{
    // The sink's handlers capture this object, so they have to be unhooked before its members go.
    disconnectEvents();
    m_module = nullptr;
}

void DeviceModule::connectEvents()
{
    // All handlers are put on the sink before Advise, so that no event can arrive at a sink that
    // does not yet know it.
    auto sink = DispatchSink<_IModuleOrcaEvents>::create();
    for (const PlainEvent& event : kPlainEvents) {
        const Notification code = event.code;
        sink->on(event.dispid, [this, code](const EventArgs&) { m_notify(module_orcad::rapi::encodeNotification(code)); });
    }
    sink->on(dispid::_IModuleOrcaEvents::Error, [this](const EventArgs& args) {
        // Of the error event's arguments, the one at index 2 alone goes into the notification.
        m_notify(module_orcad::rapi::encodeErrorNotification(args.toLong(2)));
    });
    sink->on(dispid::_IModuleOrcaEvents::AutoSettingsCompleted, [this](const EventArgs& args) {
        m_notify(module_orcad::rapi::encodeAutoSettingsCompleted(args.toDouble(0), args.toDouble(1), args.toLong(2)));
    });
    m_sink = ComPtr<IDispatch>(static_cast<_IModuleOrcaEvents*>(sink.get()));
    throwIfFailed(m_object->FindConnectionPoint(_IModuleOrcaEvents::iid, m_point.put()));
    // The cookie identifies this connection, and disconnectEvents needs it to end the same one.
    throwIfFailed(m_point->Advise(m_sink.get(), &m_cookie));
}

void DeviceModule::disconnectEvents()
{
    // The point is null when nothing is connected, and clearing it below makes a second call
    // harmless, as when the destructor runs after a renewal that failed in CoCreateInstance.
    if (m_point)
        m_point->Unadvise(m_cookie);
    m_point = nullptr;
    m_sink = nullptr;
}

// Uses the address given at construction. Neither create nor Renew calls this, so a renewed object
// still has to be initialized, and it then gets the same address.
HRESULT DeviceModule::Initialize()
{
    return m_object->Initialize(SHORT(m_address.card), SHORT(m_address.link), SHORT(m_address.unit),
        SHORT(m_address.slot), -1);
}

// Asks up to three questions to tell what the module is busy with. Platform state 2 is answered at
// once as kIdle. State 3 with a Duve measurement gives kAcquiring, state 3 with no measurement but
// the laser on gives kSource, and with the laser off it stays kEepromWrite. The output may already
// hold kEepromWrite when a later question fails, so a caller has to go by the HRESULT.
HRESULT DeviceModule::EngineState(std::int32_t& engineState)
{
    LONG platformState = 0;
    HRESULT hr = m_object->GetModuleState(&platformState);
    if (FAILED(hr))
        return hr;
    engineState = engineStateOfPlatformState(platformState);
    if (engineState != state::kEepromWrite)
        return hr;
    // Busy: a measurement, the source, or else the calibration memory being written.
    std::int32_t measurement = state::kIdle;
    hr = AcquisitionEngineState(measurement);
    if (FAILED(hr))
        return hr;
    // The measurement is decided before the laser is looked at, so a measurement that runs with
    // the laser on is reported as the measurement and not as kSource.
    if (measurement != state::kIdle) {
        engineState = measurement;
        return hr;
    }
    VARIANT_BOOL source = VARIANT_FALSE;
    hr = m_object->get_LaserEnable(&source);
    if (SUCCEEDED(hr) && source)
        engineState = state::kSource;
    return hr;
}

HRESULT DeviceModule::AcquisitionEngineState(std::int32_t& engineState)
{
    EAcquisitionState measurement = Idle;
    const HRESULT hr = m_object->get_AcquisitionState(&measurement);
    // On failure the output keeps the caller's value; EngineState passes one preset to kIdle.
    if (SUCCEEDED(hr))
        engineState = engineStateOfMeasurement(measurement);
    return hr;
}

std::vector<std::uint8_t> DeviceModule::IdentificationImage()
{
    // The identification the module reports, with the laser table the calibration describes.
    ComPtr<module_orcad::IEepromCalibration> tree;
    throwIfFailed(m_object->get_Calibration(tree.put()));
    module_orcad::CCalibration calibration;
    module_orcad::FillCalibrationFromEepromObject(tree.get(), calibration);
    module_orcad::CIdentification identification;
    module_orcad::BuildIdentificationFromCalibration(calibration, identification);
    Bstr serialNumber;
    throwIfFailed(m_object->GetSerialNumber(serialNumber.put()));
    // Serial number and identifier are set after the record is built from the calibration, so that
    // the values the module itself reports are the ones that stand.
    module_orcad::SetSerialNumber(identification, module_orcad::ansiTextOf(serialNumber.get()).c_str());
    LONG identifier = 0;
    throwIfFailed(m_object->GetIdentifier(&identifier));
    identification.ModuleId = SHORT(identifier);
    module_orcad::CByteStream stream;
    module_orcad::WriteIdentification(stream, identification);
    const auto written = stream.Written();
    // Copied into the result because the stream ends with this method.
    return {written.begin(), written.end()};
}

std::vector<std::uint8_t> DeviceModule::CalibrationImage()
{
    ComPtr<module_orcad::IEepromCalibration> tree;
    throwIfFailed(m_object->get_Calibration(tree.put()));
    module_orcad::CCalibration calibration;
    module_orcad::FillCalibrationFromEepromObject(tree.get(), calibration);
    module_orcad::CByteStream stream;
    // Written with a default-constructed version table. The table read by SetCalibrationImage is
    // not kept, so an image set earlier does not decide the versions used here.
    module_orcad::WriteCalibrationTree(stream, module_orcad::CEepromVersionTable(), calibration);
    const auto written = stream.Written();
    return {written.begin(), written.end()};
}

// Reads the image into a calibration, builds the object tree from it and hands that to the module.
// put_Calibration comes last, so an exception while the image is being read leaves the module's
// calibration as it was.
void DeviceModule::SetCalibrationImage(std::span<const std::uint8_t> image)
{
    module_orcad::CByteStream stream(ULONG(image.size()));
    stream.Write(image.data(), ULONG(image.size()));
    // Writing moved the position to the end of the image, and the reader has to start at its first
    // byte.
    stream.SetPosition(0);
    module_orcad::CEepromVersionTable asRead;
    module_orcad::CCalibration calibration;
    module_orcad::ReadCalibrationTree(stream, asRead, calibration);
    const auto tree = module_orcad::calibrationTree(calibration);
    throwIfFailed(m_object->put_Calibration(tree.get()));
}

std::vector<std::uint8_t> DeviceModule::TraceStream(bool withSummedSamples)
{
    // The device's trace record, read back from the trace the module hands out.
    ComPtr<ITrace> trace;
    // The flag picks the getter here and is passed on to WriteTraceStream below. The two have to
    // agree, so that the stream is laid out for the samples the trace was fetched with.
    throwIfFailed(withSummedSamples ? m_object->get_Trace(trace.put())
                                    : m_object->get_TraceWithoutSummedAcquisitionsSamples(trace.put()));
    ComPtr<ISinglePulseTrace> singlePulse;
    // The record is filled through the single-pulse interface, so a trace without it ends in an
    // exception and not in an empty stream.
    throwIfFailed(trace->QueryInterface(ISinglePulseTrace::iid, singlePulse.putVoid()));
    module_orcad::CTraceData record;
    module_orcad::ReadTraceObject(singlePulse.get(), record);
    return module_orcad::rapi::WriteTraceStream(record, withSummedSamples);
}

// Presence is judged by whether the module hands out the IVfl interface, and any failure counts as
// absent. The reference obtained is released on return.
bool DeviceModule::VflPresent()
{
    ComPtr<IVfl> vfl;
    return SUCCEEDED(m_module->QueryInterface(IVfl::iid, vfl.putVoid()));
}

} // namespace device_agent
