// The server frame: registration, class creation, error reports with the server's texts, the
// engine-result translation and the software stamp.

#include "SolverTestSupport.h"

#include "analysis/EventSolver/EventSolverModule.h"
#include "platform/com/MessageTable.h"

namespace event_solver_test {
namespace {

// Creates the server's classes by CLSID or looks them up by ProgID, then makes calls that must
// fail and reads back the COM error information they leave. Tables of cases drive the lookup,
// error-support and translation tests, and a failure message names the case. Where an error report
// is checked, takeError comes right after the failing call, since COM keeps one error object per
// thread and a later call may replace it. The last test needs a complete analysis, because the
// stamp it reads is on an analysed trace.
struct ProgIdCase {
    const char16_t* progId;
    CLSID clsid;
};

// Seventeen rows hold a versioned ProgID, one for each class; the last two are version-independent
// names and must resolve to the same CLSID as their versioned rows.
const ProgIdCase kProgIds[] = {
    {u"Rera.EventSolver.EventAnalysis.1", CLSID_EventAnalysis},
    {u"Rera.EventSolver.TraceMeasurements.1", CLSID_TraceMeasurements},
    {u"Rera.EventSolver.EventManagement.1", CLSID_EventManagement},
    {u"Rera.EventSolver.TemplateAnalysis.1", CLSID_TemplateAnalysis},
    {u"Rera.EventSolver.BidirectionalAnalysis.1", CLSID_BidirectionalAnalysis},
    {u"Rera.EventSolver.DuveValues.1", CLSID_DuveValues},
    {u"Rera.EventSolver.BidirectionalEventMatching.1", CLSID_BidirectionalEventMatching},
    {u"Rera.EventSolver.BidirectionalTraceMeasurements.1", CLSID_BidirectionalTraceMeasurements},
    {u"Rera.EventSolver.MacroBending.1", CLSID_MacroBending},
    {u"Rera.EventSolver.PortEvent.1", CLSID_PortEvent},
    {u"Rera.EventSolver.PortEventCollection.1", CLSID_PortEventCollection},
    {u"Rera.EventSolver.PortIdentifier.1", CLSID_PortIdentifier},
    {u"Rera.EventSolver.EventTableDuplicator.1", CLSID_EventTableDuplicator},
    {u"Rera.EventSolver.SignalProcessing.1", CLSID_SignalProcessing},
    {u"Rera.EventSolver.EventMatching.1", CLSID_EventMatching},
    {u"Rera.EventSolver.AutoZoomOnEvent.1", CLSID_AutoZoomOnEvent},
    {u"Rera.EventSolver.ConnectorCheck.1", CLSID_ConnectorCheck},
    {u"Rera.EventSolver.EventAnalysis", CLSID_EventAnalysis},
    {u"Rera.EventSolver.DuveValues", CLSID_DuveValues},
};

TEST(ServerFrame, RegistersEverySeventeenClassesUnderBothProgIds)
{
    for (const auto& c : kProgIds) {
        // Starts null, so a lookup that reports success without writing an id still fails the
        // comparison.
        CLSID clsid = GUID_NULL;
        EXPECT_EQ(CLSIDFromProgID(c.progId, &clsid), S_OK) << utf16ToUtf8(c.progId);
        EXPECT_EQ(clsid, c.clsid) << utf16ToUtf8(c.progId);
    }
}

TEST(ServerFrame, RefusesAggregationUnlessIUnknownIsAsked)
{
    // The outer object only has to be a live, non-null IUnknown; its own class plays no part in
    // the refusal.
    auto outer = create<IUnknown>(CLSID_DuveValues);
    ComPtr<IDuveValues> values;
    // COM allows an outer object at creation only when IID_IUnknown is requested, because the
    // outer must hold the inner object's own IUnknown. Asking for IDuveValues here breaks that
    // rule.
    EXPECT_EQ(CoCreateInstance(CLSID_DuveValues, outer.get(), CLSCTX_INPROC_SERVER, IID_IDuveValues, values.putVoid()),
        CLASS_E_NOAGGREGATION);
}

struct SupportCase {
    CLSID clsid;
    IID iid;
    // S_FALSE is a success code too, so the answer has to be compared exactly; a SUCCEEDED check
    // would accept both answers.
    HRESULT expected;
    const char* what;
};

// The S_FALSE rows are the two base interfaces and one interface of a different class.
// IID_IEventAnalysis appears twice, S_OK for EventAnalysis and S_FALSE for DuveValues, which shows
// that the answer depends on the class asked.
const SupportCase kSupport[] = {
    {CLSID_EventAnalysis, IID_IEventAnalysis, S_OK, "analysis custom"},
    {CLSID_EventAnalysis, IID_IEventAnalysis3, S_OK, "analysis third"},
    {CLSID_EventAnalysis, IID__IEventAnalysis, S_OK, "analysis dual"},
    {CLSID_EventAnalysis, IID_IUnknown, S_FALSE, "IUnknown"},
    {CLSID_EventAnalysis, IID_IDispatch, S_FALSE, "IDispatch"},
    {CLSID_TraceMeasurements, IID_IRefreshTrace, S_OK, "sample refresh"},
    {CLSID_TraceMeasurements, IID_ITraceMeasurements2, S_OK, "measurements second"},
    {CLSID_DuveValues, IID_IEventDetectionThresholdsValues, S_OK, "thresholds"},
    {CLSID_DuveValues, IID_IEventAnalysis, S_FALSE, "another class's interface"},
    {CLSID_EventManagement, IID_IEventManagement3, S_OK, "management third"},
    {CLSID_EventMatching, IID__IEventMatching, S_OK, "matching dual"},
};

TEST(ServerFrame, SupportsErrorInfoForEachInterfaceOfTheClassOnly)
{
    for (const auto& c : kSupport) {
        auto support = create<ISupportErrorInfo>(c.clsid);
        ASSERT_TRUE(support) << c.what;
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(c.iid), c.expected) << c.what;
    }
}

TEST(ServerFrame, EveryRegisteredClassCanBeCreated)
{
    const CLSID classes[] = {CLSID_EventAnalysis, CLSID_TraceMeasurements, CLSID_EventManagement,
        CLSID_TemplateAnalysis, CLSID_BidirectionalAnalysis, CLSID_DuveValues, CLSID_BidirectionalEventMatching,
        CLSID_BidirectionalTraceMeasurements, CLSID_MacroBending, CLSID_PortEvent, CLSID_PortEventCollection,
        CLSID_PortIdentifier, CLSID_EventTableDuplicator, CLSID_SignalProcessing, CLSID_EventMatching,
        CLSID_AutoZoomOnEvent, CLSID_ConnectorCheck};
    // Iterates by reference because the failure message subtracts the array's start from the
    // element's address: 0 means EventAnalysis, 16 ConnectorCheck. A copy would make that index
    // meaningless.
    for (const CLSID& clsid : classes) {
        ComPtr<IDispatch> object;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.putVoid()), S_OK)
            << "class " << &clsid - classes;
    }
}

TEST(ServerFrame, NoTraceErrorCarriesTextProgIdAndInterface)
{
    auto analysis = create<IEventAnalysis>(CLSID_EventAnalysis);
    // A newly created analysis has been given no trace, so this fails without further setup.
    EXPECT_EQ(analysis->Analyse(), event_solver::E_NO_TRACE);
    const auto error = takeError();
    EXPECT_EQ(error.description, "No trace has been given.");
    EXPECT_EQ(error.source, "Rera.EventSolver.EventAnalysis.1");
    EXPECT_EQ(error.iid, IID_IEventAnalysis);
}

TEST(ServerFrame, NullOutPointerGivesEPointerWithTheSystemText)
{
    auto values = create<IDuveValues>(CLSID_DuveValues);
    EXPECT_EQ(values->get_MinimumIor(nullptr), E_POINTER);
    const auto error = takeError();
    // Compared with the system's own text rather than a literal, as E_POINTER is a system code and
    // not one of the server's.
    EXPECT_EQ(error.description, systemErrorText(E_POINTER));
    EXPECT_EQ(error.source, "Rera.EventSolver.DuveValues.1");
    EXPECT_EQ(error.iid, IID_IDuveValues);
}

struct TranslationCase {
    int engine;
    HRESULT expected;
    const char* text;
};

// Most rows map an engine code to a server code with a fixed text. 0xF000 falls to the general
// code, whose text carries the number in decimal: 0xF000 is 61440. The last row is already a
// server code and comes through unchanged; the cast is there because its value does not fit a
// positive int.
const TranslationCase kTranslations[] = {
    {0xF002, hresultOf(0xC0040403), "This event cannot be inserted at this location."},
    {0xF003, hresultOf(0xC0040404), "This event cannot be deleted."},
    {0xF005, hresultOf(0xC0040405), "There is not enough events in the list."},
    {0xF103, hresultOf(0xC004040A), "The traces do not have the same range."},
    {0xF104, hresultOf(0xC004040B), "The traces have incompatible pulse width."},
    {0xF105, hresultOf(0xC004040C), "The traces do not have the same wavelength."},
    {0xF107, hresultOf(0xC004040D), "The traces do not have the acquisition offset."},
    {0xF201, hresultOf(0xC004040E), "The trace A->B contain too few events."},
    {0xF202, hresultOf(0xC004040F), "The trace B->A contain too few events."},
    {0xF000, hresultOf(0xC0040402), "Unknown error received from analysis.  Code: 61440."},
    {static_cast<int>(0xC0047002), hresultOf(0xC0047002), "The RMS noise value in the trace is invalid."},
};

TEST(ServerFrame, EngineResultsAreRaisedUnderTheServerCodesWithTheirTexts)
{
    for (const auto& c : kTranslations) {
        EXPECT_EQ(event_solver::TranslateEngineResult(c.engine), c.expected) << std::hex << c.engine;
        try {
            event_solver::RaiseEngineResult(c.engine);
            // Reached only if RaiseEngineResult returns instead of throwing; without it such a row
            // would pass unnoticed.
            ADD_FAILURE() << "nothing raised for " << std::hex << c.engine;
        } catch (const ComError& error) {
            EXPECT_EQ(error.code(), c.expected);
            Bstr text;
            // Fatal, since the next line dereferences the pointer; it also ends the loop over the
            // remaining rows.
            ASSERT_NE(error.errorInfo(), nullptr);
            error.errorInfo()->GetDescription(text.put());
            EXPECT_EQ(text.utf8(), c.text);
        }
    }
}

TEST(ServerFrame, MessageTableTextsEndWithoutLineBreak)
{
    // The insert replaces the placeholder in the stored text. Message tables usually store a line
    // break at the end of a text, so the exact comparison also shows that it has been removed.
    const auto text = messageText(&event_solver::messageTable(), hresultOf(0xC0040413),
        std::vector<MessageInsert>{std::string("1200.5 m")});
    EXPECT_EQ(text, "Unable to insert span at the position 1200.5 m.");
    EXPECT_EQ(messageText(&event_solver::messageTable(), hresultOf(0xC0041007)), "The fiber level is too low.");
}

TEST(ServerFrame, SoftwareStampNamesTheLibraryAndItsVersion)
{
    auto trace = makeTrace(spanRecipe());
    // Reading the stamp needs a successful analysis first, hence the fatal check with the server's
    // error text.
    ASSERT_EQ(analyse(trace.get()), S_OK) << takeError().description;
    ComPtr<ISoftwareContext> context;
    ASSERT_EQ(trace->get_SoftwareContext(context.put()), S_OK);
    ASSERT_TRUE(context);
    Bstr stamp;
    context->get_AnalysisVersion(stamp.put());
    // File name and version are compared as one string, so a change of either must be made here
    // too.
    EXPECT_EQ(stamp.utf8(), "libEventSolver.so 1.0.0.1");
}

} // namespace
} // namespace event_solver_test
