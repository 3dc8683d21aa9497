// The window a view zooms to for one event: markers for the older zoom, distance and level
// windows for the newer ones, for reflections, splices and fibre sections.

#include "FieldLinkSupport.h"
#include "platform/physics/Units.h"

#include <cmath>

namespace event_solver_test {
namespace {

// Turns cursors into metres below. It has to be the index the trace itself uses, or the window
// bounds would be compared on another scale.
constexpr double kGroupIndex = 1.4682;

// Holds one zoom's answers by value, so two zooms made with the same object can be compared after
// the second has replaced the first.
struct Window {
    LONG a = 0, b = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// Runs the zoom and reads back all six results. It returns a value, so it can only use EXPECT:
// after a failed zoom the getters are still read and the caller goes on.
Window zoom(IAutoZoomOnEvent* z, IEvent* event, EZoomMode mode)
{
    Window w;
    EXPECT_EQ(z->ComputeZoomOnEvent(event, mode), S_OK) << takeError().description;
    z->get_Markera(&w.a);
    z->get_Markerb(&w.b);
    z->get_XMin(&w.xMin);
    z->get_XMax(&w.xMax);
    z->get_YMin(&w.yMin);
    z->get_YMax(&w.yMax);
    return w;
}

// One analysed trace serves the whole suite, and the tests only read it. The pointer is static and
// shared with the derived suite, which is why teardown sets it back to null before the next suite
// builds its own.
class AutoZoom : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_Trace = new ComPtr<ISinglePulseTrace>(makeTrace(spanRecipe()));
        ASSERT_EQ(analyse(s_Trace->get()), S_OK);
    }
    static void TearDownTestSuite()
    {
        delete s_Trace;
        s_Trace = nullptr;
    }
    // Each call makes a new object, so no markers or window from an earlier zoom can leak into a
    // test unless the test keeps the zoomer itself.
    ComPtr<IAutoZoomOnEvent> Zoomer() const
    {
        auto z = create<IAutoZoomOnEvent>(CLSID_AutoZoomOnEvent);
        EXPECT_EQ(z->put_Trace(comQuery<ITrace3>(s_Trace->get()).get()), S_OK);
        return z;
    }
    // Returns the match that follows the first `skip` events of the wanted type, in table order,
    // or null when there are too few. Callers that dereference the result assert on it first.
    static ComPtr<IPhysicalEvent> EventOfType(EEventType wanted, int skip = 0)
    {
        ComPtr<IEventCollection> table;
        (*s_Trace)->get_EventTable(table.put());
        for (const auto& e : physicalEvents(table.get())) {
            EEventType type{};
            e->get_Type(&type);
            // The short circuit lets skip fall only on events of the wanted type. With skip = 1
            // the first match compares 1 with 0 and is passed over, and the second compares 0 with
            // 0 and is returned.
            if (type == wanted && skip-- == 0)
                return e;
        }
        return nullptr;
    }
    static double Noise()
    {
        double noise = 0.0;
        (*s_Trace)->get_RmsNoise(&noise);
        return noise;
    }
    static ComPtr<ISinglePulseTrace>* s_Trace;
};

ComPtr<ISinglePulseTrace>* AutoZoom::s_Trace = nullptr;

// The legacy mode answers through the markers alone, and with the sub-cursors, where the newer
// modes give cursors A and B. The distance window collapses to a point and the level window stays
// at zero.
TEST_F(AutoZoom, TheOlderZoomGivesTheSubCursorsAndNoWindow)
{
    auto splice = EventOfType(NegativeSplice);
    ASSERT_TRUE(splice);
    const Window w = zoom(Zoomer().get(), splice.get(), ZoomLegacy);
    LONG subA = 0, subB = 0;
    splice->get_SubCursorA(&subA);
    splice->get_SubCursorB(&subB);
    EXPECT_EQ(w.a, subA);
    EXPECT_EQ(w.b, subB);
    EXPECT_EQ(w.xMin, w.xMax) << "both at the launch level's position";
    EXPECT_EQ(w.yMin, 0.0);
    EXPECT_EQ(w.yMax, 0.0);
}

// The name becomes the test's suffix, so it must be unique and made of characters allowed in a
// test name.
struct ModeCase {
    const char* name;
    EZoomMode mode;
    EEventType type;
    double minimumWidth; // m: twice the half window of the mode
};

// Adds the parameter through WithParamInterface because AutoZoom already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class AutoZoomModes : public AutoZoom, public ::testing::WithParamInterface<ModeCase> { };

TEST_P(AutoZoomModes, TheWindowHoldsTheEventWithTheModesMarginsAndFloors)
{
    const ModeCase& c = GetParam();
    // The first reflection is the launch connector, whose window the trace's start cuts.
    auto event = EventOfType(c.type, c.type == Reflection ? 1 : 0);
    ASSERT_TRUE(event);
    const Window w = zoom(Zoomer().get(), event.get(), c.mode);
    LONG a = 0, b = 0;
    event->get_CursorA(&a);
    event->get_CursorB(&b);
    EXPECT_EQ(w.a, a);
    EXPECT_EQ(w.b, b);
    // Light travels to the event and back, hence the 2: 40 ns * c / (2 * 1.4682) is about 4.084 m
    // for each sample.
    const double metresPerSample = 40e-9 * physics::kSpeedOfLight / (2.0 * kGroupIndex);
    EXPECT_LE(w.xMin, a * metresPerSample + 1e-6);
    EXPECT_GE(w.xMax, b * metresPerSample - 1e-6);
    EXPECT_GE(w.xMax - w.xMin, c.minimumWidth - 1e-6);
    EXPECT_GE(w.yMin, 0.0);
    EXPECT_LE(w.yMin, w.yMax);
    // The top of the window stays clear of the noise even for a low event. A noise of 9.3 dB, for
    // instance, would need a top of at least 14 dB, the ceiling of 13.3.
    EXPECT_GE(w.yMax, std::ceil(Noise() + 4.0));
    double level = 0.0;
    event->get_CurveLevel(&level);
    // Both comparisons are strict: the event's level must lie inside the window, not on its
    // border.
    EXPECT_LT(w.yMin, level);
    EXPECT_GT(w.yMax, level);
}

// The pulse covers 10.2 m: twenty pulses (204 m) for the zoom, ten (102 m) for the detailed one.
INSTANTIATE_TEST_SUITE_P(EventTypes, AutoZoomModes,
    ::testing::Values(ModeCase{"ReflectionZoom", Zoom, Reflection, 204.0},
        ModeCase{"ReflectionDetailed", ZoomDetailed, Reflection, 102.0},
        ModeCase{"SpliceZoom", Zoom, NegativeSplice, 204.0},
        ModeCase{"SpliceDetailed", ZoomDetailed, NegativeSplice, 102.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoZoom, AReflectionsLevelMarginIsAtLeastFiveForTheZoomAndAtMostFiveForTheDetailedOne)
{
    auto reflection = EventOfType(Reflection, 1);
    ASSERT_TRUE(reflection);
    auto z = Zoomer();
    const Window wide = zoom(z.get(), reflection.get(), Zoom);
    const Window detailed = zoom(z.get(), reflection.get(), ZoomDetailed);
    // Five above and five below make ten even for a reflection with no height, so this bound holds
    // whatever the peak is.
    EXPECT_GE(wide.yMax - wide.yMin, 10.0) << "5 dB above the peak and below the lowest level";
    EXPECT_LT(detailed.yMax - detailed.yMin, wide.yMax - wide.yMin);
}

TEST_F(AutoZoom, AFibreSectionSpansItsCursors)
{
    ComPtr<IEventCollection> table;
    (*s_Trace)->get_EventTable(table.put());
    ComPtr<IEvent> item;
    // Item 1 is expected to be the section that follows the launch event; the assertion on the
    // query stops the test if the table starts otherwise.
    table->get_Item(1, item.put());
    auto section = comQuery<IFiberSection>(item.get());
    ASSERT_TRUE(section);
    LONG a = 0, b = 0;
    section->get_CursorA(&a);
    section->get_CursorB(&b);
    const Window w = zoom(Zoomer().get(), item.get(), Zoom);
    EXPECT_EQ(w.a, a);
    EXPECT_EQ(w.b, b);
    EXPECT_GT(w.xMax, w.xMin);
    EXPECT_LT(w.yMin, w.yMax);
}

TEST_F(AutoZoom, RefusesAMissingEventAndAMissingTrace)
{
    EXPECT_EQ(Zoomer()->ComputeZoomOnEvent(nullptr, Zoom), E_INVALIDARG);
    auto unrelated = create<IEventCollection>(CLSID_EventCollection);
    // The object is a real COM object but not an event. The two interfaces share only the IUnknown
    // methods, so the zoom has to query for an event before it calls anything else on the pointer.
    EXPECT_EQ(Zoomer()->ComputeZoomOnEvent(reinterpret_cast<IEvent*>(unrelated.get()), Zoom), E_INVALIDARG);
    auto bare = create<IAutoZoomOnEvent>(CLSID_AutoZoomOnEvent);
    // The event is valid here, so the code tells a missing trace (E_POINTER) from a bad event
    // (E_INVALIDARG).
    EXPECT_EQ(bare->ComputeZoomOnEvent(EventOfType(Reflection).get(), Zoom), E_POINTER);
    LONG marker = 0;
    bare->get_Markera(&marker);
    // A new object's markers read 1, as the next test shows, so 0 means that the refused zoom
    // cleared them.
    EXPECT_EQ(marker, 0);
    EXPECT_EQ(bare->get_XMin(nullptr), E_POINTER);
}

// Needs no analysed trace, so it stays outside the fixture and its costly suite setup.
TEST(AutoZoomObject, StartsWithUnitMarkersAndNoTrace)
{
    auto z = create<IAutoZoomOnEvent>(CLSID_AutoZoomOnEvent);
    LONG a = 0, b = 0;
    z->get_Markera(&a);
    z->get_Markerb(&b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    ComPtr<ITrace3> trace;
    // Having no trace is not an error for the getter: it succeeds and hands out null, so callers
    // must test the pointer.
    EXPECT_EQ(z->get_Trace(trace.put()), S_OK);
    EXPECT_FALSE(trace);
}

} // namespace
} // namespace event_solver_test
