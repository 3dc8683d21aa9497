// Each shared reference sample and each file of the readers' corpus through every format the
// converter writes, and back: levels, events, offsets and texts come back, but for what the
// format cannot hold, which each row of the table states.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"

#include "files/SorCodec/SorCodec.h"
#include "platform/testing/TestPaths.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// What the file-access library's layouts keep: the sampling period in single precision, and
// characters of the job's company name and of the module's model name (npos: all).
struct Kept {
    bool singlePrecisionSampling = false;
    std::size_t companyName = std::string::npos;
    std::size_t modelName = std::string::npos;
};

Kept keptBy(ESaveFormat format)
{
    switch (format) {
    case Qvt250:
        return {true, 0, 26};
    case Qvt270:
        return {true, 24, 49};
    default:
        return {};
    }
}

std::string companyNameOf(const ComPtr<ISinglePulseTrace>& trace)
{
    auto job = get(trace.get(), &ITrace::get_JobInformation);
    return job ? get(job.get(), &IJobInformation::get_CompanyName).utf8() : std::string();
}

std::string modelNameOf(const ComPtr<ISinglePulseTrace>& trace)
{
    auto module = get(trace.get(), &ITrace::get_ModuleInformation);
    return module ? get(module.get(), &IModuleInformation::get_ModelName).utf8() : std::string();
}

// The supplier texts of a SOR file that the document has no place for.
std::vector<std::string> suppliersInstrumentTexts(const std::filesystem::path& path)
{
    auto sor = Create<ISorCodecData>(CLSID_SorCodecData);
    if (FAILED(sor->Load(Bstr::fromUtf8(path.string()), TRUE)))
        return {};
    SetErrorInfo(0, nullptr);
    auto suppliers = get(sor.get(), &ISorCodecData::get_SuppliersParameters);
    if (!suppliers)
        return {};
    return { get(suppliers.get(), &ISuppliersParameters::get_DUVEMainFrameID).utf8(),
        get(suppliers.get(), &ISuppliersParameters::get_DUVEMainFrameSerialNumber).utf8(),
        get(suppliers.get(), &ISuppliersParameters::get_Other).utf8() };
}

constexpr LONG kLaunchLevelStatus = 8;

// The readers' corpus, one file of every format the converter reads.
std::vector<std::filesystem::path> corpusFiles()
{
    std::vector<std::filesystem::path> files;
    const auto source = duve::testing::sourceDir();
    for (const char* corpus : { "files/TraceFileIO/tests/fuzz/corpus/qvt250/two-acquisitions.qvt250",
             "files/TraceFileIO/tests/fuzz/corpus/qvt270/two-acquisitions.qvt270",
             "files/TraceFileIO/tests/fuzz/corpus/qvt270/bidirectional.qvt270",
             "files/TraceFileIO/tests/fuzz/corpus/old_sor/maker-events.sor",
             "files/TraceFileIO/tests/fuzz/corpus/old_sor/older-revision.sor",
             "files/TraceFileIO/tests/fuzz/corpus/tektronix/form7.tek",
             "files/TraceFileIO/tests/fuzz/corpus/laser_precision/t4.lp",
             "files/TraceTranscoder/tests/fuzz/corpus/gn/typical.gn",
             "files/TraceTranscoder/tests/fuzz/corpus/ascii/simulator.asc",
             "files/TraceTranscoder/tests/fuzz/corpus/older/pair-plain.qvt290" })
        files.push_back(source / corpus);
    return files;
}

// The first trace of the first fibre, or of the first pair in a file that holds only pairs.
ComPtr<ISinglePulseTrace> leadingTrace(ITraceStore* document)
{
    auto fibers = get(document, &ITraceStore::get_Fibers);
    if (fibers && countOf(fibers) > 0)
        return firstTrace(document);
    return require<ISinglePulseTrace>(get(firstPair(document).get(), &IBidirectionalTrace::get_TraceAB));
}

double levelScaleOf(const ComPtr<ISinglePulseTrace>& trace)
{
    return get(require<ISinglePulseTrace2>(trace).get(), &ISinglePulseTrace2::get_ScaleFactor);
}

LONG offsetOf(const ComPtr<ISinglePulseTrace>& trace)
{
    return get(require<IAcquisitionSettings>(trace).get(), &IAcquisitionSettings::get_Offset);
}

std::vector<EventSummary> physicalEvents(const ComPtr<ISinglePulseTrace>& trace)
{
    auto items = summariseEvents(trace.get());
    std::erase_if(items, [](const EventSummary& item) { return item.section; });
    return items;
}

class EveryFormatRoundTripTest : public ConverterTest {
protected:
    ComPtr<ITraceStore> load(const std::filesystem::path& path)
    {
        return loadForeignFile(path);
    }

    // What the format keeps of the first trace of the first fibre; whether it had to leave
    // something out. The older layouts hold less (a SOR trace's 1/1000 dB come back within half
    // a unit, and levels above 64 dB are held at 64 dB): their writer says so in its answer (S_FALSE
    // and the error object's text).
    static bool expectSameTrace(const ComPtr<ISinglePulseTrace>& back, const ComPtr<ISinglePulseTrace>& original,
        const WrittenFormat& format)
    {
        bool reduced = false;
        const auto kept = keptBy(format.format);
        const auto levels = rawSamplesOf(original);
        const auto backLevels = rawSamplesOf(back);
        EXPECT_EQ(backLevels.size(), levels.size());
        const double scale = levelScaleOf(original);
        const double backScale = levelScaleOf(back);
        const bool rescaled = format.older() && scale != 1024.0;
        const double highest = format.older() ? 65535 / 1024.0 : 1e9;
        double worst = 0.0;
        for (size_t i = 0; i < std::min(levels.size(), backLevels.size()); ++i) {
            reduced = reduced || levels[i] / scale > highest + 0.5 / 1024;
            worst = std::max(worst, std::abs(backLevels[i] / backScale - std::min(levels[i] / scale, highest)));
        }
        EXPECT_LE(worst, rescaled ? 0.5 / 1024 + 1e-9 : 0.0) << "dB";
        EXPECT_EQ(offsetOf(back), offsetOf(original));
        const double period = get(original.get(), &ISinglePulseTrace::get_SamplingPeriod);
        EXPECT_NEAR(get(back.get(), &ISinglePulseTrace::get_SamplingPeriod), period,
            kept.singlePrecisionSampling ? period * 1e-7 : 0.0);

        auto events = physicalEvents(original);
        if (format.older()) {
            const auto count = static_cast<LONG>(levels.size());
            reduced = reduced || std::erase_if(events, [&](const EventSummary& e) { return e.cursorA < 0 || e.cursorA >= count; }) > 0;
        }
        const auto backEvents = physicalEvents(back);
        EXPECT_EQ(backEvents.size(), events.size());
        for (size_t i = 0; i < std::min(events.size(), backEvents.size()); ++i) {
            const bool launch = format.older() && (events[i].status & kLaunchLevelStatus);
            EXPECT_EQ(backEvents[i].cursorA, events[i].cursorA) << "event " << i;
            EXPECT_EQ(backEvents[i].cursorB, events[i].cursorB) << "event " << i;
            EXPECT_EQ(backEvents[i].type, launch ? static_cast<LONG>(Reflection) : events[i].type) << "event " << i;
        }
        EXPECT_EQ(get(back.get(), &ITrace::get_Comment).utf8(), get(original.get(), &ITrace::get_Comment).utf8());
        // Texts in fields of fixed width: cut or left out, and the save says so.
        const auto company = companyNameOf(original);
        EXPECT_EQ(companyNameOf(back), company.substr(0, kept.companyName));
        const auto model = modelNameOf(original);
        EXPECT_EQ(modelNameOf(back), model.substr(0, kept.modelName));
        reduced = reduced || company.size() > kept.companyName || model.size() > kept.modelName;
        return reduced;
    }

    // SOR holds one trace a file: a fibre of several is written one file per wavelength.
    static std::filesystem::path writtenFile(const std::filesystem::path& path, ITraceStore* document,
        const ComPtr<ISinglePulseTrace>& trace, const WrittenFormat& format)
    {
        auto fibers = get(document, &ITraceStore::get_Fibers);
        if (!format.sor() || !fibers || countOf(fibers) == 0
            || countOf(get(itemOf(fibers, 0).get(), &IFiber::get_Traces)) < 2)
            return path;
        // Whole nanometres, as the writer names them: 1310.5 nm is "1310".
        const auto nanometres = static_cast<long>(
            get(require<IAcquisitionSettings>(trace).get(), &IAcquisitionSettings::get_Wavelength) * 1e9 + 0.1);
        return path.parent_path() / (path.stem().string() + "_" + std::to_string(nanometres) + path.extension().string());
    }

    // The input through every format the converter writes, and back.
    void expectEveryWrittenFormatComesBack(const std::filesystem::path& input)
    {
        SCOPED_TRACE(input.filename().string());
        auto original = load(input);
        ASSERT_TRUE(original);
        const auto trace = leadingTrace(original.get());
        ASSERT_TRUE(trace);
        const bool paired = get(original.get(), &ITraceStore::get_BidirectionalFibers) != nullptr;
        for (const auto& format : kWrittenFormats) {
            SCOPED_TRACE(format.name);
            const auto path = scratch(input.stem().string() + "." + format.extension);
            const HRESULT saved = m_converter->SaveToFile(original.get(), nameOf(path), format.format, TRUE);
            const auto error = takeThreadError();
            if (paired && format.sor()) {
                EXPECT_TRUE(FAILED(saved)) << "SOR holds one direction";
                EXPECT_FALSE(std::filesystem::exists(path));
                continue;
            }
            ASSERT_TRUE(SUCCEEDED(saved)) << error.description;
            const auto written = writtenFile(path, original.get(), trace, format);
            // A SOR file re-saved as SOR keeps the instrument's texts the document has no place for.
            if (input.extension() == ".sor" && format.sor()) {
                EXPECT_EQ(suppliersInstrumentTexts(written), suppliersInstrumentTexts(input));
            }
            auto back = load(written);
            ASSERT_TRUE(back);
            const bool reduced = expectSameTrace(leadingTrace(back.get()), trace, format);
            if (reduced) {
                EXPECT_EQ(saved, S_FALSE) << "the save says what it left out";
                EXPECT_NE(error.description.find("without what its format cannot hold"), std::string::npos) << error.description;
            }
        }
    }
};

TEST_F(EveryFormatRoundTripTest, EveryCorpusFileThroughEveryWrittenFormatComesBack)
{
    for (const auto& input : corpusFiles())
        expectEveryWrittenFormatComesBack(input);
}

TEST_F(EveryFormatRoundTripTest, EveryReferenceSampleThroughEveryWrittenFormatComesBack)
{
    const auto samples = referenceSorFiles();
    if (samples.empty())
        GTEST_SKIP() << "the reference samples are not beside the repository: " << samplesDir();
    for (const auto& input : samples)
        expectEveryWrittenFormatComesBack(input);
}

} // namespace
