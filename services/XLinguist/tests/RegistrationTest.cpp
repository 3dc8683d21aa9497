// The server as the registry and the class loader see it.

#include "XLinguistTestSupport.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"

namespace xlinguist_test {
namespace {

// progId is the version-independent identifier. The test derives the versioned one from it by
// appending ".1", so "XLinguist.Translator" also has to appear as "XLinguist.Translator.1".
struct ClassKeys {
    CLSID clsid;
    const char* progId;
    const char* description;
};

constexpr ClassKeys kClasses[] = {
    {CLSID_Translator, "XLinguist.Translator", "Translator Class"},
    {CLSID_Languages, "XLinguist.Languages", "Languages Class"},
    {CLSID_Language, "XLinguist.Language", "Language Class"},
    {CLSID_InitInfo, "XLinguist.InitInfo", "InitInfo Class"},
};

TEST(Registration, WritesEveryClassUnderBothProgIds)
{
    for (const auto& c : kClasses) {
        const std::string classKey = "CLSID\\" + guidToString(c.clsid);
        const std::string current = std::string(c.progId) + ".1";
        EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, classKey), c.description);
        // The two identifiers must not be swapped: ProgID holds the versioned name,
        // VersionIndependentProgID the plain one, and CurVer leads from the plain name back to the
        // versioned one.
        EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, classKey + "\\ProgID"), current);
        EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, classKey + "\\VersionIndependentProgID"), c.progId);
        EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "ThreadingModel"), "Both");
        EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, classKey + "\\TypeLib"),
            "{C0047E13-5AEB-4DD2-B926-2E3C47EF63C8}");
        EXPECT_TRUE(registry::keyExists(HKEY_CLASSES_ROOT, classKey + "\\Programmable"));
        EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, std::string(c.progId) + "\\CurVer"), current);
        EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, current + "\\CLSID"), guidToString(c.clsid));
    }
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "TypeLib\\{C0047E13-5AEB-4DD2-B926-2E3C47EF63C8}\\1.0"),
        "Rera XLinguist v1.0");
}

TEST(Registration, RegisteringAgainReplacesAClassKeyWhole)
{
    const std::filesystem::path previous = registry::rootFolder();
    // Registration goes into a folder of its own here, so the planted key does not land in the
    // registry the other tests read.
    TestFolder folder;
    registry::setRootFolder(utf16ToUtf8(folder.path("registry")));
    const std::string classKey = "CLSID\\" + guidToString(CLSID_Translator);
    // LocalServer32 is a subkey the in-process server does not write. If registering only added
    // its own values on top, this leftover would survive.
    ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, classKey + "\\LocalServer32", "", "/old/translator"), 0);
    EXPECT_EQ(duve::testing::builtServerCall("XLinguist", "DllRegisterServer")(), S_OK);
    EXPECT_FALSE(registry::keyExists(HKEY_CLASSES_ROOT, classKey + "\\LocalServer32"));
    EXPECT_TRUE(registry::keyExists(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32"));
    registry::setRootFolder(previous);
}

TEST(Registration, ClientsCreateTheTranslatorOnly)
{
    EXPECT_TRUE(createTranslator());
    // These three classes have registry keys like the translator, yet the server hands out no
    // class object for them. Clients get such objects from an initialised translator instead.
    for (const CLSID& clsid : {CLSID_Languages, CLSID_Language, CLSID_InitInfo}) {
        ComPtr<IUnknown> object;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid()),
            CLASS_E_CLASSNOTAVAILABLE);
    }
}

TEST(Registration, TheServerStaysWhileATranslatorLives)
{
    const auto canUnloadNow = duve::testing::builtServerCall("XLinguist", "DllCanUnloadNow");
    auto translator = createTranslator();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    translator = nullptr;
    // S_OK needs the whole module to be free of live objects, so a translator leaked by an earlier
    // test in this process would show up here too.
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST(Registration, ErrorInformationForItsOwnInterfaceOnly)
{
    auto translator = createTranslator();
    auto support = translator.as<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_ITranslator), S_OK);
    // S_FALSE is a success code, so the exact value is compared; a SUCCEEDED check would accept
    // both answers.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_ILanguages), S_FALSE);
}

} // namespace
} // namespace xlinguist_test
