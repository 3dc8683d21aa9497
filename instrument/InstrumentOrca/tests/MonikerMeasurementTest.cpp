// A measurement as a client makes it: the instrument bound by moniker over the simulated platform,
// set, started, told through both event interfaces, analysed against the simulated link, saved
// and loaded again.

#include "InstrumentTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace instrument_orca::testing {
namespace {

using ::testing::ElementsAre;
using MonikerMeasurement = InstrumentTest;

struct LinkEvent {
    double position; // m
    LONG type;       // 1 splice, 3 reflection
};

std::vector<LinkEvent> eventTable(IInstrumentOrcaDispatch* instrument)
{
    std::vector<LinkEvent> table;
    for (LONG index = 1;; ++index) {
        SAFEARRAY* record = nullptr;
        if (FAILED(instrument->get_Event(1, index, &record)))
            return table;
        VARIANT position;
        VARIANT type;
        VariantInit(&position);
        VariantInit(&type);
        LONG element = 0;
        SafeArrayGetElement(record, &element, &position);
        element = 1;
        SafeArrayGetElement(record, &element, &type);
        table.push_back({position.dblVal, type.vt == VT_I4 ? type.lVal : LONG(type.dblVal)});
        SafeArrayDestroy(record);
    }
}

bool hasEventNear(const std::vector<LinkEvent>& table, double position, double tolerance)
{
    return std::any_of(table.begin(), table.end(),
        [&](const LinkEvent& e) { return std::abs(e.position - position) <= tolerance; });
}

// Repeated progress events (AcquisitionIsReady, one per round of data) count once.
std::vector<std::string> withoutRepeats(std::vector<std::string> sequence)
{
    sequence.erase(std::unique(sequence.begin(), sequence.end()), sequence.end());
    return sequence;
}

TEST_F(MonikerMeasurement, BoundByMonikerMeasuresTellsAnalysesSavesAndLoadsTheSimulatedLink)
{
    ASSERT_TRUE(bind(u"Rera.Instrument:addr(0.0.0.1):no_hosted"));
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);
    // The relay of InitDone may still be under way while the module reads ready, or may have been
    // told before the sinks were advised.
    if (m_events.waitFor(0x02, 1, std::chrono::seconds(10))) {
        ASSERT_TRUE(m_events.waitForState(InstrumentReady));
    }
    SHORT card = -1, link = -1, unit = -1, slot = -1;
    ASSERT_EQ(m_instrument->GetLocation(&card, &link, &unit, &slot), S_OK);
    EXPECT_EQ(slot, 1);

    m_events.clear();
    ASSERT_EQ(m_instrument->SetSettings(1550e-9, 40000.0, 1e-6), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_AcquisitionTime(5), S_OK);
    // Both settings events, the analysis index and backscatter of the new wavelength, then the time.
    EXPECT_THAT(m_events.sequence(), ElementsAre("event 27", "event 52", "event 28", "event 29", "event 23"));

    m_events.clear();
    ASSERT_EQ(m_instrument->Start(), S_OK) << threadErrorDescription();
    ASSERT_TRUE(m_events.waitFor(0x07, 1, kMeasurementTimeout)) << "no AcquisitionCompleted";
    ASSERT_TRUE(m_events.waitForState(InstrumentReady));
    ASSERT_EQ(m_instrument->WaitForReady(30), S_OK);
    // The instrument's own start, busy, the module's data rounds and its end, ready again.
    EXPECT_THAT(withoutRepeats(m_events.sequence()),
        ElementsAre("event 5", "state 3", "event 6", "event 7", "state 2"));

    LONG size = 0;
    ASSERT_EQ(m_instrument->get_TraceSizeResult(1, &size), S_OK);
    SAFEARRAY* typed = nullptr;
    SAFEARRAY* twin = nullptr;
    ASSERT_EQ(m_instrument->get_TraceResult(1, &typed), S_OK);
    ASSERT_EQ(m_instrument->get_TraceResultVariant(1, &twin), S_OK);
    const auto samples = doublesOf(typed);
    EXPECT_EQ(samples.size(), std::size_t(size));
    EXPECT_EQ(doublesOf(twin), samples);

    // The settings the trace was acquired with; a missing out pointer or trace is refused.
    double wavelength = 0, range = 0, pulse = 0, time = 0;
    EXPECT_EQ(m_instrument->get_WavelengthResult(1, &wavelength), S_OK);
    EXPECT_EQ(m_instrument->get_RangeResult(1, &range), S_OK);
    EXPECT_EQ(m_instrument->get_PulseResult(1, &pulse), S_OK);
    EXPECT_EQ(m_instrument->get_TimeResult(1, &time), S_OK);
    EXPECT_DOUBLE_EQ(wavelength, 1550e-9);
    EXPECT_GT(range, 0.0);
    EXPECT_DOUBLE_EQ(pulse, 1e-6);
    EXPECT_GT(time, 0.0);
    EXPECT_EQ(m_instrument->get_WavelengthResult(1, nullptr), E_POINTER);
    EXPECT_NE(m_instrument->get_RangeResult(9, &range), S_OK);

    ASSERT_EQ(m_instrument->StartAnalysis(1), S_OK) << threadErrorDescription();
    const auto table = eventTable(m_instrument.get());
    LONG count = 0;
    ASSERT_EQ(m_instrument->get_EventCount(1, &count), S_OK);
    // Half the items: the table ends in the fibre end, no section beyond it.
    EXPECT_EQ(count, LONG(table.size()) - 1);
    // The span's launch connector, its clearest splices, the patch panel and its reflective end.
    for (double position : {0.0, 4200.0, 12550.0, 16500.0})
        EXPECT_TRUE(hasEventNear(table, position, 60.0)) << "no event near " << position << " m";
    ASSERT_FALSE(table.empty());
    EXPECT_NEAR(table.back().position, 25000.0, 60.0);
    EXPECT_EQ(table.back().type, 3) << "the span ends in a reflection";

    const auto folder = std::filesystem::temp_directory_path() / ("moniker-measurement-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& [name, format] : {std::pair{"span.trc", Binary}, std::pair{"span.sor", Bellcore}}) {
        SCOPED_TRACE(name);
        const std::string path = (folder / name).string();
        ASSERT_EQ(m_instrument->put_SaveFormat(format), S_OK);
        ASSERT_EQ(m_instrument->SaveFile(Bstr::fromUtf8(path)), S_OK) << threadErrorDescription();
        ASSERT_EQ(m_instrument->LoadFile(Bstr::fromUtf8(path)), S_OK) << threadErrorDescription();
        Bstr loaded;
        ASSERT_EQ(m_instrument->get_FileName(loaded.put()), S_OK);
        EXPECT_EQ(loaded.utf8(), path);
        ASSERT_EQ(m_instrument->get_TraceResult(1, &typed), S_OK);
        EXPECT_EQ(doublesOf(typed).size(), samples.size());
    }
    std::filesystem::remove_all(folder);
}

} // namespace
TEST_F(MonikerMeasurement, AutomaticSettingsAndTheConnectorCheckTellTheirStartAndTheirEnd)
{
    ASSERT_TRUE(bind(u"Rera.Instrument:addr(0.0.0.1):no_hosted"));
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);

    m_events.clear();
    ASSERT_EQ(m_instrument->StartAutoSettings(), S_OK) << threadErrorDescription();
    EXPECT_TRUE(m_events.waitFor(0x0E)) << "no AutoSettingsStarted";
    EXPECT_TRUE(m_events.waitFor(0x0B, 1, kMeasurementTimeout)) << "no AutoSettingsCompleted";
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);

    m_events.clear();
    ASSERT_EQ(m_instrument->StartFirstConnectorCheck(), S_OK) << threadErrorDescription();
    EXPECT_TRUE(m_events.waitFor(0x0F)) << "no FirstConnectorCheckStarted";
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);
    // Its end is told as a pass or a failure, relayed shortly after the module is ready again.
    EXPECT_TRUE(m_events.waitForAnyOf({0x03, 0x04})) << "the check neither passed nor failed";
    EXPECT_EQ(m_events.count(0x03) + m_events.count(0x04), 1u);
}

} // namespace instrument_orca::testing
