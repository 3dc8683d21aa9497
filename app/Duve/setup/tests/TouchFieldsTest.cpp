// The cable page and its dialogs as a technician types in them on the touch screen: each text field
// opens the on-screen keyboard of the configured type, titled with the field's label, beside the
// field and inside the screen, and what is typed there lands in the field.

#include "app/Duve/dialogs/tests/ModalScript.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/uitesting/RealInput.h"
#include "platform/uitesting/ShownBalloon.h"
#include "ruro/Ruro/KeyboardType.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using setup_testing::CallerRecords;
using setup_testing::ModalStep;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;
using setup_testing::WindowText;

namespace {

constexpr int kTouchKeyboardEntry = 6013;
constexpr int kTouchKeyboardOk = 6067;
constexpr int kTouchFirstLetter = 6074;
constexpr int kTouchLetterQ = kTouchFirstLetter + ('q' - 'a');

struct TouchFieldCase {
    const char* name;
    // The page's button that opens the field's dialog; 0 for a field of the page itself.
    int opener;
    int field;
    const char* caption;
};

void PrintTo(const TouchFieldCase& c, std::ostream* out)
{
    *out << c.name;
}

// What the user saw of the keyboard the field opened.
struct KeyboardSeen {
    std::string caption;
    RECT keyboard{};
    RECT field{};
    RECT screen{};
    std::string typed;
};

RECT screenRectOf(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

bool liesInside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

bool overlapsField(const RECT& a, const RECT& b)
{
    RECT common{};
    return ::IntersectRect(&common, &a, &b) != FALSE;
}

class TouchFields : public testing::Test {
protected:
    TouchFields() : m_records(m_folder.folder())
    {
        // The subset's name can be typed only while subsets are in use.
        m_records.cables.GetCurrentCable().GetRibbon().m_inUse = 1;
    }
    void SetUp() override
    {
        m_screen.CreateEx(0, nullptr, "DUVE", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        m_opened = std::make_unique<OpenedSheet>(
            m_records, m_folder.folder(), CPropertySheetSetup::Normal, nullptr, false, "", &m_screen);
        m_opened->showPage("Cable");
    }

    // A tap on the field, `keys` typed on the keyboard it opens, the steps given, then its OK; a
    // dialog the field is in is cancelled afterwards.
    void type(const TouchFieldCase& c, const std::string& keys, KeyboardSeen& seen, std::vector<ModalStep> beforeOk = {})
    {
        auto field = std::make_shared<HWND>(c.opener ? nullptr : m_opened->pageControl(c.field));
        std::vector<ModalStep> steps;
        if (c.opener) {
            steps.push_back([field, id = c.field](HWND dialog) {
                *field = dialogs_test::findControl(dialog, id);
                duve::testing::tap(*field);
            });
        }
        steps.push_back([field, &seen](HWND keyboard) {
            ASSERT_TRUE(::GetDlgItem(keyboard, kTouchKeyboardEntry)) << "the field opened no keyboard";
            seen.caption = WindowText(keyboard);
            seen.keyboard = screenRectOf(keyboard);
            seen.field = screenRectOf(*field);
            seen.screen = screenRectOf(::GetAncestor(*field, GA_ROOTOWNER));
        });
        for (const char c : keys)
            steps.push_back([c](HWND keyboard) { duve::testing::tap(::GetDlgItem(keyboard, kTouchFirstLetter + (c - 'a'))); });
        steps.insert(steps.end(), beforeOk.begin(), beforeOk.end());
        steps.push_back([](HWND keyboard) { duve::testing::tap(::GetDlgItem(keyboard, kTouchKeyboardOk)); });
        // A dialog's field is read before the dialog is cancelled; a page's once its keyboard closed.
        if (c.opener)
            steps.push_back([field, &seen](HWND) { seen.typed = WindowText(*field); });
        open(c, std::move(steps));
        if (!c.opener)
            seen.typed = WindowText(*field);
    }
    // The steps run once the field's dialog is open (or the field's keyboard, for a field of the
    // page), the dialog cancelled after them.
    void open(const TouchFieldCase& c, std::vector<ModalStep> steps)
    {
        if (!c.opener) {
            setup_testing::tapIntoModal(m_opened->pageControl(c.field), std::move(steps));
            return;
        }
        steps.push_back([](HWND dialog) { duve::testing::tap(::GetDlgItem(dialog, IDCANCEL)); });
        setup_testing::tapIntoModal(m_opened->pageControl(c.opener), std::move(steps));
    }

    // The platform's default: the fields open the QWERTY keyboard.
    const FixedKeyboardType m_onScreen{kQwertyKeyboard};
    ScratchFolder m_folder;
    CallerRecords m_records;
    // Duve's window, which fills the instrument's screen and owns the setup dialog.
    struct Screen : CWnd {
        ~Screen() { DestroyWindow(); }
    } m_screen;
    std::unique_ptr<OpenedSheet> m_opened;
};

class EachTouchField : public TouchFields, public testing::WithParamInterface<TouchFieldCase> { };

TEST_P(EachTouchField, OpensTheKeyboardTitledWithItsLabelBesideItInsideTheScreen)
{
    const TouchFieldCase& c = GetParam();
    KeyboardSeen seen;
    type(c, "ab", seen);
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_TRUE(liesInside(seen.keyboard, seen.screen)) << "the keyboard lies on the program's screen";
    EXPECT_FALSE(overlapsField(seen.keyboard, seen.field)) << "the field stays in view";
    EXPECT_EQ(seen.typed, "ab");
}

INSTANTIATE_TEST_SUITE_P(CableSetup, EachTouchField,
    testing::Values(TouchFieldCase{"LocationA", 0, IDC_LOCATION_A, "Locations"},
        TouchFieldCase{"CableMaker", 0, IDC_CABLE_MFR, "Cable Mfr."}, TouchFieldCase{"FiberType", 0, IDC_FIBER_TYPE, "Fiber Type"},
        TouchFieldCase{"FiberId", IDC_FIBER_PICK, IDC_FIBER_NAME, "Fiber ID"},
        TouchFieldCase{"SubsetId", IDC_SUBSET_PICK, IDC_RIBBON_NAME, "Subset ID"},
        TouchFieldCase{"CableId", IDC_CABLE_ID_PICK, IDC_CABLE_ID_TEXT, "Cable ID"},
        TouchFieldCase{"LocationPickList", IDC_LOCATION_A_PICK, IDC_LOCATION_TEXT, "Location"},
        TouchFieldCase{"CableMakerPickList", IDC_CABLE_MFR_PICK, IDC_COMMON_LIST_TEXT, "Cable Mfr"},
        TouchFieldCase{"JobId", IDC_JOB_COMMENTS, IDC_JOB_ID, "Job ID"},
        TouchFieldCase{"NamePrefix", IDC_FILENAME_PICK, IDC_NAME_PREFIX, "Custom"}),
    [](const testing::TestParamInfo<TouchFieldCase>& info) { return std::string(info.param.name); });

TEST_F(TouchFields, AFieldThatCutsTheTextSaysSoOnTheKeyboard)
{
    std::optional<std::u16string> said;
    KeyboardSeen seen;
    const TouchFieldCase fiber{"FiberId", IDC_FIBER_PICK, IDC_FIBER_NAME, "Fiber ID"};
    type(fiber, "abcdefghijk", seen, {[&](HWND keyboard) {
        said = duve::testing::shownBalloonText(::GetDlgItem(keyboard, kTouchKeyboardEntry));
    }});
    EXPECT_EQ(seen.typed, "abcdefghij") << "a fibre's name takes ten characters";
    EXPECT_EQ(said, u"This field takes at most 10 characters.");
}

TEST_F(TouchFields, TheKeyboardHasTheConfiguredLayout)
{
    const FixedKeyboardType azerty(kAzertyKeyboard);
    bool aBeforeQ = false;
    const TouchFieldCase fiber{"FiberId", IDC_FIBER_PICK, IDC_FIBER_NAME, "Fiber ID"};
    std::vector<ModalStep> steps{dialogs_test::tapControl(IDC_FIBER_NAME), [&](HWND keyboard) {
        // AZERTY: A and Q change places, A on the upper letter row.
        aBeforeQ = screenRectOf(::GetDlgItem(keyboard, kTouchFirstLetter)).top < screenRectOf(::GetDlgItem(keyboard, kTouchLetterQ)).top;
        duve::testing::tap(::GetDlgItem(keyboard, kTouchKeyboardOk));
    }};
    open(fiber, std::move(steps));
    EXPECT_TRUE(aBeforeQ);
}

TEST_F(TouchFields, WithoutAnOnScreenKeyboardATouchOpensNone)
{
    const FixedKeyboardType none(kNoKeyboard);
    std::optional<bool> keyboard;
    const TouchFieldCase fiber{"FiberId", IDC_FIBER_PICK, IDC_FIBER_NAME, "Fiber ID"};
    open(fiber, {dialogs_test::tapControl(IDC_FIBER_NAME),
                   [&](HWND dialog) { keyboard = ::GetDlgItem(dialog, kTouchKeyboardEntry) != nullptr; }});
    ASSERT_TRUE(keyboard.has_value());
    EXPECT_FALSE(*keyboard);
}

} // namespace
