// The cable page: how it names and describes the current cable's fibres and subsets, the preview
// of the automatic file name following what is typed, the locations a file name cannot hold, and
// the "Default" button.

#include "app/Duve/setup/CableTexts.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

using setup_testing::CallerRecords;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;

namespace {

// One row feeds a fibre and a ribbon with the same numbers. Mode 1 counts up, 2 counts down and 0
// does not count.
struct NumberingCase {
    const char* name;
    SHORT mode;
    SHORT range; // 1 by subset
    SHORT size;
    LONG digits;
    const char* fiber;
    // By subset the two wordings differ in one blank before the dots: "0012, ...)" for fibres and
    // "0012,...)" for subsets.
    const char* subset;
};

void PrintTo(const NumberingCase& numbering, std::ostream* out) { *out << numbering.name; }

class Numbering : public testing::TestWithParam<NumberingCase> { };

TEST_P(Numbering, IsDescribedWithItsRange)
{
    const auto& row = GetParam();
    CSerializableSetupCableFiber fiber;
    fiber.m_countingMode = row.mode;
    fiber.m_numberingRange = row.range;
    fiber.m_subsetSize = row.size;
    fiber.m_digits = row.digits;
    CSerializableSetupCableRibbon ribbon;
    // Without this the ribbon's description would be "Subset Not in Use" whatever its numbers are.
    ribbon.m_inUse = 1;
    ribbon.m_countingMode = row.mode;
    ribbon.m_numberingRange = row.range;
    ribbon.m_count = row.size;
    ribbon.m_digits = row.digits;
    EXPECT_EQ(cable_texts::FiberNumbering(fiber, {}), row.fiber);
    EXPECT_EQ(cable_texts::SubsetNumbering(ribbon, {}), row.subset);
}

// By subset the range ends at the size: 12 with four digits is 0001-0012. Continuous numbering
// ignores the size and ends at the largest number of that width, 999 for three digits and 9 for
// one. Without counting, the range is not mentioned.
INSTANTIATE_TEST_SUITE_P(Modes, Numbering,
    testing::Values(
        NumberingCase{ "IncrementBySubset", 1, 1, 12, 4, "Incrementation - By Subset (0001-0012, 0001-0012, ...)",
            "Incrementation - By Subset (0001-0012, 0001-0012,...)" },
        NumberingCase{ "DecrementBySubset", 2, 1, 12, 2, "Decrementation - By Subset (12-01, 12-01, ...)",
            "Decrementation - By Subset (12-01, 12-01,...)" },
        NumberingCase{ "ContinuousThreeDigits", 1, 0, 12, 3, "Incrementation - Continuous (001-999)",
            "Incrementation - Continuous (001-999)" },
        NumberingCase{ "ContinuousDownOneDigit", 2, 0, 12, 1, "Decrementation - Continuous (9-1)",
            "Decrementation - Continuous (9-1)" },
        NumberingCase{ "NoIncrement", 0, 1, 12, 4, "No Incremention", "No Incremention" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CableTexts, SubsetsNotInUseHaveNoIdentifier)
{
    CSerializableSetupCableRibbon ribbon;
    // Being out of use decides both texts; the numbering fields are left at their defaults.
    ribbon.m_inUse = 0;
    EXPECT_EQ(cable_texts::SubsetId(ribbon, {}), "");
    EXPECT_EQ(cable_texts::SubsetNumbering(ribbon, {}), "Subset Not in Use");
}

// A row without a format gets TraceStoreFormat, in which the naming's own extension is used; the
// SOR rows name theirs explicitly.
struct PreviewCase {
    const char* name;
    const char* extension;
    bool colorPart;
    bool fiberPart;
    const char* preview;
    ESaveFormat format = TraceStoreFormat; // the default format of new files
};

void PrintTo(const PreviewCase& preview, std::ostream* out) { *out << preview.name; }

class Preview : public testing::TestWithParam<PreviewCase> { };

// Prefix and location A are in every case, while the fibre and colour parts and the extension come
// from the row.
TEST_P(Preview, JoinsTheChosenPartsWithoutTheirTrailingBlanks)
{
    const auto& row = GetParam();
    CSerializableSetupCable cable;
    auto& naming = cable.GetAutoNaming();
    naming.m_customPrefix = "X";
    naming.m_includeLocationA = 1;
    naming.m_includeFiberId = row.fiberPart ? 1 : 0;
    naming.m_includeColorId = row.colorPart ? 1 : 0;
    naming.m_extension = row.extension;
    // Number and digits matter for the "Fiber" extension, 7 in three digits giving "007". The
    // fibre part itself is taken ready-made from parts.fiberId, which is why it reads "Fiber0007"
    // with four digits.
    cable.GetFiber().m_number = 7;
    cable.GetFiber().m_digits = 3;
    cable_texts::NameParts parts;
    // The two trailing blanks must not reach the name. Location B is filled in but not included,
    // so "LYON" appearing anywhere would be an error.
    parts.locationA = "PARIS  ";
    parts.locationB = "LYON";
    parts.fiberId = "Fiber0007";
    parts.color = "BL";
    EXPECT_EQ(cable_texts::FileNamePreview(cable, parts, {}, row.format), row.preview);
}

// With "Color" the colour serves twice: X, PARIS, Fiber0007 and BL make the name, and BL is its
// extension too. The colour depends on the fibre part, so without that part it is left out even
// when chosen. An extension that is no keyword, such as "otdr", is used as it stands.
INSTANTIATE_TEST_SUITE_P(Extensions, Preview,
    testing::Values(PreviewCase{"AtoB", "A_B", false, true, "XPARISFiber0007.A_B"},
        PreviewCase{"BtoA", "B_A", false, true, "XPARISFiber0007.B_A"},
        PreviewCase{"Trace", "trc", false, true, "XPARISFiber0007.trc"},
        PreviewCase{"ColourExtension", "Color", true, true, "XPARISFiber0007BL.BL"},
        PreviewCase{"ColourOnlyWithTheFibre", "trc", true, false, "XPARIS.trc"},
        PreviewCase{"FibreNumberExtension", "Fiber", false, true, "XPARISFiber0007.007"},
        PreviewCase{"CustomExtension", "otdr", false, false, "XPARIS.otdr"},
        // A SOR save writes ".sor" whatever the naming's extension: the name shows it.
        PreviewCase{"TraceAsSor", "trc", false, true, "XPARISFiber0007.sor", Bellcore},
        PreviewCase{"FibreNumberAsSor100", "Fiber", false, true, "XPARISFiber0007.sor", Bellcore100},
        PreviewCase{"TraceInTheOlderFormat", "trc", false, true, "XPARISFiber0007.trc", Qvt250}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CableTexts, NamingOffSaysSo)
{
    CSerializableSetupCable cable;
    // The parts passed below are empty; with the feature off the fixed text is returned instead of
    // a name.
    cable.GetAutoNaming().m_useAutonaming = 0;
    EXPECT_EQ(cable_texts::FileNamePreview(cable, {}, {}), "File Autonaming Not In Use");
}

class CablePage : public testing::Test {
protected:
    CablePage() : m_records(m_folder.folder()) { }
    CSerializableSetupCable& cable() { return m_records.cables.GetCurrentCable(); }
    void open()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder());
        m_opened->showPage("Cable");
    }
    HWND control(int id) { return m_opened->pageControl(id); }
    std::string shown(int id) { return setup_testing::WindowText(control(id)); }
    // Taps the field to give it the keyboard, types, and then lets the queued messages be handled,
    // so that a preview read straight afterwards already reflects the text.
    void typeInto(int id, std::u16string_view text)
    {
        m_opened->tapPageControl(id);
        duve::testing::typeText(text);
        duve::testing::pumpQueued();
    }

    // The folder comes first because the records are constructed from its path; the sheet comes
    // last and so is closed before the records go.
    ScratchFolder m_folder;
    CallerRecords m_records;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(CablePage, APlaceholderPrefixIsShownAndStoredAsTheWord)
{
    // The record holds the placeholder, not the word. The page shows "Fiber" for it, and OK writes
    // the word back in the placeholder's place.
    cable().GetFiber().m_prefix = kDefaultNamePrefix;
    cable().GetFiber().m_number = 7;
    cable().GetFiber().m_digits = 4;
    open();
    EXPECT_EQ(shown(IDC_FIBER_ID), "Fiber0007");
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(cable().GetFiber().m_prefix, "Fiber");
}

TEST_F(CablePage, ThePreviewFollowsTheTypedLocation)
{
    auto& naming = cable().GetAutoNaming();
    naming.m_customPrefix = "X";
    naming.m_includeLocationA = 1;
    naming.m_includeFiberId = 1;
    naming.m_extension = "A_B";
    cable().GetFiber().m_number = 7;
    open();
    // Location A is included but still empty, so it adds nothing between the prefix and the fibre.
    // The digits were not set; a new cable uses four.
    EXPECT_EQ(shown(IDC_FILENAME), "XFiber0007.A_B");
    typeInto(IDC_LOCATION_A, u"PARIS  ");
    EXPECT_EQ(shown(IDC_FILENAME), "XPARISFiber0007.A_B");
    m_opened->tapDialogButton(IDOK);
    // The blanks are dropped in the name alone; the record keeps the location exactly as typed.
    EXPECT_EQ(cable().GetInfo().m_locationA, "PARIS  ");
}

TEST_F(CablePage, TheSwapButtonExchangesTheLocationsAndThePreviewFollows)
{
    cable().GetInfo().m_locationA = "NORTH";
    cable().GetInfo().m_locationB = "SOUTH";
    cable().GetAutoNaming().m_includeLocationA = 1;
    // With the fibre part off the name is location A by itself, so the preview shows directly
    // which location is in that field.
    cable().GetAutoNaming().m_includeFiberId = 0;
    open();
    EXPECT_EQ(shown(IDC_FILENAME), "NORTH.trc");
    m_opened->tapPageControl(IDC_SWAP_LOCATIONS);
    EXPECT_EQ(shown(IDC_LOCATION_A), "SOUTH");
    EXPECT_EQ(shown(IDC_LOCATION_B), "NORTH");
    EXPECT_EQ(shown(IDC_FILENAME), "SOUTH.trc");
}

TEST_F(CablePage, ALongNameIsShownByItsEnd)
{
    // Sixty characters of prefix, twelve of location and nine of fibre are too long for the field,
    // so its beginning is cut and marked with dots. The end, which tells files apart, stays
    // readable.
    cable().GetAutoNaming().m_customPrefix = CString(std::string(60, 'P').c_str());
    cable().GetAutoNaming().m_includeLocationA = 1;
    open();
    typeInto(IDC_LOCATION_A, u"ENDOFTHENAME");
    const std::string preview = shown(IDC_FILENAME);
    EXPECT_EQ(preview.substr(0, 3), "...");
    const std::string end = "ENDOFTHENAMEFiber0001.trc";
    // Guards the subtraction in the next line: the sizes are unsigned, so a shorter preview would
    // wrap around to a huge start position.
    ASSERT_GT(preview.size(), end.size());
    EXPECT_EQ(preview.substr(preview.size() - end.size()), end);
}

TEST_F(CablePage, ALocationWithASlashKeepsTheUserOnThePage)
{
    open();
    typeInto(IDC_LOCATION_B, u"A/B");
    // Asking for another page makes the cable page check its texts; the refusal keeps it active
    // and raises one question.
    m_opened->showPage("EventTable");
    EXPECT_EQ(m_opened->activePageName(), "Cable");
    ASSERT_EQ(m_opened->questions.size(), 1u);
    EXPECT_EQ(m_opened->questions[0], "Invalid characters.\r\n\\ / : * ? \" < > |");
    // OK is held back by the same text: the setup dialog stays open and the caller's record does
    // not receive "A/B".
    m_opened->tapDialogButton(IDOK);
    EXPECT_TRUE(m_opened->dialog().GetSafeHwnd() && ::IsWindowVisible(m_opened->dialog().GetSafeHwnd()));
    EXPECT_EQ(cable().GetInfo().m_locationB, "");
}

TEST_F(CablePage, ANameLongerThanAFileNameCanBeIsRefused)
{
    cable().GetAutoNaming().m_customPrefix = CString(std::string(60, 'P').c_str());
    cable().GetAutoNaming().m_includeLocationA = 1;
    open();
    // 60 characters of prefix, 21 of location and 9 of fibre come to 90, above the limit of 80
    // even before the extension is counted.
    typeInto(IDC_LOCATION_A, u"ABCDEFGHIJKLMNOPQRSTU");
    m_opened->showPage("EventTable");
    EXPECT_EQ(m_opened->activePageName(), "Cable");
    ASSERT_EQ(m_opened->questions.size(), 1u);
    EXPECT_EQ(m_opened->questions[0], "The length of the filename must be less than or equal to 80 characters.");
}

TEST_F(CablePage, DefaultKeepsAnIdentifiedCableAndAddsANewOne)
{
    cable().GetInfo().m_cableId = "C1";
    cable().GetInfo().m_locationA = "OLD";
    open();
    // Typed but not yet confirmed anywhere: Default has to store it in C1 before it moves on to
    // the new cable, as the last check shows.
    typeInto(IDC_LOCATION_B, u"NEW");
    m_opened->tapPageControl(IDC_DEFAULT_CABLE);
    EXPECT_EQ(shown(IDC_CABLE_ID), "");
    EXPECT_EQ(shown(IDC_LOCATION_A), "");
    m_opened->tapDialogButton(IDOK);
    ASSERT_EQ(m_records.cables.GetCount(), 2);
    // The new cable is appended and becomes current; C1 keeps index 0.
    EXPECT_EQ(m_records.cables.GetCurrentIndex(), 1);
    EXPECT_EQ(m_records.cables.GetCable(0).GetInfo().m_cableId, "C1");
    EXPECT_EQ(m_records.cables.GetCable(0).GetInfo().m_locationA, "OLD");
    EXPECT_EQ(m_records.cables.GetCable(0).GetInfo().m_locationB, "NEW");
}

TEST_F(CablePage, DefaultResetsACableWithoutIdentifier)
{
    cable().GetInfo().m_locationA = "OLD";
    cable().GetFiber().m_number = 9;
    open();
    // Without an identifier there is nothing to keep the cable under, so it is reset in place: the
    // count stays 1 and the number goes from 9 back to 1.
    m_opened->tapPageControl(IDC_DEFAULT_CABLE);
    EXPECT_EQ(shown(IDC_LOCATION_A), "");
    EXPECT_EQ(shown(IDC_FIBER_ID), "Fiber0001");
    m_opened->tapDialogButton(IDOK);
    ASSERT_EQ(m_records.cables.GetCount(), 1);
    EXPECT_EQ(cable().GetInfo().m_locationA, "");
    EXPECT_EQ(cable().GetFiber().m_number, 1);
}

TEST_F(CablePage, AnEmptyCableListGetsADefaultCable)
{
    // Removes the cable that new records start with, so the sheet is opened on an empty list.
    m_records.cables.RemoveCable(0);
    ASSERT_EQ(m_records.cables.GetCount(), 0);
    open();
    // The typed text needs a cable to go into; finding it in the caller's list after OK shows that
    // the default cable was really added there and not just displayed.
    typeInto(IDC_LOCATION_A, u"HERE");
    m_opened->tapDialogButton(IDOK);
    ASSERT_EQ(m_records.cables.GetCount(), 1);
    EXPECT_EQ(cable().GetInfo().m_locationA, "HERE");
}

} // namespace

namespace {

// The main window may hand over a setup without cables: the page shows nothing and harms nothing.
TEST(CablePageWithoutCables, ShowsEmptyAndClosesCleanly)
{
    // Declared in the order folder, records, sheet, so that they are destroyed the other way
    // round: the setup below points into the records, which must outlast the sheet.
    ScratchFolder folder;
    CallerRecords records(folder.folder());
    // The first argument, the cables, is null; the others point at the members of the same
    // records, so the cables are the one thing this setup lacks.
    records.setup = std::make_unique<CSrzSetup>(nullptr, &records.acceptance, &records.acquisition, &records.specific,
        &records.eventTable, &records.general, records.mode.get(), &records.switchPlan);
    OpenedSheet opened(records, folder.folder());
    opened.showPage("Cable");
    ASSERT_EQ(opened.activePageName(), "Cable");
    EXPECT_EQ(setup_testing::WindowText(opened.pageControl(IDC_FIBER_ID)), "");
    // Default and swap both act on the current cable, and here there is none: the taps must pass
    // without effect.
    opened.tapPageControl(IDC_DEFAULT_CABLE);
    opened.tapPageControl(IDC_SWAP_LOCATIONS);
    opened.tapDialogButton(IDOK);
    // OK must not create a cable file in the folder when there were no cables to save.
    EXPECT_FALSE(folder.files().count("SetupCable.cfg"));
}

} // namespace
