#pragma once
// The platform's instrument moniker:
//
//   Rera.Instrument:addr(a.b.c.d):no_hosted
//   Rera.Instrument:addr(a.b.c.d!ProgID):modctrl(ProgID)
//
//   Rera.Instrument:sn(SERIAL)
//   Rera.Instrument:sn(SERIAL!ProgID)
//
// (the prefix without regard to case; a.b.c.d the module's card, link, unit and slot, four decimal
// numbers of 0 to 255; the ProgID after "!" the instrument's class, after modctrl the module
// controller's). The serial-number form binds a device of the platform that is found by its
// serial number, such as an optical switch: the class (by default the platform's optical switch)
// is initialised with the serial number through IInitializeInstrumentSerial. Binding creates the instrument, attaches it to the module at that address and
// keeps it in the running-object table while clients hold it, so that a second bind of the
// address reaches the running instrument. "no_hosted" is accepted: every instrument runs in the
// binding process on this platform.

#include "platform/com/ComObject.h"
#include "platform/moniker/MonikerInterfaces.h"

#include <array>
#include <optional>
#include <string>

// The class the serial-number form creates unless the name gives another.
inline constexpr const char16_t* kSerialInstrumentProgId = u"Rera.OpticalSwitch";
inline constexpr const char* kSerialInstrumentProgIdUtf8 = "Rera.OpticalSwitch";

struct InstrumentAddress {
    std::array<SHORT, 4> parts{};          // card, link, unit, slot
    std::u16string serialNumber;           // the serial-number form: not empty
    std::u16string instrumentProgId;       // empty: the platform's instrument class
    std::u16string controllerProgId;       // empty: the instrument's default controller
};

// The address of a display name, or nothing when the name is not an instrument moniker's.
std::optional<InstrumentAddress> parseInstrumentName(std::u16string_view name);

class InstrumentMoniker : public ObjectRoot, public IMoniker {
public:
    using Interfaces = InterfaceList<IMoniker>;
    static constexpr bool kKeepsServerLoaded = false;

    explicit InstrumentMoniker(InstrumentAddress address) : m_address(std::move(address)) { }

    HRESULT BindToObject(IBindCtx* bindContext, IMoniker* left, REFIID riid, void** result) override;
    HRESULT IsEqual(IMoniker* other) override;
    HRESULT Hash(DWORD* hash) override;
    HRESULT IsRunning(IBindCtx* bindContext, IMoniker* left, IMoniker* newlyRunning) override;
    HRESULT GetDisplayName(IBindCtx* bindContext, IMoniker* left, LPOLESTR* name) override;

    // The name the running-object table knows the instrument by: its address, or its serial
    // number in capitals.
    std::u16string runningName() const;

private:
    HRESULT startInstrument(ComPtr<IUnknown>& instrument);
    // Hands the new device its address, or its serial number.
    HRESULT initialize(IUnknown* device) const;

    InstrumentAddress m_address;
};
