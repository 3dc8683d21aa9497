// The demonstration programs and galleries on a real X display (an Xvfb of the test's own) show
// what their offscreen runs draw for the same input: each is started on the display, its window
// found by its title, given the input as a user gives it (xdotool) and read once it says it has
// taken the input in and drawn it; the offscreen run is the same program with --input, --screenshot
// and --exit. The pictures of a failed comparison stay in the folder the failure names.

#include "platform/testing/TestFiles.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/uitesting/ProgramOnDisplay.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;
using duve::testing::ProgramOnDisplay;
using duve::testing::ProgramProcess;

namespace {

struct DemoCase {
    const char* program;
    const char* title;
    // In the programs' own syntax (click:X,Y at client points, key:NAME).
    const char* input;
    // Where the client area starts in the X window: dialogs carry the frame the platform draws
    // where no window manager does, main windows get the desktop's, outside their X window.
    int clientX = 0;
    int clientY = 0;
    // Both runs show the same home folder, so the same paths.
    bool galleryHome = false;
};

constexpr int kDialogFrame = 3;
constexpr int kDialogCaption = kDialogFrame + 19;

const DemoCase kCases[] = {
    {"windemo", "DUVE window demo", "click:300,150 key:Left key:Left key:Shift+Right"},
    {"docview-demo", "Fibre - DUVE document/view demo", "click:400,150 key:Right key:Right"},
    // Every control in its usual states. (The control gallery shows a clock, which may turn
    // between the two runs.)
    {"ruro-gallery", "Ruro gallery", ""},
    // The setup dialog on its first page.
    {"setup-gallery", "Setup", ""},
    // A row of the event table tapped, over the converter's demonstration trace.
    {"result-pages-demo", "DUVE result pages demo", "click:150,658"},
    // ">>" tapped: marker A jumps from the span start to the next event.
    {"data-pages-demo", "DUVE data pages demo", "click:532,345"},
    {"display-dialogs-gallery", "Current Trace Settings", ""},
    // The other direction's file tapped in the folder tree: loaded, described and drawn again.
    {"file-browsers-gallery", "Open", "click:140,150", kDialogFrame, kDialogCaption, true},
};

std::vector<std::string> words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> result;
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

std::string lastLines(const fs::path& log)
{
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string text;
    for (std::size_t i = lines.size() > 10 ? lines.size() - 10 : 0; i < lines.size(); ++i)
        text += "    " + lines[i] + "\n";
    return text;
}

// Where the two pictures differ, or empty when they agree; a picture of the differences (red) over
// the display's, dimmed, for a person to look at.
std::string difference(const QImage& shown, const QImage& drawn, QImage& marked)
{
    if (shown.size() != drawn.size()) {
        return "the window shows " + std::to_string(shown.width()) + " x " + std::to_string(shown.height())
            + " pixels, the offscreen run drew " + std::to_string(drawn.width()) + " x "
            + std::to_string(drawn.height());
    }
    marked = shown.convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    std::string first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y) & RGB_MASK;
            const QRgb b = drawn.pixel(x, y) & RGB_MASK;
            if (a == b) {
                marked.setPixel(x, y, QColor(a).lighter(160).rgb());
                continue;
            }
            marked.setPixel(x, y, qRgb(255, 0, 0));
            if (differing++ == 0) {
                first = " the first at (" + std::to_string(x) + ", " + std::to_string(y) + "): shown "
                    + QColor(a).name().toStdString() + ", offscreen " + QColor(b).name().toStdString();
            }
        }
    }
    if (differing == 0)
        return {};
    return std::to_string(differing) + " of " + std::to_string(shown.width() * shown.height()) + " pixels differ,"
        + first;
}

// Qt's offscreen platform's screen of that size, for QT_QPA_PLATFORM=offscreen:configfile=FILE.
void writeOffscreenScreen(const fs::path& file, int width, int height)
{
    std::ofstream(file) << R"({ "screens": [ { "name": "OffscreenScreen", "x": 0, "y": 0, "width": )" << width
                        << R"(, "height": )" << height << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })";
}

// A test's name from its program's: "data-pages-demo" gives data_pages_demo.
template <class Case>
std::string programTestName(const testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.program;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// A suite of programs on a display of its own: the Xvfb and a scratch folder for the suite, a
// folder of the case's program in it for each test, kept with the whole scratch folder when a test
// fails. The offscreen runs get a screen of the display's size: drawings that scale with the
// screen (the trace graph's ticks and labels follow it, as on the instrument) then match.
template <class Case>
class ProgramsOnDisplay : public testing::TestWithParam<Case> {
protected:
    static void StartDisplay(int width, int height, const char* scratchName)
    {
        s_display = std::make_unique<duve::testing::XvfbDisplay>(width, height);
        s_scratch = duve::testing::makeScratchFolder(scratchName);
        writeOffscreenScreen(s_scratch / "offscreen-screen.json", width, height);
    }

    static void TearDownTestSuite()
    {
        s_display.reset();
        if (!s_keep)
            fs::remove_all(s_scratch);
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_display->started()) << "Xvfb cannot start here: the display was not checked";
        m_folder = s_scratch / this->GetParam().program;
        fs::create_directories(m_folder);
    }

    void TearDown() override
    {
        if (this->HasFailure()) {
            s_keep = true;
            std::cerr << "The pictures and logs are kept in " << m_folder << "\n";
        }
    }

    // A run's registry, and leaks left to the test suite (on a display the X libraries' caches
    // would count as ones).
    static std::vector<std::string> programVariables(const fs::path& registry)
    {
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        return {"DUVE_REGISTRY_DIR=" + registry.string(),
            std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") + ":detect_leaks=0"};
    }

    static std::string offscreenPlatform()
    {
        return "QT_QPA_PLATFORM=offscreen:configfile=" + (s_scratch / "offscreen-screen.json").string();
    }

    static inline std::unique_ptr<duve::testing::XvfbDisplay> s_display;
    static inline fs::path s_scratch;
    static inline bool s_keep = false;
    fs::path m_folder;
};

class DemosOnDisplay : public ProgramsOnDisplay<DemoCase> {
protected:
    static void SetUpTestSuite() { StartDisplay(kScreenWidth, kScreenHeight, "duve-demos-on-display"); }

    // What both runs get: a registry each, the gallery's home when the case asks for it.
    std::vector<std::string> variables(const char* run) const
    {
        std::vector<std::string> result = programVariables(m_folder / (std::string("registry-") + run));
        if (GetParam().galleryHome) {
            fs::create_directories(s_scratch / "gallery-home");
            result.push_back("DUVE_GALLERY_HOME=" + (s_scratch / "gallery-home").string());
        }
        return result;
    }

    // The offscreen run's picture for the case's input; null when the run failed.
    QImage offscreenPicture()
    {
        const DemoCase& demo = GetParam();
        const fs::path picture = m_folder / "offscreen.png";
        std::vector<std::string> arguments{"--screenshot", picture.string(), "--exit"};
        if (*demo.input)
            arguments.insert(arguments.begin(), {"--input", demo.input});
        std::vector<std::string> environment = variables("offscreen");
        environment.push_back(offscreenPlatform());
        ProgramProcess run(demo.program, arguments, environment, m_folder / "offscreen.log");
        const int status = run.waitForEnd();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the offscreen run did not end cleanly:\n" << lastLines(m_folder / "offscreen.log");
        return QImage(QString::fromStdString(picture.string()));
    }

    // The case's input item by item, each taken in and drawn before the next, as a user waits.
    std::string give(ProgramOnDisplay& shown)
    {
        const DemoCase& demo = GetParam();
        for (const std::string& item : words(demo.input)) {
            std::string failure;
            if (item.rfind("click:", 0) == 0) {
                int x = 0;
                int y = 0;
                if (std::sscanf(item.c_str(), "click:%d,%d", &x, &y) != 2)
                    return "the item " + item + " does not read";
                failure = shown.tap(demo.clientX + x, demo.clientY + y);
            } else if (item.rfind("key:", 0) == 0) {
                std::string name = item.substr(4);
                for (const auto& [ours, xdotools] : {std::pair{"Shift+", "shift+"}, std::pair{"Ctrl+", "ctrl+"}}) {
                    if (const auto at = name.find(ours); at != std::string::npos)
                        name.replace(at, std::strlen(ours), xdotools);
                }
                failure = shown.key(name);
            } else {
                return "the item " + item + " is not given on the display";
            }
            if (failure.empty())
                failure = shown.waitUntilIdle();
            if (!failure.empty())
                return item + ": " + failure;
        }
        return {};
    }

    static constexpr int kScreenWidth = 1600;
    static constexpr int kScreenHeight = 1200;
};

TEST_P(DemosOnDisplay, ShowsWhatItsOffscreenRunDraws)
{
    const DemoCase& demo = GetParam();
    const QImage drawn = offscreenPicture();
    ASSERT_FALSE(drawn.isNull()) << "the offscreen run wrote no picture";

    const fs::path log = m_folder / "display.log";
    ProgramOnDisplay shown(s_display->name(), demo.program, {}, variables("display"), log);
    std::string failure = shown.waitForWindow(demo.title);
    if (failure.empty())
        failure = shown.focus();
    if (failure.empty())
        failure = shown.waitUntilIdle();
    if (failure.empty())
        failure = give(shown);
    ASSERT_EQ(failure, "") << lastLines(log);
    const QImage picture = shown.picture();
    ASSERT_FALSE(picture.isNull()) << "the window could not be read";
    ASSERT_TRUE(shown.running()) << "the program ended on the display:\n" << lastLines(log);

    QImage marked;
    const std::string differs = difference(picture, drawn, marked);
    if (!differs.empty()) {
        picture.save(QString::fromStdString((m_folder / "display.png").string()));
        if (!marked.isNull())
            marked.save(QString::fromStdString((m_folder / "differences.png").string()));
    }
    EXPECT_EQ(differs, "") << "what the window shows is not what the offscreen run drew";
}

INSTANTIATE_TEST_SUITE_P(Programs, DemosOnDisplay, testing::ValuesIn(kCases), programTestName<DemoCase>);

// A program designed larger than a 1280 x 1024 screen, on such a screen with no window manager.
struct LargeDesign {
    const char* program;
    const char* title;
    // A part of the design that its own timer changes, left out of the comparison: how long the
    // display run takes decides what it shows there.
    QRect timed;
};

// The gallery's "Monitor tile, menu open" closes its menu 4 s after opening it, as every tile does.
const LargeDesign kLargeDesigns[] = {{"control-gallery", "Control gallery", QRect(880, 296, 218, 132)},
    {"data-pages-demo", "DUVE data pages demo", QRect()}};

void PrintTo(const LargeDesign& design, std::ostream* out)
{
    *out << design.program;
}

// How many pixels of the window's client area differ from the same place of the whole design,
// outside the design's timed part.
long differingPixels(const QImage& shown, const QImage& design, QPoint origin, QSize client, QRect timed)
{
    long differing = 0;
    for (int y = 0; y < client.height(); ++y) {
        for (int x = 0; x < client.width(); ++x) {
            const QPoint at(origin.x() + x, origin.y() + y);
            if (!timed.contains(at))
                differing += (shown.pixel(x, y) & RGB_MASK) != (design.pixel(at) & RGB_MASK);
        }
    }
    return differing;
}

class SmallScreen : public ProgramsOnDisplay<LargeDesign> {
protected:
    static void SetUpTestSuite() { StartDisplay(kWidth, kHeight, "duve-small-screen"); }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 1024;
    // Where the programs place their windows.
    static constexpr int kPlace = 40;
};

// The window lies inside the screen; its first view shows the design's top left corner, and its
// scroll bars' arrows, tapped until the view stops moving, bring the far corner into view: what the
// window shows there is what the offscreen run draws of the whole design. (The gallery's clocks
// may turn between the runs: a few dozen pixels of their digits may differ.)
TEST_P(SmallScreen, FitsTheScreenAndItsBarsReachTheFarCorner)
{
    const LargeDesign& design = GetParam();
    const std::vector<std::string> environment = programVariables(m_folder / "registry");
    std::vector<std::string> offscreen = environment;
    offscreen.push_back(offscreenPlatform());
    ProgramProcess run(design.program, {"--screenshot", (m_folder / "design.png").string(), "--exit"}, offscreen,
        m_folder / "offscreen.log");
    ASSERT_EQ(run.waitForEnd(), 0) << lastLines(m_folder / "offscreen.log");
    const QImage whole(QString::fromStdString((m_folder / "design.png").string()));
    ASSERT_FALSE(whole.isNull());

    const fs::path log = m_folder / "display.log";
    ProgramOnDisplay shown(s_display->name(), design.program, {}, environment, log);
    std::string failure = shown.waitForWindow(design.title);
    if (failure.empty())
        failure = shown.waitUntilIdle();
    ASSERT_EQ(failure, "") << lastLines(log);
    QImage picture = shown.picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(kPlace + picture.width(), kWidth) << "the window reaches past the screen's right edge";
    EXPECT_LE(kPlace + picture.height(), kHeight) << "the window reaches past the screen's bottom edge";
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    const bool vertical = picture.height() < whole.height();
    const bool horizontal = picture.width() - (vertical ? bar : 0) < whole.width();
    const QSize client(picture.width() - (vertical ? bar : 0), picture.height() - (horizontal ? bar : 0));
    const long allowed = client.width() * client.height() / 1000;
    EXPECT_LE(differingPixels(picture, whole, {0, 0}, client, design.timed), allowed)
        << "the first view is the design's top left";

    // The arrow at the far end of each bar.
    std::vector<QPoint> arrows;
    if (vertical)
        arrows.emplace_back(picture.width() - bar / 2, client.height() - bar / 2);
    if (horizontal)
        arrows.emplace_back(client.width() - bar / 2, picture.height() - bar / 2);
    for (const QPoint& arrow : arrows) {
        for (int taps = 0; failure.empty() && taps < whole.width(); ++taps) {
            failure = shown.tap(arrow.x(), arrow.y());
            if (failure.empty())
                failure = shown.waitUntilIdle();
            const QImage next = shown.picture();
            if (next == picture)
                break;
            picture = next;
        }
    }
    ASSERT_EQ(failure, "") << lastLines(log);
    const QPoint far(whole.width() - client.width(), whole.height() - client.height());
    const long differing = differingPixels(picture, whole, far, client, design.timed);
    if (differing > allowed)
        picture.save(QString::fromStdString((m_folder / "far-corner.png").string()));
    EXPECT_LE(differing, allowed) << "the last view is the design's bottom right, kept in " << m_folder;
}

INSTANTIATE_TEST_SUITE_P(Programs, SmallScreen, testing::ValuesIn(kLargeDesigns), programTestName<LargeDesign>);

} // namespace
