/*
 * Carries a file of another maker from its stated values to the physical events its analysis
 * finds. Bytes are written to the scratch folder, loaded through the converter and analysed in
 * place, after which the events are read from the same trace's table.
 */
#include "analysis/EventSolver/tests/ForeignFileAnalysis.h"

#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "platform/physics/Units.h"

#include <cmath>
#include <sstream>

using namespace transcoder;

namespace transcoder_test {

double foreignSamplingPeriod(double spacing)
{
    // The factor 2 counts the light's way out and back: samples 2 m apart are about 19.6 ns apart.
    return 2.0 * kForeignGroupIndex * spacing / physics::kSpeedOfLight;
}

ForeignFileValues foreignFileValues(double spacing, double pulseNs)
{
    ForeignFileValues values;
    // The spacing is stored as a count of 2e-14 s, so 2 m becomes about 979,000. Rounding matters
    // here and for the index, 146770, since a product just under a whole number would otherwise
    // lose one; the pulse is cut to whole nanoseconds.
    values.dataSpacing = static_cast<std::uint32_t>(std::lround(foreignSamplingPeriod(spacing) / 2e-14));
    values.pulseNs = static_cast<std::uint16_t>(pulseNs);
    values.groupIndex = static_cast<std::uint32_t>(std::lround(kForeignGroupIndex * 100000));
    values.supplierName = "Another maker";
    return values;
}

std::vector<AnalysedEvent> physicalEventsOf(ITrace* trace)
{
    std::vector<AnalysedEvent> found;
    auto table = get(trace, &ITrace::get_EventTable);
    // A trace without a table gives an empty list, and the sections between events are passed
    // over.
    for (LONG i = 0; table && i < countOf(table); ++i) {
        if (auto event = itemOf(table, i).as<IPhysicalEvent>())
            found.push_back({get(event.get(), &IEvent::get_Position), get(event.get(), &IPhysicalEvent::get_Type),
                get(event.get(), &IPhysicalEvent::get_Status), get(event.get(), &IPhysicalEvent::get_Loss),
                get(event.get(), &IPhysicalEvent::get_Reflectance)});
    }
    return found;
}

std::string describe(const std::vector<AnalysedEvent>& found)
{
    std::ostringstream text;
    for (const AnalysedEvent& f : found)
        text << "\n  at " << f.position << " m: type " << f.type << ", status " << f.status << ", loss " << f.loss
             << " dB, reflectance " << f.reflectance << " dB";
    return text.str();
}

ComPtr<ITrace> ForeignFileAnalysisTest::analysedFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    const auto path = m_scratch / name;
    writeWholeFile(path, bytes);
    return analysedPath(path);
}

ComPtr<ITrace> ForeignFileAnalysisTest::analysedPath(const std::filesystem::path& path)
{
    // A file that does not load returns null before any analysis; a failed analysis only marks the
    // test failed and still returns the trace, so callers check for null alone.
    ComPtr<ITraceStore> document = loadForeignFile(path);
    if (!document)
        return {};
    ComPtr<ITrace> trace = firstTrace(document.get());
    auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
    put(analysis.get(), &IEventAnalysis::put_Trace, trace.get());
    EXPECT_EQ(analysis->Analyse(), S_OK) << takeThreadError().description;
    return trace;
}

} // namespace transcoder_test
