// A small server library: a counter, and a snapshot that marshals by value.

#include "TestServerInterfaces.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/Interfaces.h"
#include "platform/server/ServerExports.h"

namespace {

// Base of both classes that gives them the same module; the exports at the end of the file use it
// too.
struct TestServerModule {
    static ServerModule& serverModule()
    {
        // Built on first use, so it does not depend on the order in which static objects of other
        // files are set up.
        static ServerModule module;
        return module;
    }
};

class Counter : public ObjectRoot, public ICounter, public TestServerModule {
public:
    using Interfaces = InterfaceList<ICounter>;

    // Returns the count after adding one, so the first call on a new object gives 1. A null
    // pointer is refused before the count changes.
    HRESULT Increment(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        *count = ++m_count;
        return S_OK;
    }
    HRESULT get_Count(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        *count = m_count;
        return S_OK;
    }

private:
    LONG m_count = 0;
};

// Marshals by value: the stream carries only the LONG, and the receiving side fills a Snapshot of
// its own from it. After that the two objects share nothing, and put_Value on one does not show in
// the other.
class Snapshot : public ObjectRoot, public ISnapshot, public IMarshal, public TestServerModule {
public:
    using Interfaces = InterfaceList<ISnapshot, IMarshal>;

    HRESULT get_Value(LONG* value) override
    {
        if (!value)
            return E_POINTER;
        *value = m_value;
        return S_OK;
    }
    HRESULT put_Value(LONG value) override
    {
        m_value = value;
        return S_OK;
    }

    // Names its own class, so the object created to read the stream is another Snapshot.
    HRESULT GetUnmarshalClass(REFIID, void*, DWORD, void*, DWORD, CLSID* clsid) override
    {
        *clsid = CLSID_TestSnapshot;
        return S_OK;
    }
    // Must cover what MarshalInterface writes, which is exactly the bytes of m_value.
    HRESULT GetMarshalSizeMax(REFIID, void*, DWORD, void*, DWORD, DWORD* size) override
    {
        *size = sizeof m_value;
        return S_OK;
    }
    HRESULT MarshalInterface(IStream* stream, REFIID, void*, DWORD, void*, DWORD) override
    {
        ULONG written = 0;
        HRESULT hr = stream->Write(&m_value, sizeof m_value, &written);
        // A stream may report success and still take fewer bytes; that counts as a full medium,
        // since a partial value could not be read back.
        return FAILED(hr) ? hr : written == sizeof m_value ? S_OK : STG_E_MEDIUMFULL;
    }
    HRESULT UnmarshalInterface(IStream* stream, REFIID riid, void** ppv) override
    {
        ULONG read = 0;
        HRESULT hr = stream->Read(&m_value, sizeof m_value, &read);
        // A short read that reports success becomes E_FAIL, so that no interface is handed out on
        // a partly read value.
        if (FAILED(hr) || read != sizeof m_value)
            return FAILED(hr) ? hr : E_FAIL;
        // The cast picks one of the two IUnknown bases, without which the call would be ambiguous.
        // QueryInterface also takes the reference the caller will own.
        return static_cast<ISnapshot*>(this)->QueryInterface(riid, ppv);
    }
    // Reads past the value without using it, so that the stream stands behind the data as it would
    // after unmarshalling.
    HRESULT ReleaseMarshalData(IStream* stream) override
    {
        LONG ignored;
        return stream->Read(&ignored, sizeof ignored, nullptr);
    }
    // Copies keep no link to the original, so there is nothing to cut.
    HRESULT DisconnectObject(DWORD) override { return S_OK; }

private:
    LONG m_value = 0;
};

// Fields not named in an entry keep their defaults. The snapshot's two progIdKey fields change
// only the spelling of the keys; the values written elsewhere still use progId and
// versionIndependentProgId.
const server::ClassEntry kClasses[] = {
    {
        .clsid = CLSID_TestCounter,
        .progId = "Duve.TestServer.Counter.1",
        .versionIndependentProgId = "Duve.TestServer.Counter",
        .description = "DUVE TestServer Counter Class",
        .getClassObject = &ClassFactory<Counter>::getClassObject,
    },
    {
        .clsid = CLSID_TestSnapshot,
        .progId = "Duve.TestServer.Snapshot.1",
        .versionIndependentProgId = "Duve.TestServer.Snapshot",
        .description = "DUVE TestServer Snapshot Class",
        .threadingModel = "Apartment",
        .programmable = true,
        .getClassObject = &ClassFactory<Snapshot>::getClassObject,
        .progIdKey = "DUVE.TestServer.Snapshot.1",
        .versionIndependentProgIdKey = "DUVE.TestServer.Snapshot",
    },
};

// Major 1 and minor 0 become the "1.0" key below the library id.
const server::TypeLibEntry kTypeLib{LIBID_TestServer, 1, 0, "DUVE TestServer 1.0 Type Library"};

} // namespace

// Supplies the entry points that the tests look up by name with dlsym.
DUVE_SERVER_EXPORTS(kClasses, &kTypeLib, TestServerModule::serverModule())
