// The general page's drop-down lists on a real X display, tapped from outside as a finger taps
// (xdotool): each opens to the height of its template, a tap on its arrow closes it as it was,
// and a tap on a row chooses that row, which OK brings to the caller's records.

#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/DroppedList.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace display = duve::testing::display;
using setup_testing::CallerRecords;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;

bool dropped(HWND combo)
{
    // The answer is nonzero only while the list is open. The tap comes from outside the program
    // and takes effect later, so callers poll this through waitFor and do not read it once.
    return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

struct DropDownCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    int id;
    // The list's height in the template, in dialog units, with its field.
    int templateHeight;
    // Matched against the whole text of a row. It must not name the row selected when the page
    // opens, or the test stops before choosing.
    const char16_t* row;
    // Reads the setting back from the caller's records as a number, which is compared with the
    // expected value and not with the row's index.
    std::function<int(const CallerRecords&)> chosen;
    int expected;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Failures then print the case's name in place of its raw bytes.
void PrintTo(const DropDownCase& c, std::ostream* out)
{
    *out << c.name;
}

class GeneralDropDowns : public testing::TestWithParam<DropDownCase> { };

TEST_P(GeneralDropDowns, OpenToTheirTemplateHeightAndATapOnARowChooses)
{
    const DropDownCase& c = GetParam();
    ScratchFolder folder;
    CallerRecords records(folder.folder());
    // A ready instrument: the page offers the default format then.
    auto instrument = ComObject<setup_testing::StandInInstrument>::make();
    instrument->m_state = InstrumentReady;
    {
        // The sheet lives only in this inner block, so it is gone before the records are read
        // below, while the records and the folder it was given outlive it.
        OpenedSheet opened(records, folder.folder(), CPropertySheetSetup::Normal,
            static_cast<IInstrument*>(instrument.get()));
        HWND combo = opened.pageControl(c.id);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(::IsWindowVisible(combo));
        ASSERT_TRUE(display::shown(combo));
        // MapDialogRect turns dialog units into pixels in place, using the font of the dialog it
        // is given, hence the page that holds the combo. Only the bottom is used afterwards; the
        // width of 10 plays no part.
        RECT listInTemplate {0, 0, 10, c.templateHeight};
        ::MapDialogRect(::GetParent(combo), &listInTemplate);
        RECT field {};
        ::GetWindowRect(combo, &field);
        const int fieldHeight = field.bottom - field.top;
        // Measured from the field's own top left corner: a field 100 pixels wide and 20 high is
        // tapped at (94, 10).
        const POINT arrow {field.right - field.left - 6, fieldHeight / 2};
        const LRESULT before = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);

        ASSERT_TRUE(display::tap(combo, arrow));
        ASSERT_TRUE(display::waitFor([&] { return dropped(combo); })) << "the list did not drop";
        HWND list = duve::testing::droppedList(combo);
        ASSERT_NE(list, nullptr) << "no dropped list under the field";
        RECT shown {};
        ::GetWindowRect(list, &shown);
        // The template's height covers field and list together, so the field is taken off: 120
        // pixels in all with a field of 24 leave a list of 96.
        EXPECT_EQ(shown.bottom - shown.top, listInTemplate.bottom - fieldHeight);
        ASSERT_TRUE(display::tap(combo, arrow));
        ASSERT_TRUE(display::waitFor([&] { return !dropped(combo); })) << "the arrow left it open";
        EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), before) << "the arrow chose";

        // Starting at -1 searches from the first row. A text that is not found gives CB_ERR, which
        // is -1 and fails the check below.
        const auto row = static_cast<int>(
            ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(c.row)));
        ASSERT_GE(row, 0);
        // If the row were already selected, the final selection check would pass even when the tap
        // chose nothing.
        ASSERT_NE(row, before);
        ASSERT_TRUE(display::tap(combo, arrow));
        ASSERT_TRUE(display::waitFor([&] { return dropped(combo); }));
        list = duve::testing::droppedList(combo);
        ASSERT_NE(list, nullptr);
        RECT item {};
        // The rectangle is in the list's own client coordinates, so its middle is handed to the
        // tap together with the list's window, not the combo's.
        ASSERT_NE(::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)),
            LB_ERR);
        ASSERT_TRUE(display::tap(list, POINT {(item.left + item.right) / 2, (item.top + item.bottom) / 2}));
        ASSERT_TRUE(display::waitFor([&] { return !dropped(combo); })) << "the tapped row left it open";
        EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), row);
        opened.tapDialogButton(IDOK);
    }
    EXPECT_EQ(c.chosen(records), c.expected);
}

INSTANTIATE_TEST_SUITE_P(General, GeneralDropDowns,
    testing::Values(DropDownCase {"DistanceUnit", IDC_DISTANCE_UNIT, 60, u"miles",
                        [](const CallerRecords& r) { return static_cast<int>(r.general.GetDistanceUnit()); }, 1},
        DropDownCase {"PulseWidth", IDC_PULSE_WIDTH, 60, u"Distance",
            [](const CallerRecords& r) { return static_cast<int>(r.general.GetPulseWidthDisplay()); }, 1},
        DropDownCase {"TraceDisplayMode", IDC_TRACE_DISPLAY, 60, u"Span",
            [](const CallerRecords& r) { return static_cast<int>(r.general.GetTraceDisplayMode()); }, 2},
        DropDownCase {"DefaultFormat", IDC_DEFAULT_FORMAT, 100, u"Bellcore Version 100 (.sor)",
            // The converter's Bellcore100.
            [](const CallerRecords& r) { return static_cast<int>(r.storage.m_saveFormat); }, 4}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
