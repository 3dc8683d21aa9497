// Duve's file side as a user goes through it after a measurement, in one process with real taps:
// the text report exported, the trace saved as SOR into a folder made with the create-folder dialog,
// and opened again.

#include "app/Duve/dialogs/MeasurementDialogsResource.h"
#include "app/Duve/files/CBrowserCreateDirectoryDuve.h"
#include "app/Duve/files/CBrowserOpenFilePreviewDuve.h"
#include "app/Duve/files/CBrowserSaveFileDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/mainwin/SideBarRights.h"
#include "app/Duve/tests/MeasuredFrameRoad.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace input = duve::testing;
using namespace browser_testing;
using namespace measured_frame;

// The text and first button of the program's own message box.
constexpr int kWarningText = 1000;
constexpr int kWarningOk = 1001;

class SaveOpenExportRoad : public MeasuredFrameRoad {
protected:
    // The SOR files the first case saved.
    static std::vector<fs::path> s_saved;
};

std::vector<fs::path> SaveOpenExportRoad::s_saved;

// Save on the measured fibre: in the browser the ASCII row tapped in the format list, the warning
// that the format keeps less answered OK, then OK: the plain-text report is written, its lines
// ending in CR CR LF, and the fibre keeps its own file.
TEST_F(SaveOpenExportRoad, TheTextReportIsExportedThroughTheSaveBrowser)
{
    const std::string before(document()->m_strPath);
    Steps steps;
    addFormatTapped(steps, "ASCII ");
    std::string warning;
    steps.add([&warning] {
        ASSERT_EQ(activeDialog<CBrowserSaveFileDuve>(), nullptr) << "no warning over the browser";
        warning = TextOf(ActiveWindow(), kWarningText);
        TapControl(ActiveWindow(), kWarningOk);
    });
    std::string name;
    std::string folder;
    steps.add([&] {
        ASSERT_NE(activeDialog<CBrowserSaveFileDuve>(), nullptr) << "no save browser";
        name = TextOf(ActiveWindow(), IDC_SAVE_NAME);
        folder = TextOf(ActiveWindow(), IDC_SAVE_PATH);
        TapControl(ActiveWindow(), IDOK);
    });
    play(side_bar::kSave, steps);

    EXPECT_NE(warning.find("may be lost"), std::string::npos) << warning;
    ASSERT_EQ(fs::path(name).extension(), ".asc") << name;
    std::vector<fs::path> reports;
    for (const auto& entry : fs::recursive_directory_iterator(s_data))
        if (entry.path().filename() == name)
            reports.push_back(entry.path());
    ASSERT_EQ(reports.size(), 1u) << name << " in " << folder;
    const std::string text = duve::testing::readWholeText(reports.front());
    EXPECT_EQ(text.rfind("Rera_Micro_Photonic_Devices   -  DUVE_REPORT\r\r\n", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("TRACE_FILE:  " + name + "\r\r\n"), std::string::npos);
    EXPECT_EQ(text.find('\n'), text.find("\r\r\n") + 2) << "every break is CR CR LF";
    EXPECT_EQ(std::string(document()->m_strPath), before) << "an export is not a save of the fibre";
}

// Save; in the browser, the new-folder button, a name typed on the create-folder dialog's keyboard,
// OK; the SOR row tapped in the format list, OK: the measured fibre's wavelengths each go to a SOR
// file of their own in the new folder, each read back with its trace, and Duve holds them there.
TEST_F(SaveOpenExportRoad, TheTraceIsSavedAsSorIntoAFolderMadeWithTheCreateFolderDialog)
{
    const fs::path folder = s_data / "route7";
    ASSERT_FALSE(fs::exists(folder));
    Steps steps;
    steps.add([] {
        ASSERT_NE(activeDialog<CBrowserSaveFileDuve>(), nullptr) << "no save browser";
        TapControl(ActiveWindow(), IDC_BROWSER_NEW_FOLDER);
    });
    bool createShown = false;
    steps.add([&createShown] { createShown = activeDialog<CBrowserCreateDirectoryDuve>() != nullptr; });
    AddKeyboardEntry(steps, nullptr, IDC_CREATE_NAME, "route7");
    steps.add([] {
        ASSERT_NE(activeDialog<CBrowserCreateDirectoryDuve>(), nullptr) << "the create-folder dialog is not in front";
        TapControl(ActiveWindow(), IDOK);
    });
    std::string folderShown;
    steps.add([&folderShown] { folderShown = TextOf(ActiveWindow(), IDC_SAVE_PATH); });
    addFormatTapped(steps, "Bellcore Version 200");
    std::string name;
    steps.add([&name] {
        ASSERT_NE(activeDialog<CBrowserSaveFileDuve>(), nullptr) << "no save browser";
        name = TextOf(ActiveWindow(), IDC_SAVE_NAME);
        TapControl(ActiveWindow(), IDOK);
    });
    play(side_bar::kSave, steps);

    EXPECT_TRUE(createShown);
    EXPECT_NE(folderShown.find("route7"), std::string::npos) << folderShown;
    ASSERT_TRUE(fs::is_directory(folder));
    ASSERT_EQ(fs::path(name).extension(), ".sor") << name;
    const std::string stem = fs::path(name).stem().string();
    for (const std::string& file : filesIn(folder)) {
        EXPECT_EQ(file.rfind(stem + "_", 0), 0u) << file << " is not one of " << name << "'s wavelengths";
        EXPECT_EQ(fs::path(file).extension(), ".sor") << file;
        EXPECT_EQ(tracesPerFibre(folder / file), std::vector<LONG>{1}) << file;
        s_saved.push_back(folder / file);
    }
    EXPECT_EQ(s_saved.size(), 2u) << "one file per wavelength measured";
    auto& documents = s_frame->GetDataManager();
    for (int i = 0; i < documents.GetDataInfoCount(); ++i)
        EXPECT_EQ(fs::path(std::string(documents.GetDataInfo(i)->m_strPath)).parent_path(), folder) << i;
}

// Close, then Open: in the browser the new folder, one of the saved files tapped and the preview
// switched on: the preview draws its trace before OK; after OK Duve holds that file again.
TEST_F(SaveOpenExportRoad, TheSavedFileOpensAgainThroughTheBrowserWithItsPreview)
{
    ASSERT_FALSE(s_saved.empty()) << "the save case runs first";
    auto& documents = s_frame->GetDataManager();
    Steps closing;
    if (documents.GetDataInfoCount() > 1) {
        closing.add([] { TapControl(ActiveWindow(), IDC_CLOSE_FILES_SELECT_ALL); });
        closing.add([] { TapControl(ActiveWindow(), IDOK); });
    }
    play(side_bar::kClose, closing);
    ASSERT_EQ(documents.GetDataInfoCount(), 0) << "the saved traces are closed";

    const fs::path wanted = s_saved.front();
    Steps steps;
    steps.add([wanted] {
        auto* browser = activeDialog<CBrowserOpenFilePreviewDuve>();
        ASSERT_NE(browser, nullptr) << "no open browser";
        // The folder's row opens and closes it: tapped only when its files are not listed yet.
        if (RowNamed(browser->List(), wanted.filename().string()) < 0)
            TapRowNamed(browser->List(), wanted.parent_path().filename().string());
    });
    steps.add([wanted] {
        auto* browser = activeDialog<CBrowserOpenFilePreviewDuve>();
        ASSERT_NE(browser, nullptr) << "no open browser";
        std::string rows;
        for (int row = 0; row < browser->List().GetRowCount(); ++row)
            rows += " [" + browser->List().GetEntry(row)->name.str() + "]";
        ASSERT_GE(RowNamed(browser->List(), wanted.filename().string()), 0)
            << TextOf(browser->GetSafeHwnd(), IDC_OPEN_PATH) << ":" << rows;
        TapRowNamed(browser->List(), wanted.filename().string());
    });
    steps.add([] {
        auto* browser = activeDialog<CBrowserOpenFilePreviewDuve>();
        ASSERT_NE(browser, nullptr) << "no open browser";
        if (::IsDlgButtonChecked(browser->GetSafeHwnd(), IDC_OPEN_SHOW_PREVIEW) != BST_CHECKED)
            TapControl(browser->GetSafeHwnd(), IDC_OPEN_SHOW_PREVIEW);
    });
    bool previewShown = false;
    int curves = 0;
    std::string wavelength;
    steps.add([&] {
        auto* browser = activeDialog<CBrowserOpenFilePreviewDuve>();
        ASSERT_NE(browser, nullptr) << "no open browser";
        previewShown = ::IsWindowVisible(browser->Preview().GetSafeHwnd()) != FALSE;
        curves = browser->Preview().Graph().Engine().GetCurveCount();
        wavelength = TextOf(browser->GetSafeHwnd(), IDC_OPEN_WAVELENGTH);
        TapControl(browser->GetSafeHwnd(), IDOK);
    });
    play(side_bar::kOpen, steps);

    EXPECT_TRUE(previewShown);
    EXPECT_EQ(curves, 1) << "the file's one trace drawn in the preview";
    EXPECT_NE(wavelength.find(" nm"), std::string::npos) << wavelength;
    ASSERT_EQ(documents.GetDataInfoCount(), 1);
    EXPECT_EQ(fs::path(std::string(documents.GetDataInfo(0)->m_strPath)), wanted);
    ASSERT_NE(documents.GetCurrentTraceInfo(), nullptr) << "the opened trace is the current one";
    EXPECT_TRUE(documents.GetCurrentTraceInfo()->IsVisible());
}

} // namespace
