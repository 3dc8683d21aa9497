/*
 * Writes values through the registry helpers and reads them back through the same helpers, on the
 * registry that the TemporaryRegistry fixture provides. A change reports a Windows error code,
 * while a read that finds nothing gives nullopt, false or an empty list. The folder test needs no
 * fixture: it sets environment variables, asks for the default folder and then puts the variables
 * back. The brand table runs its rows in order on one value, each row replacing what the row
 * before left.
 */
#include "platform/registry/RegistryHelpers.h"

#include "TemporaryRegistry.h"

#include "platform/registry/OemId.h"
#include "platform/registry/RegistryStore.h"

#include <filesystem>
#include <unistd.h>

namespace {

using RegistryHelpers = TemporaryRegistry;

// Lookups ignore case in both the key path and the value name. An empty name stands for the key's
// default value, which readString also takes when it is given no name.
TEST_F(RegistryHelpers, StringsAndDwordsRoundTrip)
{
    ASSERT_EQ(registry::writeString(HKEY_CURRENT_USER, "Software\\Rera\\Duve", "Language", "Deutsch ü"), ERROR_SUCCESS);
    // The top bit is set (3405705229, above 2147483647), so a value squeezed through a signed
    // 32-bit number would show up here.
    ASSERT_EQ(registry::writeDword(HKEY_CURRENT_USER, "Software\\Rera\\Duve", "Count", 0xCAFEF00D), ERROR_SUCCESS);
    ASSERT_EQ(registry::writeString(HKEY_CURRENT_USER, "Software\\Rera\\Duve", "", "default"), ERROR_SUCCESS);
    EXPECT_EQ(registry::readString(HKEY_CURRENT_USER, "software\\rera\\duve", "language"), "Deutsch ü");
    EXPECT_EQ(registry::readString(HKEY_CURRENT_USER, "Software\\Rera\\Duve"), "default");
    EXPECT_EQ(registry::readDword(HKEY_CURRENT_USER, "Software\\Rera\\Duve", "Count"), 0xCAFEF00Du);
}

TEST_F(RegistryHelpers, MissingOrMistypedValuesReadAsNothing)
{
    ASSERT_EQ(registry::writeDword(HKEY_CURRENT_USER, "K", "Number", 5), ERROR_SUCCESS);
    ASSERT_EQ(registry::writeString(HKEY_CURRENT_USER, "K", "Text", "5"), ERROR_SUCCESS);
    // Types are not converted into each other: the number 5 does not read as "5", nor the text "5"
    // as 5.
    EXPECT_EQ(registry::readString(HKEY_CURRENT_USER, "K", "Number"), std::nullopt);
    EXPECT_EQ(registry::readDword(HKEY_CURRENT_USER, "K", "Text"), std::nullopt);
    EXPECT_EQ(registry::readString(HKEY_CURRENT_USER, "K", "Missing"), std::nullopt);
    EXPECT_EQ(registry::readString(HKEY_CURRENT_USER, "NoKey", "Text"), std::nullopt);
    // K holds two named values but no default one, and having the key is not enough for the empty
    // name to exist.
    EXPECT_FALSE(registry::valueExists(HKEY_CURRENT_USER, "K", ""));
    EXPECT_TRUE(registry::valueExists(HKEY_CURRENT_USER, "K", "text"));
}

TEST_F(RegistryHelpers, ListsAndDeletes)
{
    ASSERT_EQ(registry::createKey(HKEY_CLASSES_ROOT, "CLSID\\{B}\\Programmable"), ERROR_SUCCESS);
    ASSERT_EQ(registry::createKey(HKEY_CLASSES_ROOT, "CLSID\\{A}"), ERROR_SUCCESS);
    ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, "CLSID\\{A}", "x", "1"), ERROR_SUCCESS);
    // {B} was made first and comes first, so the list keeps creation order and is not sorted. It
    // also holds direct children only: Programmable, below {B}, is absent.
    EXPECT_EQ(registry::subKeyNames(HKEY_CLASSES_ROOT, "CLSID"), (std::vector<std::string>{"{B}", "{A}"}));
    EXPECT_EQ(registry::valueNames(HKEY_CLASSES_ROOT, "CLSID\\{A}"), std::vector<std::string>{"x"});
    EXPECT_EQ(registry::deleteValue(HKEY_CLASSES_ROOT, "CLSID\\{A}", "x"), ERROR_SUCCESS);
    // Deleting what is already gone counts as success, for a value here and for a tree below, so a
    // removal can be repeated.
    EXPECT_EQ(registry::deleteValue(HKEY_CLASSES_ROOT, "CLSID\\{A}", "x"), ERROR_SUCCESS);
    EXPECT_EQ(registry::deleteTree(HKEY_CLASSES_ROOT, "CLSID\\{B}"), ERROR_SUCCESS);
    EXPECT_EQ(registry::deleteTree(HKEY_CLASSES_ROOT, "CLSID\\{B}"), ERROR_SUCCESS);
    EXPECT_FALSE(registry::keyExists(HKEY_CLASSES_ROOT, "CLSID\\{B}"));
    EXPECT_TRUE(registry::keyExists(HKEY_CLASSES_ROOT, "clsid\\{a}"));
    EXPECT_TRUE(registry::subKeyNames(HKEY_CLASSES_ROOT, "Nothing").empty());
}

// Each would name another key or value once its ill-formed bytes were replaced or decoded loosely.
TEST_F(RegistryHelpers, IllFormedUtf8IsRefusedAndNeitherFindsNorChangesAnything)
{
    // These two are the neighbours a lenient decoder would hit: C0 AF unpacks to 2F, which is '/',
    // and a replaced bad byte becomes U+FFFD, stored as EF BF BD.
    ASSERT_EQ(registry::writeString(HKEY_CURRENT_USER, "Near", "N/", "slash"), ERROR_SUCCESS);
    ASSERT_EQ(registry::writeString(HKEY_CURRENT_USER, "Near", "N\xEF\xBF\xBD", "replacement"), ERROR_SUCCESS);
    // By plain bit arithmetic ED A0 80 gives D800, the first surrogate, and F4 90 80 80 gives
    // 110000, one past the last code point. E0 80 AF is '/' again, in three bytes.
    const struct {
        const char* path;
        const char* name;
        const char* why;
    } cases[] = {
        {"Near", "N\xC0\xAF", "overlong '/' in the name"},
        {"Near", "N\xED\xA0\x80", "surrogate in the name"},
        {"Near", "N\xF4\x90\x80\x80", "past U+10FFFF in the name"},
        {"Near", "N\xC3", "name cut inside a sequence"},
        {"Fresh\\K\xE0\x80\xAF", "v", "overlong in the key path"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(registry::writeString(HKEY_CURRENT_USER, c.path, c.name, "x"), ERROR_NO_UNICODE_TRANSLATION) << c.why;
        EXPECT_EQ(registry::writeDword(HKEY_CURRENT_USER, c.path, c.name, 1), ERROR_NO_UNICODE_TRANSLATION) << c.why;
        EXPECT_EQ(registry::readString(HKEY_CURRENT_USER, c.path, c.name), std::nullopt) << c.why;
        EXPECT_FALSE(registry::valueExists(HKEY_CURRENT_USER, c.path, c.name)) << c.why;
        EXPECT_EQ(registry::deleteValue(HKEY_CURRENT_USER, c.path, c.name), ERROR_NO_UNICODE_TRANSLATION) << c.why;
    }
    // The data is checked like the names, and a refused write must not leave its key behind: Fresh
    // is still missing at the end.
    EXPECT_EQ(registry::writeString(HKEY_CURRENT_USER, "Fresh", "v", "text \xFF"), ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_EQ(registry::deleteTree(HKEY_CURRENT_USER, "Near\xC0\xAF"), ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_EQ(registry::valueNames(HKEY_CURRENT_USER, "Near"), (std::vector<std::string> {"N/", "N\xEF\xBF\xBD"}));
    EXPECT_EQ(registry::readString(HKEY_CURRENT_USER, "Near", "N/"), "slash");
    EXPECT_FALSE(registry::keyExists(HKEY_CURRENT_USER, "Fresh"));
}

// One environment and the folder expected from it. A null pointer means the variable is unset, an
// empty string that it is set but empty.
struct FolderCase {
    const char* registryDir;
    const char* configHome;
    const char* home;
    bool inBuild; // the program runs from a build's bin/ with a registry beside it
    const char* expected;
};

// A non-empty DUVE_REGISTRY_DIR wins even inside a build; next comes the registry beside bin, then
// XDG_CONFIG_HOME, then .config under HOME. The second row shows that an empty variable counts as
// unset.
TEST(RegistryFolder, DefaultFollowsTheEnvironmentThenTheBuildThenTheUser)
{
    const auto build = std::filesystem::temp_directory_path() / ("registry-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(build / "bin");
    std::filesystem::create_directories(build / "registry");
    // Kept in a named string because the table holds a bare pointer into it.
    const auto buildRegistry = (build / "registry").string();
    const FolderCase cases[] = {
        {"/srv/registry", "/cfg", "/home/u", false, "/srv/registry"},
        {"", "/cfg", "/home/u", false, "/cfg/duve/registry"},
        {nullptr, nullptr, "/home/u", false, "/home/u/.config/duve/registry"},
        {"/srv/registry", "/cfg", "/home/u", true, "/srv/registry"},
        {nullptr, "/cfg", "/home/u", true, buildRegistry.c_str()},
    };
    const char* names[] = {"DUVE_REGISTRY_DIR", "XDG_CONFIG_HOME", "HOME"};
    // An optional keeps an unset variable apart from an empty one, so each can be restored
    // exactly.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names)
        saved.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    for (const auto& c : cases) {
        const char* values[] = {c.registryDir, c.configHome, c.home};
        for (int i = 0; i < 3; ++i)
            values[i] ? ::setenv(names[i], values[i], 1) : ::unsetenv(names[i]);
        EXPECT_EQ(registry::defaultRootFolder(c.inBuild ? build / "bin" : build / "elsewhere" / "bin"), c.expected);
    }
    // The checks in the loop are EXPECTs, so a mismatch still reaches this point and later tests
    // get their environment back.
    std::filesystem::remove_all(build);
    for (int i = 0; i < 3; ++i)
        saved[i] ? ::setenv(names[i], saved[i]->c_str(), 1) : ::unsetenv(names[i]);
}

} // namespace

// The brand the installation wrote, as its readers take it: a number from its leading digits, and
// the maker's own brand only for "0" or no value.
TEST_F(RegistryHelpers, TheMachinesBrandReadsFromItsInstallationKey)
{
    struct Case {
        const char* m_text; // null: no value
        long m_number;
        bool m_ownBrand;
    };
    // The brand goes by the text and not by the number: "00", "Vitrea" and "" all give 0, yet only
    // "0" itself or a missing value means the maker's own.
    const Case cases[] = {
        {nullptr, 0, true},
        {"0", 0, true},
        {"1", 1, false},
        {"2", 2, false},
        {"3", 3, false},
        {"12 (demo)", 12, false},
        {"00", 0, false},
        {"Vitrea", 0, false},
        {"", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_text ? c.m_text : "no value");
        if (c.m_text)
            ASSERT_EQ(registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera", "OemId", c.m_text), ERROR_SUCCESS);
        else
            ASSERT_EQ(registry::deleteValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\RERA", "OemId"), ERROR_SUCCESS);
        // An empty value must come back as an empty string, distinct from the nullopt of no value.
        EXPECT_EQ(registry::oemIdText(), c.m_text ? std::optional<std::string>(c.m_text) : std::nullopt);
        EXPECT_EQ(registry::oemIdNumber(), c.m_number);
        EXPECT_EQ(registry::isMakersOwnBrand(), c.m_ownBrand);
    }
}
