// The setup dialog as the main window opens it: the pages of each mode, the files OK writes, Apply
// with a new mode, Cancel after Apply, the remembered page, and the module's own acquisition file.

#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/com/ComError.h"
#include "platform/controls/DialogApi.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

using setup_testing::CallerRecords;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;
using setup_testing::StandInInstrument;

namespace {

using Names = std::vector<std::string>;

struct PageSetCase {
    const char* name;
    int sheetType;
    SHORT mode;
    Names pages;
};

// The test framework finds this overload by the argument's type and prints the case's name in its
// messages in place of the raw bytes of the struct.
void PrintTo(const PageSetCase& pages, std::ostream* out) { *out << pages.name; }

class PageSets : public testing::TestWithParam<PageSetCase> { };

// Without a usable instrument there is no acquisition page.
TEST_P(PageSets, EachModeShowsItsPages)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder(), GetParam().mode);
    OpenedSheet opened(records, folder.folder(), GetParam().sheetType);
    EXPECT_EQ(opened.pageNames(), GetParam().pages);
}

// The mode record and the sheet type are varied separately: a Template record gives the Mode page
// alone whether the sheet is opened as Normal or as Template. The comparison is of ordered
// vectors, so the tab order is checked along with the set of pages.
INSTANTIATE_TEST_SUITE_P(Modes, PageSets,
    testing::Values(PageSetCase{ "Advanced", CPropertySheetSetup::Normal, CSrzSetupMode::Advanced,
                        { "General", "Mode", "Cable", "EventTable", "Acceptance" } },
        PageSetCase{ "Auto", CPropertySheetSetup::Normal, CSrzSetupMode::Auto, { "Mode" } },
        PageSetCase{ "TemplateRecord", CPropertySheetSetup::Normal, CSrzSetupMode::Template, { "Mode" } },
        PageSetCase{ "TemplateSheet", CPropertySheetSetup::Template, CSrzSetupMode::Template, { "Mode" } },
        PageSetCase{ "Bidirectional", CPropertySheetSetup::Bidirectional, CSrzSetupMode::Bidirectional,
            { "General", "EventTable", "Acceptance" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetupSheet, AnInitialisingInstrumentGivesNoAcquisitionPage)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder());
    auto instrument = ComObject<StandInInstrument>::make();
    instrument->m_state = InstrumentDefective;
    OpenedSheet opened(records, folder.folder(), CPropertySheetSetup::Normal, static_cast<IInstrument*>(instrument.get()));
    EXPECT_EQ(opened.pageNames(), (Names{ "General", "Mode", "Cable", "EventTable", "Acceptance" }));
}

struct FilesCase {
    const char* name;
    SHORT mode;
    int sheetType;
    std::set<std::string> files;
};

void PrintTo(const FilesCase& files, std::ostream* out) { *out << files.name; }

class FilesWritten : public testing::TestWithParam<FilesCase> { };

TEST_P(FilesWritten, OkWritesExactlyTheFilesOfTheMode)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder(), GetParam().mode);
    auto instrument = ComObject<StandInInstrument>::make();
    instrument->m_serial = "OR-1234";
    {
        // The dialog is gone at the end of this block, so the folder is listed only after
        // everything it writes has been written.
        OpenedSheet opened(records, folder.folder(), GetParam().sheetType, static_cast<IInstrument*>(instrument.get()));
        opened.tapDialogButton(IDOK);
    }
    // Two sets are compared, so a file too many fails the test just as a missing one does.
    EXPECT_EQ(folder.files(), GetParam().files);
}

// The bidirectional case expects names of its own, ending in Bidir, and neither pick lists nor
// acquisition files, even though the same instrument is attached. A bidirectional setup therefore
// leaves the files of the ordinary modes alone.
INSTANTIATE_TEST_SUITE_P(Modes, FilesWritten,
    testing::Values(FilesCase{ "Advanced", CSrzSetupMode::Advanced, CPropertySheetSetup::Normal,
                        { "SetupCable.cfg", "SetupLocation.cfg", "SetupCableMfr.cfg", "SetupFiberType.cfg",
                            "SetupJobCustomer.cfg", "SetupJobContractor.cfg", "SetupJobJobID.cfg",
                            "SetupJobOperators.cfg", "SetupJobReason.cfg", "_AcqSettingsCont.cfg",
                            "SetupAcquisition.cfg", "OR-1234SetupAcquisition.cfg", "SetupSwitch.cfg",
                            "SetupAcceptance.cfg", "SetupEventTable.cfg", "SetupGeneral.cfg", "SetupMode.cfg" } },
        FilesCase{ "Bidirectional", CSrzSetupMode::Bidirectional, CPropertySheetSetup::Bidirectional,
            { "SetupAcceptanceBidir.cfg", "SetupEventTableBidir.cfg", "SetupGeneralBidir.cfg", "SetupModeBidir.cfg" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetupSheet, CancelWritesNothingAndKeepsTheCallersRecords)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder());
    // Starting from 0 makes the tap on the grid box a change to 1, which would show in the
    // caller's record if Cancel let it through.
    records.general.SetGrid(0);
    {
        OpenedSheet opened(records, folder.folder());
        opened.tapPageControl(IDC_GRID);
        opened.tapDialogButton(IDCANCEL);
        // The dialog reports its page through the pointer it got from OpenedSheet, and does so on
        // Cancel as well as on OK.
        EXPECT_EQ(opened.pageName, "General");
    }
    EXPECT_EQ(records.general.GetGrid(), 0);
    EXPECT_TRUE(folder.files().empty());
}

TEST(SetupSheet, CancelAfterApplyKeepsWhatApplyWroteAndHandedBack)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder());
    records.general.SetGrid(0);
    {
        OpenedSheet opened(records, folder.folder());
        opened.tapPageControl(IDC_GRID);
        opened.tapDialogButton(IDC_APPLY);
        // Read while the dialog is still open: Apply itself hands the record back, without waiting
        // for the dialog to close.
        EXPECT_EQ(records.general.GetGrid(), 1);
        // The second tap turns the box off again. Cancel drops that change, so the record and the
        // file must both keep the 1 from Apply and not go to 0.
        opened.tapPageControl(IDC_GRID);
        opened.tapDialogButton(IDCANCEL);
    }
    EXPECT_EQ(records.general.GetGrid(), 1);
    // A fresh record is loaded from the file, so the check does not lean on the caller's record in
    // memory.
    CSrzSetupGeneral written;
    ASSERT_TRUE(written.Load(folder.folder() + "SetupGeneral.cfg"));
    EXPECT_EQ(written.GetGrid(), 1);
}

TEST(SetupSheet, ApplyOfTemplateModeLeavesTheModePageAloneAndSelected)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder());
    // The last argument says that documents are open. No answers are queued, so a question the
    // sheet asks would be answered with IDOK.
    OpenedSheet opened(records, folder.folder(), CPropertySheetSetup::Normal, nullptr, true);
    opened.showPage("Mode");
    opened.tapPageControl(IDC_MODE_TEMPLATE);
    opened.tapDialogButton(IDC_APPLY);
    EXPECT_EQ(opened.pageNames(), Names{ "Mode" });
    EXPECT_EQ(opened.activePageName(), "Mode");
    EXPECT_EQ(records.mode->GetMode(), CSrzSetupMode::Template);
    // The sheet was opened as Normal; applying the template mode has to change the type of the
    // open sheet too, not only the caller's mode record.
    EXPECT_EQ(opened.sheet().GetSheetType(), CPropertySheetSetup::Template);
}

TEST(SetupSheet, ApplyBackToAdvancedBringsThePagesBack)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder(), CSrzSetupMode::Auto);
    OpenedSheet opened(records, folder.folder());
    // In Auto mode the Mode page is the only one and therefore the active one, so its button can
    // be tapped without showPage.
    opened.tapPageControl(IDC_MODE_ADVANCED);
    opened.tapDialogButton(IDC_APPLY);
    EXPECT_EQ(opened.pageNames(), (Names{ "General", "Mode", "Cable", "EventTable", "Acceptance" }));
    // The Mode page moves from tab 0 to tab 1 when General is put in front of it. The selection
    // has to follow the page and not the index.
    EXPECT_EQ(opened.activePageName(), "Mode");
    EXPECT_EQ(records.mode->GetLastNonTemplateMode(), CSrzSetupMode::Advanced);
}

TEST(SetupSheet, TheRememberedPageOpensAndAnUnknownNameOpensTheFirst)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder());
    {
        OpenedSheet opened(records, folder.folder());
        opened.showPage("Acceptance");
        opened.tapDialogButton(IDOK);
        EXPECT_EQ(opened.pageName, "Acceptance");
        // Indexes count from 0: General 0, Mode 1, Cable 2, EventTable 3, Acceptance 4.
        EXPECT_EQ(opened.pageIndex, 4);
    }
    // The second OpenedSheet has its own pageName and pageIndex and takes nothing from the first,
    // so it opens on the first tab although the dialog before it closed on Acceptance.
    OpenedSheet again(records, folder.folder());
    EXPECT_EQ(again.activePageName(), "General");
}

TEST(SetupSheet, OkInAutoModeSetsEveryWavelengthOfTheCallersSettingsToAuto)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder(), CSrzSetupMode::Auto);
    auto profile = std::make_shared<InstrumentProfile>();
    // Wavelengths are in metres, so 1310e-9 is 1310 nm. The two entries give the settings two
    // slots. Ranges and pulses have two entries each, which makes index 1 a valid fixed choice
    // below.
    profile->wavelengths = { { 1310e-9, 0, 0 }, { 1550e-9, 0, 0 } };
    profile->ranges = { 1000, 5000 };
    profile->pulses = { 10e-9, 100e-9 };
    auto settings = std::make_unique<CAcquisitionSettings>(folder.folder() + "AcqSettings.cfg", 0, profile);
    settings->SetDefaultsFromInstrument();
    // Each slot gets indexes other than -1 first. The -1 values found after OK can then only be
    // the work of the Auto mode.
    for (LONG slot = 0; slot < settings->GetSlotCount(); ++slot) {
        settings->SetRangeIndex(slot, 1);
        settings->SetPulseIndex(slot, 1);
        settings->SetTimeIndex(slot, 0);
    }
    // The container takes ownership and the local pointer is null from here on, so the result has
    // to be read back through GetSettings.
    records.container.AddSettings(std::move(settings));
    {
        OpenedSheet opened(records, folder.folder());
        opened.tapDialogButton(IDOK);
    }
    auto* handedBack = records.container.GetSettings(0);
    // The loop below runs over a fixed count of two slots, so a different count must end the test
    // here.
    ASSERT_EQ(handedBack->GetSlotCount(), 2);
    for (LONG slot = 0; slot < 2; ++slot) {
        // An index of -1 stands for Auto, as opposed to a position in the profile's list of
        // ranges, pulses or times.
        EXPECT_EQ(handedBack->GetRangeIndex(slot), -1);
        EXPECT_EQ(handedBack->GetPulseIndex(slot), -1);
        EXPECT_EQ(handedBack->GetTimeIndex(slot), -1);
    }
    EXPECT_EQ(records.mode->GetLastNonTemplateMode(), CSrzSetupMode::Auto);
}

// A module that names no module, or a text that cannot be in a file name, never shares the
// acquisition record's file.
class ModuleFile : public testing::TestWithParam<std::string> { };

TEST_P(ModuleFile, StaysApartFromTheAcquisitionFile)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder());
    // A recognisable value: if the module's part were written to the acquisition record's path,
    // loading that file would not be expected to give 0.25 back.
    records.acquisition.m_spliceLossThreshold = 0.25;
    auto instrument = ComObject<StandInInstrument>::make();
    instrument->m_serial = GetParam();
    {
        OpenedSheet opened(records, folder.folder(), CPropertySheetSetup::Normal,
            static_cast<IInstrument*>(instrument.get()));
        opened.tapDialogButton(IDOK);
    }
    // A usable serial number such as "OR-1234" is put straight before SetupAcquisition.cfg. With
    // an empty one that would give SetupAcquisition.cfg itself, the acquisition record's file.
    // Each of the five texts tested here is expected to give the name with a bare dot in front.
    EXPECT_TRUE(folder.files().count(".SetupAcquisition.cfg"));
    CSrzSetupAcquisition written;
    ASSERT_TRUE(written.Load(folder.folder() + "SetupAcquisition.cfg"));
    EXPECT_EQ(written.m_spliceLossThreshold, 0.25);
}

// The texts are an empty one, one of dots only, one with a path separator, one with a dot at its
// end, and one with a colon.
INSTANTIATE_TEST_SUITE_P(Texts, ModuleFile, testing::Values("", "..", "a/b", "x.", "c:d"));

TEST(SetupSheet, AModuleThatCannotNameItselfStopsTheSaveBeforeAnyFile)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder());
    auto instrument = ComObject<StandInInstrument>::make();
    instrument->m_serialResult = E_FAIL;
    OpenedSheet opened(records, folder.folder(), CPropertySheetSetup::Normal, static_cast<IInstrument*>(instrument.get()));
    // The save is called directly and not by a tap on OK, so the exception comes straight to this
    // check without passing through window message handling.
    EXPECT_THROW(opened.dialog().SaveAllSetups(), ComError);
    // The folder must be empty, not partly filled: the module's name has to be asked for before
    // the first file is written, or a failure would leave a mixed set of old and new files.
    EXPECT_TRUE(folder.files().empty());
}

TEST(SetupSheet, EventTableDefaultsShowTheDisplayBoxesAndCommitLeavesTheFourthField)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder());
    // This field is 0 before the dialog opens, while the four display boxes below are all expected
    // to be checked. None of them stands for this field, so OK must bring it back unchanged.
    records.eventTable.Set(CSerializableSetupEventTable::FourthDisplayOption, 0);
    {
        OpenedSheet opened(records, folder.folder());
        opened.showPage("EventTable");
        // IsDlgButtonChecked needs the direct parent of the button. pageControl finds direct
        // children of the active page, so the parent is that page; this is why showPage has to
        // come first.
        for (int id : { IDC_SHOW_SECTIONS, IDC_SHOW_MERGED, IDC_INSERT_COMMENTS, IDC_SHOW_INJECTION })
            EXPECT_EQ(::IsDlgButtonChecked(::GetParent(opened.pageControl(id)), id), BST_CHECKED) << id;
        for (int id : { IDC_SPAN_START_LOSS, IDC_SPAN_END_LOSS, IDC_SPAN_START_MEMORY, IDC_SPAN_END_MEMORY })
            EXPECT_EQ(::IsDlgButtonChecked(::GetParent(opened.pageControl(id)), id), BST_UNCHECKED) << id;
        // One box that starts unchecked is tapped, so that the 1 read after OK proves the page was
        // committed. Without it, unchanged fields would also fit a page that was never written
        // back.
        opened.tapPageControl(IDC_SPAN_END_MEMORY);
        opened.tapDialogButton(IDOK);
    }
    EXPECT_EQ(records.eventTable.Get(CSerializableSetupEventTable::SpanEndMemory), 1);
    EXPECT_EQ(records.eventTable.Get(CSerializableSetupEventTable::FourthDisplayOption), 0);
    EXPECT_EQ(records.eventTable.Get(CSerializableSetupEventTable::ShowFiberSections), 1);
}

TEST(SetupSheet, TheAutoSettingsKeepWhatTheyShowAcrossModeChanges)
{
    ScratchFolder folder;
    CallerRecords records(folder.folder(), CSrzSetupMode::Auto);
    // Starting from 0, the single tap below sets the box, and the final value of 1 differs from
    // what the caller passed in.
    records.mode->SetAlwaysStartInAuto(0);
    OpenedSheet opened(records, folder.folder());
    HWND page = ::GetParent(opened.pageControl(IDC_MODE_AUTO));
    // GetDlgItem looks only at direct children, and the box sits one level deeper, in a child
    // window of the page. The first child is tried here and the loop goes through its siblings
    // until one of them has the box.
    HWND box = ::GetDlgItem(::FindWindowExW(page, nullptr, nullptr, nullptr), IDC_ALWAYS_START_AUTO);
    for (HWND child = ::GetWindow(page, GW_CHILD); child && !box; child = ::GetWindow(child, GW_HWNDNEXT))
        box = ::GetDlgItem(child, IDC_ALWAYS_START_AUTO);
    ASSERT_TRUE(box);
    duve::testing::tap(box);
    // Going to Advanced and back must not reload the box from the record, which still holds 0
    // until OK. The window handle taken before the change is used afterwards, so the same window
    // has to survive it too.
    opened.tapPageControl(IDC_MODE_ADVANCED);
    opened.tapPageControl(IDC_MODE_AUTO);
    EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    opened.tapDialogButton(IDOK);
    EXPECT_EQ(records.mode->GetAlwaysStartInAuto(), 1);
}

} // namespace
