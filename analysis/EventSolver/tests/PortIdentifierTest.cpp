// The port of a receive-fibres box a trace went through, found from the port's reflections; the
// box model kept whole across a description that cannot be read; the leading edge of a reflection.

#include "FieldLinkSupport.h"

#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/EventManager.h"
#include "analysis/EventSolver/engine/PortIdentifier.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "platform/com/ComObject.h"
#include "platform/simulation/LinkVariants.h"

#include <cmath>

namespace event_solver_test {
namespace {

using simulation::BoxPort;
using simulation::Link;
using simulation::LinkElement;

// Simulates a fibre that ends in port 2 of a receive-fibres box, analyses it and asks the port
// identifier which port it went through. The descriptions given to the identifier are built from
// the same port table as the simulated link, so the expected positions follow from that table. A
// box has to be set before GetPort can find a port, and the corrected end, the span end and the
// matched events are read after that call. The last test drives the engine's identifier directly
// on hand-written samples.
constexpr double kWavelength = 1550e-9;

// Ports 1 and 2 are both 400 m long, so only their reflections tell them apart: 150 and 300 m
// before the fibre end against 100 and 250 m. The 50 m between them is more than the 20 m distance
// tolerance given in addPort. Port 3 has no reflections to match.
const BoxPort kPorts[] = {
    {1, 400.0, {{150.0, -40.0, 0.2}, {300.0, -42.0, 0.2}}, -14.0},
    {2, 400.0, {{100.0, -40.0, 0.2}, {250.0, -45.0, 0.2}}, -14.0},
    {3, 500.0, {}, -14.0},
};

// Fills one port and adds it to the list. Without a record the port has only its number and
// length, which leaves nothing to compare the trace's reflections with.
void addPort(IReceiveFibersBoxPortCollection* ports, const BoxPort& port, bool withRecord)
{
    auto item = create<IReceiveFibersBoxPort>(CLSID_ReceiveFibersBoxPort);
    item->put_Identifier(port.identifier);
    item->put_TotalLength(port.length);
    item->put_TotalLengthTolerance(20.0);
    if (withRecord) {
        ComPtr<IReceiveFibersBoxIdentificationParametersCollection> records;
        // The lists got from the item and the record are filled in place and never put back, so
        // this relies on each getter giving the owner's own list and not a copy.
        item->get_IdentificationParametersList(records.put());
        auto record = create<IReceiveFibersBoxIdentificationParameters>(CLSID_ReceiveFibersBoxIdentificationParameters);
        // A record serves one wavelength. It has to be the trace's, or the port counts as having
        // no record and is not identified.
        record->put_Wavelength(kWavelength);
        record->put_ReflectanceTolerance(4.0);
        record->put_ReflectanceDistanceTolerance(20.0);
        ComPtr<IReceiveFibersBoxEventCollection> events;
        record->get_EventList(events.put());
        for (const auto& r : port.reflections) {
            auto event = create<IReceiveFibersBoxEvent>(CLSID_ReceiveFibersBoxEvent);
            event->put_PositionFromEndOfFiber(r.distanceFromEnd);
            event->put_Reflectance(r.reflectance);
            event->put_Loss(r.loss);
            events->Add(event.get());
        }
        ComPtr<IReceiveFibersBoxEndOfFiberDescription> end;
        record->get_EndOfFiberDescription(end.put());
        end->put_Reflectance(-30.0);
        end->put_Loss(3.0);
        records->Add(record.get());
    }
    ports->Add(item.get());
}

// Takes the first portCount entries of kPorts, so portCount must lie between 0 and 3; 0 gives a
// box with an empty port list.
ComPtr<IReceiveFibersBoxData> boxDescription(int portCount, bool withRecords = true)
{
    auto box = create<IReceiveFibersBoxData>(CLSID_ReceiveFibersBoxData);
    ComPtr<IReceiveFibersBoxPortCollection> ports;
    box->get_PortList(ports.put());
    for (int i = 0; i < portCount; ++i)
        addPort(ports.get(), kPorts[i], withRecords);
    return box;
}

// Puts the port behind 5000 m of fibre. For port 2 the box entry is at 5000 m, the fibre end at
// 5000 + 400 = 5400 m, and the reflections at 5400 - 250 = 5150 m and 5400 - 100 = 5300 m.
Link fibreToPort(const BoxPort& port)
{
    Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(5000.0), LinkElement::end(-14.0)};
    return simulation::withBoxPort(link, port, 0.3, -50.0);
}

class PortIdentification : public ::testing::Test {
protected:
    // One analysed trace serves the whole suite, so a test that changes its trace has to make its
    // own. It is held through a plain pointer so that it is released in TearDownTestSuite and not
    // during static destruction.
    static void SetUpTestSuite() { s_Trace = new ComPtr<ISinglePulseTrace>(analysedTrace(fibreToPort(kPorts[1]), fieldAcquisition())); }
    static void TearDownTestSuite()
    {
        delete s_Trace;
        s_Trace = nullptr;
    }
    static ComPtr<ISinglePulseTrace>* s_Trace;
};

ComPtr<ISinglePulseTrace>* PortIdentification::s_Trace = nullptr;

TEST_F(PortIdentification, FindsThePortWhoseReflectionsAreAllInTheTrace)
{
    auto identifier = create<IPortIdentifier>(CLSID_PortIdentifier);
    // The description is a temporary whose pointer is gone after this statement; the identifier
    // has to keep what GetPort needs later.
    ASSERT_EQ(identifier->put_ReceiveFibersBox(boxDescription(3).get()), S_OK) << takeError().description;
    LONG port = 0;
    ASSERT_EQ(identifier->GetPort(s_Trace->get(), &port), S_OK) << takeError().description;
    EXPECT_EQ(port, 2);
    double end = 0.0, span = 0.0;
    identifier->get_EndOfFiberCorrectedPosition(&end);
    identifier->get_SpanEndPosition(&span);
    EXPECT_NEAR(end, 5400.0, 20.0);
    EXPECT_NEAR(span, 5000.0, 30.0) << "the box entry, one port length before the fibre end";
    ComPtr<IPortEventCollection> matches;
    ASSERT_EQ(identifier->get_PortEvents(matches.put()), S_OK);
    LONG count = 0;
    matches->get_Count(&count);
    // Port 2 has two reflections in its record, and both have to be matched.
    EXPECT_GE(count, 2);
    ComPtr<IPortEvent> last;
    ASSERT_EQ(matches->get_Item(count - 1, last.put()), S_OK);
    LONG owner = 0;
    last->get_PortIdentifier(&owner);
    EXPECT_EQ(owner, 2);
    // Items count from 0, so count is the first index past the end.
    EXPECT_EQ(matches->get_Item(count, last.put()), E_INVALIDARG);
}

TEST_F(PortIdentification, ABoxWithoutPortsOrRecordsIdentifiesNothing)
{
    auto identifier = create<IPortIdentifier>(CLSID_PortIdentifier);
    LONG port = 0;
    EXPECT_EQ(identifier->GetPort(s_Trace->get(), &port), S_OK);
    // Finding no port is not an error: the call returns S_OK and reports -1.
    EXPECT_EQ(port, -1) << "no box";
    identifier->put_ReceiveFibersBox(boxDescription(0).get());
    EXPECT_EQ(identifier->GetPort(s_Trace->get(), &port), S_OK);
    EXPECT_EQ(port, -1) << "no ports";
    identifier->put_ReceiveFibersBox(boxDescription(2, false).get());
    EXPECT_EQ(identifier->GetPort(s_Trace->get(), &port), S_OK);
    EXPECT_EQ(port, -1) << "no record for the trace's wavelength";
    EXPECT_EQ(identifier->GetPort(nullptr, &port), E_INVALIDARG);
    EXPECT_EQ(identifier->GetPort(s_Trace->get(), nullptr), E_POINTER);
}

// A description whose port list cannot be read.
class UnreadableBox : public ObjectRoot, public IReceiveFibersBoxData {
public:
    using Interfaces = InterfaceList<IReceiveFibersBoxData, Entry<IDispatch, IReceiveFibersBoxData>>;
    explicit UnreadableBox(ComPtr<IReceiveFibersBoxData> inner) : m_Inner(std::move(inner)) { }
    // This getter and the next forward to a working description, so reading gets past them and
    // fails only at the port list.
    HRESULT get_ModelInformation(IReceiveFibersBoxInformation** value) override
    {
        return m_Inner->get_ModelInformation(value);
    }
    HRESULT get_PortIdentificationParameters(IReceiveFibersBoxPortIdentificationParameters** value) override
    {
        return m_Inner->get_PortIdentificationParameters(value);
    }
    HRESULT get_PortList(IReceiveFibersBoxPortCollection**) override { return E_FAIL; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

private:
    ComPtr<IReceiveFibersBoxData> m_Inner;
};

TEST_F(PortIdentification, ADescriptionThatCannotBeReadLeavesThePreviousModel)
{
    auto identifier = create<IPortIdentifier>(CLSID_PortIdentifier);
    ASSERT_EQ(identifier->put_ReceiveFibersBox(boxDescription(3).get()), S_OK);
    // The inner box has no ports. Had the failed call replaced the model, GetPort would give -1 as
    // for an empty box, not 2.
    auto broken = ComObject<UnreadableBox>::make(boxDescription(0));
    EXPECT_EQ(identifier->put_ReceiveFibersBox(static_cast<IReceiveFibersBoxData*>(broken.get())), E_FAIL);
    LONG port = 0;
    ASSERT_EQ(identifier->GetPort(s_Trace->get(), &port), S_OK);
    EXPECT_EQ(port, 2);
    EXPECT_EQ(identifier->put_ReceiveFibersBox(nullptr), S_OK);
    ASSERT_EQ(identifier->GetPort(s_Trace->get(), &port), S_OK);
    EXPECT_EQ(port, 2) << "none keeps the model built before";
}

TEST_F(PortIdentification, SettingTheSpanEndPlacesItAtTheBoxEntry)
{
    auto trace = analysedTrace(fibreToPort(kPorts[1]), fieldAcquisition());
    auto identifier = create<IPortIdentifier>(CLSID_PortIdentifier);
    // With this set, GetPort also changes the trace, which is why this test analyses one of its
    // own.
    identifier->put_AutomaticSetSpanEnd(VARIANT_TRUE);
    identifier->put_ReceiveFibersBox(boxDescription(3).get());
    ComPtr<IEventCollection> before;
    trace->get_EventTable(before.put());
    LONG port = 0;
    ASSERT_EQ(identifier->GetPort(trace.get(), &port), S_OK) << takeError().description;
    ComPtr<IEventCollection> after;
    trace->get_EventTable(after.put());
    // GetPort gives the trace a new table instead of editing the old one. Holding the old table in
    // before keeps its address from being used again, so comparing the pointers is sound.
    EXPECT_NE(after.get(), before.get());
    ComPtr<IPhysicalEvent> spanEnd;
    after->get_SpanEndEvent(spanEnd.put());
    ASSERT_TRUE(spanEnd);
    double position = 0.0;
    spanEnd->get_Position(&position);
    EXPECT_NEAR(position, 5000.0, 40.0);
}

TEST(PortEventCollection, RefusesMissingItemsAndKeepsOthersInOrder)
{
    auto collection = create<IPortEventCollection>(CLSID_PortEventCollection);
    EXPECT_EQ(collection->Add(static_cast<IPortEvent*>(nullptr)), E_INVALIDARG);
    auto event = create<IPortEvent>(CLSID_PortEvent);
    event->put_IndexSubEvent(3);
    EXPECT_EQ(collection->Add(event.get()), S_OK);
    LONG count = 0;
    collection->get_Count(&count);
    EXPECT_EQ(count, 1);
    ComPtr<IUnknown> enumerator;
    EXPECT_EQ(collection->get__NewEnum(enumerator.put()), S_OK);
    EXPECT_TRUE(comQuery<IEnumVARIANT>(enumerator.get()));
    EXPECT_EQ(collection->Clear(), S_OK);
    collection->get_Count(&count);
    EXPECT_EQ(count, 0);
}

// A rise that cannot be fitted (no sample between the backscatter and the peak, or a level limit
// below the backscatter) gives the distance of its start, never a division by a zero slope.
TEST(LeadingEdge, ARiseThatCannotBeFittedGivesItsStart)
{
    namespace dsp = DuveSignalProcessing;
    dsp::CTraceRecord record;
    record.m_SamplingPeriod = 10e-9;
    record.m_SaturationLevel = 60.0;
    auto& samples = record.GetSamples(200);
    for (auto& s : samples)
        s = 20 * 1024;
    // Index 120 lies outside the first call below, which ends at 101 and sees only the flat 20 dB
    // run, and inside the calls that end at 130.
    samples[120] = 30 * 1024; // a single-sample peak after a flat run
    dsp::CPhysicalFiberSectionCharacteristicsList list(1);
    list[0].Ior = 1.468;
    list[0].TypicalFiberAttenuation = 0.0002;
    dsp::CEventListMng events;
    dsp::CEventManager manager(events, record, list);
    dsp::CPortIdentifier identifier;
    const double d100 = dsp::IndexToDistance(list, record.m_SamplingPeriod, 0, 0.0, 100);
    // A box without ports is enough: IdentifyPort is called here to hand over the record and the
    // fibre list, since LeadingEdgePosition takes nothing but indexes.
    ReceiveFibersBox::CBoxData box;
    identifier.SetBox(&box);
    auto& acquisition = record.AddAcquisition();
    acquisition.m_GainMode = 0;
    identifier.IdentifyPort(manager, record, events, list);
    EXPECT_DOUBLE_EQ(identifier.LeadingEdgePosition(90, 100, 101), d100);
    const double edge = identifier.LeadingEdgePosition(90, 100, 130);
    EXPECT_TRUE(std::isfinite(edge));
    // Changed after IdentifyPort, so the new level reaches the identifier only if it still refers
    // to this record; the record must therefore outlive its use.
    record.m_SaturationLevel = 22.0; // the half-height limit falls below the backscatter
    EXPECT_DOUBLE_EQ(identifier.LeadingEdgePosition(90, 100, 130), d100);
}

} // namespace
} // namespace event_solver_test
