// The "Automation" page over the simulated platform's switches, given real input: the switches
// offered for the module's fibre families, the channel rows and their buttons, the operation
// mode's enabling, and what OK writes into the switch setup file.

#include "app/Duve/setup/CSetupSwitch.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/WorkingSetup.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/SetupModel/CAcquisitionSettings.h"

#include "platform/modulebus/SimulatedPlatform.h"
#include "ruro/Ruro/CMultlangMessageBox.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using setup_testing::CallerRecords;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;

namespace {

using Names = std::vector<std::string>;

// A type of switch has one port layout: switches of different sizes differ in their inputs here.
modulebus::OpticalSwitchSetup opticalSwitch(const char* serial, const char* name, int channels, int fibreCode,
    int number, int inputs = 1)
{
    modulebus::OpticalSwitchSetup setup;
    setup.inputs = inputs;
    setup.serialNumber = serial;
    setup.name = name;
    setup.channels = channels;
    setup.fibreCode = fibreCode;
    setup.number = number;
    return setup;
}

class SwitchPage : public testing::Test {
protected:
    // The records are built over the scratch folder, so what OK saves lands there. The platform is
    // configured before a test can open a sheet, because the switch choice is filled from it.
    SwitchPage() : m_records(m_folder.folder())
    {
        m_instrument = ComObject<setup_testing::StandInInstrument>::make();
        m_instrument->m_state = InstrumentReady;
        modulebus::PlatformConfig platform = modulebus::defaultPlatformConfig();
        // Fibre code 0 marks the two SM switches and 1 the MM one. The last numbers, 21 to 23, are
        // those the choice shows in brackets, as in "SM Switch (21)".
        platform.switches = { opticalSwitch("OSW0000001", "SM Switch", 8, 0, 21),
            opticalSwitch("OSW0000002", "MM Switch", 4, 1, 22), opticalSwitch("OSW0000003", "SM Spare", 12, 0, 23, 2) };
        modulebus::SimulatedPlatform::instance().configure(platform);
        // The acquisition page needs a module of its own: the sheet goes without it.
        m_records.setup = MakeSetupOver({ &m_records.cables, &m_records.acceptance, nullptr, nullptr,
            &m_records.eventTable, &m_records.general, m_records.mode.get(), &m_records.switchPlan });
    }
    // The simulated platform is one instance shared by the whole process. Putting its default
    // configuration back keeps these three switches, and a switch left enabled by a test, out of
    // the tests that run next.
    ~SwitchPage() override { modulebus::SimulatedPlatform::instance().configure(modulebus::defaultPlatformConfig()); }

    // Adds one acquisition setting of the given fibre family to the caller's container. The tests
    // call it before open(), since the families present decide which switches the page offers.
    void addFamily(LONG family)
    {
        m_records.container.AddSettings(std::make_unique<CAcquisitionSettings>(
            m_folder.folder() + "family.cfg", family, std::make_shared<InstrumentProfile>()));
    }
    void open(const CString& switchInUse = "")
    {
        // The new sheet is built before the assignment destroys the one held until then. A test
        // that opens twice therefore resets m_opened first, so that two sheets never stand over
        // the same records.
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder(), CPropertySheetSetup::Normal,
            static_cast<IInstrument*>(m_instrument.get()), false, switchInUse);
        m_opened->showPage("Switch");
    }
    CSetupSwitch& page() { return dynamic_cast<CSetupSwitch&>(*m_opened->sheet().GetSetupPage(m_opened->sheet().GetActivePage())); }
    HWND control(int id) { return m_opened->pageControl(id); }
    bool enabled(int id) { return ::IsWindowEnabled(control(id)) != FALSE; }
    bool checked(int id) { return ::SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    Names choices()
    {
        // Reads the lines in the order the combo box holds them, "None" included, so a comparison
        // checks the order as well as the content.
        Names lines;
        const int count = static_cast<int>(::SendMessageW(control(IDC_SWITCH_CHOICE), CB_GETCOUNT, 0, 0));
        for (int line = 0; line < count; ++line) {
            // CB_GETLBTEXT takes no buffer length, so a line has to fit in 127 characters and its
            // terminating zero.
            char16_t text[128]{};
            ::SendMessageW(control(IDC_SWITCH_CHOICE), CB_GETLBTEXT, static_cast<WPARAM>(line),
                reinterpret_cast<LPARAM>(text));
            lines.push_back(CString(text).GetString());
        }
        return lines;
    }
    // The switch choice opened by a touch, `steps` lines down (up when negative) taken with the keys.
    void chooseSwitch(int steps)
    {
        // The keys move from the line selected now, so steps are relative: from "None" 1 reaches
        // the first switch, and from there -1 goes back to "None".
        m_opened->tapPageControl(IDC_SWITCH_CHOICE);
        for (int i = 0; i < std::abs(steps); ++i)
            duve::testing::pressKey(steps > 0 ? VK_DOWN : VK_UP);
        // Return confirms the line and closes the list. The queue is then emptied so that the page
        // has handled the change before the test reads its controls.
        duve::testing::pressKey(VK_RETURN);
        duve::testing::pumpQueued();
    }
    RECT rowRect(int row)
    {
        // LVM_GETITEMRECT reads from the left field which part of the row is wanted and then
        // overwrites the whole rectangle with the answer, so LVIR_BOUNDS has to be put there
        // before each call.
        RECT cell{ LVIR_BOUNDS, 0, 0, 0 };
        ::SendMessageW(control(IDC_SWITCH_CHANNELS), LVM_GETITEMRECT, static_cast<WPARAM>(row),
            reinterpret_cast<LPARAM>(&cell));
        return cell;
    }
    void tapRow(int row, bool onTick)
    {
        const RECT cell = rowRect(row);
        // Eight pixels from the left edge hits the tick box and flips it. A point just right of
        // the middle hits the row away from the box, which selects it and leaves its tick alone.
        const LONG x = onTick ? cell.left + 8 : (cell.left + cell.right) / 2 + 10;
        duve::testing::tap(control(IDC_SWITCH_CHANNELS), POINT{ x, (cell.top + cell.bottom) / 2 });
        duve::testing::pumpQueued();
    }
    // Each row's text, with a "-" after it when it is not ticked.
    Names rows()
    {
        Names shown;
        HWND list = control(IDC_SWITCH_CHANNELS);
        const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
            char16_t text[32]{};
            LVITEMW item{};
            // The row goes in the message's WPARAM. The structure only has to name the column, the
            // buffer and its length.
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = 32;
            ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            // A list view with check boxes keeps the tick as a state image: image 2 is ticked and
            // image 1 is not. An unticked channel 3 therefore comes out as " 3-", while a ticked
            // one is plain " 3".
            const UINT state = static_cast<UINT>(
                ::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
            shown.push_back(CString(text).GetString() + std::string(state == INDEXTOSTATEIMAGEMASK(2) ? "" : "-"));
        }
        return shown;
    }
    // The switch record as OK wrote it.
    CSrzSetupSwitch saved()
    {
        m_opened->tapDialogButton(IDOK);
        // A fresh record is loaded from the file in the scratch folder, so the checks see what
        // reached the disk and not the plan held in m_records.
        CSrzSetupSwitch record;
        record.LoadOrDefault(m_folder.folder() + "SetupSwitch.cfg");
        return record;
    }

    ScratchFolder m_folder;
    CallerRecords m_records;
    ComPtr<ComObject<setup_testing::StandInInstrument>> m_instrument;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(SwitchPage, OnlySwitchesForTheModulesFibreFamiliesAreOffered)
{
    // Each case pairs the families present with the lines expected. Family 0 alone does not bring
    // in the MM switch, so in the third case it is family 2 that does. The lines there follow the
    // platform's order, 21, 22, 23, and are not grouped by fibre.
    const struct {
        std::vector<LONG> families;
        Names offered;
    } cases[] = {
        { { 0 }, { "None", "SM Switch (21)", "SM Spare (23)" } },
        { { 1 }, { "None", "MM Switch (22)" } },
        { { 0, 2 }, { "None", "SM Switch (21)", "MM Switch (22)", "SM Spare (23)" } },
        { {}, { "None" } },
    };
    for (const auto& each : cases) {
        // The container is replaced in each round, as the families of the case before would
        // otherwise add up with the new ones.
        m_records.container = CAcquisitionSettingsContainer(m_folder.folder() + "_AcqSettingsCont.cfg", {});
        for (LONG family : each.families)
            addFamily(family);
        open();
        EXPECT_EQ(choices(), each.offered) << each.families.size();
        // "None" is on offer in every case, so a single line means there is nothing to choose and
        // the box is expected to be disabled.
        EXPECT_EQ(enabled(IDC_SWITCH_CHOICE), each.offered.size() > 1);
        m_opened.reset();
    }
}

TEST_F(SwitchPage, ASwitchHeldByAnotherProgramIsOfferedOnlyWhenItIsTheOneInUse)
{
    addFamily(0);
    // Enabling the simulated switch directly, without the page, makes it count as held elsewhere.
    // The first opening then leaves number 23 out. The second passes its serial number as the
    // switch in use and lists it again.
    modulebus::SimulatedPlatform::instance().opticalSwitch("OSW0000003")->setEnabled(true);
    open();
    EXPECT_EQ(choices(), (Names{ "None", "SM Switch (21)" }));
    m_opened.reset();
    open("OSW0000003");
    EXPECT_EQ(choices(), (Names{ "None", "SM Switch (21)", "SM Spare (23)" }));
}

TEST_F(SwitchPage, ASwitchChosenTheFirstTimeShowsItsOutputsAllTicked)
{
    addFamily(0);
    open();
    EXPECT_TRUE(rows().empty());
    chooseSwitch(1);
    // The labels are padded to two characters, so the leading space belongs to the text compared
    // here. The simulated SM Switch has 8 outputs, hence 8 rows, and no "-" means that each is
    // ticked.
    EXPECT_EQ(rows(), (Names{ " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8" }));
    EXPECT_FALSE(enabled(IDC_CHANNEL_UP)) << "the first row is selected";
    EXPECT_TRUE(enabled(IDC_CHANNEL_DOWN));
    EXPECT_TRUE(enabled(IDC_SWITCH_MANUAL));
}

TEST_F(SwitchPage, ResetOrderPutsTheChannelsBackInNumberOrderKeepingTheirTicks)
{
    addFamily(0);
    open();
    chooseSwitch(1);
    // The first tap unticks channel 3, the second selects its row for the buttons. Two taps on Up
    // then carry it from row 2 to row 0, giving 3, 1, 2, 4 and so on, with the missing tick moving
    // along with the channel.
    tapRow(2, true);
    tapRow(2, false);
    m_opened->tapPageControl(IDC_CHANNEL_UP);
    m_opened->tapPageControl(IDC_CHANNEL_UP);
    EXPECT_EQ(rows(), (Names{ " 3-", " 1", " 2", " 4", " 5", " 6", " 7", " 8" }));
    // A selected row at the top cannot go higher, which also shows that the selection followed the
    // moved channel.
    EXPECT_FALSE(enabled(IDC_CHANNEL_UP));
    m_opened->tapPageControl(IDC_CHANNEL_RESET_ORDER);
    EXPECT_EQ(rows(), (Names{ " 1", " 2", " 3-", " 4", " 5", " 6", " 7", " 8" }));
}

TEST_F(SwitchPage, ChoosingNoneEmptiesTheListAndLeavesOnlyAuto)
{
    addFamily(0);
    // Switch control 1 is Manual. The page thus starts from a plan that is not Auto, and Auto at
    // the end can only come from choosing "None".
    m_records.switchPlan.SetSwitchControl(1);
    open();
    chooseSwitch(1);
    m_opened->tapPageControl(IDC_SWITCH_MANUAL);
    // One line up from the first switch is "None".
    chooseSwitch(-1);
    EXPECT_TRUE(rows().empty());
    for (int id : { IDC_CHANNEL_UP, IDC_CHANNEL_DOWN, IDC_CHANNEL_SELECT_ALL, IDC_CHANNEL_DESELECT_ALL,
             IDC_CHANNEL_RESET_ORDER, IDC_SWITCH_MANUAL })
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_FALSE(checked(IDC_SWITCH_MANUAL));
    EXPECT_TRUE(checked(IDC_SWITCH_AUTO));
}

TEST_F(SwitchPage, TheRepeatChoiceEnablesTheIntervalAndLoops)
{
    addFamily(0);
    open();
    chooseSwitch(1);
    // The rows run in order on one open page and each builds on the state left by the one before.
    // Manual turns off the interval, the loops and the repeat choice. Auto then brings all three
    // back, because Loops, tapped two rows earlier, is still the repeat chosen. Reordering the
    // rows would change what the last one has to expect.
    const struct {
        int tapped;
        bool interval;
        bool loops;
        bool repeat;
    } cases[] = {
        { IDC_REPEAT_SINGLE, false, false, true },
        { IDC_REPEAT_INFINITE, true, false, true },
        { IDC_REPEAT_LOOPS, true, true, true },
        { IDC_SWITCH_MANUAL, false, false, false },
        { IDC_SWITCH_AUTO, true, true, true },
    };
    for (const auto& each : cases) {
        m_opened->tapPageControl(each.tapped);
        for (int id : { IDC_INTERVAL_LABEL, IDC_INTERVAL_HOURS, IDC_INTERVAL_MINUTES, IDC_HOURS_LABEL })
            EXPECT_EQ(enabled(id), each.interval) << each.tapped << " " << id;
        EXPECT_EQ(enabled(IDC_LOOPS), each.loops) << each.tapped;
        EXPECT_EQ(enabled(IDC_REPEAT_SINGLE), each.repeat) << each.tapped;
    }
}

TEST_F(SwitchPage, ChangingTheSwitchAndBackKeepsTheFirstSwitchsOrderAndTicks)
{
    addFamily(0);
    open();
    chooseSwitch(1);
    // Channel 1 loses its tick, then channel 2 is selected and moved above it, so the list begins
    // " 2", " 1-". Both the order and a tick now differ from a freshly chosen switch, and losing
    // either would show at the end.
    tapRow(0, true);
    tapRow(1, false);
    m_opened->tapPageControl(IDC_CHANNEL_UP);
    const Names arranged = rows();
    // With family 0 only, the next line down is SM Spare, at index 2 after "None" and SM Switch.
    // Its 12 rows prove that the list really changed before the way back is tried.
    chooseSwitch(1);
    EXPECT_EQ(::SendMessageW(control(IDC_SWITCH_CHOICE), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(rows().size(), 12u);
    chooseSwitch(-1);
    EXPECT_EQ(rows(), arranged);
}

TEST_F(SwitchPage, OkWritesTheSwitchTheChannelsAndTheOperationMode)
{
    addFamily(0);
    open();
    chooseSwitch(1);
    m_opened->tapPageControl(IDC_CHANNEL_DESELECT_ALL);
    // Rows count from 0, so these taps tick channels 5 and 2. They are tapped in falling order on
    // purpose for the check: the record has to list them in row order, 2 and then 5.
    tapRow(4, true);
    tapRow(1, true);
    m_opened->tapPageControl(IDC_SWITCH_AUTO);
    // The loops edit is enabled only under Auto with this repeat choice, so both taps come before
    // anything is typed into it.
    m_opened->tapPageControl(IDC_REPEAT_LOOPS);
    setup_testing::typeOnKeypad(control(IDC_LOOPS), "25");
    setup_testing::typeOnKeypad(control(IDC_INTERVAL_MINUTES), "45");
    const CSrzSetupSwitch record = saved();
    // The record knows a switch by its serial number. The name the user sees is stored as the
    // entry's description.
    EXPECT_EQ(record.GetCurrentSwitchName().GetString(), std::string("OSW0000001"));
    ASSERT_EQ(record.GetCurrentChannelCount(), 2);
    EXPECT_EQ(record.GetCurrentChannelNumber(0), 2);
    EXPECT_EQ(record.GetCurrentChannelNumber(1), 5);
    // Control 0 stands for Auto, and repetition 2 for a given number of loops.
    EXPECT_EQ(record.GetSwitchControl(), 0);
    EXPECT_EQ(record.GetRepetition(), 2);
    EXPECT_EQ(record.GetLoops(), 25);
    EXPECT_EQ(record.GetIntervalMinutes(), 45);
    const auto& switches = record.GetSwitches();
    const auto chosen = std::find_if(switches.begin(), switches.end(), [](const auto& entry) {
        return entry.name == "OSW0000001";
    });
    // Stops the test here when the entry is missing, since the lines below dereference the
    // iterator.
    ASSERT_NE(chosen, switches.end());
    EXPECT_EQ(chosen->outputPorts, 8);
    EXPECT_EQ(chosen->inputPorts, 1);
    EXPECT_EQ(chosen->description.GetString(), std::string("SM Switch"));
}

TEST_F(SwitchPage, TheStoredSwitchIsShownWithItsChannelsWhenThePageOpens)
{
    addFamily(0);
    CSrzSetupSwitch::Entry entry;
    entry.name = "OSW0000003";
    // The stored entry has 3 outputs although the simulated switch has 12, and the page is
    // expected to show the three stored rows. They keep the stored order 3, 1, 2, and the 0 beside
    // " 1" makes its row unticked.
    entry.outputPorts = 3;
    entry.channels = { { " 3", 1 }, { " 1", 0 }, { " 2", 1 } };
    m_records.switchPlan.SetSwitches({ entry });
    BOOL found = FALSE;
    m_records.switchPlan.SelectSwitch("OSW0000003", found);
    m_records.switchPlan.SetSwitchControl(1);
    open();
    EXPECT_EQ(::SendMessageW(control(IDC_SWITCH_CHOICE), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(rows(), (Names{ " 3", " 1-", " 2" }));
    EXPECT_TRUE(checked(IDC_SWITCH_MANUAL));
    // Manual was stored, so the repeat choice is disabled from the start, without a tap.
    EXPECT_FALSE(enabled(IDC_REPEAT_SINGLE));
}

// An interval the keypad cannot give (it refuses minutes past 59), as an older or hand-made file
// holds it: leaving the page is refused with the edit's message until the user mends it.
TEST_F(SwitchPage, AnIntervalOutsideItsLimitsKeepsTheUserOnThePage)
{
    // Minutes may run up to 59 and hours up to 99, and the cases stand on both sides of each
    // limit. With -1 it is the lower limit that is broken, yet the message still names the upper
    // one, 59.
    const struct {
        SHORT hours;
        SHORT minutes;
        const char* limit; // the upper limit the message names; none when the page is left
    } cases[] = {
        { 0, 75, "59" },
        { 0, 59, nullptr },
        { 99, 0, nullptr },
        { 100, 0, "99" },
        { 0, -1, "59" },
    };
    addFamily(0);
    for (const auto& c : cases) {
        // Auto with repetition 1, the endless one, keeps the interval edits enabled. The values go
        // straight into the record, past the keypad, and have to be there before the page opens.
        m_records.switchPlan.SetSwitchControl(0);
        m_records.switchPlan.SetRepetition(1);
        m_records.switchPlan.SetIntervalHours(c.hours);
        m_records.switchPlan.SetIntervalMinutes(c.minutes);
        open();
        ASSERT_TRUE(enabled(IDC_INTERVAL_MINUTES)) << "Auto, repeated endlessly: the interval can be mended";
        // The edit's message is a box of its own: its text read, then closed.
        std::string message;
        // Tapping the "General" tab tries to leave the page. The callback handles the box that a
        // refusal opens: it copies the text first, because the tap on the button closes the box.
        setup_testing::tapIntoModal(m_opened->sheet().GetTabControl()->GetSafeHwnd(), m_opened->tabCentre("General"),
            { [&message](HWND box) {
                message = setup_testing::WindowText(::GetDlgItem(box, CMultlangMessageBox::kTextId));
                duve::testing::tap(::GetDlgItem(box, CMultlangMessageBox::kFirstButtonId));
            } });
        const std::string where = std::to_string(c.hours) + " h " + std::to_string(c.minutes) + " min";
        EXPECT_EQ(m_opened->activePageName(), c.limit ? "Switch" : "General") << where;
        // With no limit expected the message stays empty, so the "?" searched for in its place is
        // not found.
        EXPECT_EQ(message.find(c.limit ? c.limit : "?") != std::string::npos, c.limit != nullptr) << where << ": " << message;
        m_opened.reset();
    }
}

} // namespace
