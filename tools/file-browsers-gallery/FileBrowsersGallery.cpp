// The file browsers' gallery: Duve's open browser with its preview, its save browser, its
// bidirectional open dialog, its print configuration (the report tab, the options tab, the
// bidirectional one) and its "About" dialog, over a scratch folder holding the demonstration
// trace, for a person to look at.
//
//   file-browsers-gallery [open|save|bidir|print|print-options|print-bidir|about]
//                                                              shows the dialog until it closes
//   file-browsers-gallery [MODE] --screenshot out.png --exit   headless: writes the PNG and ends
//   --input "click:X,Y key:Return ..."                        replays clicks and keys first

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/dialogs/CDlgPrintCfg.h"
#include "app/Duve/files/CPrintConfigDlg.h"
#include "app/Duve/files/PrintDialogsResource.h"
#include "app/SheetPress/CPrintData.h"
#include "app/Duve/files/AboutDialogResource.h"
#include "app/Duve/files/CBrowserOpenFilePreviewDuve.h"
#include "app/Duve/files/CDialogHelpDuve.h"
#include "app/Duve/files/CBrowserSaveFileDuve.h"
#include "app/Duve/files/COpenBidirDlg.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/SetupModel/CDataStorageDuve.h"

#include "platform/com/TemporaryFolder.h"
#include "platform/framework/DemoRun.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/KeyboardType.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;


// What each mode shows, made modeless so that the gallery can look at it.
struct Shown {
    std::unique_ptr<shp::CPrintData> printData;
    std::unique_ptr<CDataStorageDuve> storage;
    std::unique_ptr<CBidirDataManager> data;
    std::unique_ptr<CDialog> dialog;
};

Shown makeDialog(const std::string& mode, const fs::path& folder)
{
    Shown shown;
    const std::string trace = (folder / "span-25km.sor").string();
    if (mode == "about") {
        auto dialog = std::make_unique<CDialogHelpDuve>(nullptr);
        dialog->SetInfoText1("SN 100042");
        dialog->SetInfoText2("2.14");
        dialog->SetInfoText3("Orca 1310/1550 nm");
        dialog->SetInfoText4("DUVE");
        dialog->Create(IDD_ABOUT_DUVE, nullptr);
        shown.dialog = std::move(dialog);
    } else if (mode.starts_with("print")) {
        // Print keeps the options in the scratch folder, not where the gallery was started.
        shown.printData = std::make_unique<shp::CPrintData>(CString(folder.string() + "/"), "OTDRPRINT.CFG");
        shown.printData->Setup().m_strPrinterName = "Print to PDF";
        auto dialog = std::make_unique<CDlgPrintCfg>(shown.printData.get(), mode == "print-bidir", FALSE, nullptr);
        dialog->Create(IDD_DLG_PRINT_CFG, nullptr);
        if (mode == "print-options")
            dialog->Page().Sheet().SetActivePage(1);
        shown.dialog = std::move(dialog);
    } else if (mode == "save") {
        auto dialog = std::make_unique<CBrowserSaveFileDuve>(nullptr, false, false, Bellcore, false, false);
        dialog->SetNameAndFilter("fiber-0012", "*.sor");
        dialog->SetFolder(CString(folder.string() + "/"));
        dialog->Create(IDD_SAVE_FILE, nullptr);
        shown.dialog = std::move(dialog);
    } else if (mode == "bidir") {
        shown.storage = std::make_unique<CDataStorageDuve>(CString(folder.string() + "/"));
        shown.storage->Reload(CString((folder / "DataStorage.cfg").string()), "", "");
        shown.data = std::make_unique<CBidirDataManager>();
        auto dialog = std::make_unique<COpenBidirDlg>(shown.storage.get(), shown.data.get(), nullptr);
        dialog->m_strPathAB = CString(trace);
        dialog->m_strPathBA = CString((folder / "span-25km-ba.sor").string());
        dialog->Create(IDD_OPEN_BIDIR, nullptr);
        shown.dialog = std::move(dialog);
    } else {
        auto dialog = std::make_unique<CBrowserOpenFilePreviewDuve>(nullptr, 0x8001, true, true);
        dialog->m_nFileTypeChoice = 0x1;
        dialog->m_bShowPreview = true;
        dialog->SetFolder(CString(trace));
        dialog->Create(IDD_OPEN_FILE_PREVIEW, nullptr);
        shown.dialog = std::move(dialog);
    }
    return shown;
}

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    const std::string mode = options && !options->m_rest.empty() ? options->m_rest[0] : "open";
    const bool known = mode == "open" || mode == "save" || mode == "bidir" || mode == "print" || mode == "print-options"
        || mode == "print-bidir" || mode == "about";
    if (!options || options->m_help || options->m_rest.size() > 1 || !known)
        return printUsage(options, problem,
            "usage: file-browsers-gallery [open|save|bidir|print|print-options|print-bidir|about] "
            "[--screenshot FILE.png] [--exit] [--input SCRIPT]");
    // The home drive: a new private folder of this run, or the folder DUVE_GALLERY_HOME names (made
    // by its caller), so that two runs compared with each other show the same paths.
    const char* given = std::getenv("DUVE_GALLERY_HOME");
    std::optional<TemporaryFolder> scratch;
    if (!given || !*given)
        scratch.emplace("duve-file-browsers-gallery");
    const fs::path folder = scratch ? scratch->path() : fs::path(given);
    std::error_code error;
    ::setenv("HOME", folder.c_str(), 1);
    const fs::path demo = duve::testing::sourceDir() / "files/TraceTranscoder/demo/span-25km.sor";
    fs::copy_file(demo, folder / "span-25km.sor", fs::copy_options::overwrite_existing, error);
    fs::copy_file(demo, folder / "span-25km-ba.sor", fs::copy_options::overwrite_existing, error);
    fs::create_directories(folder / "Archive", error);
    if (error) {
        std::fprintf(stderr, "file-browsers-gallery: cannot copy %s\n", demo.string().c_str());
        return 1;
    }
    duve::testing::registerBuiltServers({"TraceStore", "HiveFile", "SorCodec", "TraceTranscoder"});
    // The fields open the on-screen keyboard as Duve's frame opens it by default.
    const FixedKeyboardType keyboard(kQwertyKeyboard);
    int status = 0;
    {
        Shown shown = makeDialog(mode, folder);
        CDialog& dialog = *shown.dialog;
        if (!dialog.GetSafeHwnd()) {
            std::fprintf(stderr, "file-browsers-gallery: cannot create the dialog\n");
            status = 1;
        } else {
            status = runDemoWindow(dialog.GetSafeHwnd(), *options, "file-browsers-gallery");
            if (dialog.GetSafeHwnd())
                dialog.DestroyWindow();
        }
    }
    return status;
}
