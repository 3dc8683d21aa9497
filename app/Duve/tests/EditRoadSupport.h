#pragma once
// Duve started headless on the simulated platform, Start pressed and, after the measurement, a
// user's input replayed on the measured screen; and the screen's places the editing tests tap.

#include "app/Duve/tests/RoadTaps.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"

#include <QImage>
#include <QPoint>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace edit_road {

// Registers the servers a measuring Duve needs (once per test program).
void RegisterServers();

// Measures, replays `input` and returns the screenshot (kept in the build folder under `name`,
// with the display platform when not offscreen); `saved` sees the data folder, where Save writes
// under the cable's automatic name without the browser.
QImage RunMeasured(const std::string& name, const std::string& input,
    const std::function<void(const std::filesystem::path&)>& saved = {});
// The same in a folder the caller keeps, so that a second run finds the settings of the first
// (its "config" and "data" folders); `atStart` answers what Start asks first (about the documents
// a first run left open, say).
QImage RunMeasuredIn(const std::filesystem::path& folder, const std::string& name, const std::string& input,
    const std::function<void(const std::filesystem::path&)>& saved = {}, const std::string& atStart = {});

// The automatic file name of the default cable setup: the file Save writes.
std::string SavedFileName();

// The document in a file, read as Duve would open it; null when it cannot be read.
ComPtr<ITraceStore> OpenSaved(const std::filesystem::path& file);

// The traces of the document's first fibre, each null when it cannot be read; none when the
// document or its fibre cannot be.
std::vector<ComPtr<ITrace>> SavedTraces(const std::filesystem::path& file);

// "action:x,y" of the input script.
std::string At(const char* action, QPoint point);

using road_taps::kPlotBottom;
using road_taps::kPlotLeft;
using road_taps::kPlotRight;
using road_taps::kPlotTop;
// The event table's rows of the first and third events, its Change... and Insert... buttons, the
// event dialog's type button and OK, and the side bar's Save.
const QPoint kFirstEventRow(300, 415);
const QPoint kThirdEventRow(300, 511);
const QPoint kChange(617, 394);
const QPoint kInsert(617, 430);
const QPoint kTypeButton(374, 411);
const QPoint kPanelOk(473, 526);
constexpr QPoint kSave = road_taps::kSave;
// The box's "Yes" to writing over the file saved after the measurement, found by its text.
constexpr const char* kYes = "button:Yes";
// Marker A as the page puts it on the third event, and where the user drags it.
constexpr int kThirdEventColumn = 224;
constexpr int kDraggedColumn = 240;

// Marker A dragged from the third event to kDraggedColumn.
std::string DragMarkerA();

} // namespace edit_road
