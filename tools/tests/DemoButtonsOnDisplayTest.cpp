// The demos' and galleries' buttons that ask for something, each tapped on a display of the test's
// own (xdotool, a down and an up with nothing between them) in a fresh run of its program: a page
// demo answers as Duve's frame does, with its dialog or its box, or says on its status line what
// the frame was asked, where the demo lacks what the frame would open; a gallery says on a line
// of its window what the tap chose or would start. The windows are read
// through the window layer's description of another process's windows once the program says it
// has taken the tap in.

#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramOnDisplay.h"
#include "tools/tests/OtherWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using duve::testing::ProgramOnDisplay;
using namespace other_windows;

struct ButtonCase {
    const char* name;
    const char* program;
    // The program's one argument (the dialog or page it shows), when given.
    const char* mode;
    const char* title;
    // A point of the window tapped first (a row to act on), when given.
    std::optional<POINT> before;
    LONG_PTR button;
    // The text of a window (a dialog's caption, a box's text, the status line) that shows once
    // the button has been tapped, and not before.
    const char* answer;
};

void PrintTo(const ButtonCase& button, std::ostream* out)
{
    *out << button.name;
}

// The second event's row of the result demo's event table.
constexpr POINT kSecondEvent{150, 658};

const ButtonCase kButtons[] = {
    {"StatusDetails", "result-pages-demo", nullptr, "DUVE result pages demo", {}, 2853, "Pass/Fail Automatic Link Evaluation"},
    {"SetAsReference", "result-pages-demo", nullptr, "DUVE result pages demo", {}, 2852, "Remove Reference State"},
    {"SaveAs", "result-pages-demo", nullptr, "DUVE result pages demo", {}, 2854,
        "Save As... asks the frame to save document 1 under a new name"},
    {"Report", "result-pages-demo", nullptr, "DUVE result pages demo", {}, 2857,
        "Report/Documentation... asks the frame for the notepad of document 1"},
    {"ChangeEvent", "result-pages-demo", nullptr, "DUVE result pages demo", kSecondEvent, 1720,
        "Change... asks the frame for the change panel of event 2 over the data view's graph"},
    {"ChangeLaunch", "result-pages-demo", nullptr, "DUVE result pages demo", {}, 1720, "Cannot edit this type of event."},
    {"InsertEvent", "result-pages-demo", nullptr, "DUVE result pages demo", kSecondEvent, 1721,
        "Insert... asks the frame for the insert panel at event 2 over the data view's graph"},
    {"DeleteEvent", "result-pages-demo", nullptr, "DUVE result pages demo", kSecondEvent, 1722,
        "Do you want to delete this event?"},
    {"TraceSettings", "data-pages-demo", nullptr, "DUVE data pages demo", {}, 2637, "Current Trace Settings"},
    {"SpanPosition", "data-pages-demo", nullptr, "DUVE data pages demo", {}, 2724, "Update Span Position"},
    {"Acquire", "controls-gallery", nullptr, "DUVE controls gallery", {}, 1010,
        "Acquire: the gallery has no instrument to acquire with."},
    // What the gallery's fields hold when it opens.
    {"Summary", "controls-gallery", nullptr, "DUVE controls gallery", {}, 1011,
        "Summary: Fibre 12, 1550 nm, 256 pulses, averaging, in metres."},
    // The folder tree opens on the first drive of This System, the file-system root.
    {"FolderSelect", "services-gallery", nullptr, "Services gallery", {}, 3, "Select chose C:\\"},
    // Its browser, from the file browsers' dialogs.
    {"ImportColorCodes", "setup-gallery", "Colors", "Color Setup", {}, 1143, "Import Color Code"},
    // The grid opens with its first colour chosen.
    {"ModifyColor", "setup-gallery", "Colors", "Color Setup", {}, 1141, "Modify Color"},
};

const Facts* shownWithText(const std::vector<Facts>& windows, const char* text)
{
    const auto found = std::find_if(windows.begin(), windows.end(),
        [&](const Facts& window) { return window.visible && window.text == toUtf16(text); });
    return found == windows.end() ? nullptr : &*found;
}

class DemoButton : public testing::TestWithParam<ButtonCase> {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
        m_scratch = duve::testing::makeScratchFolder("demo-buttons");
    }
    void TearDown() override
    {
        m_demo.reset();
        if (!HasFailure() && !m_scratch.empty())
            fs::remove_all(m_scratch);
    }

    // A tap at a point of the demo's window, then its windows once it has taken the tap in.
    std::string tap(POINT at)
    {
        std::string failure = m_demo->tap(at.x, at.y);
        if (failure.empty())
            failure = m_demo->waitUntilIdle();
        m_windows = windowsOf(static_cast<int>(m_demo->pid()));
        return failure;
    }

    fs::path m_scratch;
    std::unique_ptr<ProgramOnDisplay> m_demo;
    std::vector<Facts> m_windows;
};

TEST_P(DemoButton, AnswersItsTap)
{
    const ButtonCase& button = GetParam();
    m_demo = std::make_unique<ProgramOnDisplay>(std::getenv("DISPLAY"), button.program,
        button.mode ? std::vector<std::string>{button.mode} : std::vector<std::string>{},
        std::vector<std::string>{"TMPDIR=" + m_scratch.string()}, m_scratch / "demo.log");
    ASSERT_EQ(m_demo->waitForWindow(button.title), "");
    ASSERT_EQ(m_demo->waitUntilIdle(), "");
    m_windows = windowsOf(static_cast<int>(m_demo->pid()));
    const Facts* window = shownWithText(m_windows, button.title);
    ASSERT_TRUE(window && !window->parent) << "the demo's window is not known:\n"
                                           << described(m_windows);
    const POINT corner{window->screenRect.left, window->screenRect.top};
    if (button.before) {
        ASSERT_EQ(tap(*button.before), "");
    }
    ASSERT_FALSE(shownWithText(m_windows, button.answer)) << "shown before the tap";

    const Facts* control = shownWithId(m_windows, button.button);
    ASSERT_TRUE(control) << "no button " << button.button << ":\n"
                         << described(m_windows);
    const POINT middle = middleOf(control->screenRect);
    ASSERT_EQ(tap({middle.x - corner.x, middle.y - corner.y}), "");
    EXPECT_TRUE(shownWithText(m_windows, button.answer)) << "nothing answered the tap:\n"
                                                         << described(m_windows);
    EXPECT_TRUE(m_demo->running());
}

INSTANTIATE_TEST_SUITE_P(Demos, DemoButton, testing::ValuesIn(kButtons),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

} // namespace
