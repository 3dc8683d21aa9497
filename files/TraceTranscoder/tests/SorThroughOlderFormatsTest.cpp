// Other makers' SOR traces through the older formats and back: the levels keep their decibels,
// the event table keeps its shape and its signs, and a file written this way saves as SOR again.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"
#include "ForeignSorFile.h"

#include <cmath>
#include <string>
#include <vector>

using namespace transcoder;
using namespace transcoder_test;

namespace {

struct OlderFormat {
    const char* name;
    ESaveFormat format;
    const char* file;
};

const OlderFormat kOlderFormats[] = {
    { "older tree layout", Qvt290, "through.qvt290" },
    { "tree layout of the file-access library", Qvt250, "through.qvt250" },
    { "binary layout of the file-access library", Qvt270, "through.qvt270" },
};

double unitsPerDb(const ComPtr<ISinglePulseTrace>& trace)
{
    return get(require<ISinglePulseTrace2>(trace).get(), &ISinglePulseTrace2::get_ScaleFactor);
}

class SorThroughOlderFormatsTest : public ConverterTest {
protected:
    ComPtr<ITraceStore> load(const std::filesystem::path& path)
    {
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_OK) << takeThreadError().description;
        return document;
    }

    ComPtr<ITraceStore> loadForeign(const SyntheticTrace& trace, const ForeignFileValues& values)
    {
        const auto path = scratch("foreign.sor");
        writeWholeFile(path, foreignSorFile(trace, values));
        return load(path);
    }

    ComPtr<ITraceStore> through(ITraceStore* document, const OlderFormat& format)
    {
        const auto path = scratch(format.file);
        EXPECT_TRUE(SUCCEEDED(m_converter->SaveToFile(document, nameOf(path), format.format, TRUE)))
            << takeThreadError().description;
        return load(path);
    }
};

TEST_F(SorThroughOlderFormatsTest, LevelsKeepTheirDecibels)
{
    auto document = loadForeign(SyntheticTrace {}, ForeignFileValues {});
    ASSERT_TRUE(document);
    const auto original = firstTrace(document.get());
    const auto levels = rawSamplesOf(original);
    const double scale = unitsPerDb(original);
    ASSERT_EQ(scale, 1000.0) << "the file's levels are in 1/1000 dB";
    for (const auto& format : kOlderFormats) {
        SCOPED_TRACE(format.name);
        auto loaded = through(document.get(), format);
        ASSERT_TRUE(loaded);
        const auto trace = firstTrace(loaded.get());
        const auto back = rawSamplesOf(trace);
        ASSERT_EQ(back.size(), levels.size());
        const double backScale = unitsPerDb(trace);
        double worst = 0.0;
        for (size_t i = 0; i < levels.size(); ++i)
            worst = std::max(worst, std::abs(back[i] / backScale - levels[i] / scale));
        EXPECT_LE(worst, 0.5 / 1024 + 1e-9) << "dB";
    }
}

// Another maker's launch event carries no level: the trace keeps its own injection level, which
// the analyses need.
TEST_F(SorThroughOlderFormatsTest, InjectionLevelComesBack)
{
    auto document = loadForeign(SyntheticTrace {}, ForeignFileValues {});
    ASSERT_TRUE(document);
    const double injection = get(firstTrace(document.get()).get(), &ITrace::get_InjectionLevel);
    ASSERT_TRUE(std::isfinite(injection) && !isNotSet(injection));
    for (const auto& format : kOlderFormats) {
        SCOPED_TRACE(format.name);
        auto loaded = through(document.get(), format);
        ASSERT_TRUE(loaded);
        EXPECT_NEAR(get(firstTrace(loaded.get()).get(), &ITrace::get_InjectionLevel), injection, 0.01);
    }
}

// A trace whose first key event lies past its first sample: the event table still begins with
// an event, and the file saves as SOR again.
TEST_F(SorThroughOlderFormatsTest, FirstEventPastTheFirstSampleKeepsTheTableShape)
{
    struct Case {
        const char* what;
        int offsetSamples;
        int firstEvent;
    };
    const Case cases[] = {
        { "the samples begin before the front panel", -40, 0 },
        { "the first event lies 30 samples in", 0, 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForeignFileValues values;
        values.offsetSamples = c.offsetSamples;
        values.firstEvent = c.firstEvent;
        auto document = loadForeign(SyntheticTrace {}, values);
        ASSERT_TRUE(document);
        for (const auto& format : kOlderFormats) {
            SCOPED_TRACE(format.name);
            auto loaded = through(document.get(), format);
            ASSERT_TRUE(loaded);
            const auto events = summariseEvents(firstTrace(loaded.get()).get());
            ASSERT_FALSE(events.empty());
            EXPECT_FALSE(events.front().section) << "the table begins with an event";
            EXPECT_EQ(m_converter->SaveToFile(loaded.get(), nameOf(scratch("again.sor")), Bellcore, TRUE), S_OK)
                << takeThreadError().description;
        }
    }
}

// The sections keep the losses of the file's table (0.35 dB/km before the end), not a fit over
// the samples, which would take the events' falls as fibre: positive for a loss.
TEST_F(SorThroughOlderFormatsTest, SectionLossesKeepTheTablesValues)
{
    const SyntheticTrace synthetic;
    auto document = loadForeign(synthetic, ForeignFileValues {});
    ASSERT_TRUE(document);
    constexpr double kTableAttenuation = 0.35e-3; // dB/m
    for (const auto& format : kOlderFormats) {
        SCOPED_TRACE(format.name);
        auto loaded = through(document.get(), format);
        ASSERT_TRUE(loaded);
        int sections = 0;
        auto table = get(firstTrace(loaded.get()).get(), &ITrace::get_EventTable);
        for (LONG i = 0; table && i < countOf(table); ++i) {
            auto section = itemOf(table, i).as<IFiberSection>();
            if (!section)
                continue;
            ++sections;
            const double length = get(section.get(), &IEvent::get_Length);
            EXPECT_NEAR(get(section.get(), &IFiberSection::get_Attenuation), kTableAttenuation, 1e-6);
            EXPECT_NEAR(get(section.get(), &IFiberSection::get_Loss), kTableAttenuation * length, 1e-3);
        }
        EXPECT_EQ(sections, 1);
    }
}

// The older formats hold 52000 points: a longer trace keeps every second point, and the save
// says so in its answer.
TEST_F(SorThroughOlderFormatsTest, ReducedTraceIsReportedByTheSave)
{
    SyntheticTrace longTrace;
    longTrace.samples = 60000;
    auto document = loadForeign(longTrace, ForeignFileValues {});
    ASSERT_TRUE(document);
    for (const auto& format : kOlderFormats) {
        SCOPED_TRACE(format.name);
        EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(scratch(format.file)), format.format, TRUE), S_FALSE);
        const auto description = takeThreadError().description;
        EXPECT_NE(description.find("one point in 2 of 60000 kept"), std::string::npos) << description;
        EXPECT_NE(description.find(format.file), std::string::npos) << description;
    }
}

// Texts the older formats cannot hold whole: the file-access library's records keep the company
// name in 24 characters, and its tree layout leaves it out and keeps 26 characters of the model
// name; the save says so. The older tree layout holds them whole.
TEST_F(SorThroughOlderFormatsTest, TextsTheFormatsCannotHoldWholeAreReportedByTheSave)
{
    auto document = loadForeign(SyntheticTrace {}, ForeignFileValues {});
    ASSERT_TRUE(document);
    const auto trace = firstTrace(document.get());
    auto job = get(trace.get(), &ITrace::get_JobInformation);
    ASSERT_TRUE(job) << "a SOR file's trace has a job";
    const std::string company = "A company whose name is forty letters lo";
    put(job.get(), &IJobInformation::put_CompanyName, Bstr::fromUtf8(company));
    auto module = get(trace.get(), &ITrace::get_ModuleInformation);
    ASSERT_TRUE(module);
    const std::string model = "A model name of thirty-one lett";
    put(module.get(), &IModuleInformation::put_ModelName, Bstr::fromUtf8(model));
    struct Case {
        const OlderFormat& format;
        std::vector<std::string> said;
        std::string companyBack;
        std::string modelBack;
    };
    // The SOR file's own instrument texts have no place in any of them: the maker's name and
    // the module's serial number where the document names another company and serial number.
    const std::string instrument = "the SOR file's mainframe ID, mainframe serial number, supplier name, module serial number left out";
    const Case cases[] = {
        { kOlderFormats[0], { instrument }, company, model },
        { kOlderFormats[1],
            { "the company name left out (40 characters)", "the model name cut to 26 of its 31 characters", instrument }, "",
            model.substr(0, 26) },
        { kOlderFormats[2], { "the company name cut to 24 of its 40 characters", instrument }, company.substr(0, 24), model },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format.name);
        const auto path = scratch(c.format.file);
        const HRESULT saved = m_converter->SaveToFile(document.get(), nameOf(path), c.format.format, TRUE);
        const auto description = takeThreadError().description;
        EXPECT_EQ(saved, c.said.empty() ? S_OK : S_FALSE) << description;
        for (const auto& said : c.said)
            EXPECT_NE(description.find(said), std::string::npos) << description;
        auto loaded = load(path);
        ASSERT_TRUE(loaded);
        const auto back = firstTrace(loaded.get());
        auto backJob = get(back.get(), &ITrace::get_JobInformation);
        EXPECT_EQ(backJob ? get(backJob.get(), &IJobInformation::get_CompanyName).utf8() : "", c.companyBack);
        auto backModule = get(back.get(), &ITrace::get_ModuleInformation);
        ASSERT_TRUE(backModule);
        EXPECT_EQ(get(backModule.get(), &IModuleInformation::get_ModelName).utf8(), c.modelBack);
    }
}

} // namespace
