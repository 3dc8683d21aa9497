// The instrument over the newer family's own module controller: bound by moniker with the
// controller's ProgID, it measures the platform's newer-family module on its link, and the analysis
// finds the link's events.

#include "InstrumentTestSupport.h"

#include "analysis/EventSolver/tests/SectionChecks.h"

#include "platform/physics/Units.h"
#include "modules/ModuleOrcaD/CModuleOrcaD.h"
#include "platform/modulebus/PlatformConfigFile.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/server/ComApi.h"
#include "platform/simulation/FibreDefaults.h"
#include "platform/simulation/LinkLayout.h"
#include "platform/simulation/OtdrRelations.h"
#include "platform/simulation/ShippedLinks.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace instrument_orca::testing {
namespace {

class NewerModuleMeasurement : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        // The default platform: the older module on slot 1, the newer one on slot 2 on its own link.
        modulebus::SimulatedPlatform::instance().configure(modulebus::defaultPlatformConfig(), m_clock);
        module_orcad::CModuleOrcaD::setEngineClockForNewObjects(m_clock);
    }
    void TearDown() override
    {
        InstrumentTest::TearDown();
        module_orcad::CModuleOrcaD::setEngineClockForNewObjects(nullptr);
    }
};

std::vector<double> newerModuleEventPositions(IInstrumentOrcaDispatch* instrument)
{
    std::vector<double> positions;
    for (LONG index = 1;; ++index) {
        SAFEARRAY* record = nullptr;
        if (FAILED(instrument->get_Event(1, index, &record)))
            return positions;
        VARIANT position;
        VariantInit(&position);
        LONG element = 0;
        SafeArrayGetElement(record, &element, &position);
        positions.push_back(position.dblVal);
        VariantClear(&position);
        SafeArrayDestroy(record);
    }
}

bool hasNewerModuleEventNear(const std::vector<double>& positions, double position, double tolerance)
{
    return std::any_of(positions.begin(), positions.end(),
        [&](double found) { return std::abs(found - position) <= tolerance; });
}

TEST_F(NewerModuleMeasurement, BoundWithTheNewerControllerMeasuresAndAnalysesItsLink)
{
    ASSERT_TRUE(bind(u"Rera.Instrument:addr(0.0.0.2):modctrl(Rera.ModuleOrcaD.ModuleOrcaD):no_hosted"));
    ASSERT_EQ(m_instrument->WaitForReady(120), S_OK) << threadErrorDescription();
    SHORT card = -1, link = -1, unit = -1, slot = -1;
    ASSERT_EQ(m_instrument->GetLocation(&card, &link, &unit, &slot), S_OK);
    EXPECT_EQ(slot, 2);

    ASSERT_EQ(m_instrument->SetSettings(1550e-9, 10000.0, 100e-9), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_AcquisitionTime(5), S_OK);
    m_events.clear();
    ASSERT_EQ(m_instrument->Start(), S_OK) << threadErrorDescription();
    ASSERT_TRUE(m_events.waitFor(0x07, 1, kMeasurementTimeout)) << "no AcquisitionCompleted";
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);

    LONG size = 0;
    ASSERT_EQ(m_instrument->get_TraceSizeResult(1, &size), S_OK);
    EXPECT_GT(size, 0);
    ASSERT_EQ(m_instrument->StartAnalysis(1), S_OK) << threadErrorDescription();
    const auto positions = newerModuleEventPositions(m_instrument.get());
    // The connector pair 2 km out (12 m apart, one event at this pulse), the first splice and the end.
    for (double position : {2000.0, 2412.0, 5912.0})
        EXPECT_TRUE(hasNewerModuleEventNear(positions, position, 60.0)) << "no event near " << position << " m";
}

struct FoundEvent {
    double position = 0.0; // m
    LONG type = 0;
    double loss = 0.0;        // dB
    double reflectance = 0.0; // dB
};

double numberAt(SAFEARRAY* record, LONG index)
{
    VARIANT value;
    VariantInit(&value);
    SafeArrayGetElement(record, &index, &value);
    const double number = value.vt == VT_I4 ? value.lVal : value.dblVal;
    VariantClear(&value);
    return number;
}

std::vector<FoundEvent> analysedEvents(IInstrumentOrcaDispatch* instrument)
{
    std::vector<FoundEvent> events;
    for (LONG index = 1;; ++index) {
        SAFEARRAY* record = nullptr;
        if (FAILED(instrument->get_Event(1, index, &record)))
            return events;
        events.push_back({numberAt(record, 0), LONG(numberAt(record, 1)), numberAt(record, 2), numberAt(record, 3)});
        SafeArrayDestroy(record);
    }
}

std::optional<FoundEvent> eventNear(const std::vector<FoundEvent>& events, double position, double tolerance)
{
    for (const FoundEvent& event : events) {
        if (std::abs(event.position - position) <= tolerance)
            return event;
    }
    return std::nullopt;
}

// What a link holds for a trace of this wavelength, pulse and length (the default: the newer
// module's own link).
simulation::GroundTruth truthOf(double wavelength, double pulse, double samplingPeriod, LONG samples,
    const simulation::Link& link = modulebus::defaultPlatformConfig().newerModules.front().link)
{
    simulation::Acquisition acquisition;
    acquisition.wavelength = wavelength;
    acquisition.pulseWidth = pulse;
    acquisition.samplingPeriod = samplingPeriod;
    acquisition.sampleCount = samples;
    acquisition.rmsNoise = -std::numeric_limits<double>::infinity();
    return simulation::LinkLayout(link, acquisition).truth();
}

// The level of a straight stretch of trace, extrapolated to a position: a least-squares line
// through the samples between two positions (m).
double levelAt(const std::vector<double>& levels, double metresPerSample, double from, double to, double position)
{
    const auto first = static_cast<std::size_t>(from / metresPerSample);
    const auto last = std::min(levels.size(), static_cast<std::size_t>(to / metresPerSample));
    double n = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double x = double(i) * metresPerSample;
        n += 1.0;
        sx += x;
        sy += levels[i];
        sxx += x * x;
        sxy += x * levels[i];
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return (sy - slope * sx) / n + slope * position;
}

// As trace-acquire measures: the automatic settings choose range, pulse and time, the
// acquisition runs with them, the trace holds the link's levels and its analysis finds the
// link's reflections and end where they are, and no event where the link has none.
TEST_F(NewerModuleMeasurement, AutomaticSettingsGiveATraceThatHoldsTheLink)
{
    // Attached with the newer family's controller and its events advised first: the instrument
    // adopts the module's settings, its mode among them, when it relays InitDone, so the test
    // chooses its mode after that.
    create();
    Bstr controller = Bstr::fromUtf8("Rera.ModuleOrcaD.ModuleOrcaD");
    ASSERT_EQ(m_instrument->Initialize(0, 0, 0, 2, controller.get(), nullptr), S_OK) << threadErrorDescription();
    ASSERT_TRUE(m_events.waitFor(0x02)) << "no InitDone";
    ASSERT_TRUE(m_events.waitForState(2));
    ASSERT_EQ(m_instrument->put_AcquisitionMode(DispatchAutoSettings), S_OK);
    m_events.clear();
    ASSERT_EQ(m_instrument->Start(), S_OK) << threadErrorDescription();
    ASSERT_TRUE(m_events.waitFor(0x0B, 1, kMeasurementTimeout)) << "no AutoSettingsCompleted";
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);

    double wavelength = 0.0, range = 0.0, pulse = 0.0;
    LONG time = 0;
    ASSERT_EQ(m_instrument->get_Wavelength(&wavelength), S_OK);
    ASSERT_EQ(m_instrument->get_AutoSettingRangeResult(&range), S_OK);
    ASSERT_EQ(m_instrument->get_AutoSettingPulseResult(&pulse), S_OK);
    ASSERT_EQ(m_instrument->get_AutoSettingTimeResult(&time), S_OK);
    ASSERT_EQ(m_instrument->SetSettings(wavelength, range, pulse), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_AcquisitionTime(time), S_OK);
    ASSERT_EQ(m_instrument->put_AcquisitionMode(DispatchAcquisition), S_OK);
    m_events.clear();
    ASSERT_EQ(m_instrument->Start(), S_OK) << threadErrorDescription();
    ASSERT_TRUE(m_events.waitFor(0x07, 1, kMeasurementTimeout)) << "no AcquisitionCompleted";
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);
    ASSERT_EQ(m_instrument->StartAnalysis(1), S_OK) << threadErrorDescription();

    SAFEARRAY* trace = nullptr;
    ASSERT_EQ(m_instrument->get_TraceResult(1, &trace), S_OK);
    const std::vector<double> levels = doublesOf(trace); // and frees it
    ASSERT_FALSE(levels.empty());
    const double metresPerSecond = physics::kSpeedOfLight / (1.4677 * 2.0);
    const double metresPerSample = range / double(levels.size());
    const auto truth = truthOf(wavelength, pulse, metresPerSample / metresPerSecond, LONG(levels.size()));
    const auto events = analysedEvents(m_instrument.get());
    const double tolerance = pulse * metresPerSecond * 2.0 + 2.0 * metresPerSample;
    SCOPED_TRACE(::testing::Message() << "pulse " << pulse * 1e9 << " ns, range " << range << " m");
    ASSERT_GE(truth.events.size(), 2u);
    for (std::size_t i = 0; i < truth.events.size(); ++i) {
        const simulation::TrueEvent& expected = truth.events[i];
        const auto found = eventNear(events, expected.position, tolerance);
        ASSERT_TRUE(found) << "no event near " << expected.position << " m";
        if (expected.kind == simulation::EventKind::Splice) {
            // Read off the trace here, between the splice's neighbours and clear of their pulses;
            // the table's losses are checked by NewerModuleLinkTable.
            const double before = i > 0 ? truth.events[i - 1].position + 30.0 : 30.0;
            const double after = i + 1 < truth.events.size() ? truth.events[i + 1].position - 30.0 : range;
            const double loss = std::abs(levelAt(levels, metresPerSample, before, expected.position - 10.0, expected.position)
                - levelAt(levels, metresPerSample, expected.position + 10.0, after, expected.position));
            EXPECT_NEAR(loss, expected.loss, 0.02) << "trace across the splice at " << expected.position << " m";
            continue;
        }
        if (expected.kind == simulation::EventKind::Reflection && !expected.saturated) {
            EXPECT_NEAR(found->reflectance, expected.reflectance, 0.5) << "reflection at " << expected.position << " m";
        }
    }
    for (const FoundEvent& event : events) {
        const bool onTheLink = event.position <= tolerance
            || std::any_of(truth.events.begin(), truth.events.end(),
                [&](const auto& expected) { return std::abs(expected.position - event.position) <= tolerance; });
        EXPECT_TRUE(onTheLink) << "an event at " << event.position << " m where the link has none";
    }
}

// At a wavelength where the link's slope is a plausible fibre's, the analysis table holds each
// splice at its place with its loss, measured on the shortest pulse.
TEST_F(NewerModuleMeasurement, ShortPulseAnalysisMeasuresEachSpliceOfTheLink)
{
    ASSERT_TRUE(bind(u"Rera.Instrument:addr(0.0.0.2):modctrl(Rera.ModuleOrcaD.ModuleOrcaD):no_hosted"));
    ASSERT_EQ(m_instrument->WaitForReady(120), S_OK) << threadErrorDescription();
    const double wavelength = 1550e-9, range = 10000.0, pulse = 10e-9;
    ASSERT_EQ(m_instrument->SetSettings(wavelength, range, pulse), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_AcquisitionTime(15), S_OK);
    m_events.clear();
    ASSERT_EQ(m_instrument->Start(), S_OK) << threadErrorDescription();
    ASSERT_TRUE(m_events.waitFor(0x07, 1, kMeasurementTimeout)) << "no AcquisitionCompleted";
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);
    ASSERT_EQ(m_instrument->StartAnalysis(1), S_OK) << threadErrorDescription();

    LONG samples = 0;
    ASSERT_EQ(m_instrument->get_TraceSizeResult(1, &samples), S_OK);
    ASSERT_GT(samples, 0);
    const double metresPerSecond = physics::kSpeedOfLight / (1.4677 * 2.0);
    const double metresPerSample = range / double(samples);
    const auto truth = truthOf(wavelength, pulse, metresPerSample / metresPerSecond, samples);
    const auto events = analysedEvents(m_instrument.get());
    const double tolerance = pulse * metresPerSecond * 2.0 + 2.0 * metresPerSample;
    size_t splices = 0;
    for (const simulation::TrueEvent& expected : truth.events) {
        if (expected.kind != simulation::EventKind::Splice)
            continue;
        ++splices;
        const auto found = eventNear(events, expected.position, tolerance);
        ASSERT_TRUE(found) << "no event near the splice at " << expected.position << " m";
        EXPECT_NEAR(found->loss, expected.loss, 0.02) << "splice at " << expected.position << " m";
    }
    EXPECT_GT(splices, 0u) << "the link holds splices to check";
}

// The simulated-link table measured through the newer module (at 1310 nm, where fibres lose
// most, unless a case says otherwise) and analysed by the instrument, against the links' truth,
// with the signal-processing engine's tolerances: each event within one pulse length and two
// samples, the loss of a splice or connector where the trace stands clear of the noise within
// 0.02 dB, an unsaturated reflectance within 0.5 dB.
struct NewerLinkCase {
    const char* link;
    double range; // m
    double pulse; // s
    const char* why;
    double wavelength = 1310e-9;
    bool endClips = false; // the end's reflection drives every gain of the receiver into its limit
};

void PrintTo(const NewerLinkCase& c, std::ostream* os)
{
    *os << c.link << " at " << c.pulse * 1e9 << " ns, " << c.wavelength * 1e9 << " nm (" << c.why << ")";
}

const NewerLinkCase kNewerLinks[] = {
    {"span-25km", 40000.0, 100e-9, "splices down to 0.03 dB and a patch panel at 100 ns"},
    {"span-25km", 40000.0, 1e-6, "the same span at a long pulse"},
    {"span-80km", 100000.0, 1e-6, "0.06 to 0.5 dB, a mid-span reflection with its ghost, an unreflective end"},
    {"connector-pair", 10000.0, 10e-9, "two connectors 12 m apart and splices at the shortest pulse"},
    {"span-18km", 25000.0, 100e-9, "a -16 dB end far out, in the high gain's stretch", 1550e-9, true},
    {"span-18km", 25000.0, 1e-6, "the same end at a long pulse", 1550e-9, true},
    {"span-18km", 25000.0, 10e-9, "a -42 dB connector at the shortest pulse", 1550e-9, true},
    {"span-18km-cabinet", 25000.0, 10e-9, "the -42 dB connector at 12 km, some 20 dB above the noise", 1310e-9, true},
    {"span-18km-cabinet", 25000.0, 10e-9, "the same at 1550 nm", 1550e-9, true},
    {"splice-before-break", 20000.0, 100e-9, "a 0.06 dB splice 800 m before an unreflective break", 1550e-9},
    {"splice-before-break", 20000.0, 1e-6, "the same at a long pulse", 1550e-9},
    {"clipped-end", 10000.0, 1e-6, "a -14 dB end 4.24 km out and the receiver's slow recovery", 1310e-9, true},
    {"clipped-end", 40000.0, 10e-6, "the same at the longest pulse", 1310e-9, true},
};

class NewerModuleLinkTable : public NewerModuleMeasurement, public ::testing::WithParamInterface<NewerLinkCase> {
protected:
    // The measured trace analysed as the instrument analyses the copy it saves, for the statuses
    // and sections its event records leave out. A clipped end reads saturated, its reflectance a
    // bound no stronger than the link's.
    void ExpectEndAndSectionsOfTheLink(const simulation::GroundTruth& truth)
    {
        ComPtr<IDispatch> object;
        ASSERT_EQ(m_instrument->get_TraceObject(object.put()), S_OK);
        auto trace = comQuery<ITrace>(object.get());
        ASSERT_TRUE(trace);
        ComPtr<IEventAnalysis> analysis;
        ASSERT_EQ(CoCreateInstance(CLSID_EventAnalysis, nullptr, CLSCTX_INPROC_SERVER, IEventAnalysis::iid,
                      analysis.putVoid()), S_OK);
        ASSERT_EQ(analysis->put_Trace(trace.get()), S_OK);
        ASSERT_EQ(analysis->Analyse(), S_OK);
        ComPtr<IEventCollection> table;
        ASSERT_EQ(trace->get_EventTable(table.put()), S_OK);
        ASSERT_TRUE(table);
        event_solver_test::expectSectionsOfTheLink(event_solver_test::tableSections(table.get()), truth, 0.02);
        if (!GetParam().endClips)
            return;
        const auto linkEnd = std::find_if(truth.events.begin(), truth.events.end(),
            [](const simulation::TrueEvent& e) { return e.kind == simulation::EventKind::End; });
        ASSERT_NE(linkEnd, truth.events.end());
        LONG count = 0;
        table->get_Count(&count);
        for (LONG i = 0; i < count; ++i) {
            ComPtr<IEvent> item;
            table->get_Item(i, item.put());
            auto event = comQuery<IPhysicalEvent>(item.get());
            LONG status = 0;
            if (!event || (event->get_Status(&status), !(status & EndOfFiber)))
                continue;
            double reflectance = 0.0;
            event->get_Reflectance(&reflectance);
            EXPECT_TRUE(status & Saturated) << "end reflectance " << reflectance << " dB";
            EXPECT_LE(reflectance, linkEnd->reflectance + 0.5) << "a clipped end's reflectance is a bound";
        }
    }

    void SetUp() override
    {
        NewerModuleMeasurement::SetUp();
        auto config = modulebus::defaultPlatformConfig();
        config.newerModules.front().link = simulation::shippedLink(GetParam().link);
        config.newerModules.front().linkName = GetParam().link;
        m_link = config.newerModules.front().link;
        modulebus::SimulatedPlatform::instance().configure(config, m_clock);
    }
    simulation::Link m_link;
};

TEST_P(NewerModuleLinkTable, AnalysedTableMeetsTheLinksTruth)
{
    const NewerLinkCase& c = GetParam();
    ASSERT_TRUE(bind(u"Rera.Instrument:addr(0.0.0.2):modctrl(Rera.ModuleOrcaD.ModuleOrcaD):no_hosted"));
    ASSERT_EQ(m_instrument->WaitForReady(120), S_OK) << threadErrorDescription();
    const double wavelength = c.wavelength;
    ASSERT_EQ(m_instrument->SetSettings(wavelength, c.range, c.pulse), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_AcquisitionTime(10), S_OK);
    m_events.clear();
    ASSERT_EQ(m_instrument->Start(), S_OK) << threadErrorDescription();
    ASSERT_TRUE(m_events.waitFor(0x07, 1, kMeasurementTimeout)) << "no AcquisitionCompleted";
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);
    ASSERT_EQ(m_instrument->StartAnalysis(1), S_OK) << threadErrorDescription();

    SAFEARRAY* trace = nullptr;
    ASSERT_EQ(m_instrument->get_TraceResult(1, &trace), S_OK);
    const std::vector<double> levels = doublesOf(trace); // and frees it
    ASSERT_FALSE(levels.empty());
    const double metresPerSecond = physics::kSpeedOfLight / (1.4677 * 2.0);
    const double metresPerSample = c.range / double(levels.size());
    const auto truth = truthOf(wavelength, c.pulse, metresPerSample / metresPerSecond, LONG(levels.size()), m_link);
    const auto events = analysedEvents(m_instrument.get());
    const double pulseLength = c.pulse * metresPerSecond;
    const double tolerance = pulseLength + 2.0 * metresPerSample;
    SCOPED_TRACE(::testing::Message() << "at " << wavelength * 1e9 << " nm");
    // The noise floor: the mean level well beyond the fibre's end.
    const auto floorFrom = std::min(levels.size() - 1, std::size_t((truth.fibreEnd + 2.0 * pulseLength + 500.0) / metresPerSample));
    const double noise = std::accumulate(levels.begin() + std::ptrdiff_t(floorFrom), levels.end(), 0.0)
        / double(levels.size() - floorFrom);
    auto nearReflection = [&](const simulation::TrueEvent& event) {
        return std::any_of(truth.events.begin(), truth.events.end(), [&](const simulation::TrueEvent& other) {
            return &other != &event && other.kind == simulation::EventKind::Reflection
                && std::abs(other.position - event.position) < 2.0 * pulseLength + 2.0 * metresPerSample;
        });
    };
    for (const simulation::TrueEvent& expected : truth.events) {
        if (expected.kind == simulation::EventKind::Ghost || expected.position < tolerance)
            continue;
        const auto found = eventNear(events, expected.position, tolerance);
        ASSERT_TRUE(found) << "no event near " << expected.position << " m";
        if (nearReflection(expected))
            continue;
        const std::size_t at = std::min(levels.size() - 1, std::size_t(expected.position / metresPerSample));
        const bool clear = levels[at] - noise >= 20.0;
        if (expected.kind != simulation::EventKind::End && clear) {
            EXPECT_NEAR(found->loss, expected.loss, 0.02) << "loss at " << expected.position << " m";
        }
        if (expected.kind == simulation::EventKind::Reflection && !expected.saturated) {
            EXPECT_EQ(found->type, 3) << "the reflection at " << expected.position << " m";
            EXPECT_NEAR(found->reflectance, expected.reflectance, 0.5) << "reflection at " << expected.position << " m";
        }
    }
    ExpectEndAndSectionsOfTheLink(truth);
}

std::string NewerLinkName(const ::testing::TestParamInfo<NewerLinkCase>& info)
{
    std::string name = std::string(info.param.link) + "_" + std::to_string(std::lround(info.param.pulse * 1e9)) + "ns_"
        + std::to_string(int(std::lround(info.param.wavelength * 1e9))) + "nm";
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(ShippedLinks, NewerModuleLinkTable, ::testing::ValuesIn(kNewerLinks), NewerLinkName);

// The total ORL of the measured trace, analysed as the instrument analyses the copy it saves,
// against the link's own from its reflections and backscatter: a bound marked saturated
// (negative) where the end clips the receiver, the link's own where nothing clips.
class NewerModuleOrl : public NewerModuleLinkTable { };

TEST_P(NewerModuleOrl, IsTheLinksOwnOrABoundMarkedSaturated)
{
    const NewerLinkCase& c = GetParam();
    ASSERT_TRUE(bind(u"Rera.Instrument:addr(0.0.0.2):modctrl(Rera.ModuleOrcaD.ModuleOrcaD):no_hosted"));
    ASSERT_EQ(m_instrument->WaitForReady(120), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->SetSettings(c.wavelength, c.range, c.pulse), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_AcquisitionTime(5), S_OK);
    m_events.clear();
    ASSERT_EQ(m_instrument->Start(), S_OK) << threadErrorDescription();
    ASSERT_TRUE(m_events.waitFor(0x07, 1, kMeasurementTimeout)) << "no AcquisitionCompleted";
    ASSERT_EQ(m_instrument->WaitForReady(60), S_OK);
    SAFEARRAY* levels = nullptr;
    ASSERT_EQ(m_instrument->get_TraceResult(1, &levels), S_OK);
    const auto count = LONG(doublesOf(levels).size()); // and frees it
    ComPtr<IDispatch> object;
    ASSERT_EQ(m_instrument->get_TraceObject(object.put()), S_OK);
    auto trace = comQuery<ITrace>(object.get());
    ASSERT_TRUE(trace);
    ComPtr<IEventAnalysis> analysis;
    ASSERT_EQ(CoCreateInstance(CLSID_EventAnalysis, nullptr, CLSCTX_INPROC_SERVER, IEventAnalysis::iid,
                  analysis.putVoid()),
        S_OK);
    ASSERT_EQ(analysis->put_Trace(trace.get()), S_OK);
    ASSERT_EQ(analysis->Analyse(), S_OK);
    const double metresPerSecond = physics::kSpeedOfLight / (1.4677 * 2.0);
    const double samplingPeriod = c.range / double(count) / metresPerSecond;
    const auto linkTruth = truthOf(c.wavelength, c.pulse, samplingPeriod, count, m_link);
    ASSERT_FALSE(linkTruth.sections.empty());
    // The module knows only the backscatter its setup gives a trace, the wavelength's default, and
    // refers the returned light to it: a first fibre of another backscatter moves the ORL by the
    // difference, as a real instrument's.
    const double truth = simulation::returnLoss(linkTruth) + linkTruth.sections.front().backscatter
        - simulation::singleModeDefaults(c.wavelength).backscatter;
    double orl = 0.0;
    ASSERT_EQ(trace->get_TotalOrl(&orl), S_OK);
    if (c.endClips) {
        EXPECT_LT(orl, 0.0) << "a clipped peak marks the value";
        EXPECT_GT(-orl, truth);
    } else {
        EXPECT_NEAR(orl, truth, 0.05);
    }
}

const NewerLinkCase kOrlLinks[] = {
    {"patch-cord", 10000.0, 10e-9, "a 20 m cord, its end clipped", 1310e-9, true},
    {"patch-cord", 10000.0, 100e-9, "a 20 m cord within the launch's event", 1550e-9, true},
    {"span-80km", 100000.0, 1e-6, "an unreflective end"},
    // Fibres of -81.9 and -81.4 dB at every wavelength: some 2.5 dB under the setup's at 1310 nm.
    {"gainer", 25000.0, 1e-6, "a backscatter that rises mid-way, under the setup's", 1310e-9},
    {"gainer", 25000.0, 100e-9, "the same at 100 ns", 1310e-9},
    {"gainer", 25000.0, 1e-6, "the same at 1550 nm, where the setup's is the fibre's", 1550e-9},
    {"clipped-end", 40000.0, 10e-6, "a -14 dB end clipped at the longest pulse", 1310e-9, true},
};

INSTANTIATE_TEST_SUITE_P(ShippedLinks, NewerModuleOrl, ::testing::ValuesIn(kOrlLinks), NewerLinkName);

} // namespace
} // namespace instrument_orca::testing
