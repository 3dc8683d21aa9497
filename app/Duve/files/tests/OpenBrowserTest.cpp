// The open browser as a user meets it: the file-type rows and their filters, a trace file tapped
// and shown with its information and curves, the same file tapped again, several files at once,
// the browser without preview, and a file the converter cannot read; the preview's curves, a
// bidirectional pair's among them.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/files/CBrowserOpenFilePreviewDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/files/OpenFileTypes.h"
#include "app/Duve/files/PreviewContent.h"
#include "app/Duve/files/tests/BrowserTesting.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/physics/Units.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace browser_testing;
namespace fs = std::filesystem;

TEST(OpenFileTypes, EachFlagGivesItsRowAndFilter)
{
    const struct {
        UINT types;
        std::vector<UINT> flags;
        std::vector<std::string> filters;
    } cases[] = {
        {0x8001, {0x1, 0x8000}, {"*.trc;*.sor", "*.*"}},
        {0x8002, {0x2, 0x8000}, {"*.bdr", "*.*"}},
        {0x8004, {0x8000, 0x4}, {"*.*", "*.clr"}},
        {0, {0x8000}, {"*.*"}},
    };
    for (const auto& c : cases) {
        std::vector<UINT> flags;
        std::vector<std::string> filters;
        for (const auto& row : open_file_types::RowsFor(c.types)) {
            flags.push_back(row.flag);
            filters.push_back(row.filter.str());
        }
        EXPECT_EQ(flags, c.flags) << c.types;
        EXPECT_EQ(filters, c.filters) << c.types;
    }
    EXPECT_EQ(open_file_types::RowsFor(0x8001).front().text.str(), "DUVE Files (*.trc, *.sor)");
}

class ScriptedOpen : public CBrowserOpenFilePreviewDuve {
public:
    using CBrowserOpenFilePreviewDuve::CBrowserOpenFilePreviewDuve;
    BOOL OnInitDialog() override
    {
        if (script)
            script(*this);
        steps.add([this] {
            if (::IsWindow(GetSafeHwnd())) {
                ADD_FAILURE() << "the dialog stayed open";
                EndDialog(IDABORT);
            }
        });
        steps.start();
        return CBrowserOpenFilePreviewDuve::OnInitDialog();
    }
    bool enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(GetSafeHwnd(), id)) != FALSE; }
    std::string text(int id) { return TextOf(GetSafeHwnd(), id); }
    std::vector<std::string> rows()
    {
        std::vector<std::string> names;
        for (int row = 0; row < List().GetRowCount(); ++row)
            if (List().GetEntry(row)->level >= 3)
                names.push_back(List().GetEntry(row)->name.str());
        return names;
    }

    std::function<void(ScriptedOpen&)> script;
    Steps steps;
};

class OpenBrowser : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"TraceStore", "HiveFile", "SorCodec", "TraceTranscoder"}); }
    void SetUp() override
    {
        m_machine = std::make_unique<ScratchMachine>();
        m_data = m_machine->makeFolder("Data");
        fs::copy_file(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor"), m_data / "span.sor");
    }
    std::string data() const { return m_data.string() + "/"; }

    std::unique_ptr<ScratchMachine> m_machine;
    fs::path m_data;
};

TEST_F(OpenBrowser, WithoutAChoiceTheLastRowShowsEveryFile)
{
    m_machine->makeFile("Data/notes.txt");
    ScriptedOpen dialog(nullptr, 0x8001, false, true);
    dialog.SetFolder(CString(data()));
    std::vector<std::string> rows;
    dialog.script = [&](ScriptedOpen& d) {
        d.steps.add([&] {
            rows = d.rows();
            TapControl(d.GetSafeHwnd(), IDCANCEL);
        });
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(rows, (std::vector<std::string>{"notes.txt", "span.sor"}));
    EXPECT_EQ(dialog.m_nFileTypeChoice, 0x8000u);
}

TEST_F(OpenBrowser, TheChosenTypeListsItsFilesOnlyBesideTheFolders)
{
    m_machine->makeFile("Data/link.BDR");
    m_machine->makeFolder("Data/Sub");
    ScriptedOpen dialog(nullptr, 0x8002, false, true);
    dialog.m_nFileTypeChoice = 0x2;
    dialog.SetFolder(CString(data()));
    std::vector<std::string> rows;
    dialog.script = [&](ScriptedOpen& d) {
        d.steps.add([&] {
            rows = d.rows();
            TapControl(d.GetSafeHwnd(), IDCANCEL);
        });
    };
    dialog.DoModal();
    EXPECT_EQ(rows, (std::vector<std::string>{"Sub", "link.BDR"}));
    EXPECT_EQ(dialog.m_nFileTypeChoice, 0x2u);
}

TEST_F(OpenBrowser, ATappedTraceFileShowsItsInformationAndCurvesAndIsChosen)
{
    ScriptedOpen dialog(nullptr, 0x8001, false, true);
    dialog.m_nFileTypeChoice = 0x1;
    dialog.m_bShowPreview = true;
    dialog.SetFolder(CString(data()));
    std::string format;
    std::string kind;
    std::string wavelengths;
    std::string date;
    bool previewShown = false;
    int curves = 0;
    LONG formatAfterSecondTap = -1;
    dialog.script = [&](ScriptedOpen& d) {
        d.steps.add([&d] { TapRowNamed(d.List(), "span.sor"); });
        d.steps.add([&] {
            format = d.text(IDC_OPEN_FORMAT);
            kind = d.text(IDC_OPEN_KIND);
            wavelengths = d.text(IDC_OPEN_WAVELENGTH);
            date = d.text(IDC_OPEN_DATE);
            previewShown = ::IsWindowVisible(d.Preview().GetSafeHwnd()) != FALSE;
            curves = d.Preview().Graph().Engine().GetCurveCount();
            // Away from the first tap: at the same place it would be a double tap, which opens.
            TapRowNamed(d.List(), "span.sor", 60);
        });
        d.steps.add([&] {
            formatAfterSecondTap = d.m_nLoadedFormat;
            TapControl(d.GetSafeHwnd(), IDOK);
        });
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(format, "Bellcore 200");
    EXPECT_EQ(kind, "Single Wavelength");
    EXPECT_EQ(wavelengths, "1550 nm");
    EXPECT_EQ(date, "") << "the demonstration file holds no acquisition date";
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(curves, 1);
    EXPECT_EQ(formatAfterSecondTap, static_cast<LONG>(Bellcore)) << "a second tap keeps the loaded format";
    ASSERT_EQ(dialog.GetSelectedCount(), 1);
    EXPECT_EQ(dialog.GetSelectedPath(0).str(), data() + "span.sor");
    EXPECT_EQ(dialog.GetSelectedFolder(0).str(), data());
    EXPECT_TRUE(dialog.GetDocument());
}

TEST_F(OpenBrowser, AFileTheConverterCannotReadCannotBeChosen)
{
    m_machine->makeFile("Data/broken.sor", "not a trace");
    ScriptedOpen dialog(nullptr, 0x8001, false, true);
    dialog.SetFolder(CString(data()));
    bool okEnabled = true;
    std::string format = "?";
    dialog.script = [&](ScriptedOpen& d) {
        d.steps.add([&d] { TapRowNamed(d.List(), "broken.sor"); });
        d.steps.add([&] {
            okEnabled = d.enabled(IDOK);
            format = d.text(IDC_OPEN_FORMAT);
            TapControl(d.GetSafeHwnd(), IDCANCEL);
        });
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(format, "");
}

TEST_F(OpenBrowser, WithoutPreviewAFileIsChosenAtOnceAndNothingIsLoaded)
{
    m_machine->makeFile("Data/notes.txt");
    ScriptedOpen dialog(nullptr, 0x8001, false, false);
    dialog.SetFolder(CString(data()));
    dialog.script = [](ScriptedOpen& d) {
        d.steps.add([&d] { TapRowNamed(d.List(), "notes.txt"); });
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDOK); });
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSelectedPath(0).str(), data() + "notes.txt");
    EXPECT_FALSE(dialog.GetDocument());
}

TEST_F(OpenBrowser, SeveralSelectedFilesAreReturnedInListOrderWithoutTheFolders)
{
    for (const char* name : {"a.sor", "b.sor", "c.sor"})
        fs::copy_file(m_data / "span.sor", m_data / name);
    m_machine->makeFolder("Data/Sub");
    // The multiple-selection box is there with the preview.
    ScriptedOpen dialog(nullptr, 0x8001, true, true);
    dialog.SetFolder(CString(data()));
    dialog.script = [](ScriptedOpen& d) {
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDC_OPEN_MULTIPLE); });
        for (const char* name : {"c.sor", "Sub", "a.sor", "b.sor"})
            d.steps.add([&d, name] { TapRowNamed(d.List(), name); });
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDOK); });
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::string> chosen;
    for (int i = 0; i < dialog.GetSelectedCount(); ++i)
        chosen.push_back(dialog.GetSelectedPath(i).str());
    EXPECT_EQ(chosen, (std::vector<std::string>{data() + "a.sor", data() + "b.sor", data() + "c.sor"}));
}

TEST_F(OpenBrowser, AFileDeepDownTheTreeShowsItsWholeName)
{
    // The home folder alone lies several levels down; the files lie eight further.
    const std::string deep = "Data/Site/Trunk/Cabinet/Rack/Shelf/Panel/Tray/Splice";
    m_machine->makeFolder(deep);
    const std::vector<std::string> names{"Trunk-A01-fiber-012.sor", "Trunk-A02-fiber-013.sor", "Trunk-A03-fiber-014.sor"};
    for (const auto& name : names)
        fs::copy_file(m_data / "span.sor", m_machine->home() / deep / name);
    ScriptedOpen dialog(nullptr, 0x8001, false, true);
    dialog.SetFolder(CString((m_machine->home() / deep).string() + "/"));
    std::vector<std::string> cut;
    dialog.script = [&](ScriptedOpen& d) {
        d.steps.add([&] {
            CRect client;
            d.List().GetClientRect(&client);
            for (const auto& name : names) {
                const CRect text = d.List().GetTextRect(RowNamed(d.List(), name));
                if (text.IsRectEmpty() || text.left < client.left || text.right > client.right)
                    cut.push_back(name);
            }
            TapControl(d.GetSafeHwnd(), IDCANCEL);
        });
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(cut.empty()) << cut.size() << " names run out of the list, the first " << (cut.empty() ? "" : cut.front());
}

// A bidirectional pair of the 25 km span's trace taken at both ends: the A->B curve as measured, the
// B->A one turned round so that its span end lies on the A->B span start; B's launch then stands
// the span's length beyond it.
TEST_F(OpenBrowser, APairIsPreviewedWithTheBToATraceTurnedRoundOntoTheAToBSpan)
{
    duve::testing::registerBuiltServers({"EventSolver"});
    const auto analysed = [this] {
        ComPtr<ITraceTranscoder> converter;
        EXPECT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
        ComPtr<ITraceStore> document;
        EXPECT_EQ(converter->LoadFromFile(Bstr::fromUtf8(data() + "span.sor").get(), document.put()), S_OK);
        ComPtr<IFiberCollection> fibers;
        document->get_Fibers(fibers.put());
        ComPtr<IFiber> fiber;
        fibers->get_Item(0, fiber.put());
        ComPtr<ITraceCollection> traces;
        fiber->get_Traces(traces.put());
        ComPtr<ITrace> trace;
        traces->get_Item(0, trace.put());
        ComPtr<IEventAnalysis> analysis;
        EXPECT_EQ(createInstance(CLSID_EventAnalysis, analysis), S_OK);
        analysis->put_Trace(trace.get());
        EXPECT_EQ(analysis->Analyse(), S_OK);
        return trace;
    };
    const ComPtr<ITrace> ab = analysed();
    const ComPtr<ITrace> ba = analysed();
    ComPtr<IBidirectionalTrace> pair;
    ASSERT_EQ(createInstance(CLSID_BidirectionalTrace, pair), S_OK);
    pair->put_TraceAB(ab.get());
    pair->put_TraceBA(ba.get());
    ComPtr<IBidirectionalTraceCollection> pairs;
    ASSERT_EQ(createInstance(CLSID_BidirectionalTraceCollection, pairs), S_OK);
    pairs->Add(pair.get());
    ComPtr<IBidirectionalFiber> fiber;
    ASSERT_EQ(createInstance(CLSID_BidirectionalFiber, fiber), S_OK);
    fiber->put_BidirectionalTraces(pairs.get());
    ComPtr<IBidirectionalFiberCollection> fibers;
    ASSERT_EQ(createInstance(CLSID_BidirectionalFiberCollection, fibers), S_OK);
    fibers->Add(fiber.get());
    ComPtr<ITraceStore> store;
    ASSERT_EQ(createInstance(CLSID_TraceStore, store), S_OK);
    store->put_BidirectionalFibers(fibers.get());

    const PreviewCurves preview = PreviewCurvesOf(store.get());
    ASSERT_EQ(preview.curves.size(), 2u);
    const PreviewCurve& forward = preview.curves[0];
    const PreviewCurve& backward = preview.curves[1];
    ASSERT_EQ(forward.samples.size(), backward.samples.size());
    EXPECT_EQ(backward.samples.front(), forward.samples.back()) << "B->A drawn last sample first";
    EXPECT_EQ(backward.samples.back(), forward.samples.front());
    ComPtr<IEventCollection> events;
    ab->get_EventTable(events.put());
    ComPtr<IPhysicalEvent> spanStart;
    ASSERT_EQ(events->get_SpanStartEvent(spanStart.put()), S_OK);
    ASSERT_TRUE(spanStart);
    double start = 0.0;
    spanStart->get_Position(&start);
    EXPECT_NEAR(forward.start, 0.0, 1.0);
    EXPECT_NEAR(backward.end - start, 25000.0, 300.0) << "B's launch a span's length beyond A's span start";
}

// Documents built in memory for the preview's curves.
class PreviewCurvesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"TraceStore"}); }

    template <class I>
    static ComPtr<I> make(REFCLSID clsid)
    {
        ComPtr<I> object;
        EXPECT_EQ(createInstance(clsid, object), S_OK);
        return object;
    }
    static ComPtr<ITrace> trace(int samples, double displayRange)
    {
        auto pulse = make<ISinglePulseTrace>(CLSID_SinglePulseTrace);
        pulse->put_SamplingPeriod(1e-8);
        pulse->put_DisplayRange(displayRange);
        std::vector<USHORT> raw(static_cast<size_t>(samples), 1024);
        pulse.as<IRawSamples>()->put_RawSamples(SafeArrayValue::fromSpan<USHORT>(raw).get());
        auto sections = make<IPhysicalFiberSectionCharacteristicsCollection>(
            CLSID_PhysicalFiberSectionCharacteristicsCollection);
        auto section = make<IPhysicalFiberSectionCharacteristics>(CLSID_PhysicalFiberSectionCharacteristics);
        section->put_Ior(1.5);
        section->put_HelixFactor(0.0);
        sections->Add(section.get());
        pulse->put_PhysicalFiberCharacteristics(sections.get());
        return pulse.as<ITrace>();
    }
    static ComPtr<ITraceStore> document(const std::vector<double>& ranges)
    {
        auto traces = make<ITraceCollection>(CLSID_TraceCollection);
        for (double range : ranges)
            traces->Add(trace(100, range).get());
        auto fiber = make<IFiber>(CLSID_Fiber);
        fiber->put_Traces(traces.get());
        auto fibers = make<IFiberCollection>(CLSID_FiberCollection);
        fibers->Add(fiber.get());
        auto store = make<ITraceStore>(CLSID_TraceStore);
        store->put_Fibers(fibers.get());
        return store;
    }
};

TEST_F(PreviewCurvesTest, AtMostFourCurvesUpToTheLargestDisplayRange)
{
    const struct {
        std::vector<double> ranges;
        size_t curves;
        double levelMaximum;
    } cases[] = {
        {{25, 30}, 2, 30},
        {{30, 25}, 2, 30},
        {{10, 10, 10, 10, 10, 40}, 4, 10},
    };
    for (const auto& c : cases) {
        const auto curves = PreviewCurvesOf(document(c.ranges).get());
        EXPECT_EQ(curves.curves.size(), c.curves) << c.ranges.size();
        EXPECT_DOUBLE_EQ(curves.levelMaximum, c.levelMaximum) << c.ranges.size();
    }
    const auto one = PreviewCurvesOf(document({20}).get());
    ASSERT_EQ(one.curves.size(), 1u);
    EXPECT_DOUBLE_EQ(one.curves[0].start, 0.0);
    EXPECT_NEAR(one.curves[0].end, 99 * 1e-8 * physics::kSpeedOfLight / 1.5 / 2.0, 1e-6) << "one way, at the group index";
}

TEST_F(PreviewCurvesTest, AnEmptyBidirectionalCollectionDrawsNothing)
{
    auto store = document({20});
    store->put_BidirectionalFibers(make<IBidirectionalFiberCollection>(CLSID_BidirectionalFiberCollection).get());
    EXPECT_TRUE(PreviewCurvesOf(store.get()).curves.empty());
}

} // namespace
