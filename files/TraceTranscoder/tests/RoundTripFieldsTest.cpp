// Fields by formats: a trace written in each format the converter writes and read back keeps each
// value of the original, or the save's answer (S_FALSE) names what the format left out. The
// inputs come by three roads: documents built here, a SOR file written byte by byte with values of
// its own, and the shared reference samples of other makers' instruments where they are present.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"

#include "files/SorCodec/SorCodec.h"
#include "model/TraceStore/AnalysisRoute.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// A field's values, as numbers within a tolerance or as texts.
struct Values {
    std::vector<double> numbers;
    std::vector<std::string> texts;
};

using Reader = std::function<Values(ITraceStore*, ISinglePulseTrace*)>;

struct Field {
    const char* name;
    Reader read;
    double tolerance;
    // What the save's answer says when the format cannot hold the field, any of these; none:
    // every format holds it.
    std::vector<const char*> leftOutAs;
};

std::string textOf(const Bstr& value)
{
    return value.utf8();
}

// The comments of the table's events, or of its fibre sections.
Values commentsOf(ISinglePulseTrace* trace, bool sections)
{
    Values values;
    auto table = get(static_cast<ITrace*>(trace), &ITrace::get_EventTable);
    for (LONG i = 0; table && i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        if ((item.as<IPhysicalEvent>() == nullptr) == sections)
            values.texts.push_back(textOf(get(item.get(), &IEvent::get_Comment)));
    }
    return values;
}

Values eventComments(ITraceStore*, ISinglePulseTrace* trace)
{
    return commentsOf(trace, false);
}

// The sections' comments that are set: a load measures the sections anew.
Values sectionComments(ITraceStore*, ISinglePulseTrace* trace)
{
    auto values = commentsOf(trace, true);
    std::erase(values.texts, std::string());
    return values;
}

Values savingSoftware(ITraceStore* document, ISinglePulseTrace*)
{
    return {{}, {textOf(get(document, &ITraceStore::get_SaveSoftwareVersion))}};
}

Values softwareContext(ITraceStore*, ISinglePulseTrace* trace)
{
    auto context = get(static_cast<ITrace*>(trace), &ITrace::get_SoftwareContext);
    if (!context)
        return {{}, {"", "", "", ""}};
    return {{},
        {textOf(get(context.get(), &ISoftwareContext::get_AnalysisVersion)),
            textOf(get(context.get(), &ISoftwareContext::get_InstrumentVersion)),
            textOf(get(context.get(), &ISoftwareContext::get_AcquisitionVersion)),
            textOf(get(context.get(), &ISoftwareContext::get_AcquisitionSoftwareVersion))}};
}

Values measurementSecond(ITraceStore*, ISinglePulseTrace* trace)
{
    return {{get(static_cast<ITrace*>(trace), &ITrace::get_Date) * 86400.0}, {}};
}

template <typename Value>
Values ofRecords(ISinglePulseTrace* trace, HRESULT (IAcquisitionData::*getter)(Value*), double scale)
{
    Values values;
    auto records = get(trace, &ISinglePulseTrace::get_AcquisitionDatas);
    for (LONG i = 0; records && i < countOf(records); ++i)
        values.numbers.push_back(static_cast<double>(get(itemOf(records, i).get(), getter)) * scale);
    return values;
}

Values averages(ITraceStore*, ISinglePulseTrace* trace)
{
    return ofRecords(trace, &IAcquisitionData::get_NumberOfAverages, 1.0);
}

Values exactWavelengths(ITraceStore*, ISinglePulseTrace* trace)
{
    return ofRecords(trace, &IAcquisitionData::get_ExactWavelength, 1e9);
}

Values wavelength(ITraceStore*, ISinglePulseTrace* trace)
{
    return {{get(require<IAcquisitionSettings>(ComPtr<ISinglePulseTrace>(trace)).get(),
                 &IAcquisitionSettings::get_Wavelength)
                * 1e9},
        {}};
}

// The analysis that trace-analyse and the analysis server give the trace.
Values analysisRoute(ITraceStore*, ISinglePulseTrace* trace)
{
    auto module = get(static_cast<ITrace*>(trace), &ITrace::get_ModuleInformation);
    auto older = module ? module.as<IModuleOrcaInformation>() : nullptr;
    const LONG model = older ? get(older.get(), &IModuleOrcaInformation::get_ModelNumber) : 0;
    const auto route = trace_store::ChooseAnalysisRoute(older != nullptr, model,
        get(trace, &ISinglePulseTrace::get_NumberOfSamples));
    return {{}, {trace_store::AnalysisRouteName(route)}};
}

Values levels(ITraceStore*, ISinglePulseTrace* trace)
{
    const ComPtr<ISinglePulseTrace> held(trace);
    const double scale = get(require<ISinglePulseTrace2>(held).get(), &ISinglePulseTrace2::get_ScaleFactor);
    Values values;
    for (const auto raw : rawSamplesOf(held))
        values.numbers.push_back(raw / scale);
    return values;
}

// A single-trace document with its own values where a field of the table has room for them.
ComPtr<ITraceStore> documentWithValues(ComPtr<ISinglePulseTrace> trace, const std::vector<LONG>& averagesByGain,
    double exactWavelength)
{
    auto records = get(trace.get(), &ISinglePulseTrace::get_AcquisitionDatas);
    for (LONG i = 0; i < countOf(records); ++i) {
        auto record = itemOf(records, i);
        put(record.get(), &IAcquisitionData::put_NumberOfAverages, averagesByGain[static_cast<size_t>(i)]);
        put(record.get(), &IAcquisitionData::put_ExactWavelength, exactWavelength);
    }
    auto table = get(static_cast<ITrace*>(trace.get()), &ITrace::get_EventTable);
    put(itemOf(table, 0).get(), &IEvent::put_Comment, Bstr(u"Link Start"));
    put(itemOf(table, 4).get(), &IEvent::put_Comment, Bstr(u"splice tray 3"));
    put(itemOf(table, 3).get(), &IEvent::put_Comment, Bstr(u"duct under the river"));
    // 13:05:47 on a day: seconds the tree layout of the file-access library has no room for.
    put(static_cast<ITrace*>(trace.get()), &ITrace::put_Date, 46000.0 + (13 * 3600 + 5 * 60 + 47) / 86400.0);
    auto context = get(static_cast<ITrace*>(trace.get()), &ITrace::get_SoftwareContext);
    put(context.get(), &ISoftwareContext::put_AnalysisVersion, Bstr(u"libEventSolver.so 1.0.0.1"));
    auto document = documentOf(trace.get());
    put(document.get(), &ITraceStore::put_SaveSoftwareVersion, Bstr(u"Duve 3.2"));
    return document;
}

// A newer-family module's trace: three gains with their own numbers of averages, an exact
// wavelength beside the nominal one.
ComPtr<ITraceStore> newerFamilyDocument()
{
    auto trace = buildTrace(1310e-9);
    auto module = Create<IModuleOrcaDInformation>(CLSID_ModuleOrcaDInformation);
    put(static_cast<IModuleInformation*>(module.get()), &IModuleInformation::put_ModelName, Bstr(u"ORCA-D 400"));
    put(static_cast<IModuleInformation*>(module.get()), &IModuleInformation::put_SerialNumber, Bstr(u"D-0815"));
    put(static_cast<ITrace*>(trace.get()), &ITrace::put_ModuleInformation,
        static_cast<IModuleInformation*>(module.get()));
    return documentWithValues(trace, {1256, 6687, 20011}, 1311e-9);
}

// Another maker's trace as a SOR load gives it: a model number of -1 and levels in 1/1000 dB.
ComPtr<ITraceStore> otherMakerDocument()
{
    auto trace = buildTrace(1550e-9);
    auto module = get(static_cast<ITrace*>(trace.get()), &ITrace::get_ModuleInformation).as<IModuleOrcaInformation>();
    put(module.get(), &IModuleOrcaInformation::put_ModelNumber, -1L);
    put(require<ISinglePulseTrace2>(trace).get(), &ISinglePulseTrace2::put_ScaleFactor, 1000.0);
    return documentWithValues(trace, {512, 512, 512}, 1550e-9);
}

bool sameValues(const Values& back, const Values& original, double tolerance)
{
    if (back.texts != original.texts || back.numbers.size() != original.numbers.size())
        return false;
    for (size_t i = 0; i < original.numbers.size(); ++i) {
        if (!(std::abs(back.numbers[i] - original.numbers[i]) <= tolerance))
            return false;
    }
    return true;
}

class RoundTripFieldsTest : public ConverterTest {
protected:
    // Each input is read when its turn comes: the converter keeps a SOR file's own fields for its
    // last few SOR loads, which the round trips of an earlier input would use up.
    struct Input {
        std::string name;
        std::function<ComPtr<ITraceStore>()> load;
    };

    std::vector<Input> ownInputs()
    {
        std::vector<Input> all {{"newer-family trace", newerFamilyDocument},
            {"another maker's trace", otherMakerDocument}};
        const auto handWritten = scratch("hand-written.sor");
        writeWholeFile(handWritten, otherMakersSorFile());
        all.push_back({"hand-written SOR file", [this, handWritten] { return loadForeignFile(handWritten); }});
        return all;
    }

    std::vector<Input> referenceInputs()
    {
        std::vector<Input> all;
        for (const auto& path : referenceSorFiles())
            all.push_back({path.filename().string(), [this, path] { return loadForeignFile(path); }});
        return all;
    }

    // The points a SOR save of the document writes, in dB: a SOR file re-saved as SOR keeps its own.
    Values sorDataPoints(ITraceStore* document, const std::string& name)
    {
        const auto path = scratch(name + "-points.sor");
        const HRESULT saved = m_converter->SaveToFile(document, nameOf(path), Bellcore, TRUE);
        takeThreadError();
        Values values;
        if (FAILED(saved))
            return values;
        auto sor = Create<ISorCodecData>(CLSID_SorCodecData);
        EXPECT_TRUE(SUCCEEDED(sor->Load(nameOf(path), TRUE)));
        takeThreadError();
        auto factors = get(get(sor.get(), &ISorCodecData::get_DataPoints).get(),
            &IDataPoints::get_ScaleFactorCollection);
        auto factor = itemOf(factors, 0);
        const double unit = get(factor.get(), &IScaleFactor::get_ScaleFactor) * 1e-6;
        for (const auto point : get(factor.get(), &IScaleFactor::get_Samples)
                 .toVector<std::uint16_t>()
                 .value_or(std::vector<std::uint16_t>()))
            values.numbers.push_back(point * unit);
        return values;
    }

    std::vector<Field> fields()
    {
        // A SOR trace's 1/1000 dB come back within half of the older formats' 1/1024 dB.
        const double level = 0.5 / 1024 + 1e-9;
        return {
            {"event comments", eventComments, 0.0, {"comment"}},
            {"section comments", sectionComments, 0.0, {"comment \"duct under the river\" of the section"}},
            {"saving software version", savingSoftware, 0.0, {"saving software version"}},
            {"software versions", softwareContext, 0.0, {"versions left out"}},
            {"measurement time (s)", measurementSecond, 0.01, {"seconds left out"}},
            {"numbers of averages", averages, 0.0, {"numbers of averages"}},
            {"exact wavelength (nm)", exactWavelengths, 0.01, {"exact wavelength"}},
            {"wavelength (nm)", wavelength, 0.01, {}},
            {"analysis", analysisRoute, 0.0, {"the trace's analysis"}},
            {"levels (dB)", levels, level, {"levels above"}},
            {"points of a SOR save (dB)",
                [this](ITraceStore* document, ISinglePulseTrace*) {
                    return sorDataPoints(document, "points-" + std::to_string(++m_written));
                },
                0.001 + level, {"level reference", "levels above"}},
        };
    }

    // Each field of the input's first trace through every format the converter writes: it comes
    // back, or the save names it as left out.
    void expectEachValueBackOrNamedAsLeftOut(const Input& input)
    {
        const auto table = fields();
        SCOPED_TRACE(input.name);
        for (const auto& format : kWrittenFormats) {
            SCOPED_TRACE(format.name);
            const auto document = input.load();
            ASSERT_TRUE(document);
            const auto original = firstTrace(document.get());
            std::vector<Values> originals;
            for (const auto& field : table)
                originals.push_back(field.read(document.get(), original.get()));
            const auto path = scratch("trip-" + std::to_string(++m_written) + "." + format.extension);
            const HRESULT saved = m_converter->SaveToFile(document.get(), nameOf(path), format.format, TRUE);
            const auto said = takeThreadError().description;
            ASSERT_TRUE(SUCCEEDED(saved)) << said;
            auto back = loadForeignFile(path);
            ASSERT_TRUE(back);
            const auto trace = firstTrace(back.get());
            for (size_t f = 0; f < table.size(); ++f) {
                const auto& field = table[f];
                SCOPED_TRACE(field.name);
                if (sameValues(field.read(back.get(), trace.get()), originals[f], field.tolerance))
                    continue;
                ASSERT_FALSE(field.leftOutAs.empty()) << "every format holds the " << field.name;
                EXPECT_EQ(saved, S_FALSE) << "the " << field.name << " changed without a word";
                EXPECT_TRUE(std::any_of(field.leftOutAs.begin(), field.leftOutAs.end(), [&](const char* named) {
                    return said.find(named) != std::string::npos;
                })) << said;
            }
        }
    }

    int m_written = 0;
};

TEST_F(RoundTripFieldsTest, EachValueComesBackOrTheSaveNamesItAsLeftOut)
{
    for (const auto& input : ownInputs())
        expectEachValueBackOrNamedAsLeftOut(input);
}

TEST_F(RoundTripFieldsTest, EachValueOfTheReferenceSamplesComesBackOrTheSaveNamesItAsLeftOut)
{
    const auto inputs = referenceInputs();
    if (inputs.empty())
        GTEST_SKIP() << "the reference samples are not beside the repository: " << samplesDir();
    for (const auto& input : inputs)
        expectEachValueBackOrNamedAsLeftOut(input);
}

} // namespace
