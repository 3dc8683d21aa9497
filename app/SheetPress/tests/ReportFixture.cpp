/*
 * Builds documents that can be analysed and prints report sections on a recording printer, so that
 * tests can compare what was drawn as text. SetUp installs the recorder and writes its name into
 * the options from which the batch is made. Compose() then runs the given sections twice, first to
 * count the pages and then to print them. Pages(), Recording() and ExpectGolden() read the last
 * document the recorder holds, so they belong after a printed report.
 */
#include "ReportFixture.h"

#include "app/SheetPress/CPrintApp.h"
#include "app/SheetPress/ReportCalls.h"

#include "files/TraceTranscoder/tests/DocumentBuilder.h"

#include "platform/gdi/PrintSpooler.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"
#include "platform/testing/TestFiles.h"

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace shp_test {

namespace {

// The pulse is set through the trace's acquisition settings interface, the injection level through
// ITrace itself.
void putPulse(ITrace* trace)
{
    auto settings = ComPtr<ITrace>(trace).as<IAcquisitionSettings>();
    shp::put(settings.get(), &IAcquisitionSettings::put_Pulse, 1e-6);
    shp::put(trace, &ITrace::put_InjectionLevel, 20.0);
}

} // namespace

ComPtr<ISinglePulseTrace> MeasuredTrace(double wavelength)
{
    auto trace = transcoder_test::buildTrace(wavelength);
    putPulse(trace.get());
    return trace;
}

// Builds one fibre with a trace per wavelength and completes those traces in place.
ComPtr<ITraceStore> MeasuredDocument(const std::vector<double>& wavelengths)
{
    auto document = transcoder_test::buildDocument({ wavelengths });
    auto traces = shp::get(shp::itemOf(shp::get(document.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces);
    for (LONG i = 0; i < shp::countOf(traces); ++i)
        putPulse(shp::itemOf(traces, i).get());
    return document;
}

// The first argument leaves out ordinary fibres. Both directions need the values, as each is a
// trace of its own.
ComPtr<ITraceStore> MeasuredBidirectionalDocument(double wavelength)
{
    auto document = transcoder_test::buildBidirectionalDocument({}, { wavelength });
    auto pair = transcoder_test::firstPair(document.get());
    putPulse(shp::get(pair.get(), &IBidirectionalTrace::get_TraceAB).get());
    putPulse(shp::get(pair.get(), &IBidirectionalTrace::get_TraceBA).get());
    return document;
}

void ReportTest::SetUpTestSuite()
{
    duve::testing::registerBuiltServers({ "TraceStore", "EventSolver", "HiveFile", "SorCodec", "TraceTranscoder" });
}

// The printer's name must be in the options before the batch is built from them.
void ReportTest::SetUp()
{
    PageFormat format;
    format.m_dpi = 100;
    format.m_margins = QMarginsF(5, 5, 5, 5);
    m_printer = std::make_shared<RecordingPrinter>(QString(kRecorderName).toStdU16String(), format);
    PrintSpooler::instance().install(m_printer);
    m_options.Setup().m_strPrinterName = kRecorderName;
    m_batch = std::make_unique<shp::CPrintModeBatch>(m_options.Setup());
}

// Uninstalls by name, so a recorder that a test has put in place of this one goes too.
void ReportTest::TearDown() { PrintSpooler::instance().uninstall(QString(kRecorderName).toStdU16String()); }

// Returns the page count of the measuring pass, or -1 if a document cannot be started. The
// sections run twice and must draw the same both times, or the total in the footers will not fit
// the pages.
int ReportTest::Compose(const Sections& sections, const std::string& unitSystem)
{
    qvtp::PrintTarget target;
    target.m_printerName = kRecorderName;
    qvtp::CPrintUser engine(1);
    engine.SetJob(&target);
    engine.SetCellInset(30);
    // A fixed day keeps the recordings equal from run to run.
    engine.SetFooterDay(kPrintDay);
    shp::CSheetPress composer(&engine, unitSystem, m_batch.get());
    composer.SetGeneralSetup(&m_general);
    composer.SetDocumentPath("D:\\traces\\F1.trc");
    engine.SetReportTitle("F1.trc - DUVE report");
    engine.SetContinuedText("Continued");
    for (int measuring : { 1, 0 }) {
        engine.SetMeasureOnly(measuring);
        if (!engine.BeginDocument("F1.trc"))
            return -1;
        // The measuring pass has advanced the page number, so printing starts again at 1.
        if (!measuring)
            engine.SetPageNumber(1);
        shp::SetupReportPage(engine, kRecorderName, 1);
        engine.BeginPage();
        sections(composer);
        engine.EndPage();
        engine.EndDocument();
        if (measuring) {
            m_measuredPages = engine.GetPageNumber();
            engine.SetPageTotal(m_measuredPages);
        }
    }
    return m_measuredPages;
}

std::vector<RecordedPage> ReportTest::Pages() const
{
    const auto documents = m_printer->documents();
    return documents.empty() ? std::vector<RecordedPage>() : documents.back().m_pages;
}

std::string ReportTest::Recording() const
{
    std::string text;
    int n = 0;
    for (const auto& page : Pages()) {
        text += "page " + std::to_string(++n) + "\n";
        for (const auto& call : page.m_calls)
            text += call + "\n";
    }
    return text;
}

// With the variable set to any value the file is written and nothing is compared, so such a run
// proves nothing.
void ReportTest::ExpectGolden(const std::string& name) const
{
    const auto path = duve::testing::inSource("app/SheetPress/tests/golden/" + name + ".txt");
    const std::string actual = Recording();
    if (std::getenv("DUVE_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(actual, duve::testing::readWholeText(path)) << "the recording differs from " << path;
}

// The quotes make it match a whole text: "Page 1" is not found in "Page 1 / 4".
bool ReportTest::Shows(const RecordedPage& page, const std::string& text)
{
    return std::any_of(page.m_calls.begin(), page.m_calls.end(),
        [&](const std::string& call) { return call.find("\"" + text + "\"") != std::string::npos; });
}

} // namespace shp_test
