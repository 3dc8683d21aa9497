/*
 * Exercises class creation from registration to a working object, going through a ProgID, a CLSID,
 * a class factory or the object_calls wrapper. The test server is registered either by its own
 * entry point or from a table written here, and this must happen before the first creation.
 * Counter values show which object answered: a new server counter reads 0, the one served from
 * this process reads 100. Other tests pin down the error code for each kind of failure and when
 * the library reports that it can be unloaded.
 */
#include "ServerTestSupport.h"

#include "platform/com/ClassFactory.h"
#include "platform/server/ObjectCalls.h"
#include "platform/server/Registration.h"

#include <filesystem>

namespace {

using ServerActivation = ServerTest;

// The test server's classes as the lazy copy registers them, written without loading it.
const server::ClassEntry kLazyClasses[] = {
    {.clsid = CLSID_TestCounter,
        .progId = "Duve.TestServer.Counter.1",
        .versionIndependentProgId = "Duve.TestServer.Counter",
        .description = "DUVE TestServer Counter Class"},
};

// RTLD_NOLOAD gives a handle only when the library is already in the process, so asking does not
// load it. That handle counts as one more reference and is closed again; otherwise the check
// itself would keep the library loaded.
bool isLoaded(const std::string& path)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    ::dlclose(handle);
    return true;
}

TEST_F(ServerActivation, CreationLoadsTheServerLibraryOnFirstUse)
{
    ASSERT_EQ(server::registerServer(kLazyClasses, std::filesystem::canonical(kLazyTestServerPath).string()), S_OK);
    ASSERT_FALSE(isLoaded(kLazyTestServerPath));

    CLSID clsid{};
    // The table registers "Duve" and the lookup asks for "DUVE", so this also relies on ProgID
    // keys ignoring case.
    ASSERT_EQ(CLSIDFromProgID(u"DUVE.TestServer.Counter", &clsid), S_OK);
    EXPECT_FALSE(isLoaded(kLazyTestServerPath)) << "a ProgID lookup loads nothing";
    ComPtr<ICounter> byProgId;
    ASSERT_EQ(createInstance(clsid, byProgId), S_OK);
    EXPECT_TRUE(isLoaded(kLazyTestServerPath));

    ComPtr<ICounter> byClsid;
    ASSERT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_ALL, ICounter::iid, byClsid.putVoid()), S_OK);
    LONG count = 0;
    byClsid->Increment(&count);
    byClsid->Increment(&count);
    EXPECT_EQ(count, 2);
    byProgId->get_Count(&count);
    EXPECT_EQ(count, 0) << "two objects, not one";
}

TEST_F(ServerActivation, EveryClassContextIsServedInProcess)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    // Registration writes only an InprocServer32 key, so success for the local and remote contexts
    // means the library in this process answered for them too.
    for (DWORD context : {CLSCTX_INPROC_SERVER, CLSCTX_INPROC_HANDLER, CLSCTX_LOCAL_SERVER, CLSCTX_REMOTE_SERVER,
             CLSCTX_SERVER, CLSCTX_ALL}) {
        ComPtr<ICounter> counter;
        EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, context, ICounter::iid, counter.putVoid()), S_OK)
            << context;
    }
}

struct FailureCase {
    const char* library; // written as InprocServer32; null: no such key
    HRESULT expected;
    const char* why;
};

TEST_F(ServerActivation, FailuresNameTheirCause)
{
    const FailureCase cases[] = {
        {nullptr, REGDB_E_CLASSNOTREG, "class not registered"},
        {"", REGDB_E_CLASSNOTREG, "registered without a library"},
        {"/nonexistent/libnothing.so", CO_E_DLLNOTFOUND, "library missing"},
        {kNotAServerPath.c_str(), CO_E_ERRORINDLL, "library without DllGetClassObject"},
        {kTestServerPath.c_str(), CLASS_E_CLASSNOTAVAILABLE, "the library does not serve that class"},
    };
    const CLSID clsid = makeGuid("{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6CFF}");
    const std::string key = "CLSID\\" + guidToString(clsid) + "\\InprocServer32";
    // Libraries that fail to load are reported on stderr; capturing it keeps these expected
    // messages out of the test output.
    testing::internal::CaptureStderr();
    for (const auto& c : cases) {
        // Clearing the whole tree leaves each case with just the key it writes, so the null case
        // really finds no class after the cases around it.
        registry::deleteTree(HKEY_CLASSES_ROOT, "CLSID");
        if (c.library) {
            ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, key, "", c.library), ERROR_SUCCESS);
        }
        // Starts as a non-null value so that the null check below proves the failing call cleared
        // the pointer.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), c.expected) << c.why;
        EXPECT_EQ(object, nullptr) << c.why;
    }
    testing::internal::GetCapturedStderr();
}

TEST_F(ServerActivation, CanUnloadNowFollowsObjectsAndLocks)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    EXPECT_EQ(call("DllCanUnloadNow"), S_OK);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(CLSID_TestCounter, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.putVoid()),
        S_OK);
    EXPECT_EQ(call("DllCanUnloadNow"), S_OK) << "holding a class factory keeps nothing loaded";
    ComPtr<ICounter> counter;
    ASSERT_EQ(factory->CreateInstance(nullptr, ICounter::iid, counter.putVoid()), S_OK);
    EXPECT_EQ(call("DllCanUnloadNow"), S_FALSE);
    // This drops the only reference to the object, so the server's count returns to zero although
    // the factory is still held.
    counter = nullptr;
    EXPECT_EQ(call("DllCanUnloadNow"), S_OK);
    // A lock alone keeps the server in use with no object alive, until the matching FALSE.
    factory->LockServer(TRUE);
    EXPECT_EQ(call("DllCanUnloadNow"), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(call("DllCanUnloadNow"), S_OK);
}

// Answers 100 from both methods whatever was called before. A new server counter reads 0, so a
// single get_Count tells which of the two was created.
class LocalCounter : public ObjectRoot, public ICounter {
public:
    using Interfaces = InterfaceList<ICounter>;
    HRESULT Increment(LONG* count) override
    {
        *count = 100;
        return S_OK;
    }
    HRESULT get_Count(LONG* count) override
    {
        *count = 100;
        return S_OK;
    }
};

TEST_F(ServerActivation, AClassRegisteredInProcessComesBeforeTheRegistry)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    ComPtr<IUnknown> factory;
    ASSERT_EQ(ClassFactory<LocalCounter>::getClassObject(IID_IUnknown, factory.putVoid()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(CLSID_TestCounter, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);

    LONG count = 0;
    ComPtr<ICounter> counter;
    ASSERT_EQ(createInstance(CLSID_TestCounter, counter), S_OK);
    counter->get_Count(&count);
    EXPECT_EQ(count, 100);

    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    // A cookie stands for one registration, so it is unknown once revoked.
    EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
    ASSERT_EQ(createInstance(CLSID_TestCounter, counter), S_OK);
    counter->get_Count(&count);
    EXPECT_EQ(count, 0) << "back to the registered server";
}

TEST_F(ServerActivation, AggregationAsksForIUnknown)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    ComPtr<IUnknown> outer;
    // The class factory serves merely as a convenient IUnknown to pass as the outer object; it is
    // not used as a factory here.
    ASSERT_EQ(ClassFactory<LocalCounter>::getClassObject(IID_IUnknown, outer.putVoid()), S_OK);
    void* inner = nullptr;
    // With an outer object, COM lets the caller ask for IUnknown only, so the request for ICounter
    // must fail and leave no object behind.
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, outer, CLSCTX_INPROC_SERVER, ICounter::iid, &inner),
        CLASS_E_NOAGGREGATION);
    EXPECT_EQ(inner, nullptr);
}

// A factory looks its class up once and makes a new object each time; a class that cannot be
// created raises its failure, as object_calls::Create does.
TEST_F(ServerActivation, AFactoryMakesAnObjectEachTimeAndRaisesTheCreationsFailure)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    object_calls::Factory counters(CLSID_TestCounter);
    auto first = counters.Create<ICounter>();
    auto second = counters.Create<ICounter>();
    ASSERT_TRUE(first && second);
    LONG count = 0;
    first->Increment(&count);
    second->get_Count(&count);
    EXPECT_EQ(count, 0) << "two objects, not one";

    // Built outside the try block: the constructor must not throw for an unregistered class, as
    // the failure is due from Create. Two attempts show that it is raised again each time and not
    // just on the first call.
    object_calls::Factory unregistered(makeGuid("{3F0C2B8E-6A4D-4E7B-9C1F-2D5A8B7E6CFE}"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            unregistered.Create<ICounter>();
            ADD_FAILURE() << "an unregistered class was created";
        } catch (const ComError& error) {
            EXPECT_EQ(error.code(), REGDB_E_CLASSNOTREG);
        }
    }
}

} // namespace
