/*
 * Parses instrument names into an address and turns that address into a live instrument.
 * BindToObject first asks the running-object table for an object under runningName(); if there is
 * none, startInstrument resolves the class, wraps the new object in a RunningInstrument,
 * initialises it and registers it weakly. The wrapper lowers its reference count through the
 * table, so the release that ends the instrument also removes its entry. Equality, hashing and
 * lookup rest on the text of runningName(), so changing that text changes which names share one
 * instrument.
 */
#include "platform/moniker/InstrumentMoniker.h"

#include "platform/com/Bstr.h"
#include "platform/com/TaskMemory.h"
#include "platform/moniker/ProbeTypes.h"
#include "platform/moniker/RunningObjectTable.h"
#include "platform/server/ComApi.h"

#include <cctype>
#include <mutex>

namespace {

constexpr std::u16string_view kPrefix = u"Rera.Instrument:";
// The instrument class an address without "!ProgID" binds.
constexpr const char16_t* kDefaultInstrument = u"Rera.InstrumentOrca.InstrumentOrca.1";

bool startsWithoutCase(std::u16string_view text, std::u16string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(int(text[i])) != std::tolower(int(prefix[i])))
            return false;
    }
    return true;
}

// "a.b.c.d": four decimal numbers of 0 to 255.
std::optional<std::array<SHORT, 4>> parseAddress(std::u16string_view text)
{
    std::array<SHORT, 4> parts{};
    std::size_t part = 0;
    int value = -1;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            value = (value < 0 ? 0 : value * 10) + (c - u'0');
            // Checked after each digit, so a long run of digits cannot overflow: "256" goes 2, 25,
            // 256 and stops here. Leading zeros pass, "007" being 7.
            if (value > 255)
                return std::nullopt;
        } else if (c == u'.' && value >= 0 && part < 3) {
            parts[part++] = SHORT(value);
            value = -1;
        } else {
            return std::nullopt;
        }
    }
    if (part != 3 || value < 0)
        return std::nullopt;
    parts[3] = SHORT(value);
    return parts;
}

// The text between "name(" and ")" of an item, or nothing.
std::optional<std::u16string_view> argumentOf(std::u16string_view item, std::u16string_view name)
{
    if (item.size() < name.size() + 2 || item.substr(0, name.size()) != name || item[name.size()] != u'('
        || item.back() != u')')
        return std::nullopt;
    return item.substr(name.size() + 1, item.size() - name.size() - 2);
}

// Refuses the characters that delimit a moniker name. Serial numbers go through the same test, and
// a second "!" in an argument is refused here, since it stays in the text after the first.
bool isProgId(std::u16string_view text)
{
    return !text.empty() && text.find_first_of(u"()!:") == std::u16string_view::npos;
}

// The instrument while clients hold it: the outer object of an aggregate whose reference count
// goes through the running-object table, so that its entry goes with its last reference.
class RunningInstrument final : public IAddRefIfAlive {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IAddRefIfAlive::iid) {
            // IUnknown is answered by this object and not by the inner one, so that clients see
            // one COM identity whichever interface they ask from.
            AddRef();
            *ppv = riid == IID_IUnknown ? static_cast<void*>(static_cast<IUnknown*>(this)) : static_cast<IAddRefIfAlive*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return m_inner ? m_inner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        // The count is lowered under the table's lock, but the destruction below runs after that
        // lock is given up, so the instrument may use the table while it goes.
        const ULONG left = RunningObjectTable::instance().releaseWeak(m_count, m_cookie);
        if (left != 0)
            return left;
        // Calls back from the instrument while it is released must not destroy this twice, and a
        // module event relayed meanwhile must not take a reference to it.
        m_count = kDestroyingCount;
        delete this;
        return 0;
    }
    bool AddRefIfAlive() override { return incrementIfAlive(m_count); }

    HRESULT create(REFCLSID clsid)
    {
        // COM aggregation requires the inner object to be asked for IID_IUnknown when an outer
        // object is passed. That pointer is the inner object's own IUnknown, the one that controls
        // its lifetime and answers for its other interfaces.
        const HRESULT hr = CoCreateInstance(clsid, this, CLSCTX_INPROC_SERVER, IID_IUnknown, m_inner.putVoid());
        attachOuterLiveness(m_inner.get(), this);
        return hr;
    }
    void setCookie(DWORD cookie) { m_cookie = cookie; }

private:
    // The inner object is released while the count and cookie still exist, because it may call
    // AddRef and Release on this object as it goes.
    ~RunningInstrument() { m_inner = nullptr; }

    std::atomic<ULONG> m_count{1};
    // 0 until registration. The table hands out cookies from 1, so a release before then removes
    // no entry.
    DWORD m_cookie = 0;
    ComPtr<IUnknown> m_inner;
};

// One mutex serves the binds of every address, so a slow start of one instrument holds up the
// others.
std::mutex& bindMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

std::optional<InstrumentAddress> parseInstrumentName(std::u16string_view name)
{
    if (!startsWithoutCase(name, kPrefix))
        return std::nullopt;
    std::u16string_view rest = name.substr(kPrefix.size());
    InstrumentAddress address;
    bool haveAddress = false;
    bool haveSerial = false;
    while (!rest.empty()) {
        // Items are split at each colon. A single trailing colon is accepted because the rest is
        // then empty and the loop ends, while a doubled colon gives an empty item that matches no
        // form and fails the parse.
        const std::size_t end = rest.find(u':');
        const std::u16string_view item = rest.substr(0, end);
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
        // A second addr item fails the haveAddress test, matches no later branch either and so
        // makes the whole name invalid; sn behaves alike. A repeated modctrl instead replaces the
        // earlier one.
        if (auto text = argumentOf(item, u"addr"); text && !haveAddress) {
            const std::size_t bang = text->find(u'!');
            auto parts = parseAddress(text->substr(0, bang));
            if (!parts)
                return std::nullopt;
            if (bang != std::u16string_view::npos) {
                if (!isProgId(text->substr(bang + 1)))
                    return std::nullopt;
                address.instrumentProgId = text->substr(bang + 1);
            }
            address.parts = *parts;
            haveAddress = true;
        } else if (auto serial = argumentOf(item, u"sn"); serial && !haveSerial) {
            const std::size_t bang = serial->find(u'!');
            const auto number = serial->substr(0, bang);
            if (!isProgId(number))
                return std::nullopt;
            if (bang != std::u16string_view::npos) {
                if (!isProgId(serial->substr(bang + 1)))
                    return std::nullopt;
                address.instrumentProgId = serial->substr(bang + 1);
            }
            address.serialNumber = number;
            haveSerial = true;
        } else if (auto controller = argumentOf(item, u"modctrl"); controller && isProgId(*controller)) {
            address.controllerProgId = *controller;
        } else if (item != u"no_hosted") {
            return std::nullopt;
        }
    }
    // One device: by its address or by its serial number.
    if (haveAddress == haveSerial)
        return std::nullopt;
    return address;
}

std::u16string InstrumentMoniker::runningName() const
{
    std::u16string name(kPrefix);
    if (!m_address.serialNumber.empty()) {
        // Serial numbers name one device whatever their case.
        name += u"sn(";
        // Only ASCII is raised, as toupper is defined for values of an unsigned char; other
        // characters stay as they are. "ab1" gives "sn(AB1)".
        for (char16_t c : m_address.serialNumber)
            name += c < 0x80 ? char16_t(std::toupper(int(c))) : c;
        return name + u')';
    }
    name += u"addr(";
    for (std::size_t i = 0; i < 4; ++i) {
        if (i)
            name += u'.';
        for (char c : std::to_string(m_address.parts[i]))
            name += char16_t(c);
    }
    name += u')';
    return name;
}

HRESULT InstrumentMoniker::GetDisplayName(IBindCtx*, IMoniker*, LPOLESTR* name)
{
    if (!name)
        return E_POINTER;
    // This is the normalised name, not the text that was parsed. The caller frees the copy with
    // CoTaskMemFree.
    const std::u16string text = runningName();
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(char16_t)));
    if (!copy)
        return E_OUTOFMEMORY;
    text.copy(copy, text.size());
    copy[text.size()] = u'\0';
    *name = copy;
    return S_OK;
}

HRESULT InstrumentMoniker::IsEqual(IMoniker* other)
{
    if (!other)
        return E_INVALIDARG;
    LPOLESTR text = nullptr;
    // A moniker that cannot give its name counts as different, not as an error.
    if (FAILED(other->GetDisplayName(nullptr, nullptr, &text)))
        return S_FALSE;
    const bool equal = runningName() == text;
    CoTaskMemFree(text);
    return equal ? S_OK : S_FALSE;
}

// Hashes the same text that IsEqual compares, so equal monikers have equal hashes. The value is
// cut to 32 bits, so different names may collide.
HRESULT InstrumentMoniker::Hash(DWORD* hash)
{
    if (!hash)
        return E_POINTER;
    *hash = static_cast<DWORD>(std::hash<std::u16string>()(runningName()));
    return S_OK;
}

HRESULT InstrumentMoniker::IsRunning(IBindCtx*, IMoniker*, IMoniker*)
{
    return RunningObjectTable::instance().IsRunning(this);
}

HRESULT InstrumentMoniker::BindToObject(IBindCtx*, IMoniker*, REFIID riid, void** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    // Held over both the lookup and the start; otherwise two threads could each miss the entry and
    // start an instrument for the same device.
    std::lock_guard lock(bindMutex());
    ComPtr<IUnknown> instrument;
    if (FAILED(RunningObjectTable::instance().GetObject(this, instrument.put()))) {
        const HRESULT started = startInstrument(instrument);
        if (FAILED(started))
            return started;
    }
    // If the interface is refused, the local reference is dropped on return, and an instrument
    // just started for this bind goes again together with its entry.
    return instrument->QueryInterface(riid, result);
}

HRESULT InstrumentMoniker::initialize(IUnknown* device) const
{
    if (!m_address.serialNumber.empty()) {
        ComPtr<IInitializeInstrumentSerial> bySerial;
        const HRESULT hr = device->QueryInterface(IInitializeInstrumentSerial::iid, bySerial.putVoid());
        return FAILED(hr) ? hr : bySerial->Initialize(Bstr(std::u16string_view(m_address.serialNumber)));
    }
    ComPtr<IInitializeInstrumentLocation> location;
    const HRESULT hr = device->QueryInterface(IInitializeInstrumentLocation::iid, location.putVoid());
    if (FAILED(hr))
        return hr;
    const auto& p = m_address.parts;
    return location->Initialize(p[0], p[1], p[2], p[3], Bstr(std::u16string_view(m_address.controllerProgId)), Bstr(u""));
}

HRESULT InstrumentMoniker::startInstrument(ComPtr<IUnknown>& instrument)
{
    CLSID clsid = GUID_NULL;
    const bool bySerial = !m_address.serialNumber.empty();
    const std::u16string progId = !m_address.instrumentProgId.empty() ? m_address.instrumentProgId
        : bySerial                                                    ? kSerialInstrumentProgId
                                                                      : kDefaultInstrument;
    HRESULT hr = CLSIDFromProgID(progId.c_str(), &clsid);
    if (FAILED(hr))
        return hr;
    auto* running = new RunningInstrument;
    ComPtr<IUnknown> held;
    // Takes over the count of 1 the object was made with, so each early return below destroys the
    // half-started instrument.
    held.attach(running);
    hr = running->create(clsid);
    if (FAILED(hr))
        return hr;
    // Initialisation comes before registration, so that a lookup in the table cannot find an
    // instrument that has no device yet.
    hr = initialize(held.get());
    if (FAILED(hr))
        return hr;
    DWORD cookie = 0;
    // Flags of 0 make the entry weak: a strong one would keep the instrument running after its
    // last client.
    hr = RunningObjectTable::instance().Register(0, held.get(), this, &cookie);
    if (FAILED(hr))
        return hr;
    // Must be set before the reference leaves this method, since the last release finds the entry
    // by this cookie.
    running->setCookie(cookie);
    instrument = std::move(held);
    return S_OK;
}
