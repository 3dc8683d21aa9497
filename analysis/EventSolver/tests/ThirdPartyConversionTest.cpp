// Other makers' SOR files through every format the converter writes, and back: each event and
// each section keeps its values, the trace can still be analysed, and what a format cannot hold
// is said by the save. A SOR re-save writes the link's end-to-end loss, which stops at its end.

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"

#include "analysis/EventSolver/EventSolver.h"
#include "files/SorCodec/SorCodec.h"

#include <cmath>
#include <string>
#include <vector>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// The older tree layout has no place for the file's ORL: the save says so, the load measures it.
bool keepsOrl(const WrittenFormat& format)
{
    return format.format != Qvt290;
}

// The reference samples and the link totals their own instruments wrote (the key events' summary,
// in dB): the sum of the sections and events from the first event to the end, the end's drop
// into the noise left out.
struct ReferenceFile {
    const char* file;
    double endToEndLoss;
};

const ReferenceFile kReferenceFiles[] = {
    { "sor/M200_Sample_005_S13.sor", 2.564 },
    { "sor/sample1310_lowDR.sor", 6.390 },
};

struct ItemValues {
    bool section = false;
    LONG type = 0;
    LONG status = 0;
    LONG cursorA = 0;
    double loss = 0.0;
    double reflectance = 0.0;
    double attenuation = 0.0; // dB/km, sections
};

std::vector<ItemValues> itemsOf(ITrace* trace)
{
    std::vector<ItemValues> items;
    auto table = get(trace, &ITrace::get_EventTable);
    for (LONG i = 0; table && i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        if (auto event = item.as<IPhysicalEvent>()) {
            items.push_back({ false, get(event.get(), &IPhysicalEvent::get_Type), get(event.get(), &IPhysicalEvent::get_Status),
                get(event.get(), &IPhysicalEvent::get_CursorA),
                get(event.get(), &IPhysicalEvent::get_Loss), get(event.get(), &IPhysicalEvent::get_Reflectance) });
        } else if (auto section = item.as<IFiberSection>()) {
            items.push_back({ true, 0, 0, get(section.get(), &IFiberSection::get_CursorA), get(section.get(), &IFiberSection::get_Loss),
                0.0, get(section.get(), &IFiberSection::get_Attenuation) * 1000.0 });
        }
    }
    return items;
}

// Two values agree when both are set and within the tolerance, or neither is set.
void expectSameValue(double back, double original, double tolerance, const std::string& what)
{
    if (isNotSet(original) || !std::isfinite(original)) {
        EXPECT_TRUE(isNotSet(back) || !std::isfinite(back)) << what << ": " << back;
        return;
    }
    EXPECT_NEAR(back, original, tolerance) << what;
}

void expectSameItems(const std::vector<ItemValues>& back, const std::vector<ItemValues>& original, const WrittenFormat& format)
{
    ASSERT_EQ(back.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        const auto what = std::string(original[i].section ? "section " : "event ") + std::to_string(i);
        EXPECT_EQ(back[i].section, original[i].section) << what;
        EXPECT_EQ(back[i].cursorA, original[i].cursorA) << what;
        expectSameValue(back[i].loss, original[i].loss, 0.002, what + " loss");
        if (original[i].section) {
            expectSameValue(back[i].attenuation, original[i].attenuation, 0.002, what + " dB/km");
            continue;
        }
        const bool launch = format.older() && (original[i].status & LaunchLevel);
        EXPECT_EQ(back[i].type, launch ? static_cast<LONG>(Reflection) : original[i].type) << what;
        expectSameValue(back[i].reflectance, original[i].reflectance, 0.01, what + " reflectance");
    }
}

// The items of the document's first trace once the analysis has run on it.
std::vector<ItemValues> analysedItems(const ComPtr<ITraceStore>& document)
{
    const auto trace = firstTrace(document.get());
    auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
    put(analysis.get(), &IEventAnalysis::put_Trace, static_cast<ITrace*>(trace.get()));
    EXPECT_EQ(analysis->Analyse(), S_OK) << takeThreadError().description;
    return itemsOf(trace.get());
}

bool sameAnalysis(const std::vector<ItemValues>& back, const std::vector<ItemValues>& original)
{
    if (back.size() != original.size())
        return false;
    for (std::size_t i = 0; i < original.size(); ++i) {
        const bool lossesAgree = (isNotSet(back[i].loss) || !std::isfinite(back[i].loss))
                == (isNotSet(original[i].loss) || !std::isfinite(original[i].loss))
            && !(std::abs(back[i].loss - original[i].loss) > 0.02);
        if (back[i].section != original[i].section || back[i].type != original[i].type
            || std::abs(back[i].cursorA - original[i].cursorA) > 1 || !lossesAgree)
            return false;
    }
    return true;
}

class ThirdPartyConversionTest : public ConverterTest {
protected:
    // The end-to-end loss a SOR file's key events hold, in dB.
    static double endToEndLossOf(const std::filesystem::path& path)
    {
        auto sor = Create<ISorCodecData>(CLSID_SorCodecData);
        EXPECT_TRUE(SUCCEEDED(sor->Load(Bstr::fromUtf8(path.string()), TRUE)));
        SetErrorInfo(0, nullptr);
        auto keyEvents = get(sor.get(), &ISorCodecData::get_KeyEvents);
        return keyEvents ? get(keyEvents.get(), &IKeyEvents::get_EndToEndLoss) / 1000.0 : kNotSet;
    }

    // The document saved in `format` under `path` and loaded back; `said` takes what the save said.
    // Null when the save failed (the failure recorded) or the file does not load.
    auto savedAndLoaded(const auto& original, const std::filesystem::path& path, const auto& format, std::string& said)
    {
        const HRESULT saved = m_converter->SaveToFile(original.get(), nameOf(path), format.format, TRUE);
        said = takeThreadError().description;
        EXPECT_TRUE(SUCCEEDED(saved)) << said;
        return SUCCEEDED(saved) ? loadForeignFile(path) : decltype(loadForeignFile(path)){};
    }

    // The analysis of the input converted into each written format against the analysis of the
    // input: the same events, or the save said that the format does not keep what chooses or
    // steers the analysis.
    void expectAnalysedAsTheOriginalOrSaid(const std::filesystem::path& input)
    {
        SCOPED_TRACE(input.filename().string());
        const auto items = analysedItems(loadForeignFile(input));
        for (const auto& format : kWrittenFormats) {
            SCOPED_TRACE(format.name);
            auto original = loadForeignFile(input);
            ASSERT_TRUE(original);
            const auto path = scratch(input.stem().string() + "-analysed." + format.extension);
            std::string said;
            auto back = savedAndLoaded(original, path, format, said);
            ASSERT_TRUE(back);
            if (sameAnalysis(analysedItems(back), items))
                continue;
            EXPECT_NE(said.find("the trace's analysis"), std::string::npos) << said;
        }
    }
};

TEST_F(ThirdPartyConversionTest, EveryWrittenFormatKeepsTheEventsAndTheTraceAnalyses)
{
    for (const auto& reference : kReferenceFiles) {
        const auto input = samplesDir() / reference.file;
        if (!std::filesystem::exists(input))
            GTEST_SKIP() << "the reference samples are not here: " << input;
        SCOPED_TRACE(reference.file);
        auto original = loadForeignFile(input);
        ASSERT_TRUE(original);
        const auto trace = firstTrace(original.get());
        const auto items = itemsOf(trace.get());
        for (const auto& format : kWrittenFormats) {
            SCOPED_TRACE(format.name);
            const auto path = scratch(input.stem().string() + "." + format.extension);
            std::string said;
            auto back = savedAndLoaded(original, path, format, said);
            ASSERT_TRUE(back);
            const auto backTrace = firstTrace(back.get());
            expectSameItems(itemsOf(backTrace.get()), items, format);
            expectSameValue(get(backTrace.get(), &ITrace::get_InjectionLevel), get(trace.get(), &ITrace::get_InjectionLevel),
                0.01, "injection level");
            if (keepsOrl(format)) {
                expectSameValue(get(backTrace.get(), &ITrace::get_TotalOrl), get(trace.get(), &ITrace::get_TotalOrl),
                    0.01, "ORL");
            } else {
                EXPECT_NE(said.find("total ORL"), std::string::npos) << said;
                auto measurements = Create<ITraceMeasurements>(CLSID_TraceMeasurements);
                put(measurements.get(), &ITraceMeasurements::put_Trace, static_cast<ITrace*>(backTrace.get()));
                EXPECT_EQ(get(backTrace.get(), &ITrace::get_TotalOrl),
                    get(measurements.get(), &ITraceMeasurements::get_TotalOrl))
                    << "ORL measured on load";
            }
            expectSameValue(get(backTrace.get(), &ITrace::get_SpansLoss), get(trace.get(), &ITrace::get_SpansLoss), 0.01,
                "span loss");
            if (format.sor()) {
                EXPECT_NEAR(endToEndLossOf(path), reference.endToEndLoss, 0.01) << "end-to-end loss written";
            }
            auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
            put(analysis.get(), &IEventAnalysis::put_Trace, static_cast<ITrace*>(backTrace.get()));
            EXPECT_EQ(analysis->Analyse(), S_OK) << takeThreadError().description;
        }
    }
}

// The instrument's texts and the user offset of a SOR file have no place in the other formats:
// a save that leaves them out says so.
TEST_F(ThirdPartyConversionTest, SorFieldsOtherFormatsCannotHoldAreReported)
{
    const auto input = samplesDir() / kReferenceFiles[0].file;
    if (!std::filesystem::exists(input))
        GTEST_SKIP() << "the reference samples are not here: " << input;
    auto original = loadForeignFile(input);
    ASSERT_TRUE(original);
    for (const auto& format : kWrittenFormats) {
        if (format.sor())
            continue;
        SCOPED_TRACE(format.name);
        const auto path = scratch(std::string("texts.") + format.extension);
        EXPECT_EQ(m_converter->SaveToFile(original.get(), nameOf(path), format.format, TRUE), S_FALSE);
        const auto said = takeThreadError().description;
        EXPECT_NE(said.find("without what its format cannot hold"), std::string::npos) << said;
        EXPECT_NE(said.find("mainframe"), std::string::npos) << said;
    }
}

// A file written byte by byte as another maker's instrument writes it.
TEST_F(ThirdPartyConversionTest, AConvertedTraceIsAnalysedAsItsOriginalOrTheSaveSaysSo)
{
    const auto input = scratch("other-maker.sor");
    writeWholeFile(input, otherMakersSorFile());
    expectAnalysedAsTheOriginalOrSaid(input);
}

TEST_F(ThirdPartyConversionTest, AConvertedReferenceSampleIsAnalysedAsItsOriginalOrTheSaveSaysSo)
{
    for (const auto& reference : kReferenceFiles) {
        const auto input = samplesDir() / reference.file;
        if (!std::filesystem::exists(input))
            GTEST_SKIP() << "the reference samples are not here: " << input;
        expectAnalysedAsTheOriginalOrSaid(input);
    }
}

} // namespace
