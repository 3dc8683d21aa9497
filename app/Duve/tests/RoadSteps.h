#pragma once
// One start of Duve headless, replaying a road test's steps with a picture after each; what the
// pictures show.

#include "app/Duve/tests/RoadTaps.h"
#include "platform/testing/TestPaths.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace road_steps {

// One picture of a run: its name (the screenshot "PREFIX-NAME.png" in the build folder) and the
// input that leads to it from the picture before. The picture is of the window in front: a
// dialog the input opened, else the main window; the last step's, taken as the run ends, is
// always the main window's.
struct Step {
    std::string name;
    std::string input;
};

using Pictures = std::map<std::string, QImage>;

// Duve started once on the shell folders the registry names, the steps replayed in order after
// the wait for the instrument, each step's picture taken once its input is in.
inline Pictures run(const std::string& prefix, const std::vector<Step>& steps, int timeoutMs)
{
    const auto screenshot = [&prefix](const Step& step) {
        return duve::testing::buildDir() / (prefix + "-" + step.name + ".png");
    };
    std::string script = "wait";
    for (const auto& step : steps) {
        std::filesystem::remove(screenshot(step));
        script += " " + step.input;
        if (&step != &steps.back())
            script += " shot:" + screenshot(step).string();
    }
    const int status = duve::testing::runProgram("Duve",
        {"NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString(script), "--screenshot",
            QString::fromStdString(screenshot(steps.back()).string()), "--exit"},
        timeoutMs);
    EXPECT_EQ(status, 0) << prefix << " up to " << steps.back().name;
    Pictures pictures;
    for (const auto& step : steps)
        pictures[step.name] = QImage(QString::fromStdString(screenshot(step).string()));
    return pictures;
}

// Columns with a short red segment in the plot's upper half: the event ticks. A fibre end's
// pointers are red too, and up to 20 pixels tall: a shortest of 40 counts the tick lines alone.
inline std::vector<int> tickColumns(const QImage& shot, int shortest = 10)
{
    using namespace road_taps;
    std::vector<int> columns;
    for (int x = kPlotLeft + 12; x <= kPlotRight; ++x) {
        const int red = duve::testing::countColour(shot, QRect(x, kPlotTop, 1, kPlotBottom - kPlotTop + 1), qRgb(255, 0, 0));
        if (red >= shortest && red <= 60 && (columns.empty() || x > columns.back() + 1))
            columns.push_back(x);
    }
    return columns;
}

} // namespace road_steps
