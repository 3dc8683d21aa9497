/*
 * Checks the built COM server from the outside: its registration, its exported class-object
 * function and its dispatch ids. The first test goes through the registry and CoCreateInstance,
 * the second calls DllGetClassObject directly, and the last asks an object made in the test
 * itself.
 */
#include "ComTestSupport.h"

#include "files/HiveFile/HiveFileErrors.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

using namespace hive_test;

namespace {

TEST(HiveServer, RegisteredClassesAreCreatedByTheirProgIds)
{
    duve::testing::registerBuiltServers({"HiveFile"});
    struct Case {
        const char16_t* progId;
        CLSID clsid;
    };
    // Each class has a ProgID with and without a version suffix, and both must lead to the same
    // CLSID.
    const Case cases[] = {
        { u"RERA.HiveFile.RegistryFile", CLSID_RegistryFile },
        { u"RERA.HiveFile.RegistryFile.1", CLSID_RegistryFile },
        { u"Rera.HiveFile.RegistryPropertyBag", CLSID_RegistryPropertyBag },
        { u"Rera.HiveFile.RegistryPropertyBag.1", CLSID_RegistryPropertyBag },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.progId));
        CLSID clsid {};
        ASSERT_EQ(CLSIDFromProgID(c.progId, &clsid), S_OK);
        EXPECT_EQ(clsid, c.clsid);
        ComPtr<IUnknown> object;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid()), S_OK);
    }
}

TEST(HiveServer, ClassObjectsAnswerOnlyTheirClasses)
{
    const auto getClassObject = duve::testing::builtServerCall<HRESULT (*)(REFCLSID, REFIID, void**)>("HiveFile",
        "DllGetClassObject");
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_RegistryFile, IID_IClassFactory, factory.putVoid()), S_OK);
    ComPtr<IRegistryFile> file;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IRegistryFile, file.putVoid()), S_OK);
    ComPtr<ISupportErrorInfo> support = file.as<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IRegistryFile), S_OK);
    // S_FALSE is the COM answer for an interface without rich error information. Clients ask this
    // before they trust the thread's error object.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IPropertyBag), S_FALSE);

    ComPtr<IClassFactory> none;
    EXPECT_EQ(getClassObject(CLSID_NULL, IID_IClassFactory, none.putVoid()), CLASS_E_CLASSNOTAVAILABLE);
}

TEST(HiveServer, RegistryFileIsReachableThroughIDispatch)
{
    auto file = newRegistryFile();
    auto dispatch = file.as<IDispatch>();
    ASSERT_TRUE(dispatch);
    // GetIDsOfNames takes a pointer to non-const strings, hence the cast.
    LPOLESTR name = const_cast<LPOLESTR>(u"GetLastSystemError");
    DISPID dispid = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid), S_OK);
    // Late-bound clients may keep the number instead of the name, so renumbering the interface's
    // methods would break them.
    EXPECT_EQ(dispid, 22);
}

} // namespace
