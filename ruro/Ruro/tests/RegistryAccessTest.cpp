// Registry texts and numbers with defaults, the create flag writing the default back, long texts
// and values of another type.

#include "ruro/Ruro/CRegistryAccess.h"
#include "ruro/Ruro/tests/RuroTestSupport.h"

#include "platform/registry/RegistryHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr const char* kKey = "SOFTWARE\\Rera\\Qvt";

class RegistryAccessTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_previous = registry::rootFolder();
        registry::setRootFolder(m_folder.path() / "registry");
    }
    void TearDown() override { registry::setRootFolder(m_previous); }

    ruro::testing::ScratchFolder m_folder;
    std::filesystem::path m_previous;
    CRegistryAccess m_access;
};

TEST_F(RegistryAccessTest, CreateFlagWritesTheDefaultOfAMissingValueOrKey)
{
    EXPECT_EQ(m_access.GetStringFromRegistry(kKey, "Language", "00000409", HKEY_CURRENT_USER, true), "00000409");
    EXPECT_EQ(registry::readString(HKEY_CURRENT_USER, kKey, "Language"), "00000409") << "new key: default written";

    registry::writeString(HKEY_CURRENT_USER, kKey, "Other", "x");
    EXPECT_EQ(m_access.GetStringFromRegistry(kKey, "Units", "km", HKEY_CURRENT_USER, true), "km");
    EXPECT_EQ(registry::readString(HKEY_CURRENT_USER, kKey, "Units"), "km") << "existing key: default written";

    EXPECT_EQ(m_access.GetLongFromRegistry(kKey, "Count", 7, HKEY_CURRENT_USER, true), 7);
    EXPECT_EQ(registry::readDword(HKEY_CURRENT_USER, kKey, "Count"), 7U);
}

TEST_F(RegistryAccessTest, WithoutCreateFlagNothingIsWritten)
{
    EXPECT_EQ(m_access.GetStringFromRegistry(kKey, "Language", "00000409", HKEY_CURRENT_USER, false), "00000409");
    EXPECT_EQ(m_access.GetStringFromRegistry(kKey, "Language", "00000409", HKEY_CURRENT_USER), "00000409");
    EXPECT_EQ(m_access.GetLongFromRegistry(kKey, "Count", -3, HKEY_CURRENT_USER, false), -3);
    EXPECT_FALSE(registry::keyExists(HKEY_CURRENT_USER, kKey));
}

TEST_F(RegistryAccessTest, StoredValuesAreReadWithTheirNameInAnyCase)
{
    ASSERT_TRUE(m_access.SetStringInRegistry(kKey, "Language", "0000040C", HKEY_CURRENT_USER));
    ASSERT_TRUE(m_access.SetLongInRegistry(kKey, "Count", -12, HKEY_CURRENT_USER));
    EXPECT_EQ(m_access.GetStringFromRegistry(kKey, "LANGUAGE", "00000409", HKEY_CURRENT_USER, true), "0000040C");
    EXPECT_EQ(m_access.GetStringFromRegistry(kKey, "language", "00000409", HKEY_CURRENT_USER, false), "0000040C");
    EXPECT_EQ(m_access.GetLongFromRegistry(kKey, "count", 0, HKEY_CURRENT_USER, true), -12);
}

TEST_F(RegistryAccessTest, ATextOfManyHundredCharactersComesBackWholeAndTerminated)
{
    std::string longText(700, 'L');
    ASSERT_TRUE(m_access.SetStringInRegistry(kKey, "Path", longText.c_str(), HKEY_CURRENT_USER));
    auto read = m_access.GetStringFromRegistry(kKey, "Path", "", HKEY_CURRENT_USER, true);
    EXPECT_EQ(read.str(), longText);
    EXPECT_EQ(std::strlen(read), 700U);
}

TEST_F(RegistryAccessTest, AValueOfAnotherTypeGivesTheDefault)
{
    registry::writeDword(HKEY_CURRENT_USER, kKey, "Language", 0x40C);
    registry::writeString(HKEY_CURRENT_USER, kKey, "Count", "12");
    EXPECT_EQ(m_access.GetStringFromRegistry(kKey, "Language", "00000409", HKEY_CURRENT_USER, true), "00000409");
    EXPECT_EQ(m_access.GetLongFromRegistry(kKey, "Count", 5, HKEY_CURRENT_USER, false), 5);
}

TEST_F(RegistryAccessTest, AKeyThatCannotBeCreatedGivesTheNumbersDefaultAndAnEmptyText)
{
    // A name over 255 characters is refused by the registry.
    std::string badKey = "SOFTWARE\\" + std::string(300, 'k');
    EXPECT_EQ(m_access.GetLongFromRegistry(badKey.c_str(), "Count", 42, HKEY_CURRENT_USER, true), 42);
    EXPECT_EQ(m_access.GetStringFromRegistry(badKey.c_str(), "Name", "dflt", HKEY_CURRENT_USER, true), "");
    EXPECT_FALSE(m_access.SetStringInRegistry(badKey.c_str(), "Name", "v", HKEY_CURRENT_USER));
    EXPECT_FALSE(m_access.SetLongInRegistry(badKey.c_str(), "Count", 1, HKEY_CURRENT_USER));
}

TEST_F(RegistryAccessTest, CreateRegistryKeyCreatesUnderTheLocalMachine)
{
    m_access.CreateRegistryKey("SOFTWARE\\Rera\\Ruro");
    EXPECT_TRUE(registry::keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Rera\\Ruro"));
}

} // namespace
