// The module's fibre groups and the rights a trace gives beyond its event table; the data view's
// answers to a chosen fibre group, slot and a measurement start.

#include "app/Duve/display/CAcquisitionPage.h"
#include "app/Duve/display/CDataPageMaker.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/display/FiberGroups.h"
#include "app/Duve/display/TraceEditRights.h"
#include "app/Duve/display/tests/FakeModeFrame.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/InstrumentProfile.h"
#include "platform/framework/CRect.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The mask has one bit a group: 0x1 for single-mode fibre, 0x2 for multimode, 0x4 for a second
// port with a single-mode code. Codes 0 and 5 fall in the first and 1 to 4 in the second. Several
// codes of one group count once, so {1, 2, 3, 4} gives mask 0x2 and count 1.
TEST(FiberGroups, TheModulesCodesMakeItsGroups)
{
    struct Case {
        const char* why;
        bool listsCodes;
        std::vector<LONG> codes;
        LONG moduleCode;
        std::vector<ModuleWavelength> wavelengths;
        LONG mask;
        int count;
    };
    // A code list overrules the module's own code: with 5 listed and module code 1 the mask is
    // 0x1, not the multimode 0x2. Without a list the listed 1 is passed over and module code 0
    // gives 0x1.
    const Case cases[] = {
        {"multimode codes only", true, {1, 2, 3, 4}, 0, {}, 0x2, 1},
        {"codes 0 and 2", true, {0, 2}, 0, {}, 0x3, 2},
        {"code 5 is single-mode", true, {5}, 1, {}, 0x1, 1},
        {"a second port with a single-mode code", true, {0}, 0, {{1550e-9, 5, 1}}, 0x5, 2},
        {"a second port with a multimode code is no group", true, {1}, 0, {{850e-9, 1, 1}}, 0x2, 1},
        {"without a code list the module's code decides", false, {1}, 0, {{1310e-9, 0, 1}}, 0x1, 1},
        {"the module's multimode code", false, {}, 3, {}, 0x2, 1},
        {"an unknown code is no group", true, {9}, 0, {}, 0x0, 0},
    };
    for (const auto& c : cases) {
        InstrumentProfile profile;
        profile.hasFiberCodes = c.listsCodes;
        // The same flag drives the ports, so the row without a code list also has no output ports
        // and its wavelength on port 1 adds no group.
        profile.hasOutputPorts = c.listsCodes;
        profile.supportedFiberCodes = c.codes;
        profile.moduleFiberCode = c.moduleCode;
        profile.wavelengths = c.wavelengths;
        const FiberGroups groups = FiberGroupsOf(profile);
        EXPECT_EQ(groups.Mask(), c.mask) << c.why;
        EXPECT_EQ(groups.Count(), c.count) << c.why;
    }
}

// A bit above 0x1E must be set: 0x1E is bits 1 to 4 and gives false, while 0x20 alone is enough.
// The model has the last word, so kModelWithoutEditing gives false even with 0x7FFE.
TEST(TraceEditRights, TheInformationIsEditableWithARightAboveTheEventTables)
{
    struct Case {
        const char* why;
        long permission;
        LONG model;
        bool editable;
    };
    const Case cases[] = {
        {"nothing", 0x1, 0, false},
        {"the event table's rights only", 0x1E, 0, false},
        {"the index of refraction", 0x20, 0, true},
        {"the helix factor", 0x40, 0, true},
        {"the span management, above them", 0x200, 0, true},
        {"everything, from a module that forbids it", 0x7FFE, kModelWithoutEditing, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TraceInfoEditable(c.permission, c.model), c.editable) << c.why;
}

// Bit 0 forbids editing whatever else is set: 0x21 includes the 0x20 that is enough for
// TraceInfoEditable, yet its 0x1 gives false here. Without that bit, and with a model that permits
// editing, the setup's answer is taken, even for 0x2.
TEST(TraceEditRights, InTheAutomaticModeTheSetupDecidesUnlessNothingMayChange)
{
    struct Case {
        const char* why;
        long permission;
        LONG model;
        bool setupAllows;
        bool editable;
    };
    const Case cases[] = {
        {"the setup allows it", 0x1E, 0, true, true},
        {"the setup does not", 0x7FFE, 0, false, false},
        {"no right but the event table's", 0x2, 0, true, true},
        {"nothing may change", 0x1, 0, true, false},
        {"nothing, with other bits", 0x21, 0, true, false},
        {"a module that forbids it", 0x7FFE, kModelWithoutEditing, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TraceInfoEditableAutomatic(c.permission, c.model, c.setupAllows), c.editable) << c.why;
}

// A frame with an instrument of two groups: single-mode entry first, multimode second.
struct GroupFrame : FakeModeFrame {
    explicit GroupFrame(const std::filesystem::path& folder)
    {
        auto profile = std::make_shared<InstrumentProfile>();
        profile->hasFiberCodes = true;
        profile->supportedFiberCodes = {0, 1};
        container = std::make_unique<CAcquisitionSettingsContainer>((folder / "container.cfg").c_str(), profile);
        // The order sets the index: single-mode settings become entry 0 and multimode entry 1, the
        // same numbers as their fibre groups. The tests read GetSettings(0) and GetSettings(1) on
        // that footing.
        for (LONG family : {CAcquisitionSettings::SingleMode, CAcquisitionSettings::Multimode}) {
            const std::string path = (folder / ("settings" + std::to_string(family) + ".cfg")).string();
            container->AddSettings(std::make_unique<CAcquisitionSettings>(path.c_str(), family, profile));
        }
    }
    bool IsInstrumentAvailable() override { return true; }
    CAcquisitionSettingsContainer* GetAcquisitionContainer() override { return container.get(); }
    void UpdateStartButton() override { ++startButtonUpdates; }

    std::unique_ptr<CAcquisitionSettingsContainer> container;
    int startButtonUpdates = 0;
};

// An acquisition page that notes what the data view told it.
struct NotingPage : CWnd, CAcquisitionPage {
    void RefreshChoices() override { told.push_back("refresh"); }
    void SlotChosen(bool rangeUnselected) override { told.push_back(rangeUnselected ? "slot on auto" : "slot"); }
    void MeasurementStarts() override { told.push_back("starts"); }
    void MeasurementEnds() override { told.push_back("ends"); }
    void SelectWavelength(int row) override { told.push_back("wavelength " + std::to_string(row)); }
    void EnableAutomaticControls(bool list, bool reset) override
    {
        told.push_back(std::string("list ") + (list ? "on" : "off") + ", reset " + (reset ? "on" : "off"));
    }
    // The 7 lets a test trace a result back to a page: SetAdvancedManualMode hands it on when it
    // has asked the pages.
    int SetManualSelection(bool on) override
    {
        told.push_back(on ? "manual" : "no manual");
        return 7;
    }
    void EnableManualChoices(bool on) override { told.push_back(on ? "choices" : "no choices"); }

    bool automatic = false;
    int group = -1;
    std::vector<std::string> told;
};

// Builds acquisition pages that take notes and keeps a plain pointer to each, while the caller
// gets the ownership. The pointers in made are therefore good only as long as the view keeps its
// pages.
struct NotingPageMaker : CDataPageMaker {
    std::unique_ptr<CWnd> MakePage(DataPage, CWnd*) override { return nullptr; }
    void UpdatePage(DataPage, CWnd&, CTraceInfo*, ITraceMeasurements*) override { }
    std::unique_ptr<CWnd> MakeAcquisitionPage(bool automatic, int group, CWnd* view) override
    {
        auto page = std::make_unique<NotingPage>();
        page->automatic = automatic;
        page->group = group;
        // A page whose window cannot be made is dropped before it is noted, so made holds only
        // pages with a window, in the order they were asked for.
        if (!page->Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), view, 0))
            return nullptr;
        made.push_back(page.get());
        return page;
    }

    std::vector<NotingPage*> made;
};

// Puts a real data view on a popup parent and joins it to the mode manager, the page maker and a
// frame with two fibre groups. Each test starts in the normal mode and the advanced variant, after
// one layout.
class DataViewGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("duve-groups");
        m_frame = std::make_unique<GroupFrame>(m_folder);
        m_parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 260, nullptr, nullptr);
        m_view = new CDataViewDuve;
        // The page maker, frame, mode and variant are all set before the layout runs, so that it
        // finds an instrument and the means to make its pages.
        m_view->SetPageMaker(&m_maker);
        m_view->SetModeManager(&m_modes);
        m_modes.SetFrame(m_frame.get());
        m_modes.SetApplicationModeValue(CModeManager::kNormal);
        m_modes.SetVariant(CModeManager::kAdvanced);
        m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 260), &m_parent, AFX_IDW_PANE_FIRST, nullptr);
        m_modes.LayoutPages();
        duve::testing::pumpQueued();
    }
    void TearDown() override
    {
        // Destroying the parent takes the view's child window with it while the frame and its
        // container still exist. The folder goes last, because the container and the settings were
        // given paths in it.
        m_parent.DestroyWindow();
        m_frame.reset();
        std::filesystem::remove_all(m_folder);
    }

    std::filesystem::path m_folder;
    std::unique_ptr<GroupFrame> m_frame;
    NotingPageMaker m_maker;
    CWnd m_parent;
    CModeManager m_modes;
    CDataViewDuve* m_view = nullptr;
};

// GroupFrame sets neither number itself; they are read after the layout in SetUp. Only the low
// three bits, those of the groups, are compared: 0x3 is single-mode and multimode.
TEST_F(DataViewGroups, TheLayoutCountsTheInstrumentsGroupsIntoTheSettings)
{
    EXPECT_EQ(m_frame->container->m_familyCount, 2);
    EXPECT_EQ(m_frame->container->m_familyBits & 0x7, 0x3);
    EXPECT_EQ(m_view->GetFiberGroup(), 0);
}

// The fibre type chosen on the automatic page: its group's settings become current with that code.
TEST_F(DataViewGroups, AChosenFiberGroupMakesItsSettingsCurrent)
{
    auto& container = *m_frame->container;
    // The first parameter carries the family, the second the fibre code. Code 2 is not among the
    // profile's codes 0 and 1, yet it is a multimode code and is taken over as sent.
    m_view->SendMessage(0x6ED, CAcquisitionSettings::Multimode, 2);
    EXPECT_EQ(m_view->GetFiberGroup(), 1);
    EXPECT_EQ(container.m_settingsInUse, 1);
    EXPECT_EQ(container.GetCurrentFamily(), CAcquisitionSettings::Multimode);
    EXPECT_EQ(container.GetSettings(1)->GetFiberCodeInUse(), 2);
    EXPECT_EQ(m_frame->startButtonUpdates, 1);

    // Entry 1 has been in use since the message before, so only its slot becomes 3 and entry 0
    // keeps its -1.
    m_view->SendMessage(0x6CC, 3, 0);
    EXPECT_EQ(container.GetSettings(1)->GetCurrentSlot(), 3) << "the slot goes to the current settings";
    EXPECT_EQ(container.GetSettings(0)->GetCurrentSlot(), -1);

    m_view->SendMessage(0x6ED, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(container.m_settingsInUse, 1) << "no group: nothing is searched";
}

// The advanced pages come first: they make the settings the automatic pages show.
TEST_F(DataViewGroups, EachGroupOfAUsableInstrumentGetsAnAdvancedAndThenAnAutomaticPage)
{
    ASSERT_EQ(m_maker.made.size(), 4u);
    // Entries 0 and 1 are the advanced pages of groups 0 and 1, entries 2 and 3 the automatic
    // ones: i = 3 gives automatic and group 3 % 2 = 1.
    for (size_t i = 0; i < 4; ++i) {
        const bool automatic = i >= 2;
        const int group = static_cast<int>(i % 2);
        EXPECT_EQ(m_maker.made[i]->automatic, automatic) << i;
        EXPECT_EQ(m_maker.made[i]->group, group) << i;
        EXPECT_EQ(m_view->GetAcquisitionPage(automatic, group), m_maker.made[i]) << i;
    }
    m_modes.LayoutPages();
    EXPECT_EQ(m_maker.made.size(), 4u) << "made once";
}

// Each variant shows the current group's page of its own kind as its first tab.
TEST_F(DataViewGroups, EachVariantsFirstTabIsTheCurrentGroupsPage)
{
    // UpdatePages is called at the start and after a change of variant. The 0x6ED message needs no
    // such call: the first tab is already the new group's when SendMessage returns.
    m_view->UpdatePages();
    EXPECT_EQ(m_view->GetTabPage(0), m_view->GetAcquisitionPage(false, 0)) << "advanced";
    m_view->SendMessage(0x6ED, CAcquisitionSettings::Multimode, 1);
    EXPECT_EQ(m_view->GetTabPage(0), m_view->GetAcquisitionPage(false, 1)) << "advanced, the group chosen";
    // Back to group 0, so that the change of variant is seen apart from a change of group.
    m_view->SendMessage(0x6ED, CAcquisitionSettings::SingleMode, 0);
    m_modes.SetVariant(CModeManager::kAutomatic);
    m_view->UpdatePages();
    EXPECT_EQ(m_view->GetTabPage(0), m_view->GetAcquisitionPage(true, 0));
    m_view->SendMessage(0x6ED, CAcquisitionSettings::Multimode, 1);
    EXPECT_EQ(m_view->GetTabPage(0), m_view->GetAcquisitionPage(true, 1)) << "the group chosen";
}

// What the frame's messages and calls tell the acquisition pages of each kind, in each variant.
TEST_F(DataViewGroups, TheAcquisitionPagesHearWhatConcernsTheirKind)
{
    using Told = std::vector<std::string>;
    struct Case {
        const char* what;
        bool automaticVariant;
        std::function<void(CDataViewDuve&)> act;
        Told advanced;
        Told automatic;
    };
    m_frame->container->m_settingsInUse = 0;
    // The messages below carry slot 1. Whether its range counts as unselected depends on the
    // settings, so the expected word is worked out from them; the advanced pages get the plain
    // word either way.
    const std::string slot = m_frame->container->GetSettings(0)->IsRangeUnselected(1) ? "slot on auto" : "slot";
    const auto message = [](UINT id) { return [id](CDataViewDuve& view) { view.SendMessage(id, 1, 0); }; };
    // The lock calls arrive as their opposite: EnableAutoPages(true, false) becomes list off,
    // reset on, and EnableAdvancedChoices(true) becomes no choices. SetAdvancedManualMode(false)
    // is passed on as it is. An empty list means the page must hear nothing.
    const Case cases[] = {
        {"slot chosen, automatic", true, message(0x6CC), {}, {slot}},
        {"slot chosen, advanced", false, message(0x6CC), {"slot"}, {}},
        {"instrument changed", false, message(0x6D4), {"refresh"}, {"refresh"}},
        {"instrument changed, automatic", true, message(0x6D4), {"refresh"}, {"refresh"}},
        {"measurement starts", true, message(0x6D8), {"starts"}, {}},
        {"measurement ends, automatic", true, message(0x6D9), {"ends"}, {"ends"}},
        {"measurement ends, advanced", false, message(0x6D9), {"ends"}, {"ends"}},
        {"wavelength measured", false, [](CDataViewDuve& view) { view.SelectWavelength(1); }, {"wavelength 1"}, {}},
        {"automatic pages locked", true, [](CDataViewDuve& view) { view.EnableAutoPages(true, false); }, {},
            {"list off, reset on"}},
        {"advanced choices locked", false, [](CDataViewDuve& view) { view.EnableAdvancedChoices(true); },
            {"no choices"}, {}},
        {"advanced manual mode", false,
            [](CDataViewDuve& view) { EXPECT_EQ(view.SetAdvancedManualMode(false), 7) << "the last page's answer"; },
            {"no manual"}, {}},
    };
    for (const auto& c : cases) {
        m_modes.SetVariant(c.automaticVariant ? CModeManager::kAutomatic : CModeManager::kAdvanced);
        // Cleared after the variant is set, so that whatever the change itself tells the pages is
        // not counted in the case.
        for (NotingPage* page : m_maker.made)
            page->told.clear();
        c.act(*m_view);
        // Both groups' pages of a kind are held to the same list, so the page of the group that is
        // not current must hear the call too.
        for (NotingPage* page : m_maker.made)
            EXPECT_EQ(page->told, page->automatic ? c.automatic : c.advanced)
                << c.what << ", " << (page->automatic ? "automatic" : "advanced") << " page of group " << page->group;
    }
}

// Outside the normal mode the advanced pages keep their manual mode.
TEST_F(DataViewGroups, TheAdvancedManualModeNeedsTheViewsModeFlag)
{
    m_view->SetModeFlag(0);
    // A 0 in place of the pages' 7 shows that none was asked. The notes are not cleared in this
    // test, so the layout in SetUp must have told the pages nothing either.
    EXPECT_EQ(m_view->SetAdvancedManualMode(true), 0);
    for (NotingPage* page : m_maker.made)
        EXPECT_TRUE(page->told.empty()) << page->group;
}

TEST_F(DataViewGroups, AMeasurementStartLeavesTheInformationTab)
{
    m_view->SetModeNumber(11);
    m_view->UpdatePages();
    m_view->SelectPage(m_view->GetTabCount() - 1);
    // With a single tab the last check would hold even if the message did nothing, so the test
    // stops here.
    ASSERT_NE(m_view->GetCurrentTab(), 0);
    m_view->SendMessage(0x6D8, 0, 0);
    EXPECT_EQ(m_view->GetCurrentTab(), 0);
}

} // namespace
