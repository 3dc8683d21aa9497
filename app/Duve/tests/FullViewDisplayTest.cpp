// Full with traces of other levels on the graph: two measurements open, then a file whose trace
// lies far above them opened and Full tapped on a real display (xdotool). The current trace is
// drawn whole, from its lowest level to its highest, as its samples give them.

#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CDataManagerView.h"
#include "app/Duve/display/CGraphMainPage.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CL_GRAPHIC_DUVE.h"
#include "app/Duve/display/DisplayResource.h"
#include "app/Duve/display/GraphLevels.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/SetupPath.h"
#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/testing/TestPaths.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/Capture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace display = duve::testing::display;
namespace fs = std::filesystem;
using namespace transcoder;

// How far the second route lies above the measured one.
constexpr double kRaiseDb = 25.0;
// The current trace's colour on the light scheme.
const QRgb kCurrentColour = qRgb(0, 0, 0);

// A trace file and the levels its trace spans, in dB, as its own samples give them.
struct LevelledFile {
    fs::path path;
    double lowest = 0.0;
    double highest = 0.0;
};

ComPtr<ITraceStore> load(const fs::path& path)
{
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceStore> document;
    call(converter.get(), &ITraceTranscoder::LoadFromFile, Bstr::fromUtf8(path.string()), document.put());
    return document;
}

// The measured file's traces, every sample raised by kRaiseDb: the same route measured through
// another instrument's higher launch. Its levels are those of the samples written.
LevelledFile raisedCopy(const fs::path& measured, const fs::path& folder)
{
    ComPtr<ITraceStore> document = load(measured);
    auto traces = get(itemOf(get(document.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces);
    LevelledFile file {folder / "raised.trc"};
    for (LONG t = 0; t < countOf(traces); ++t) {
        ComPtr<ITrace> trace = itemOf(traces, t);
        auto raw = trace.as<IRawSamples>();
        const double scale = GraphScaleFactor(
            get(trace.as<ISinglePulseTrace2>().get(), &ISinglePulseTrace2::get_ScaleFactor));
        auto samples = SafeArrayValue(get(raw.get(), &IRawSamples::get_RawSamples)).toVector<std::uint16_t>().value();
        const auto count = static_cast<size_t>(
            get(trace.as<ISinglePulseTrace>().get(), &ISinglePulseTrace::get_NumberOfSamples));
        for (auto& sample : samples)
            sample = static_cast<std::uint16_t>(std::min(65535.0, sample + kRaiseDb * scale));
        put(raw.get(), &IRawSamples::put_RawSamples,
            SafeArrayValue::fromSpan(std::span<const std::uint16_t>(samples)).get());
        // The first trace is the one the file opens on.
        if (t == 0) {
            const auto shown = std::span<const std::uint16_t>(samples).first(std::min(count, samples.size()));
            file.lowest = *std::min_element(shown.begin(), shown.end()) / scale;
            file.highest = *std::max_element(shown.begin(), shown.end()) / scale;
        }
    }
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    call(converter.get(), &ITraceTranscoder::SaveToFile, document.get(), Bstr::fromUtf8(file.path.string()),
        TraceStoreFormat, 1);
    return file;
}

// Another maker's file, its levels from what an independent reader read of its data points: the
// file stores each sample below the highest, so the trace spans 0 to (highest - lowest).
std::optional<LevelledFile> makersFile(const char* name)
{
    const fs::path sor = duve::testing::samplesDir() / "sor" / (std::string(name) + ".sor");
    std::ifstream in(duve::testing::samplesDir() / "sor" / (std::string(name) + "-dump.json"));
    if (!fs::exists(sor) || !in)
        return std::nullopt;
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const QJsonObject points = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object()["DataPts"].toObject();
    return LevelledFile {sor, 0.0, points["max before offset"].toDouble() - points["min before offset"].toDouble()};
}

// The levels (dB) of the first trace of a file, as a fresh load of it gives them.
std::vector<double> firstTraceLevels(const fs::path& path)
{
    ComPtr<ITraceStore> document = load(path);
    ComPtr<ITrace> trace = itemOf(get(itemOf(get(document.get(), &ITraceStore::get_Fibers), 0).get(),
                                      &IFiber::get_Traces),
        0);
    const double scale = GraphScaleFactor(
        get(trace.as<ISinglePulseTrace2>().get(), &ISinglePulseTrace2::get_ScaleFactor));
    const auto samples = SafeArrayValue(get(trace.as<IRawSamples>().get(), &IRawSamples::get_RawSamples))
                             .toVector<std::uint16_t>()
                             .value();
    std::vector<double> levels;
    for (const auto sample : samples)
        levels.push_back(sample / scale);
    return levels;
}

bool drawnNear(const QImage& shot, int x, double row)
{
    for (int y = static_cast<int>(row) - 2; y <= static_cast<int>(row) + 3; ++y) {
        if (y >= 0 && y < shot.height() && shot.pixel(x, y) == kCurrentColour)
            return true;
    }
    return false;
}

class FullView : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }

    CGraphWnd& graph() { return *m_frame->GetGraphWnd(); }
    CTraceStoreManager& data() { return m_frame->GetDataManager(); }

    // Two measurements of the default 25 km route, both kept open.
    void measureTwice()
    {
        CSrzSetupAcquisition setup;
        setup.SetClearFiles(0);
        ASSERT_TRUE(setup.Save((config() / "SetupAcquisition.cfg").c_str()));
        ASSERT_NO_FATAL_FAILURE(startFrame());
        ASSERT_TRUE(display::shown(m_window));
        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(display::tap(sideButton(side_bar::kStart)));
            ASSERT_TRUE(display::waitFor([this] { return m_frame->IsMeasuring() || !m_boxes.empty(); }))
                << testing::PrintToString(m_boxes);
            ASSERT_TRUE(display::waitFor([this] { return !m_frame->IsMeasuring(); }));
        }
        duve::testing::pumpQueued();
        ASSERT_EQ(data().GetDataInfoCount(), 2);
    }

    // The file opened through the side bar's Open, then Full tapped.
    void openAndTapFull(const fs::path& file)
    {
        const int before = data().GetDataInfoCount();
        SetOpenBrowser([file](const CString&) { return std::vector<CString> {CString(file.string())}; });
        ASSERT_TRUE(display::tap(sideButton(side_bar::kOpen)));
        ASSERT_TRUE(display::waitFor([&] { return data().GetDataInfoCount() > before; }));
        duve::testing::pumpQueued();
        CDialogZoomNav* zoom = m_frame->GetMainView()->GetGraphPage().GetDataManagerView()->GetZoomNavigator();
        ASSERT_TRUE(zoom);
        // The new display shows the zoom tool; Full puts it away.
        ASSERT_TRUE(graph().IsDragIconShown());
        ASSERT_TRUE(display::tap(::GetDlgItem(zoom->m_hWnd, IDC_ZOOM_FULL)));
        ASSERT_TRUE(display::waitFor([this] { return !graph().IsDragIconShown(); }));
        duve::testing::pumpQueued();
    }

    // The current trace is the file's, held whole by the level view and drawn from the row of its
    // highest level to the row of its lowest.
    void expectDrawnWhole(const LevelledFile& file)
    {
        ASSERT_EQ(fs::path(data().GetCurrentDataInfo()->m_strPath.GetString()), file.path);
        double minimum = 0.0;
        double maximum = 0.0;
        graph().GetEngine()->GetLevelView(minimum, maximum);
        EXPECT_LE(minimum, file.lowest + 0.01) << "the level view from " << minimum << " to " << maximum << " dB";
        EXPECT_GE(maximum, file.highest - 0.01) << "the level view from " << minimum << " to " << maximum << " dB";

        const auto picture = m_folder / "graph.png";
        ASSERT_TRUE(captureWindowToPng(graph().m_hWnd, picture.string()));
        const QImage shot(QString::fromStdString(picture.string()));
        ASSERT_FALSE(shot.isNull());
        // Across the plot, where the trace runs smooth over a column's samples, the current trace's
        // colour lies at the row of its level.
        const std::vector<double> levels = firstTraceLevels(file.path);
        const CL_GRAPHIC_DUVE& engine = *graph().GetEngine();
        const int curve = graph().GetCurrentCurve();
        const RECT plot = graph().GetPlotRect();
        const double rowsPerDb = (plot.bottom - plot.top) / (maximum - minimum);
        const int spread = std::max(1, static_cast<int>(std::ceil(engine.GetSamplesPerColumn(curve))));
        int compared = 0;
        for (int x = plot.left + 10; x < plot.right - 10; x += 15) {
            const int sample = engine.PixelToSample(curve, x);
            if (sample - spread < 0 || sample + spread >= static_cast<int>(levels.size()))
                continue;
            const auto [low, high] = std::minmax_element(levels.begin() + sample - spread,
                levels.begin() + sample + spread + 1);
            if (*high - *low > 0.2)
                continue;
            const double row = plot.bottom - (levels[static_cast<size_t>(sample)] - minimum) * rowsPerDb;
            EXPECT_TRUE(drawnNear(shot, x, row))
                << "column " << x << ": " << levels[static_cast<size_t>(sample)] << " dB";
            ++compared;
        }
        EXPECT_GE(compared, 5) << "columns where the trace runs smooth";
    }
};

TEST_F(FullView, FitsTheCurrentTraceAboveTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(measureTwice());
    std::vector<std::pair<std::string, LevelledFile>> files;
    fs::create_directories(m_folder / "other");
    const auto measured = FileSystemPath(data().GetDataInfo(0)->m_strPath);
    ASSERT_TRUE(measured);
    files.emplace_back("a route measured with a higher launch", raisedCopy(*measured, m_folder / "other"));
    bool othersHere = false;
    for (const char* name : {"M200_Sample_005_S13", "sample1310_lowDR"}) {
        if (auto file = makersFile(name)) {
            files.emplace_back(std::string("another maker's ") + name, *file);
            othersHere = true;
        }
    }
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(openAndTapFull(file.path));
        expectDrawnWhole(file);
    }
    // Said once the route's own trace is checked: a second pair of measurements for the other
    // makers' files alone would double the test's time.
    if (!othersHere)
        GTEST_SKIP() << "the reference samples are not beside the repository, so only the measured route's trace "
                        "was checked: "
                     << duve::testing::samplesDir();
}

} // namespace
