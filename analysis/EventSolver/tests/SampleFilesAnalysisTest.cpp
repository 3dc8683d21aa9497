// The main road for other makers' files: a shared reference SOR file, loaded by the converter
// and analysed by the analysis server (its legacy analysis, for a module of model -1), finds
// the events of the file's own key-event table. The file's table is read from the independent
// dump beside it.

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "platform/physics/Units.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"

#include "analysis/EventSolver/EventSolver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// One event of the file's own table, distances in metres from the trace's start.
struct FileEvent {
    double position;
    double loss;
    double reflectance;
    bool reflective; // code 1...
    bool fibreEnd;   // code .E...
};

struct FileTable {
    std::vector<FileEvent> events;
    double tolerance = 0.0; // one pulse length and two samples, m
};

// "1.467700" or "100 ns": the number the text begins with; 0 for anything else.
double numberIn(const nlohmann::json& object, const char* name)
{
    const auto found = object.find(name);
    if (found == object.end())
        return 0.0;
    if (found->is_number())
        return found->get<double>();
    return found->is_string() ? std::strtod(found->get<std::string>().c_str(), nullptr) : 0.0;
}

FileTable readDump(const std::filesystem::path& path)
{
    std::ifstream file(path);
    if (!file)
        return {};
    const auto dump = nlohmann::json::parse(file, nullptr, false);
    if (!dump.is_object())
        return {};
    const auto fixed = dump.value("FxdParams", nlohmann::json::object());
    const double groupIndex = numberIn(fixed, "index");
    const double pulse = numberIn(fixed, "pulse width") * 1e-9;
    // The file counts its distances from the user's reference point (the end of a launch
    // cable), given as a one-way time in 100 ps.
    const double userOffset = numberIn(dump.value("GenParams", nlohmann::json::object()), "user offset") * 1e-10 * physics::kSpeedOfLight / groupIndex;
    FileTable table;
    table.tolerance = pulse * physics::kSpeedOfLight / (2.0 * groupIndex) + 2.0 * numberIn(fixed, "resolution");
    const auto keyEvents = dump.value("KeyEvents", nlohmann::json::object());
    const int count = static_cast<int>(numberIn(keyEvents, "num events"));
    for (int i = 1; i <= count; ++i) {
        const auto event = keyEvents.value("event " + std::to_string(i), nlohmann::json::object());
        const auto code = event.value("type", std::string());
        table.events.push_back({ userOffset + numberIn(event, "distance") * 1000.0, numberIn(event, "splice loss"),
            numberIn(event, "refl loss"), code.starts_with('1'), code.size() > 1 && code[1] == 'E' });
    }
    return table;
}

struct FoundEvent {
    double position;
    double loss;
    double reflectance;
    LONG status;
    EEventType type;
    bool clipped; // its peak reaches the trace's saturation level
};

class SampleFilesAnalysisTest : public ConverterTest {
protected:
    std::vector<FoundEvent> analyse(const std::filesystem::path& path)
    {
        ComPtr<ITraceStore> document = loadForeignFile(path);
        if (!document)
            return {};
        auto single = firstTrace(document.get());
        ComPtr<ITrace> trace = single;
        auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
        put(analysis.get(), &IEventAnalysis::put_Trace, trace.get());
        const HRESULT hr = analysis->Analyse();
        // An analysis server without the legacy analysis says so; the test then cannot run.
        if (hr == E_NOTIMPL) {
            m_unavailable = takeThreadError().description;
            return {};
        }
        EXPECT_EQ(hr, S_OK) << std::hex << hr << " " << takeThreadError().description;
        const Peaks peaks(single.get());
        std::vector<FoundEvent> found;
        auto table = get(trace.get(), &ITrace::get_EventTable);
        for (LONG i = 0; table && i < countOf(table); ++i) {
            auto event = itemOf(table, i).as<IPhysicalEvent>();
            if (!event)
                continue;
            found.push_back({ get(event.get(), &IEvent::get_Position), get(event.get(), &IPhysicalEvent::get_Loss),
                get(event.get(), &IPhysicalEvent::get_Reflectance), get(event.get(), &IPhysicalEvent::get_Status),
                get(event.get(), &IPhysicalEvent::get_Type), peaks.clipped(get(event.get(), &IPhysicalEvent::get_CursorA)) });
        }
        return found;
    }

    std::string m_unavailable;

private:
    // Whether a peak is saturated is read off the samples: its top within two pulses of the
    // event's start reaches the trace's saturation level.
    class Peaks {
    public:
        explicit Peaks(ISinglePulseTrace* trace)
            : m_raw(get(require<IRawSamples>(ComPtr<ISinglePulseTrace>(trace)).get(), &IRawSamples::get_RawSamples)
                          .toVector<std::uint16_t>()
                          .value_or(std::vector<std::uint16_t>())),
              m_unitsPerDb(get(require<ISinglePulseTrace2>(ComPtr<ISinglePulseTrace>(trace)).get(),
                  &ISinglePulseTrace2::get_ScaleFactor)),
              m_saturation(get(trace, &ISinglePulseTrace::get_SaturationLevel)),
              m_pulse(static_cast<size_t>(std::lround(get(require<IAcquisitionSettings>(ComPtr<ISinglePulseTrace>(trace)).get(),
                                                          &IAcquisitionSettings::get_Pulse)
                  / get(trace, &ISinglePulseTrace::get_SamplingPeriod))))
        {
        }

        bool clipped(LONG start) const
        {
            const auto first = static_cast<size_t>(std::max<LONG>(start, 0));
            const size_t end = std::min(m_raw.size(), first + 2 * m_pulse + 1);
            for (size_t i = first; i < end; ++i) {
                if (m_raw[i] / m_unitsPerDb >= m_saturation)
                    return true;
            }
            return false;
        }

    private:
        std::vector<std::uint16_t> m_raw;
        double m_unitsPerDb;
        double m_saturation;
        size_t m_pulse;
    };
};

const FoundEvent* nearest(const std::vector<FoundEvent>& found, double position)
{
    const FoundEvent* best = nullptr;
    for (const auto& event : found) {
        if (!best || std::abs(event.position - position) < std::abs(best->position - position))
            best = &event;
    }
    return best;
}

// After the fibre end only echoes, possible echoes and the end of the analysis may follow.
bool ordinary(const FoundEvent& event)
{
    return event.type != EndOfAnalysis && !(event.status & (Echo | PossibleEcho));
}

// A sample as its instrument wrote it goes to the legacy analysis; one saved in the tree layout
// of the file-access library keeps no module record and goes to the signal-processing engine,
// which must find the same key events.
struct SampleRow {
    const char* name;
    const WrittenFormat* savedAs = nullptr;
};

constexpr const WrittenFormat* kQvt250 = &kWrittenFormats[4];

// example3 ends in a clipped reflection whose receiver recovers slowly over two kilometres of
// noise, and holds a -33 dB reflection with a slow tail a kilometre before its end.
const SampleRow kSampleRows[] = {
    {"sample1310_lowDR"},
    {"M200_Sample_005_S13"},
    {"example3-anritsu-accessmastermt9085"},
    {"example3-anritsu-accessmastermt9085", kQvt250},
};

TEST_F(SampleFilesAnalysisTest, AnalysisFindsTheFilesOwnKeyEvents)
{
    ASSERT_EQ(kQvt250->format, Qvt250);
    for (const SampleRow& row : kSampleRows) {
        const auto folder = samplesDir() / "sor";
        const auto file = folder / (std::string(row.name) + ".sor");
        if (!std::filesystem::exists(file))
            GTEST_SKIP() << "the reference samples are not here: " << folder;
        SCOPED_TRACE(std::string(row.name) + (row.savedAs ? std::string(" saved as ") + row.savedAs->name : ""));
        const FileTable expected = readDump(folder / (std::string(row.name) + "-dump.json"));
        ASSERT_FALSE(expected.events.empty());
        auto analysed = file;
        if (row.savedAs) {
            analysed = scratch(std::string(row.name) + "." + row.savedAs->extension);
            auto document = loadForeignFile(file);
            ASSERT_TRUE(document);
            ASSERT_TRUE(SUCCEEDED(m_converter->SaveToFile(document.get(), nameOf(analysed), row.savedAs->format, TRUE)))
                << takeThreadError().description;
        }
        const auto found = analyse(analysed);
        if (!m_unavailable.empty())
            GTEST_SKIP() << "NOT RUN: the analysis server cannot analyse traces of other makers yet: " << m_unavailable;
        ASSERT_FALSE(found.empty());

        const FoundEvent* end = nullptr;
        for (size_t i = 0; i < expected.events.size(); ++i) {
            const FileEvent& event = expected.events[i];
            const FoundEvent* match = nearest(found, event.position);
            ASSERT_TRUE(match);
            EXPECT_NEAR(match->position, event.position, expected.tolerance) << "event " << i + 1;
            // The end's "loss" is its drop into the noise, and the launch has no fibre before
            // it: neither is a splice loss.
            if (!event.fibreEnd && !(match->status & LaunchLevel)) {
                EXPECT_NEAR(match->loss, event.loss, 0.1) << "event " << i + 1;
            }
            // Over 0 dB a reflection would return more light than it receives: the file's
            // backscatter coefficient is off there, and the brightest reflection is what is read.
            if (event.reflective && !(match->status & Saturated) && !match->clipped) {
                EXPECT_NEAR(match->reflectance, std::min(event.reflectance, 0.0), 1.0) << "event " << i + 1;
            }
            if (event.fibreEnd)
                end = match;
        }
        ASSERT_TRUE(end);
        EXPECT_TRUE(end->status & EndOfFiber);
        for (const auto& event : found) {
            if (event.position > end->position) {
                EXPECT_FALSE(ordinary(event)) << "event at " << event.position << " m after the fibre end";
            }
        }
    }
}

} // namespace
