// What legacy-print's reports say of the file they print, read back from the PDF: every trace of
// a file of several wavelengths, a bidirectional pair's averages and the loss from each end, the
// software the file names, the fibres it leaves out, and a light item whose frame holds its table.

#include "app/SheetPress/tests/ReportReadBack.h"
#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "files/TraceTranscoder/tests/ForeignSorFile.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <QColor>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace transcoder_test;
using namespace tool_test;
using namespace transcoder;

namespace {

class LegacyReports : public ConverterTest {
protected:
    std::filesystem::path Save(const ComPtr<ITraceStore>& document, const std::string& name)
    {
        const auto path = scratch(name);
        EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), TraceStoreFormat, TRUE), S_OK);
        return path;
    }

    // The report's text, its words and pages; false when poppler's tools are missing.
    bool Print(const std::filesystem::path& file, const std::vector<std::string>& options = {},
        const char* tool = "legacy-print")
    {
        const auto pdf = scratch(file.stem().string() + ".pdf");
        std::vector<std::string> arguments { file.string(), "--out", pdf.string() };
        arguments.insert(arguments.end(), options.begin(), options.end());
        m_run = runTool(tool, arguments);
        EXPECT_EQ(m_run.exitCode, 0);
        const auto text = scratch(file.stem().string() + ".txt");
        if (std::system(("pdftotext -layout '" + pdf.string() + "' '" + text.string() + "' 2>/dev/null").c_str()) != 0)
            return false;
        m_text = duve::testing::readWholeText(text);
        m_words = report_test::ReadWords(pdf);
        m_pages = report_test::ReadPages(pdf, m_scratch);
        return true;
    }
    bool Shows(const std::string& text) const { return m_text.find(text) != std::string::npos; }

    ToolRun m_run;
    std::string m_text;
    std::vector<report_test::PdfWord> m_words;
    std::vector<QImage> m_pages;
};

std::string fixed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

TEST_F(LegacyReports, EveryTraceOfAFileOfSeveralWavelengthsIsPrinted)
{
    const auto file = Save(buildDocument({ { 1310e-9, 1550e-9, 1625e-9 } }), "three.trc");
    if (!Print(file))
        GTEST_SKIP() << "poppler's tools are not installed";
    for (const char* wavelength : { "1310 nm", "1550 nm", "1625 nm" })
        EXPECT_TRUE(Shows(wavelength)) << wavelength;
}

// The pair's table: each aligned fault's averages and the loss from each end, as the pair holds them.
TEST_F(LegacyReports, APairPrintsItsAlignedFaultsWithTheLossFromEachEnd)
{
    auto document = buildBidirectionalDocument({}, { 1550e-9 });
    const auto file = Save(document, "pair.trc");
    if (!Print(file))
        GTEST_SKIP() << "poppler's tools are not installed";
    EXPECT_TRUE(Shows("A->B") && Shows("B->A"));
    auto table = get(firstPair(document.get()).get(), &IBidirectionalTrace::get_EventTable);
    int physical = 0;
    for (LONG i = 0; i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        auto ab = get(item.get(), &IBidirectionalEvent::get_EventAB).as<IPhysicalEvent>();
        auto ba = get(item.get(), &IBidirectionalEvent::get_EventBA).as<IPhysicalEvent>();
        if (!item.as<IBidirectionalPhysicalEvent>() || !ab || !ba)
            continue;
        ++physical;
        const double lossAB = get(ab.get(), &IPhysicalEvent::get_Loss);
        const double lossBA = get(ba.get(), &IPhysicalEvent::get_Loss);
        if (std::isfinite(lossAB) && std::fabs(lossAB) < 100.0) {
            EXPECT_TRUE(Shows(fixed(lossAB))) << "A->B loss of fault " << i << ": " << fixed(lossAB);
        }
        if (std::isfinite(lossBA) && std::fabs(lossBA) < 100.0) {
            EXPECT_TRUE(Shows(fixed(lossBA))) << "B->A loss of fault " << i << ": " << fixed(lossBA);
        }
    }
    EXPECT_GT(physical, 1);
}

// A pair whose table is longer than a page: after the splice, faults every ten samples (the
// table locates its faults by sample), each seen at the splice's place from both ends.
ComPtr<ITraceStore> pairOfManyFaults(int faults)
{
    auto document = buildBidirectionalDocument({}, {1550e-9});
    auto table = get(firstPair(document.get()).get(), &IBidirectionalTrace::get_EventTable);
    std::vector<ComPtr<IBidirectionalEvent>> items;
    for (LONG i = 0; i < countOf(table); ++i)
        items.push_back(itemOf(table, i));
    call(table.get(), &IBidirectionalEventCollection::Clear);
    for (std::size_t i = 0; i < items.size(); ++i) {
        call(table.get(), &IBidirectionalEventCollection::Add, items[i].get());
        if (i != 2)
            continue;
        const double splice = get(items[i].get(), &IBidirectionalEvent::get_MeanPosition);
        // The builder puts the pairs' items a hundred samples apart, the splice's second.
        const double tenSamples = splice / 20.0;
        for (int k = 1; k <= faults; ++k) {
            auto fault = Create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
            put(fault.get(), &IBidirectionalPhysicalEvent::put_MeanLoss, 0.05);
            auto item = fault.as<IBidirectionalEvent>();
            put(item.get(), &IBidirectionalEvent::put_EventAB, get(items[i].get(), &IBidirectionalEvent::get_EventAB).get());
            put(item.get(), &IBidirectionalEvent::put_EventBA, get(items[i].get(), &IBidirectionalEvent::get_EventBA).get());
            put(item.get(), &IBidirectionalEvent::put_MeanPosition, splice + tenSamples * k);
            call(table.get(), &IBidirectionalEventCollection::Add, item.get());
        }
    }
    return document;
}

// A pair's table cut at the page's end goes on under its heading on the next page: every event of
// the pair's table once, in the order of its mean positions, the heading repeated, no row lost.
TEST_F(LegacyReports, APairsEventTableCutAcrossPagesKeepsEveryEventOnce)
{
    auto document = pairOfManyFaults(80);
    const auto file = Save(document, "cut-pair.trc");
    if (!Print(file))
        GTEST_SKIP() << "poppler's tools are not installed";
    std::vector<double> expected;
    auto table = get(firstPair(document.get()).get(), &IBidirectionalTrace::get_EventTable);
    for (LONG i = 0; i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        if (item.as<IBidirectionalPhysicalEvent>())
            expected.push_back(get(item.get(), &IBidirectionalEvent::get_MeanPosition) / 1000.0);
    }
    const auto rows = report_test::ReadTable(m_words, m_pages, "Events Table",
        {700, 800, 2950, 840, 840, 840, 840, 840});
    std::vector<double> printed;
    const std::regex location(R"(\d+\.\d{3})");
    for (const auto& row : rows)
        if (std::regex_match(row[1].m_text, location))
            printed.push_back(std::stod(row[1].m_text));
    // Located on the file's samples, a metre apart: within two of the mean position, ten apart.
    ASSERT_EQ(printed.size(), expected.size());
    for (std::size_t i = 0; i < printed.size(); ++i)
        EXPECT_NEAR(printed[i], expected[i], 0.002) << "fault " << i;
    const auto continued = std::find_if(m_words.begin(), m_words.end(),
        [](const report_test::PdfWord& w) { return w.m_text == "Continued"; });
    ASSERT_NE(continued, m_words.end()) << "the table fits one page: the case needs another layout";
    const auto heading = std::find_if(continued, m_words.end(),
        [](const report_test::PdfWord& w) { return w.m_text == "No."; });
    ASSERT_NE(heading, m_words.end());
    EXPECT_EQ(heading->m_page, continued->m_page) << "the heading repeated under the continued title";
}

// The software that acquired the trace, else the one that saved the file.
TEST_F(LegacyReports, TheSoftwareIsTheOneTheFileNames)
{
    struct Case {
        const char* m_acquired;
        const char* m_saved;
        const char* m_shown;
    };
    for (const Case c : {Case {"OTDR-X 7.3 R2", "Duve 3.2", "OTDR-X 7.3 R2"},
             Case {"", "libInstrumentOrca.so 1.0.0.0", "libInstrumentOrca.so 1.0.0.0"}, Case {"", "", "N/A"}}) {
        auto document = buildDocument({ { 1550e-9 } });
        auto trace = firstTrace(document.get());
        put(get(static_cast<ITrace*>(trace.get()), &ITrace::get_SoftwareContext).get(),
            &ISoftwareContext::put_AcquisitionSoftwareVersion, Bstr::fromUtf8(c.m_acquired));
        put(document.get(), &ITraceStore::put_SaveSoftwareVersion, Bstr::fromUtf8(c.m_saved));
        const auto file = Save(document, "software.trc");
        if (!Print(file))
            GTEST_SKIP() << "poppler's tools are not installed";
        EXPECT_TRUE(Shows(c.m_shown)) << c.m_shown;
        EXPECT_FALSE(Shows("DUVE 0.00")) << "no version the file does not have";
    }
}

// A field of the cable and test setup blocks: its label's words and the value the file holds.
struct PrintedField {
    std::vector<std::string> m_label;
    std::string m_value;
};

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const auto& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// Every fibre and trace field a trace file holds reaches its line of the report, each given a
// value of its own.
TEST_F(LegacyReports, EveryFieldOfATraceFileIsPrintedOnItsLine)
{
    auto document = buildDocument({{1310e-9}});
    auto fiber = itemOf(get(document.get(), &ITraceStore::get_Fibers), 0);
    put(fiber.get(), &IFiber::put_Identifier, Bstr(u"NORTH-07"));
    put(fiber.get(), &IFiber::put_Cable, Bstr(u"TRUNK-3"));
    put(fiber.get(), &IFiber::put_CableManufacturer, Bstr(u"Halden Cable"));
    put(fiber.get(), &IFiber::put_Type, Bstr(u"G.657.A2"));
    put(fiber.get(), &IFiber::put_Ribbon, Bstr(u"R-12"));
    put(fiber.get(), &IFiber::put_LocationA, Bstr(u"Exchange"));
    put(fiber.get(), &IFiber::put_LocationB, Bstr(u"Cabinet 4"));
    auto trace = firstTrace(document.get());
    auto section = itemOf(get(static_cast<ITrace*>(trace.get()), &ITrace::get_PhysicalFiberCharacteristics), 0);
    put(section.get(), &IPhysicalFiberSectionCharacteristics::put_HelixFactor, 2.0);
    put(section.get(), &IPhysicalFiberSectionCharacteristics::put_Ior, 1.4692);
    put(section.get(), &IPhysicalFiberSectionCharacteristics::put_Rbs, -80.25);
    auto settings = ComPtr<ISinglePulseTrace>(trace).as<IAcquisitionSettings>();
    put(settings.get(), &IAcquisitionSettings::put_Pulse, 3e-7);
    put(settings.get(), &IAcquisitionSettings::put_Duration, 150);
    put(settings.get(), &IAcquisitionSettings::put_Range, 30000.0);
    auto module = get(static_cast<ITrace*>(trace.get()), &ITrace::get_ModuleInformation);
    put(module.get(), &IModuleInformation::put_ModelName, Bstr(u"ORCA-8000"));
    put(module.get(), &IModuleInformation::put_SerialNumber, Bstr(u"SN-4711"));
    const PrintedField fields[] = {
        {{"Fiber", "ID"}, "NORTH-07"},
        {{"Cable", "ID"}, "TRUNK-3"},
        {{"Cable", "Mfg."}, "Halden Cable"},
        {{"Type"}, "G.657.A2"},
        {{"Ribbon", "ID"}, "R-12"},
        {{"Location", "A"}, "Exchange"},
        {{"Location", "B"}, "Cabinet 4"},
        {{"Wavelength"}, "1310 nm (SM)"},
        {{"Hardware"}, "ORCA-8000"},
        {{"Serial", "Number"}, "SN-4711"},
        {{"Range"}, "30.0 km"},
        {{"Refr.", "Index"}, "1.4692"},
        {{"RBS"}, "-80.25"},
        {{"Acq.", "Time"}, "2 min 30 s"},
        // 300 ns of light is 30.6 m of fibre; the report shows whole metres.
        {{"Pulse", "Width"}, "30 m"},
        {{"Helix", "Factor"}, "2.00"},
    };
    if (!Print(Save(document, "fields.trc")))
        GTEST_SKIP() << "poppler's tools are not installed";
    for (const auto& field : fields)
        EXPECT_EQ(report_test::ValueBeside(m_words, field.m_label), field.m_value) << joined(field.m_label);
}

// The same for an SR-4731 file written byte by byte, for the fields its general and fixed blocks
// hold: the cable's maker's code is its "Cable Mfg.", the group index its refractive index.
TEST_F(LegacyReports, EveryFieldOfASorFileIsPrintedOnItsLine)
{
    ForeignFileValues values;
    values.fiberId = "F-22";
    values.cableId = "K-5";
    values.cableCode = "CC-9 Halden";
    values.originatingLocation = "Hut 1";
    values.terminatingLocation = "Hut 2";
    values.groupIndex = 146920;
    values.backscatter = 802;
    values.pulseNs = 300;
    values.averagingTime = 754;
    values.mainframeId = "HX-9";
    values.mainframeSerialNumber = "SN-4471";
    const PrintedField fields[] = {
        {{"Fiber", "ID"}, "F-22"},
        {{"Cable", "ID"}, "K-5"},
        {{"Cable", "Mfg."}, "CC-9 Halden"},
        {{"Location", "A"}, "Hut 1"},
        {{"Location", "B"}, "Hut 2"},
        {{"Wavelength"}, "1310 nm (SM)"},
        {{"Hardware"}, "HX-9"},
        {{"Serial", "Number"}, "SN-4471"},
        {{"Refr.", "Index"}, "1.4692"},
        {{"RBS"}, "-80.20"},
        {{"Acq.", "Time"}, "1 min 15 s"},
        {{"Pulse", "Width"}, "30 m"},
        // The format keeps no helix factor: its group index holds it.
        {{"Helix", "Factor"}, "0.00"},
    };
    const auto file = scratch("fields.sor");
    duve::testing::writeWholeFile(file, foreignSorFile(SyntheticTrace{}, values));
    if (!Print(file))
        GTEST_SKIP() << "poppler's tools are not installed";
    for (const auto& field : fields)
        EXPECT_EQ(report_test::ValueBeside(m_words, field.m_label), field.m_value) << joined(field.m_label);
}

// What the file manager's getters give the library of an event: the saturated bit, the bit of a
// number the template does not know, a merged fault's reflections, and the span's total ORL.
void markEvents(ITrace* trace)
{
    auto table = get(trace, &ITrace::get_EventTable);
    auto splice = itemOf(table, 2).as<IPhysicalEvent>();
    put(splice.get(), &IPhysicalEvent::put_Status, get(splice.get(), &IPhysicalEvent::get_Status) | NewWhileTemplating);
    auto subs = Create<ISubEventCollection>(CLSID_SubEventCollection);
    for (const auto& [index, reflectance] : {std::pair {1210L, -40.2}, std::pair {1230L, -38.7}}) {
        auto sub = Create<ISubEvent>(CLSID_SubEvent);
        put(sub.get(), &ISubEvent::put_Type, Reflection);
        put(sub.get(), &ISubEvent::put_PositionIndex, index);
        put(sub.get(), &ISubEvent::put_PeakPositionIndex, index + 2);
        put(sub.get(), &ISubEvent::put_Reflectance, reflectance);
        call(subs.get(), &ISubEventCollection::Add, sub.get());
    }
    put(itemOf(table, 4).as<IPhysicalEvent>().get(), &IPhysicalEvent::put_SubEvents, subs.get());
    // The fibre end as the analysis finds it: a reflection, here one the receiver saturated on.
    auto end = itemOf(table, 6).as<IPhysicalEvent>();
    put(end.get(), &IPhysicalEvent::put_Type, Reflection);
    put(end.get(), &IPhysicalEvent::put_Status, get(end.get(), &IPhysicalEvent::get_Status) | Saturated);
    put(end.get(), &IPhysicalEvent::put_Reflectance, -29.9);
    put(trace, &ITrace::put_TotalOrl, -31.5);
}

// The texts the library prints for them, from the values the file holds.
std::vector<std::string> markedTexts(ITrace* trace)
{
    auto table = get(trace, &ITrace::get_EventTable);
    std::vector<std::string> texts {"Merged Fault", "Total ORL", "<31.50 dB"};
    auto subs = get(itemOf(table, 4).as<IPhysicalEvent>().get(), &IPhysicalEvent::get_SubEvents);
    // Metres per sample from the trace's own period and group index; the span starts at sample 0.
    const double ior = get(itemOf(get(trace, &ITrace::get_PhysicalFiberCharacteristics), 0).get(),
        &IPhysicalFiberSectionCharacteristics::get_Ior);
    const double spacing = get(ComPtr<ITrace>(trace).as<ISinglePulseTrace>().get(),
                               &ISinglePulseTrace::get_SamplingPeriod)
        * 299792458.0 / (2.0 * ior);
    for (LONG i = 0; i < countOf(subs); ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%.3f",
            get(itemOf(subs, i).get(), &ISubEvent::get_PositionIndex) * spacing / 1000.0);
        texts.push_back(text);
        std::snprintf(text, sizeof text, "%5.1f", get(itemOf(subs, i).get(), &ISubEvent::get_Reflectance));
        texts.push_back(text);
    }
    char saturated[16];
    std::snprintf(saturated, sizeof saturated, ">%5.1f",
        get(itemOf(table, 6).as<IPhysicalEvent>().get(), &IPhysicalEvent::get_Reflectance));
    texts.push_back(saturated);
    return texts;
}

// The line of the event table that names the type, split into its words.
std::vector<std::string> wordsOfLine(const std::string& text, const std::string& type)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(type) == std::string::npos)
            continue;
        std::istringstream split(line);
        return {std::istream_iterator<std::string>(split), std::istream_iterator<std::string>()};
    }
    return {};
}

// Both builds of the library, each through its tool.
constexpr const char* kLegacyTools[] = {"legacy-print", "legacy-print14"};

TEST_F(LegacyReports, TheEventTableMarksWhatTheFileSaysOfItsEvents)
{
    auto document = buildDocument({{1550e-9}});
    auto trace = firstTrace(document.get());
    markEvents(static_cast<ITrace*>(trace.get()));
    const auto file = Save(document, "marked.trc");
    for (const char* tool : kLegacyTools) {
        SCOPED_TRACE(tool);
        if (!Print(file, {}, tool))
            GTEST_SKIP() << "poppler's tools are not installed";
        for (const auto& text : markedTexts(static_cast<ITrace*>(trace.get())))
            EXPECT_TRUE(Shows(text)) << text;
        const auto splice = wordsOfLine(m_text, "Non-Reflective Fault");
        ASSERT_FALSE(splice.empty());
        EXPECT_EQ(splice.front(), "?") << "the splice the template does not know is not numbered";
    }
}

// A pair's merged fault: the reflections of its A->B event, along which the pair is printed.
TEST_F(LegacyReports, APairsMergedFaultPrintsTheReflectionsItMerges)
{
    auto document = buildBidirectionalDocument({}, {1550e-9});
    auto ab = get(firstPair(document.get()).get(), &IBidirectionalTrace::get_TraceAB);
    markEvents(ab.get());
    const auto file = Save(document, "marked-pair.trc");
    // The pair's table has no reflectance column: the reflections show where they are.
    const auto texts = markedTexts(ab.get());
    for (const char* tool : kLegacyTools) {
        SCOPED_TRACE(tool);
        if (!Print(file, {}, tool))
            GTEST_SKIP() << "poppler's tools are not installed";
        for (const auto& text : {texts[0], texts[3], texts[5]})
            EXPECT_TRUE(Shows(text)) << text;
    }
}

// The tool's exit code and standard error, against the test's registry.
struct ToolErrors {
    int exitCode = -1;
    std::string errors;
};

ToolErrors runForErrors(const char* name, const QStringList& arguments)
{
    QProcess tool;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DUVE_REGISTRY_DIR", QString::fromStdString(registryFolder().string()));
    tool.setProcessEnvironment(environment);
    tool.start(QString::fromStdString((duve::testing::binDir() / name).string()), arguments);
    if (!tool.waitForFinished(120000))
        return {};
    return {tool.exitCode(), tool.readAllStandardError().toStdString()};
}

TEST_F(LegacyReports, TheFibresAfterTheFirstAreSaidToBeLeftOut)
{
    const auto file = Save(buildDocument({{1550e-9}, {1550e-9}, {1310e-9}}), "fibres.trc");
    const auto pdf = scratch("fibres.pdf");
    const auto run = runForErrors("legacy-print",
        {QString::fromStdString(file.string()), "--out", QString::fromStdString(pdf.string())});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_NE(run.errors.find("first fibre; 2 more left out"), std::string::npos);
}

// Build 14 prints through legacy-print14, with its own texts (the acquisition time in "sec"), and
// its messages and usage name it.
TEST_F(LegacyReports, BuildFourteenPrintsTheReportWithItsOwnTexts)
{
    const auto file = Save(buildDocument({ { 1550e-9 } }), "build14.trc");
    const auto pdf = scratch("build14.pdf");
    const auto run = runForErrors("legacy-print14",
        {QString::fromStdString(file.string()), "--out", QString::fromStdString(pdf.string())});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The sanitizers and Qt add lines of their own.
    std::istringstream lines(run.errors);
    int own = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.rfind("legacy-print: ", 0), 0u) << line;
        own += line.rfind("legacy-print14: ", 0) == 0 ? 1 : 0;
    }
    EXPECT_GT(own, 0) << run.errors;
    EXPECT_NE(runForErrors("legacy-print14", {"--bogus"}).errors.find("usage: legacy-print14 FILE"), std::string::npos);
    const auto text = scratch("build14.txt");
    if (std::system(("pdftotext -layout '" + pdf.string() + "' '" + text.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "poppler's tools are not installed";
    const std::string all = duve::testing::readWholeText(text);
    for (const char* shown : { "DUVE Report", "Events Table", "1550 nm", " sec" })
        EXPECT_NE(all.find(shown), std::string::npos) << shown;
}

// Every graph's level unit stands clear of the highest level label under it, right-aligned with
// the labels and under the graph's title, in each style and both builds.
TEST_F(LegacyReports, TheLevelUnitStandsClearOfTheTopLevelLabel)
{
    const auto file = Save(buildDocument({{1550e-9}}), "unit.trc");
    struct Case {
        const char* m_tool;
        const char* m_style;
    };
    for (const Case c :
        {Case {"legacy-print", "normal"}, Case {"legacy-print", "compressed"}, Case {"legacy-print14", "normal"}}) {
        SCOPED_TRACE(std::string(c.m_tool) + " " + c.m_style);
        if (!Print(file, {"--style", c.m_style}, c.m_tool))
            GTEST_SKIP() << "poppler's tools are not installed";
        int graphs = 0;
        for (const auto& unit : m_words) {
            if (unit.m_text != "dB")
                continue;
            const report_test::PdfWord* top = nullptr;
            for (const auto& word : m_words) {
                char* end = nullptr;
                std::strtod(word.m_text.c_str(), &end);
                const bool number = !word.m_text.empty() && *end == '\0';
                if (number && word.m_page == unit.m_page && std::fabs(word.m_x1 - unit.m_x1) < 1.0
                    && word.m_y0 > unit.m_y0 && (!top || word.m_y0 < top->m_y0))
                    top = &word;
            }
            const auto title = std::find_if(m_words.begin(), m_words.end(), [&](const report_test::PdfWord& w) {
                return w.m_page == unit.m_page && w.m_text == "Trace" && w.m_y1 < unit.m_y0
                    && unit.m_y0 - w.m_y1 < 60.0;
            });
            if (!top)
                continue;
            ++graphs;
            EXPECT_LE(unit.m_y1, top->m_y0)
                << "\"dB\" at " << unit.m_y0 << "-" << unit.m_y1 << " over \"" << top->m_text << "\" at " << top->m_y0
                << "-" << top->m_y1 << " on page " << unit.m_page + 1;
            EXPECT_NE(title, m_words.end()) << "the unit under the graph's title, on page " << unit.m_page + 1;
        }
        EXPECT_GT(graphs, 0);
    }
}

// The page rendered without smoothing, so that each pen keeps its own colour.
QImage sharpPage(const std::filesystem::path& pdf, int page, int dpi, const std::filesystem::path& folder)
{
    const auto prefix = folder / "sharp";
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -aa no -aaVector no -singlefile -f "
        + std::to_string(page + 1) + " -l " + std::to_string(page + 1) + " -png '" + pdf.string() + "' '"
        + prefix.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    return QImage(QString::fromStdString(prefix.string() + ".png"));
}

// A pair's graph: the A->B trace in black, the far end's trace reversed in grey, each at the
// levels of its own samples (the fixture's samples are in 1/1024 dB): the A->B trace from its
// first sample on the left, the B->A trace ending on the right with its own first sample, at the
// far end of the link (the graph shows the link, not the rest of the reversed trace before it).
TEST_F(LegacyReports, APairsTwoDirectionsAreDrawnEachInItsOwnColour)
{
    auto document = buildBidirectionalDocument({}, {1550e-9});
    auto pair = firstPair(document.get());
    const auto file = Save(document, "colours.trc");
    if (!Print(file))
        GTEST_SKIP() << "poppler's tools are not installed";
    constexpr int kDpi = 144;
    const QImage page = sharpPage(scratch("colours.pdf"), 0, kDpi, m_scratch);
    ASSERT_FALSE(page.isNull());
    const auto px = [](double points) { return points * kDpi / 72.0; };
    // The level axis from its labels: a label's centre stands at its value.
    std::vector<std::pair<double, double>> labels;
    const auto unit = std::find_if(m_words.begin(), m_words.end(),
        [](const report_test::PdfWord& w) { return w.m_page == 0 && w.m_text == "dB"; });
    ASSERT_NE(unit, m_words.end());
    for (const auto& word : m_words) {
        char* end = nullptr;
        const double value = std::strtod(word.m_text.c_str(), &end);
        if (word.m_page == 0 && !word.m_text.empty() && *end == '\0' && std::fabs(word.m_x1 - unit->m_x1) < 1.0)
            labels.emplace_back(value, px((word.m_y0 + word.m_y1) / 2));
    }
    ASSERT_GE(labels.size(), 2u);
    const auto [low, high] = std::minmax_element(labels.begin(), labels.end());
    const auto rowOf = [&](double db) {
        return low->second + (db - low->first) * (high->second - low->second) / (high->first - low->first);
    };
    // The plot: right of the labels, between the highest and the lowest label's rows.
    const int left = int(px(unit->m_x1)) + 8;
    const int top = int(high->second) + 2;
    const int bottom = int(low->second) - 2;
    const auto black = [](QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40; };
    const auto grey = [](QRgb c) {
        return std::abs(qRed(c) - 192) < 8 && std::abs(qGreen(c) - 192) < 8 && std::abs(qBlue(c) - 192) < 8;
    };
    // The first column of the plot where a curve of that colour shows, and its row there.
    struct Start {
        int m_column = -1;
        int m_row = -1;
    };
    const int right = page.width() - int(px(36));
    const auto columnWith = [&](auto colour, int x) {
        for (int y = top; y <= bottom; ++y)
            if (colour(page.pixel(x, y)))
                return Start{x, y};
        return Start{};
    };
    const auto startOf = [&](auto colour) {
        for (int x = left; x < right; ++x)
            if (const Start found = columnWith(colour, x); found.m_column >= 0)
                return found;
        return Start{};
    };
    const auto endOf = [&](auto colour) {
        for (int x = right - 1; x >= left; --x)
            if (const Start found = columnWith(colour, x); found.m_column >= 0)
                return found;
        return Start {};
    };
    const Start ab = startOf(black);
    const Start ba = endOf(grey);
    ASSERT_GE(ab.m_column, 0) << "no black curve";
    ASSERT_GE(ba.m_column, 0) << "no grey curve";
    const auto samplesAB = rawSamplesOf(get(pair.get(), &IBidirectionalTrace::get_TraceAB).as<ISinglePulseTrace>());
    const auto samplesBA = rawSamplesOf(get(pair.get(), &IBidirectionalTrace::get_TraceBA).as<ISinglePulseTrace>());
    ASSERT_FALSE(samplesAB.empty() || samplesBA.empty());
    // Half a dB of the axis either way.
    const double tolerance = std::fabs(rowOf(0.5) - rowOf(0.0));
    EXPECT_NEAR(ab.m_row, rowOf(samplesAB.front() / 1024.0), tolerance) << "the A->B trace from its first sample";
    EXPECT_NEAR(ba.m_row, rowOf(samplesBA.front() / 1024.0), tolerance)
        << "the B->A trace reversed, ending with its first sample";
}

// A light item: the graph, then the link table inside the item's frame.
TEST_F(LegacyReports, TheLightItemsFrameHoldsItsLinkTable)
{
    const auto file = Save(buildDocument({ { 1550e-9 } }), "light.trc");
    if (!Print(file, { "--style", "light" }) || m_pages.size() < 2)
        GTEST_SKIP() << "poppler's tools are not installed";
    const auto last = std::find_if(m_words.begin(), m_words.end(), [](const report_test::PdfWord& w) { return w.m_text == "Average"; });
    ASSERT_NE(last, m_words.end());
    const QImage& page = m_pages[std::size_t(last->m_page)];
    // The frame's bottom edge: the first row under the table's last line dark over most of the item.
    const auto ruled = [&](int y) {
        int dark = 0;
        for (int x = int(last->m_x0); x < int(last->m_x0) + 200 && x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        return dark > 150;
    };
    int bottom = int(last->m_y0);
    while (bottom < page.height() && !ruled(bottom))
        ++bottom;
    EXPECT_GT(bottom, int(last->m_y1)) << "the frame closes under the table's last line";
}

// A link measured on the simulated module and checked with windows of 500 m every 500 m from
// 100 m: the error-only table lists the windows that hold the splice or the connector (their
// trace no straight line) and those of the steep section (out of the limits, at the link's own
// attenuation); the graph follows it.
TEST_F(LegacyReports, TheLinearityCheckOfAMeasuredLinkPrintsItsFailingWindows)
{
    duve::testing::registerBuiltServers({ "InstrumentOrca", "ModuleOrca", "ModuleBusServer" });
    // The module's bus in a runtime folder of this test's own, the one before restored after.
    const auto runtime = scratch("runtime");
    std::filesystem::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    const std::string previous = before ? before : "";
    struct Restore {
        const std::string& m_value;
        ~Restore()
        {
            if (m_value.empty())
                ::unsetenv("XDG_RUNTIME_DIR");
            else
                ::setenv("XDG_RUNTIME_DIR", m_value.c_str(), 1);
        }
    } restore { previous };
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const auto link = scratch("steep.link");
    {
        std::ofstream out(link);
        out << "link helix=0\n"
               "connector loss=0.3 reflectance=-50\n"
               "section length=1500 attenuation=0.2\n"
               "splice loss=0.12\n"
               "section length=1500 attenuation=0.26\n"
               "connector loss=0.6 reflectance=-35\n"
               "section length=2000 attenuation=0.2\n"
               "end reflectance=-14\n";
    }
    const auto file = scratch("steep.trc");
    const auto acquired = runTool("trace-acquire", { "--link", link.string(), "--wavelength", "1550", "--range", "10000",
        "--pulse", "100", "--time", "2", "--out", file.string() });
    ASSERT_EQ(acquired.exitCode, 0);
    if (!Print(file, { "--linearity", "100,500,500,0.18,0.22,0.03" }))
        GTEST_SKIP() << "poppler's tools are not installed";
    EXPECT_TRUE(Shows("Linearity Table (Error Only)"));
    EXPECT_TRUE(Shows("Window Offset: 0.100 km"));
    EXPECT_TRUE(Shows("Attenuation Min: 0.18 dB/km"));
    EXPECT_TRUE(Shows("Linearity Boundary: 0.03 dB"));
    EXPECT_TRUE(Shows("Uniformity Graph"));
    // Each listed window by its start; a start may show a metre short of the window's.
    const std::regex row(R"(^\s*(\d+\.\d+)\s+(\d+\.\d+)\s+(Pass|Fail) \((-?\d+\.\d+)\)\s+(Pass|Fail)\s*$)");
    struct Row {
        double m_start;
        std::string m_uniformity;
        double m_value;
        std::string m_linearity;
    };
    std::vector<Row> rows;
    std::istringstream lines(m_text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, row))
            rows.push_back({ std::stod(match[1].str()), match[3].str(), std::stod(match[4].str()), match[5].str() });
    }
    const auto at = [&](double start) -> const Row* {
        for (const auto& listed : rows) {
            if (std::fabs(listed.m_start - start) <= 0.0015)
                return &listed;
        }
        return nullptr;
    };
    // The splice at 1.5 km and the connector at 3 km bend their windows' trace.
    for (double start : { 1.1, 2.6 }) {
        const Row* listed = at(start);
        ASSERT_NE(listed, nullptr) << start;
        EXPECT_EQ(listed->m_linearity, "Fail") << start;
    }
    // The steep section's whole windows: its attenuation, outside the limits, a straight trace.
    for (double start : { 1.6, 2.1 }) {
        const Row* listed = at(start);
        ASSERT_NE(listed, nullptr) << start;
        EXPECT_EQ(listed->m_uniformity, "Fail") << start;
        EXPECT_NEAR(listed->m_value, 0.26, 0.011) << start;
        EXPECT_EQ(listed->m_linearity, "Pass") << start;
    }
    // Whole windows of the 0.2 dB/km sections away from reflections pass both: not listed.
    for (double start : { 0.1, 0.6, 3.6, 4.1 })
        EXPECT_EQ(at(start), nullptr) << start;
}

} // namespace
