// The operator's settings from a registry and configuration files of the test's own.

#include "controls/XOperatorKit/CHmiInfo.h"

#include "platform/com/ComObject.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/TestFiles.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder that holds both a registry and a configuration tree, so nothing
// comes from the machine's own settings. A test writes its files and values first and makes the
// CHmiInfo afterwards, because the folders, language and identity are read while the object is
// made.
class OperatorSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = duve::testing::makeScratchFolder("hmiinfo");
        registry::setRootFolder(m_root / "registry");
        m_config = m_root / "Cfg";
        fs::create_directories(m_config / "ShellModel");
        // This folder stays empty: the fallback name is expected even though no file stands behind
        // it.
        fs::create_directories(m_config / "Config");
        // As the shell stores it: with a trailing backslash.
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\Shell\\1.0", "ConfigPath", m_config.string() + "\\");
    }
    void TearDown() override
    {
        // With an error code the removal reports a failure instead of throwing out of the
        // teardown.
        std::error_code error;
        fs::remove_all(m_root, error);
    }

    static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    // Takes the getter as a member pointer, so one helper reads any of the BSTR properties and
    // frees what it got. A null result reads as an empty text; the HRESULT is not looked at.
    static std::string text(HRESULT (CHmiInfo::*get)(BSTR*), CHmiInfo& info)
    {
        BSTR value = nullptr;
        (info.*get)(&value);
        std::string out = value ? utf16ToUtf8(value) : std::string();
        SysFreeString(value);
        return out;
    }
    static std::string configuration(const std::string& body) { return "<Shell>" + body + "</Shell>"; }

    fs::path m_root;
    fs::path m_config;
};

TEST_F(OperatorSettings, TheConfigurationFileAndItsFallback)
{
    auto missing = ComObject<CHmiInfo>::make();
    EXPECT_EQ(text(&CHmiInfo::GetConfigPath, *missing), m_config.string()) << "the trailing backslash goes";
    EXPECT_EQ(text(&CHmiInfo::GetConfigFileName, *missing), m_config.string() + "\\Config\\ShellYq.xml")
        << "no shell file: the fallback, joined to the path as stored";
    write(m_config / "ShellModel" / "ShellYq.xml", configuration(""));
    auto present = ComObject<CHmiInfo>::make();
    EXPECT_EQ(text(&CHmiInfo::GetConfigFileName, *present), m_config.string() + "\\ShellModel\\ShellYq.xml");

    // An open mutex of this name passes for a running shell. It must exist before the next object
    // is made and stay open until the last check, since a named mutex goes with its last handle.
    const HANDLE shell = ::CreateMutexW(nullptr, FALSE, CHmiInfo::kShellMutex);
    write(m_config / "ShellModel" / "ShellModel.xml", configuration(""));
    auto software = ComObject<CHmiInfo>::make();
    EXPECT_EQ(software->shellKind(), 1);
    EXPECT_EQ(text(&CHmiInfo::GetConfigFileName, *software), m_config.string() + "\\ShellModel\\ShellModel.xml");
    const HANDLE manager = ::CreateMutexW(nullptr, FALSE, CHmiInfo::kManagerMutex);
    // The shell's mutex is still open here, so the change from 1 to 0 shows which one takes
    // precedence.
    EXPECT_EQ(ComObject<CHmiInfo>::make()->shellKind(), 0) << "both run: the platform manager wins";
    ::CloseHandle(manager);
    ::CloseHandle(shell);
}

TEST_F(OperatorSettings, LanguageTexts)
{
    // Leading zeros do not matter: 40C is 4 * 256 + 12 = 1036.
    const std::pair<std::u16string, LONG> cases[] = {
        {u"00000409", 1033}, {u"40C", 1036}, {u"zz", 0}, {u"", 0}};
    for (const auto& [hex, language] : cases)
        EXPECT_EQ(LanguageFromHex(hex), language) << utf16ToUtf8(hex);
    LONG language = 0;
    ComObject<CHmiInfo>::make()->GetLanguageID(&language);
    EXPECT_EQ(language, 1033) << "no value: the default";
    // The language comes from the user's hive and the OEM number from the machine's, under a
    // shorter key. Both are written before the object that reads them is made.
    registry::writeString(HKEY_CURRENT_USER, "Software\\Rera\\Shell\\1.0", "Language", "40C");
    registry::writeDword(HKEY_LOCAL_MACHINE, "Software\\Rera", "OemId", 7);
    auto info = ComObject<CHmiInfo>::make();
    info->GetLanguageID(&language);
    EXPECT_EQ(language, 1036);
    LONG oem = 0;
    info->GetOemId(&oem);
    EXPECT_EQ(oem, 7);
}

TEST_F(OperatorSettings, KeyboardAndColourFromTheFileAtEveryQuery)
{
    struct Case {
        const char* what;
        std::string body;
        VARIANT_BOOL required;
        LONG layout;
        HRESULT layoutResult;
    };
    // One object runs through these rows in order. The last follows a row with layout 1, so its
    // expected 0 shows that a failed read does not hand out the earlier layout.
    const Case cases[] = {
        {"no keyboard element", "", VARIANT_TRUE, 0, S_OK},
        {"not required", "<VirtualKeyboard><Value>0</Value></VirtualKeyboard>", VARIANT_FALSE, 0, S_OK},
        {"required by 1", "<VirtualKeyboard><Value>1</Value></VirtualKeyboard>", VARIANT_TRUE, 0, S_OK},
        {"required by yes, AZERTY",
            "<VirtualKeyboard><Value>yes</Value></VirtualKeyboard><KeyboardConfiguration><Value>1</Value>"
            "</KeyboardConfiguration>",
            VARIANT_TRUE, 1, S_OK},
        {"a layout that is no number", "<KeyboardConfiguration><Value>abc</Value></KeyboardConfiguration>",
            VARIANT_FALSE, 0, DISP_E_TYPEMISMATCH},
    };
    const fs::path file = m_config / "ShellModel" / "ShellYq.xml";
    write(file, configuration(""));
    auto info = ComObject<CHmiInfo>::make();
    for (const auto& c : cases) {
        write(file, configuration(c.body));
        VARIANT_BOOL required = VARIANT_FALSE;
        XHMI_KBDLAYOUT layout = KBD_ABCDEF;
        EXPECT_EQ(info->GetVirtualKbdLayout(&layout), c.layoutResult) << c.what;
        EXPECT_EQ(layout, c.layout) << c.what;
        // The required flag is compared only where the layout could be read, so the flag in the
        // last row is never checked.
        if (c.layoutResult == S_OK) {
            info->IsVistualKbdRequired(&required);
            EXPECT_EQ(required, c.required) << c.what;
        }
    }
    write(file, configuration("<Color><Value>4</Value></Color>"));
    LONG theme = 0;
    info->GetColorTheme(&theme);
    EXPECT_EQ(theme, 4);
    write(file, configuration(""));
    info->GetColorTheme(&theme);
    EXPECT_EQ(theme, 4) << "no colour node: the last value";
    fs::remove(file);
    info->GetColorTheme(&theme);
    EXPECT_EQ(theme, 0) << "no file: 0";
    // Starts as true, so a call that left the output alone would fail the check.
    VARIANT_BOOL required = VARIANT_TRUE;
    info->IsVistualKbdRequired(&required);
    EXPECT_EQ(required, VARIANT_FALSE);
}

} // namespace
