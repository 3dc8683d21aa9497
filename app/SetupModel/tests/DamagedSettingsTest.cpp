// A settings file the program cannot take is neither a crash nor a silent loss: the record takes
// its defaults, the file is moved aside as it was before the defaults are saved over it, and the
// program gets the list of what it reset. A file that is not there is a first start, no loss.
// A FIFO nobody writes is an empty file, not a wait.

#include "SetupTestSupport.h"

#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/DamagedSettings.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace setup_test;

namespace {

namespace fs = std::filesystem;

std::vector<BYTE> randomBytes(std::size_t size)
{
    std::vector<BYTE> bytes;
    for (unsigned value = 777; bytes.size() < size;) {
        value = value * 1103515245u + 12345u;
        bytes.push_back(static_cast<BYTE>(value >> 16));
    }
    return bytes;
}

struct DamageCase {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* problem; // in the listed problem
};

std::vector<DamageCase> damages()
{
    return {
        {"random bytes", [](const fs::path& p) { writeWholeFile(p, randomBytes(200)); },
            "which this program does not read"},
        {"an empty file", [](const fs::path& p) { writeWholeFile(p, {}); }, "the file ends 2 byte(s) early"},
        // Once a stream exception out of the loader, which ended the program at start.
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "Is a directory"},
        {"a huge sparse file",
            [](const fs::path& p) {
                writeWholeFile(p, {});
                fs::resize_file(p, std::uintmax_t(1) << 30);
            },
            "larger than any setup file"},
        // Once a wait for a writer at start, for ever: no window, no message.
        {"a FIFO nobody writes", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
            "the file ends 2 byte(s) early"},
    };
}

TEST(DamagedSettings, ADamagedRecordTakesItsDefaultsAndItsFileIsKeptAsideAndListed)
{
    TakeDamagedSettings();
    for (const auto& damage : damages()) {
        SCOPED_TRACE(damage.what);
        ScratchFolder folder;
        const auto path = folder.file("SetupGeneral.cfg");
        damage.make(path);
        const bool small = fs::is_regular_file(path) && fs::file_size(path) < 4096;
        const auto before = small ? readWholeFile(path) : std::vector<BYTE> {};
        CSrzSetupGeneral general;
        general.SetLossDecimals(6);
        EXPECT_FALSE(general.LoadOrDefault(path.c_str()));
        EXPECT_EQ(general.GetLossDecimals(), 3) << "the defaults";
        EXPECT_FALSE(fs::exists(path)) << "the place is free for the defaults";
        const auto aside = folder.file("SetupGeneral.cfg.damaged");
        ASSERT_TRUE(fs::exists(aside));
        if (small) {
            EXPECT_EQ(readWholeFile(aside), before) << "kept as it was";
        }
        const auto listed = TakeDamagedSettings();
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].m_file, path.string());
        EXPECT_EQ(listed[0].m_keptAs, "SetupGeneral.cfg.damaged");
        EXPECT_NE(listed[0].m_problem.find(damage.problem), std::string::npos) << listed[0].m_problem;
        ASSERT_TRUE(general.Save(path.c_str()));
        EXPECT_TRUE(fs::exists(aside)) << "the save of the defaults leaves the damaged file";
    }
}

TEST(DamagedSettings, AMissingFileIsAFirstStartAndNothingIsListed)
{
    TakeDamagedSettings();
    ScratchFolder folder;
    CSerializableMultipleSetupCable cables;
    EXPECT_FALSE(cables.LoadOrDefault(folder.file("SetupCable.cfg").c_str()));
    EXPECT_TRUE(TakeDamagedSettings().empty());
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(DamagedSettings, AnEarlierDamagedFileIsNotReplacedByTheNext)
{
    TakeDamagedSettings();
    ScratchFolder folder;
    const auto path = folder.file("SetupCable.cfg");
    for (std::size_t size : { 10u, 20u, 30u }) {
        writeWholeFile(path, randomBytes(size));
        CSerializableMultipleSetupCable cables;
        cables.LoadOrDefault(path.c_str());
    }
    EXPECT_EQ(readWholeFile(folder.file("SetupCable.cfg.damaged")).size(), 10u);
    EXPECT_EQ(readWholeFile(folder.file("SetupCable.cfg.damaged-2")).size(), 20u);
    EXPECT_EQ(readWholeFile(folder.file("SetupCable.cfg.damaged-3")).size(), 30u);
    const auto listed = TakeDamagedSettings();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[2].m_keptAs, "SetupCable.cfg.damaged-3");
    EXPECT_NE(DamagedSettingsText(listed).find("The file was kept as \"SetupCable.cfg.damaged-3\"."), std::string::npos);
}

TEST(DamagedSettings, ASettingsFileOfTheOtherFormatIsKeptAsideAlike)
{
    TakeDamagedSettings();
    for (const auto& damage : damages()) {
        SCOPED_TRACE(damage.what);
        ScratchFolder folder;
        const auto path = folder.file("_AcqSettingsCont.cfg");
        damage.make(path);
        CAcquisitionSettingsContainer container(path.c_str(), nullptr);
        EXPECT_FALSE(container.LoadOrDefault());
        EXPECT_TRUE(fs::exists(folder.file("_AcqSettingsCont.cfg.damaged")));
        EXPECT_EQ(TakeDamagedSettings().size(), 1u);
    }
}

// A device gives bytes for ever: the load stops at the largest a setup file can be.
TEST(DamagedSettings, ADeviceThatNeverEndsIsRefusedAtTheBound)
{
    CSerializableMultipleSetupCable cables;
    EXPECT_FALSE(cables.Load("/dev/zero"));
    ASSERT_TRUE(cables.GetLoadError());
    EXPECT_EQ(cables.GetLoadError()->reason(), "the file is larger than any setup file");
    CAcquisitionSettingsContainer container("/dev/zero", nullptr);
    EXPECT_FALSE(container.LoadFile("/dev/zero"));
}

} // namespace
