#pragma once
// Duve's main window in the test's own process after one measurement, used with real taps on the
// side bar, the browsers and the boxes: what the file side's road tests share.

#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/files/CBigQvtListCtrlDuve.h"
#include "app/Duve/files/tests/BrowserTesting.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "platform/framework/CWnd.h"
#include "platform/testing/TestFiles.h"

class CMainApp;

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace measured_frame {

inline constexpr auto kRunLimit = std::chrono::minutes(4);

// The names of the files (not folders) in a folder.
std::set<std::string> filesIn(const std::filesystem::path& folder);
// The traces of each fibre of a file, read as Duve opens it; empty when it cannot be read.
std::vector<LONG> tracesPerFibre(const std::filesystem::path& file);

template <class Dialog>
Dialog* activeDialog()
{
    return dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(browser_testing::ActiveWindow()));
}

CBigQvtListCtrlDuve* listOf(HWND dialog, int id);
// The save browser's format row whose text starts with `wanted` chosen as a finger does: the
// drop-down tapped open, then its row tapped in the list.
void addFormatTapped(browser_testing::Steps& steps, const std::string& wanted);

class MeasuredFrameRoad : public ::testing::Test {
protected:
    // Duve on a scratch machine, Start tapped and the measurement waited for.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static CTraceStoreInfo* document() { return s_frame->GetDataManager().GetCurrentDataInfo(); }

    // A tap on a side button, then the steps, each once the one before has been handled; a window
    // the steps left open is reported and closed.
    static void play(int button, browser_testing::Steps& steps);
    // The program's box in front: its text, and a tap on its button for the answer `id` (IDYES...).
    static void addBoxAnswer(browser_testing::Steps& steps, std::string& text, int id);
    // A tap on the main sheet's tab, then what it queued handled.
    static void tapMainTab(int tab);

    static browser_testing::ScratchMachine* s_machine;
    static std::filesystem::path s_data;
    static CMainWin* s_frame;
    static CMainApp* s_app;
};

} // namespace measured_frame
