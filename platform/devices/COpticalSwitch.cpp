/*
 * Offers a simulated optical switch through COM interfaces. Initialize finds the switch by serial
 * number and binds it in m_switch; until that succeeds the properties and commands fail with
 * E_UNEXPECTED. They all go through onSwitch, which takes the shared pointer under the object
 * lock, runs a small lambda on the device after releasing it, and turns a refusal into an HRESULT
 * with an error object. Getters hand their result to putValue or putText, which check the caller's
 * pointer.
 */
#include "platform/devices/COpticalSwitch.h"

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/modulebus/SimulatedPlatform.h"

#include <exception>
#include <memory>
#include <string>

namespace {

using modulebus::SimulatedOpticalSwitch;
using modulebus::SwitchRefusal;

// 0x8007 marks a Win32 error, whose number is in the low word: 0x37 is 55, and 0x15 below is 21.
constexpr HRESULT kNoSuchSwitch = hresultOf(0x80070037); // ERROR_DEV_NOT_EXIST
constexpr HRESULT kNotEnabled = hresultOf(0x80070015);   // ERROR_NOT_READY

HRESULT fail(REFIID iid, HRESULT code, const std::string& description)
{
    // SetErrorInfo takes its own reference, so the temporary may go at the end of the statement.
    // The iid tells the caller which interface the error belongs to.
    SetErrorInfo(0, makeErrorInfo(iid, u"Rera.OpticalSwitch", utf8ToUtf16(description)).get());
    return code;
}

// The caller owns the string and frees it with SysFreeString. An empty text still gives a valid,
// non-null BSTR, so null after the call means that memory ran out.
HRESULT putText(const std::string& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = SysAllocString(utf8ToUtf16(text).c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Converts to the type the interface declares. A null pointer gives E_POINTER without an error
// object, and only on a bound switch, since onSwitch checks the binding first.
template <class T, class Value>
HRESULT putValue(T* out, Value value)
{
    if (!out)
        return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
}

} // namespace

ServerModule& COpticalSwitch::serverModule()
{
    // Built on the first call and shared by all objects of the class.
    static ServerModule module;
    return module;
}

HRESULT COpticalSwitch::Initialize(BSTR SerialNumber)
{
    // A null BSTR counts as an empty string. The length comes from the BSTR itself, not from a
    // search for a terminator.
    const std::string serial = utf16ToUtf8(
        SerialNumber ? std::u16string_view(SerialNumber, SysStringLen(SerialNumber)) : std::u16string_view());
    std::shared_ptr<SimulatedOpticalSwitch> found;
    try {
        // The lookup runs before the lock is taken, so other calls on this object are not held up
        // by it.
        found = modulebus::SimulatedPlatform::instance().opticalSwitch(serial);
    } catch (const std::exception& error) {
        // The platform configuration the environment names cannot be read.
        return fail(IInitializeInstrumentSerial::iid, E_FAIL, error.what());
    }
    if (!found)
        return fail(IInitializeInstrumentSerial::iid, kNoSuchSwitch,
            "No optical switch of the platform has the serial number '" + serial + "'.");
    ObjectLock::Guard guard(objectLock());
    // Reached only when a switch was found: a failed call keeps the earlier binding, and a later
    // successful one replaces it.
    m_switch = std::move(found);
    return S_OK;
}

HRESULT COpticalSwitch::onSwitch(REFIID iid, const std::function<HRESULT(SimulatedOpticalSwitch&)>& call)
{
    std::shared_ptr<SimulatedOpticalSwitch> device;
    {
        ObjectLock::Guard guard(objectLock());
        // The copy keeps the switch alive for this call even if Initialize binds another one
        // meanwhile. The lock covers only the copy, so it does not put calls on the device in
        // order.
        device = m_switch;
    }
    if (!device)
        return fail(iid, E_UNEXPECTED, "The optical switch object is bound to no switch.");
    try {
        return call(*device);
    } catch (const SwitchRefusal& error) {
        // Only the not-enabled reason has a code of its own; any other refusal counts as a bad
        // argument.
        return fail(iid, error.reason() == SwitchRefusal::Reason::NotEnabled ? kNotEnabled : E_INVALIDARG, error.what());
    }
}

HRESULT COpticalSwitch::put_Enabled(BOOL enabled)
{
    // Capturing by reference is fine here and below, because onSwitch runs the lambda before it
    // returns.
    return onSwitch(IOpticalSwitch::iid, [&](SimulatedOpticalSwitch& device) {
        // BOOL is an integer, so any value other than 0 switches on.
        device.setEnabled(enabled != 0);
        return S_OK;
    });
}

HRESULT COpticalSwitch::get_Enabled(BOOL* enabled)
{
    return onSwitch(IOpticalSwitch::iid,
        [&](SimulatedOpticalSwitch& device) { return putValue(enabled, device.enabled() ? TRUE : FALSE); });
}

HRESULT COpticalSwitch::put_Position(LONG channel)
{
    return onSwitch(IOpticalSwitch::iid, [&](SimulatedOpticalSwitch& device) {
        // The channel is not checked here; a refusal by the device reaches the caller through
        // onSwitch.
        device.moveTo(channel);
        return S_OK;
    });
}

HRESULT COpticalSwitch::get_Position(LONG* channel)
{
    return onSwitch(IOpticalSwitch::iid, [&](SimulatedOpticalSwitch& device) { return putValue(channel, device.position()); });
}

HRESULT COpticalSwitch::get_ChannelCount(LONG* count)
{
    return onSwitch(IOpticalSwitch::iid,
        [&](SimulatedOpticalSwitch& device) { return putValue(count, device.setup().channels); });
}

HRESULT COpticalSwitch::get_Name(BSTR* name)
{
    return onSwitch(IOpticalSwitch::iid, [&](SimulatedOpticalSwitch& device) { return putText(device.setup().name, name); });
}

HRESULT COpticalSwitch::get_SerialNumber(BSTR* serial)
{
    return onSwitch(IOpticalSwitch::iid,
        [&](SimulatedOpticalSwitch& device) { return putText(device.setup().serialNumber, serial); });
}

HRESULT COpticalSwitch::get_Busy(BOOL* busy)
{
    // A simulated move is done when the call returns.
    return onSwitch(IOpticalSwitch::iid, [&](SimulatedOpticalSwitch&) { return putValue(busy, FALSE); });
}

HRESULT COpticalSwitch::Home()
{
    return onSwitch(IOpticalSwitch::iid, [&](SimulatedOpticalSwitch& device) {
        device.home();
        return S_OK;
    });
}

HRESULT COpticalSwitch::get_InputCount(LONG* count)
{
    return onSwitch(IOpticalSwitch::iid,
        [&](SimulatedOpticalSwitch& device) { return putValue(count, device.setup().inputs); });
}

HRESULT COpticalSwitch::get_Input(LONG* input)
{
    return onSwitch(IOpticalSwitch::iid, [&](SimulatedOpticalSwitch& device) { return putValue(input, device.input()); });
}

HRESULT COpticalSwitch::put_Input(LONG input)
{
    return onSwitch(IOpticalSwitch::iid, [&](SimulatedOpticalSwitch& device) {
        device.selectInput(input);
        return S_OK;
    });
}

HRESULT COpticalSwitch::get_FiberCode(LONG* code)
{
    return onSwitch(IOpticalSwitchDevice::iid,
        [&](SimulatedOpticalSwitch& device) { return putValue(code, device.setup().fibreCode); });
}

HRESULT COpticalSwitch::get_InstrumentState(EInstrumentState* pVal)
{
    // The state is constant, yet it goes through onSwitch so that an unbound object reports
    // E_UNEXPECTED instead of ready.
    return onSwitch(IInstrument::iid, [&](SimulatedOpticalSwitch&) { return putValue(pVal, InstrumentReady); });
}

HRESULT COpticalSwitch::get_InstrumentStateDescription(BSTR* pVal)
{
    return onSwitch(IInstrument::iid, [&](SimulatedOpticalSwitch&) { return putText("Ready", pVal); });
}

HRESULT COpticalSwitch::RestoreDefaultConfig()
{
    return onSwitch(IInstrument::iid, [&](SimulatedOpticalSwitch& device) {
        // Selecting input 1 is all that this method asks of the device.
        device.selectInput(1);
        return S_OK;
    });
}

HRESULT COpticalSwitch::get_RunningName(BSTR* pVal)
{
    return onSwitch(IPlatformSetupObject::iid,
        [&](SimulatedOpticalSwitch& device) { return putText(device.setup().name, pVal); });
}

HRESULT COpticalSwitch::get_Description(BSTR* pVal)
{
    return onSwitch(IPlatformSetupObject::iid, [&](SimulatedOpticalSwitch& device) {
        const auto& setup = device.setup();
        // A switch named "SW" with 8 channels and serial number "A1" gives "SW 1x8 A1".
        return putText(setup.name + " 1x" + std::to_string(setup.channels) + " " + setup.serialNumber, pVal);
    });
}

HRESULT COpticalSwitch::get_ModelNumber(LONG* pVal)
{
    return onSwitch(IPlatformSetupObject2::iid,
        [&](SimulatedOpticalSwitch& device) { return putValue(pVal, device.setup().modelNumber); });
}

HRESULT COpticalSwitch::get_Identifier(LONG* pVal)
{
    return onSwitch(IPlatformSetupObject2::iid,
        [&](SimulatedOpticalSwitch& device) { return putValue(pVal, device.setup().number); });
}
