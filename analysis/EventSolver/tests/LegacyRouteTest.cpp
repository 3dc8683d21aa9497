// Which analysis a trace gets by its module model: the legacy analysis server for 108 and below
// (and every negative model) unless the trace is longer than it holds, the legacy engine from 109
// to 154, the signal-processing engine from 155 on and for those long traces; how the table the
// legacy server writes is reworked; and the values the analyses refuse.

#include "SolverTestSupport.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"

#include <cmath>
#include <functional>
#include <mutex>
#include <thread>

namespace event_solver_test {
namespace {

constexpr char16_t kLegacySolverProgId[] = u"Rera.LegacySolver.EventAnalysis";

// What the spy writes as the legacy server's table: cursors of a launch, the connector of the
// 25 km span and its end, with values the server leaves for the trace analysis to measure.
struct SpyEvent {
    int type;
    int status;
    int cursorA;
    int cursorB;
};

const SpyEvent kSpyTable[] = {
    {Reflection, LaunchLevel, 0, 5},
    {Reflection, 0, 3073, 3080},
    {Reflection, EndOfFiber, 6122, 6140},
};

// Stands in for the legacy analysis server's class: counts its analyses, writes a fixed table or
// fails with an error object of its own.
class CLegacySolverSpy : public ObjectRoot, public IEventAnalysis, public SupportsErrorInfo<IEventAnalysis> {
public:
    using Interfaces = InterfaceList<IEventAnalysis, ISupportErrorInfo>;

    static int analyses;
    static bool fail;
    static std::vector<SpyEvent> table;

    HRESULT get_Trace(ITrace** value) override { return m_Trace.copyTo(value), S_OK; }
    HRESULT put_Trace(ITrace* value) override { return m_Trace = value, S_OK; }
    HRESULT get_KeepSpanStart(LONG* value) override { return *value = 0, S_OK; }
    HRESULT put_KeepSpanStart(LONG) override { return S_OK; }
    HRESULT get_KeepSpanEnd(LONG* value) override { return *value = 0, S_OK; }
    HRESULT put_KeepSpanEnd(LONG) override { return S_OK; }
    HRESULT Analyse() override
    {
        ++analyses;
        if (fail) {
            SetErrorInfo(0, makeErrorInfo(IID_IEventAnalysis, u"LegacySolverSpy", u"The spy refuses.").get());
            return E_FAIL;
        }
        auto table = create<IEventCollection>(CLSID_EventCollection);
        for (const SpyEvent& e : CLegacySolverSpy::table) {
            auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
            event->put_Type(static_cast<EEventType>(e.type));
            event->put_Status(e.status);
            event->put_SubCursorA(e.cursorA);
            event->put_CursorA(e.cursorA);
            event->put_CursorB(e.cursorB);
            event->put_SubCursorB(e.cursorB);
            table->Add(comQuery<IEvent>(event.get()).get());
        }
        return m_Trace->put_EventTable(table.get());
    }

private:
    ComPtr<ITrace> m_Trace;
};

int CLegacySolverSpy::analyses = 0;
bool CLegacySolverSpy::fail = false;
std::vector<SpyEvent> CLegacySolverSpy::table;

// A legacy server whose objects cannot be made, and says nothing about why.
class CUnavailableLegacySolver : public CLegacySolverSpy {
public:
    HRESULT finalConstruct() { return E_ACCESSDENIED; }
};

// Serves the spy in place of the registered legacy server for the length of a test.
class LegacySolverRoute : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLegacySolverSpy::analyses = 0;
        CLegacySolverSpy::fail = false;
        CLegacySolverSpy::table.assign(std::begin(kSpyTable), std::end(kSpyTable));
        ASSERT_EQ(CLSIDFromProgID(kLegacySolverProgId, &m_Clsid), S_OK) << "the legacy server is registered";
        Serve<CLegacySolverSpy>();
    }
    void TearDown() override { CoRevokeClassObject(m_Cookie); }

    template <class Solver>
    void Serve()
    {
        if (m_Cookie)
            CoRevokeClassObject(m_Cookie);
        ComPtr<IUnknown> factory;
        ASSERT_EQ(ClassFactory<Solver>::getClassObject(IID_IUnknown, factory.putVoid()), S_OK);
        ASSERT_EQ(CoRegisterClassObject(m_Clsid, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_Cookie),
            S_OK);
    }

    static ComPtr<ISinglePulseTrace> Trace(int model)
    {
        TraceRecipe recipe = spanRecipe();
        recipe.modelNumber = model;
        return makeTrace(recipe);
    }

    CLSID m_Clsid{};
    DWORD m_Cookie = 0;
};

struct RouteCase {
    int model;
    bool legacyServer;
    const char* why;
};

const RouteCase kRoutes[] = {
    {108, true, "the legacy server's last model"},
    {-1, true, "every file of another instrument"},
    {-32768, true, "any negative model"},
    {0, true, "model 0"},
    {109, false, "the legacy engine's first model"},
    {142, false, "the simulated older-family module"},
    {154, false, "the legacy engine's last model"},
    {65536 + 108, false, "above 108 as a whole number: the legacy engine by its low 16 bits"},
    {155, false, "the signal-processing engine"},
};

TEST_F(LegacySolverRoute, HandsTheOldestModelsToTheLegacyServer)
{
    for (const auto& c : kRoutes) {
        CLegacySolverSpy::analyses = 0;
        auto trace = Trace(c.model);
        EXPECT_EQ(analyse(trace.get()), S_OK) << c.why << ": " << takeError().description;
        EXPECT_EQ(CLegacySolverSpy::analyses, c.legacyServer ? 1 : 0) << c.why;
    }
}

// Other makers' instruments write 64k to 256k samples, more than the legacy server holds: those
// traces go to the signal-processing engine instead of being refused.
TEST_F(LegacySolverRoute, HandsTracesTooLongForTheLegacyServerToTheSignalProcessingEngine)
{
    struct LengthCase {
        int model;
        int samples;
        bool legacyServer;
    };
    const LengthCase cases[] = {
        {-1, 32000, true}, {108, 32000, true}, {-1, 32001, false}, {0, 40000, false}, {108, 65536, false},
    };
    for (const auto& c : cases) {
        CLegacySolverSpy::analyses = 0;
        TraceRecipe recipe = linkRecipe("span-25km", 100e-9, 10e-9, c.samples);
        recipe.modelNumber = c.model;
        auto trace = makeTrace(recipe);
        EXPECT_EQ(analyse(trace.get()), S_OK) << c.model << ", " << c.samples << ": " << takeError().description;
        EXPECT_EQ(CLegacySolverSpy::analyses, c.legacyServer ? 1 : 0) << c.model << ", " << c.samples;
    }
}

TEST_F(LegacySolverRoute, ReworksTheTableTheLegacyServerWrites)
{
    auto trace = Trace(108);
    ASSERT_EQ(analyse(trace.get()), S_OK) << takeError().description;
    ComPtr<IEventCollection> table;
    ASSERT_EQ(trace->get_EventTable(table.put()), S_OK);
    LONG count = 0;
    table->get_Count(&count);
    EXPECT_EQ(count, 5) << "the three events with the two sections between them";
    const auto events = physicalEvents(table.get());
    ASSERT_EQ(events.size(), 3u);
    LONG status = 0;
    events.front()->get_Status(&status);
    EXPECT_TRUE(status & SpanStart) << "the first event starts the span";
    events.back()->get_Status(&status);
    EXPECT_TRUE(status & SpanEnd) << "the fibre end ends it";
    double loss = 0.0;
    double reflectance = 0.0;
    events[1]->get_Loss(&loss);
    events[1]->get_Reflectance(&reflectance);
    EXPECT_NEAR(loss, 0.45, 0.1) << "the connector measured by this server";
    EXPECT_NEAR(reflectance, -45.0, 1.0);
    double spansLength = 0.0;
    trace->get_SpansLength(&spansLength);
    EXPECT_NEAR(spansLength, 25000.0, 30.0);
    ComPtr<ISoftwareContext> context;
    trace->get_SoftwareContext(context.put());
    EXPECT_TRUE(context) << "the trace carries this server's stamp";
}

// The legacy server types the 0.12 dB splice of the span as a gain and finds echoes in the noise
// after the end; the re-measure types the splice by its loss, never turns an echo into a splice
// of the noise's "loss", and measures no fibre between the echoes.
TEST_F(LegacySolverRoute, ReMeasuredTypesAgreeWithTheirValuesAndEchoesStayEchoes)
{
    CLegacySolverSpy::table = {
        {Reflection, LaunchLevel, 0, 5},
        {Reflection, 0, 3073, 3080},
        {PositiveSplice, 0, 4038, 4060},
        {Reflection, EndOfFiber, 6122, 6140},
        {Reflection, Echo, 6900, 6910},
        {Reflection, Echo, 7400, 7420},
        {NegativeSplice, Echo, 7800, 7804},
    };
    auto trace = Trace(-1);
    ASSERT_EQ(analyse(trace.get()), S_OK) << takeError().description;
    ComPtr<IEventCollection> table;
    ASSERT_EQ(trace->get_EventTable(table.put()), S_OK);
    bool afterEnd = false;
    bool spliceSeen = false;
    for (const auto& event : physicalEvents(table.get())) {
        EEventType type{};
        LONG status = 0;
        LONG cursor = 0;
        double loss = 0.0;
        event->get_Type(&type);
        event->get_Status(&status);
        event->get_CursorA(&cursor);
        event->get_Loss(&loss);
        if (type == NegativeSplice || type == PositiveSplice) {
            EXPECT_EQ(type, loss > 0.0 ? NegativeSplice : PositiveSplice) << "at " << cursor << ", loss " << loss;
            spliceSeen = spliceSeen || std::abs(cursor - 4038) < 30;
        }
        if (afterEnd) {
            EXPECT_EQ(type, Reflection) << "at " << cursor;
            EXPECT_TRUE(status & Echo) << "at " << cursor;
            EXPECT_TRUE(std::isnan(loss)) << "at " << cursor << ": " << loss;
        }
        afterEnd = afterEnd || (status & EndOfFiber);
    }
    EXPECT_TRUE(afterEnd) << "the fibre end is kept";
    EXPECT_TRUE(spliceSeen) << "the splice is kept, typed by its loss";
    for (const auto& section : tableSections(table.get())) {
        if (section.beyondEnd) {
            EXPECT_TRUE(std::isnan(section.loss)) << section.loss << " dB at " << section.position << " m";
        }
    }
}

TEST_F(LegacySolverRoute, PassesTheLegacyServersErrorOnUnchanged)
{
    CLegacySolverSpy::fail = true;
    auto trace = Trace(-1);
    EXPECT_EQ(analyse(trace.get()), E_FAIL);
    const auto error = takeError();
    EXPECT_EQ(error.description, "The spy refuses.");
    EXPECT_EQ(error.source, "LegacySolverSpy");
}

TEST_F(LegacySolverRoute, NamesTheLegacyServerWhenItCannotBeCreated)
{
    Serve<CUnavailableLegacySolver>();
    auto trace = Trace(108);
    EXPECT_EQ(analyse(trace.get()), E_ACCESSDENIED);
    const auto error = takeError();
    EXPECT_EQ(error.source, "Rera.LegacySolver.EventAnalysis");
    EXPECT_EQ(error.iid, IID_IClassFactory);
    EXPECT_FALSE(error.description.empty()) << "the system's text for the code";
}

using SpoilTrace = std::function<void(ISinglePulseTrace*, IAcquisitionData*)>;

struct RefusalCase {
    int model;
    SpoilTrace spoil;
    const char* what;
};

ComPtr<IAcquisitionData> FirstAcquisitionOf(ISinglePulseTrace* trace)
{
    ComPtr<IAcquisitionDataCollection> list;
    trace->get_AcquisitionDatas(list.put());
    ComPtr<IAcquisitionData> data;
    list->get_Item(0, data.put());
    return data;
}

void SpoilGroupIndex(ISinglePulseTrace* trace, double value)
{
    ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
    trace->get_PhysicalFiberCharacteristics(sections.put());
    ComPtr<IPhysicalFiberSectionCharacteristics> first;
    sections->get_Item(0, first.put());
    first->put_Ior(value);
}

const RefusalCase kRefusals[] = {
    {108, [](auto*, auto* a) { a->put_NominalPulseWidth(0.0); }, "pulse width"},
    {-1, [](auto*, auto* a) { a->put_NominalPulseWidth(std::nan("")); }, "pulse width"},
    {108, [](auto* t, auto*) { t->put_SamplingPeriod(0.0); }, "sampling period"},
    {-1, [](auto* t, auto*) { t->put_SamplingPeriod(INFINITY); }, "sampling period"},
    {142, [](auto*, auto* a) { a->put_NominalPulseWidth(3e-9); }, "pulse width"},
    {142, [](auto*, auto* a) { a->put_NominalPulseWidth(25e-6); }, "pulse width"},
    {142, [](auto*, auto* a) { a->put_RangeEnd(0.0); }, "range"},
    // Every position is divided by it: 0 or not a number made them null.
    {-1, [](auto* t, auto*) { SpoilGroupIndex(t, 0.0); }, "group index"},
    {-1, [](auto* t, auto*) { SpoilGroupIndex(t, std::nan("")); }, "group index"},
    {200, [](auto* t, auto*) { SpoilGroupIndex(t, 0.0); }, "group index"},
    {200, [](auto* t, auto*) { SpoilGroupIndex(t, -1.4677); }, "group index"},
    {142, [](auto* t, auto*) { SpoilGroupIndex(t, 14677.0); }, "group index"},
};

// The legacy analyses divide by the pulse and the period, and every analysis by the group index: a
// trace without them is refused before any analysis runs, and keeps its table.
TEST_F(LegacySolverRoute, RefusesPulsesPeriodsRangesAndGroupIndexesTheAnalysesCannotTake)
{
    for (const auto& c : kRefusals) {
        CLegacySolverSpy::analyses = 0;
        auto trace = Trace(c.model);
        c.spoil(trace.get(), FirstAcquisitionOf(trace.get()).get());
        EXPECT_EQ(analyse(trace.get()), E_INVALIDARG) << "model " << c.model << ", " << c.what;
        EXPECT_EQ(takeError().description, std::string("The ") + c.what + " of the trace cannot be analysed.");
        EXPECT_EQ(CLegacySolverSpy::analyses, 0) << "model " << c.model << ", " << c.what;
        ComPtr<IEventCollection> table;
        trace->get_EventTable(table.put());
        EXPECT_FALSE(table) << "model " << c.model << ", " << c.what;
    }
}

// An empty trace gave an empty table without a word, by every road.
TEST_F(LegacySolverRoute, RefusesATraceWithoutSamplesSayingSo)
{
    for (int model : {-1, 142, 200}) {
        CLegacySolverSpy::analyses = 0;
        TraceRecipe recipe = spanRecipe();
        recipe.input.samples.clear();
        recipe.modelNumber = model;
        auto trace = makeTrace(recipe);
        EXPECT_EQ(analyse(trace.get()), E_INVALIDARG) << "model " << model;
        EXPECT_EQ(takeError().description, "The trace holds no samples: there is nothing to analyse.") << model;
        EXPECT_EQ(CLegacySolverSpy::analyses, 0) << "model " << model;
    }
}

TEST(LegacyEngineRoute, RefusesMoreSamplesThanTheLegacyEngineCounts)
{
    TraceRecipe recipe = linkRecipe("span-25km", 100e-9, 5e-9, 65536);
    recipe.modelNumber = 142;
    auto trace = makeTrace(recipe);
    EXPECT_EQ(analyse(trace.get()), E_INVALIDARG);
    EXPECT_EQ(takeError().description, "The number of samples of the trace cannot be analysed.");
}

// With the legacy analysis server itself: the oldest models come back analysed and spanned.
TEST(LegacySolverServer, AnalysesTheOldestModelsThroughTheTraceAnalysis)
{
    for (int model : {108, -1}) {
        TraceRecipe recipe = spanRecipe();
        recipe.modelNumber = model;
        auto trace = makeTrace(recipe);
        ASSERT_EQ(analyse(trace.get()), S_OK) << "model " << model << ": " << takeError().description;
        ComPtr<IEventCollection> table;
        ASSERT_EQ(trace->get_EventTable(table.put()), S_OK);
        ASSERT_TRUE(table) << "model " << model;
        const auto events = physicalEvents(table.get());
        ASSERT_GE(events.size(), 2u) << "model " << model;
        LONG first = 0;
        events.front()->get_Status(&first);
        EXPECT_TRUE(first & SpanStart) << "model " << model;
        ComPtr<IPhysicalEvent> end;
        table->get_FiberEndEvent(end.put());
        ASSERT_TRUE(end) << "model " << model;
        double position = 0.0;
        end->get_Position(&position);
        EXPECT_NEAR(position, 25000.0, 50.0) << "model " << model;
    }
}

// The lengths current instruments write, through the real servers: analysed, not refused.
TEST(LegacySolverServer, LongTracesOfOtherInstrumentsAreAnalysedByTheSignalProcessingEngine)
{
    for (int samples : {65536, 131072, 262144}) {
        // The same 335 us of round trip whatever the length: the link's end lies inside.
        TraceRecipe recipe = linkRecipe("span-25km", 100e-9, 5e-9 * 65536 / samples, samples);
        recipe.modelNumber = -1;
        auto trace = makeTrace(recipe);
        ASSERT_EQ(analyse(trace.get()), S_OK) << samples << " samples: " << takeError().description;
        ComPtr<IEventCollection> table;
        ASSERT_EQ(trace->get_EventTable(table.put()), S_OK);
        ASSERT_TRUE(table) << samples;
        ComPtr<IPhysicalEvent> end;
        table->get_FiberEndEvent(end.put());
        ASSERT_TRUE(end) << samples;
        double position = 0.0;
        end->get_Position(&position);
        EXPECT_NEAR(position, 25000.0, 50.0) << samples;
    }
}

// Two analyses on two threads find what each finds alone.
TEST(LegacyEngineRoute, AnalysesOnTwoThreadsFindWhatEachFindsAlone)
{
    auto describe = [](ITrace* trace) {
        std::string text;
        ComPtr<IEventCollection> table;
        trace->get_EventTable(table.put());
        for (const auto& event : physicalEvents(table.get())) {
            LONG a = 0;
            double loss = 0.0;
            event->get_CursorA(&a);
            event->get_Loss(&loss);
            text += std::to_string(a) + ":" + std::to_string(loss) + " ";
        }
        return text;
    };
    auto trace = [](const char* link, double pulse, double period, int count) {
        TraceRecipe recipe = linkRecipe(link, pulse, period, count);
        recipe.modelNumber = 142;
        return makeTrace(recipe);
    };
    auto first = trace("span-25km", 100e-9, 40e-9, 8192);
    auto second = trace("span-80km", 1e-6, 100e-9, 16384);
    ASSERT_EQ(analyse(first.get()), S_OK);
    ASSERT_EQ(analyse(second.get()), S_OK);
    const std::string alone1 = describe(first.get());
    const std::string alone2 = describe(second.get());
    HRESULT hr1 = E_FAIL;
    HRESULT hr2 = E_FAIL;
    std::thread one([&] { hr1 = analyse(first.get()); });
    std::thread two([&] { hr2 = analyse(second.get()); });
    one.join();
    two.join();
    EXPECT_EQ(hr1, S_OK);
    EXPECT_EQ(hr2, S_OK);
    EXPECT_EQ(describe(first.get()), alone1);
    EXPECT_EQ(describe(second.get()), alone2);
}

} // namespace
} // namespace event_solver_test
