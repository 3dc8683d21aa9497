// Checks a technician runs in the field: macro-bends from traces at several wavelengths, and the
// connection at the end of a calibrated launch cable.

#include "FieldLinkSupport.h"

#include "analysis/EventSolver/engine/ConnectorCheckEngine.h"
#include "platform/simulation/LinkVariants.h"

#include <cmath>

namespace event_solver_test {
namespace {

using simulation::Link;
using simulation::LinkElement;

// A splice at 4 km (0.3 dB at every wavelength) and a bend at 9 km that loses only above 1560 nm.
Link bentFibre(double wavelength)
{
    Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(4000.0), LinkElement::splice(0.3),
        LinkElement::section(8000.0), LinkElement::end(-14.0)};
    // The bend's loss grows by 0.02 dB for each nanometre above 1560: at 1625 nm that is 65 * 0.02
    // = 1.3 dB, the value the tests expect, while 1550 and 1310 nm lose nothing there.
    return simulation::linkWithBend(link, {9000.0, 1560e-9, 0.02}, wavelength);
}

// Simulating and analysing three traces is done once for the suite, and the tests share the
// result. They must therefore only read the traces: a change to one would show in whichever test
// runs next.
class MacroBends : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_Traces = new ComPtr<ITraceCollection>(create<ITraceCollection>(CLSID_TraceCollection));
        // The order fixes the indexes the tests use: Trace(0) is 1550 nm and Trace(1) is 1625 nm.
        // It is deliberately not sorted by wavelength, so the tests do not depend on a sorted
        // collection.
        for (double wavelength : {1550e-9, 1625e-9, 1310e-9}) {
            auto trace = analysedTrace(bentFibre(wavelength), fieldAcquisition(wavelength));
            (*s_Traces)->Add(trace.get());
        }
    }
    static void TearDownTestSuite()
    {
        // Releases the collection while the suite is being torn down; a static ComPtr held by
        // value would keep it until the program's static objects are destroyed.
        delete s_Traces;
        s_Traces = nullptr;
    }
    static ComPtr<ITrace> Trace(LONG i)
    {
        ComPtr<ITrace> trace;
        (*s_Traces)->get_Item(i, trace.put());
        return trace;
    }
    // Returns the first event less than 60 m from the position, not the nearest one. That is
    // enough here because the splice and the bend lie 5 km apart. Null means the table has nothing
    // there.
    static ComPtr<IPhysicalEvent> EventNear(ITrace* trace, double position)
    {
        ComPtr<IEventCollection> table;
        trace->get_EventTable(table.put());
        for (const auto& e : physicalEvents(table.get())) {
            double p = 0.0;
            e->get_Position(&p);
            if (std::fabs(p - position) < 60.0)
                return e;
        }
        return nullptr;
    }
    static ComPtr<ITraceCollection>* s_Traces;
};

ComPtr<ITraceCollection>* MacroBends::s_Traces = nullptr;

TEST_F(MacroBends, ABendAtTheLongestWavelengthOnlyIsReportedAndASpliceIsNot)
{
    auto bending = create<IMacroBending>(CLSID_MacroBending);
    ASSERT_EQ(bending->put_Traces(s_Traces->get()), S_OK);
    ASSERT_EQ(bending->Analyse(0.5), S_OK) << takeError().description;
    ComPtr<IMacroBendingEventCollection> found;
    ASSERT_EQ(bending->get_EventTable(found.put()), S_OK);
    ASSERT_TRUE(found);
    LONG count = 0;
    found->get_Count(&count);
    // The splice loses the same 0.3 dB at each wavelength and must drop out, which leaves the bend
    // as item 0.
    ASSERT_EQ(count, 1);
    ComPtr<IMacroBendingEvent> bend;
    found->get_Item(0, bend.put());
    double position = 0.0, loss = 0.0;
    bend->get_Position(&position);
    bend->get_Loss(&loss);
    EXPECT_NEAR(position, 9000.0, 60.0);
    EXPECT_NEAR(loss, 1.3, 0.15);
    // Each flag starts at the opposite of the value expected, so a getter that leaves it untouched
    // fails.
    VARIANT_BOOL existing1 = VARIANT_TRUE, existing2 = VARIANT_FALSE;
    bend->get_ExistingEvent1(&existing1);
    bend->get_ExistingEvent2(&existing2);
    EXPECT_EQ(existing1, VARIANT_FALSE);
    EXPECT_EQ(existing2, VARIANT_TRUE) << "nothing at 9 km at 1550 nm: the second event was built there";
    ComPtr<IEvent> event1;
    bend->get_Event1(event1.put());
    EEventType type{};
    comQuery<IPhysicalEvent>(event1.get())->get_Type(&type);
    EXPECT_EQ(type, Reflection);
}

TEST_F(MacroBends, NoTracesIsRefused)
{
    auto bending = create<IMacroBending>(CLSID_MacroBending);
    EXPECT_EQ(bending->Analyse(0.5), hresultOf(0xC0040400));
    EXPECT_EQ(takeError().description, "No trace has been given.");
}

TEST_F(MacroBends, DeltaLossIsTheLongerWavelengthsLossLessTheShorters)
{
    // No traces are given to this object: ComputeDeltaLoss works from the traces and events passed
    // to it, without put_Traces or Analyse.
    auto bending = create<IMacroBending>(CLSID_MacroBending);
    auto at1550 = Trace(0), at1625 = Trace(1);
    auto splice1550 = EventNear(at1550.get(), 4000.0), splice1625 = EventNear(at1625.get(), 4000.0);
    auto bend1625 = EventNear(at1625.get(), 9000.0);
    ASSERT_TRUE(splice1550 && splice1625 && bend1625);
    double loss = 0.0;
    ASSERT_EQ(bending->ComputeDeltaLoss(at1625.get(), splice1625.get(), at1550.get(), splice1550.get(), &loss), S_OK)
        << takeError().description;
    // 0.3 dB at both wavelengths, so the difference is about zero.
    EXPECT_NEAR(loss, 0.0, 0.1);
    // The 1550 nm trace has no event at the bend, so null is passed for it and the loss there is
    // taken at the other event's place: 1.3 - 0 = 1.3 dB.
    ASSERT_EQ(bending->ComputeDeltaLoss(at1625.get(), bend1625.get(), at1550.get(), nullptr, &loss), S_OK)
        << takeError().description;
    EXPECT_NEAR(loss, 1.3, 0.2) << "the bend measured where it lies on the 1550 nm trace";
}

TEST_F(MacroBends, DeltaLossChecksItsArgumentsBeforeWriting)
{
    auto bending = create<IMacroBending>(CLSID_MacroBending);
    auto trace = Trace(0);
    auto event = EventNear(trace.get(), 4000.0);
    EXPECT_EQ(bending->ComputeDeltaLoss(trace.get(), event.get(), trace.get(), event.get(), nullptr), E_POINTER);
    double loss = 0.0;
    EXPECT_EQ(bending->ComputeDeltaLoss(nullptr, event.get(), trace.get(), event.get(), &loss), hresultOf(0xC0040400));
    // One missing event is accepted, as the test above shows, but with both missing there is no
    // position to measure at.
    EXPECT_EQ(bending->ComputeDeltaLoss(trace.get(), nullptr, trace.get(), nullptr, &loss), hresultOf(0xC0040421));
    EXPECT_EQ(takeError().description,
        "Invalid argument, argument 2 and/or 4 must valid physical event( != NULL).");
}

// The connector check: a launch cable calibrated alone, then the same cable before the fibre.
Link fibreUnderTest(double connectorLoss, double reflectance)
{
    Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(3000.0), LinkElement::end(-14.0)};
    // The two parameters describe the joint between the 1000 m cable and the fibre, which is the
    // connection being checked.
    return simulation::withLaunchCable(link, 1000.0, connectorLoss, reflectance);
}

struct ConnectionCase {
    const char* name;
    double loss;
    double reflectance;
    LONG status;
    EEventType type;
};

class ConnectorCheck : public ::testing::TestWithParam<ConnectionCase> { };

TEST_P(ConnectorCheck, CalibratesTheLaunchCableThenChecksTheConnection)
{
    const ConnectionCase& c = GetParam();
    auto check = create<IConnectorCheck>(CLSID_ConnectorCheck);
    // The cable is 1000 m long here and in fibreUnderTest. The two must stay equal, since the
    // calibration on the cable alone is what tells Check where to look for the connection.
    auto launch = analysedTrace(simulation::launchCableAlone(1000.0, -14.0), fieldAcquisition());
    ASSERT_EQ(check->put_LaunchCableTrace(launch.get()), S_OK);
    ASSERT_EQ(check->CalibrateLaunch(), S_OK) << takeError().description;
    auto current = analysedTrace(fibreUnderTest(c.loss, c.reflectance), fieldAcquisition());
    ASSERT_EQ(check->put_CurrentTrace(current.get()), S_OK);
    EConnectorCheckStatus status{};
    ASSERT_EQ(check->Check(&status), S_OK) << takeError().description;
    EXPECT_EQ(status, c.status);
    ComPtr<IPhysicalEvent> event;
    check->get_Event(event.put());
    ASSERT_TRUE(event);
    EEventType type{};
    event->get_Type(&type);
    EXPECT_EQ(type, c.type);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Connections, ConnectorCheck,
    ::testing::Values(ConnectionCase{"GoodReflective", 0.2, -50.0, 0, Reflection},
        ConnectionCase{"LossyReflective", 0.9, -50.0, 2, Reflection},
        ConnectionCase{"StrongReflection", 0.2, -30.0, 4, Reflection}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectorCheckObject, AConnectionWithoutReflectanceIsTypedByItsLossAsEverywhere)
{
    namespace dsp = DuveSignalProcessing;
    // NaN stands for no measured reflectance, and then the sign of the loss decides: a loss of 0.8
    // is a negative splice and a gain, written -0.1, a positive one. With a reflectance present,
    // 0.2 dB is a reflection.
    EXPECT_EQ(dsp::ConnectionType(0.8, std::nan("")), dsp::NegativeSplice);
    EXPECT_EQ(dsp::ConnectionType(-0.1, std::nan("")), dsp::PositiveSplice);
    EXPECT_EQ(dsp::ConnectionType(0.2, -40.0), dsp::Reflection);
}

TEST(ConnectorCheckObject, DefaultsAndMissingTraces)
{
    auto check = create<IConnectorCheck>(CLSID_ConnectorCheck);
    double loss = 0.0, reflectance = 0.0;
    check->get_LossThreshold(&loss);
    check->get_ReflectanceThreshold(&reflectance);
    // The connection cases above set no thresholds of their own and rely on these two defaults.
    EXPECT_EQ(loss, 0.5);
    EXPECT_EQ(reflectance, -35.0);
    ComPtr<IPhysicalEvent> event;
    // Before any check there is no event to hand out, and the pointer stays null.
    check->get_Event(event.put());
    EXPECT_FALSE(event);
    EXPECT_EQ(check->CalibrateLaunch(), E_FAIL);
    EConnectorCheckStatus status{};
    EXPECT_EQ(check->Check(&status), E_FAIL);
    // There is still no trace, yet the answer is E_POINTER and not E_FAIL: the null pointer is
    // looked at first.
    EXPECT_EQ(check->Check(nullptr), E_POINTER) << "the status is checked before anything is written";
}

TEST(ConnectorCheckObject, ALaunchCableWithAnEventIsRefused)
{
    Link withSplice;
    // The total length is 1000 m, which calibrates without trouble when the cable is plain, so the
    // refusal comes from the splice and not from the length.
    withSplice.elements = {LinkElement::section(500.0), LinkElement::splice(0.5), LinkElement::section(500.0),
        LinkElement::end(-14.0)};
    auto check = create<IConnectorCheck>(CLSID_ConnectorCheck);
    // The trace is a temporary whose own reference ends with this statement, so the check has to
    // hold one for CalibrateLaunch to use.
    check->put_LaunchCableTrace(analysedTrace(withSplice, fieldAcquisition()).get());
    EXPECT_EQ(check->CalibrateLaunch(), hresultOf(0xC0041003));
    EXPECT_EQ(takeError().description, "Events has been detected in the launch cable.");
}

TEST(ConnectorCheckObject, AShortLaunchCableIsRefused)
{
    // 45 m with a 20 ns pulse: the first event and the backscatter after it are clean.
    auto acquisition = fieldAcquisition();
    // A 20 ns pulse covers about 2 m of fibre, so the two ends of the 45 m cable stand well apart
    // and the refusal is about length, not merged events. At 5 ns a sample the pulse spans 4
    // samples, and 4096 samples reach about 2 km, far past the cable's end.
    acquisition.pulseWidth = 20e-9;
    acquisition.samplingPeriod = 5e-9;
    acquisition.sampleCount = 4096;
    auto check = create<IConnectorCheck>(CLSID_ConnectorCheck);
    check->put_LaunchCableTrace(analysedTrace(simulation::launchCableAlone(45.0, -14.0), acquisition).get());
    EXPECT_EQ(check->CalibrateLaunch(), hresultOf(0xC0041004));
    EXPECT_EQ(takeError().description, "The launch cable is too short.");
}

} // namespace
} // namespace event_solver_test
