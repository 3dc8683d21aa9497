// What the converter makes of other makers' SOR files: where their points, offsets and key
// events land, whatever the makers chose of what SR-4731 leaves open.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"
#include "ForeignSorFile.h"

#include "files/SorCodec/SorCodec.h"

#include <algorithm>
#include <cmath>

using namespace transcoder;
using namespace transcoder_test;

namespace {

class ForeignSorLoadTest : public ConverterTest {
protected:
    ComPtr<ITraceStore> loadForeign(const SyntheticTrace& trace, const ForeignFileValues& values)
    {
        const auto path = scratch("foreign.sor");
        writeWholeFile(path, foreignSorFile(trace, values));
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_OK) << takeThreadError().description;
        return document;
    }
};

TEST_F(ForeignSorLoadTest, DroppedFrontPanelPointsMoveTheOffsetAndTheCursors)
{
    for (int dropped : { 20, 215 }) {
        SCOPED_TRACE(dropped);
        auto whole = loadForeign(SyntheticTrace {}, ForeignFileValues {});
        ForeignFileValues values;
        values.frontPanelSamples = dropped;
        auto cut = loadForeign(SyntheticTrace {}, values);
        ASSERT_TRUE(whole && cut);
        const auto wholeTrace = firstTrace(whole.get());
        const auto cutTrace = firstTrace(cut.get());
        EXPECT_EQ(rawSamplesOf(cutTrace).size() + static_cast<size_t>(dropped), rawSamplesOf(wholeTrace).size());
        const auto offsetOf = [](const ComPtr<ISinglePulseTrace>& trace) {
            return get(require<IAcquisitionSettings>(trace).get(), &IAcquisitionSettings::get_Offset);
        };
        EXPECT_EQ(offsetOf(cutTrace), offsetOf(wholeTrace) + dropped);
        const auto wholeEvents = summariseEvents(wholeTrace.get());
        const auto cutEvents = summariseEvents(cutTrace.get());
        ASSERT_EQ(cutEvents.size(), wholeEvents.size());
        for (size_t i = 0; i < cutEvents.size(); ++i) {
            if (wholeEvents[i].cursorA < dropped)
                continue;
            EXPECT_EQ(cutEvents[i].cursorA, wholeEvents[i].cursorA - dropped) << "item " << i;
            EXPECT_NEAR(cutEvents[i].position, wholeEvents[i].position, 1e-6) << "item " << i;
        }
    }
}

// The span runs from the first key event to the end the file marks, whatever Number the
// maker gave its events.
TEST_F(ForeignSorLoadTest, SpanEndsAtTheEndEventWhateverItsNumber)
{
    for (int firstNumber : { 1, 0, 2 }) {
        SCOPED_TRACE(firstNumber);
        ForeignFileValues values;
        values.firstNumber = firstNumber;
        auto document = loadForeign(SyntheticTrace {}, values);
        ASSERT_TRUE(document);
        const auto events = summariseEvents(firstTrace(document.get()).get());
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].status & (64 | 128 | 4), 64) << "the first event starts the span";
        EXPECT_EQ(events[2].status & (64 | 128 | 4), 128 | 4) << "the last event ends it";
        EXPECT_EQ(events[2].cursorA, SyntheticTrace {}.end);
    }
}

// The records keep whole phases and decimations; their clock gives back the file's own spacing
// of samples, so that the last sample, far along a long trace, still lies inside the record.
TEST_F(ForeignSorLoadTest, TheRecordsSpaceTheirSamplesAsTheFileDoes)
{
    // 10 cm, 50 cm and 1 m a sample at a group index of 1.4677; 5 and 10 ns, which the clock divides.
    for (std::uint32_t dataSpacing : {48956U, 244777U, 489554U, 250000U, 500000U}) {
        SCOPED_TRACE(dataSpacing);
        ForeignFileValues values;
        values.dataSpacing = dataSpacing;
        SyntheticTrace shape;
        shape.samples = 16000;
        shape.end = 15700;
        auto document = loadForeign(shape, values);
        ASSERT_TRUE(document);
        // The file's own spacing, in seconds; the converter reads it in single precision.
        const double period = dataSpacing * 2e-14;
        auto trace = firstTrace(document.get());
        const double samplingPeriod = get(trace.get(), &ISinglePulseTrace::get_SamplingPeriod);
        EXPECT_NEAR(samplingPeriod, period, 1e-7 * period);
        auto records = get(trace.get(), &ISinglePulseTrace::get_AcquisitionDatas);
        ASSERT_GT(countOf(records), 0);
        for (LONG i = 0; i < countOf(records); ++i) {
            auto record = itemOf(records, i);
            const double deltaT = get(record.get(), &IAcquisitionData::get_DeltaT);
            EXPECT_NEAR(deltaT, samplingPeriod, 1e-12 * period) << "record " << i;
            const double usedEnd = get(record.get(), &IAcquisitionData::get_UsedPortionEnd);
            if (usedEnd > 0.0) {
                EXPECT_NEAR(usedEnd / deltaT, shape.samples - 1, 1e-6) << "record " << i;
            }
        }
    }
}

// A trace spanning more than 65.535 dB is written at a coarser scale factor, not clipped.
TEST_F(ForeignSorLoadTest, WideSpanIsResavedAtACoarserScaleNotClipped)
{
    SyntheticTrace wide;
    wide.launchPeak = 80.0;
    wide.backscatter = 72.0;
    wide.endPeak = 82.0;
    ForeignFileValues values;
    values.dataScaleFactor = 2000;
    auto document = loadForeign(wide, values);
    ASSERT_TRUE(document);
    const auto levelsOf = [](const ComPtr<ISinglePulseTrace>& trace) {
        const double unitsPerDb = get(require<ISinglePulseTrace2>(trace).get(), &ISinglePulseTrace2::get_ScaleFactor);
        const auto raw = rawSamplesOf(trace);
        const auto lowest = *std::min_element(raw.begin(), raw.end());
        std::vector<double> levels;
        for (auto sample : raw)
            levels.push_back((sample - lowest) / unitsPerDb);
        return levels;
    };
    const auto original = levelsOf(firstTrace(document.get()));
    ASSERT_GT(*std::max_element(original.begin(), original.end()), 80.0);
    ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(1), S_OK);
    const auto path = scratch("wide.sor");
    ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Bellcore, TRUE), S_OK) << takeThreadError().description;
    ComPtr<ITraceStore> again;
    ASSERT_EQ(m_converter->LoadFromFile(nameOf(path), again.put()), S_OK) << takeThreadError().description;
    const auto back = levelsOf(firstTrace(again.get()));
    ASSERT_EQ(back.size(), original.size());
    double worst = 0.0;
    for (size_t i = 0; i < back.size(); ++i)
        worst = std::max(worst, std::abs(back[i] - original[i]));
    EXPECT_LE(worst, 0.002) << "dB";
}

// The instrument another maker's file names, as the document holds it: the mainframe is the
// module's model and its serial number the module's (the optical module's where the mainframe
// has none), the maker is no contractor of the job; the blanks makers write for fields they leave
// empty are none. A file that names no mainframe keeps the supplier as the company. Named, the
// trace is still another maker's: its one-sample cursors allow nothing.
TEST_F(ForeignSorLoadTest, TheSupplierBlockNamesTheInstrument)
{
    struct Case {
        const char* mainframe;
        const char* serial;
        const char* moduleSerial;
        const char* model;
        const char* serialNumber;
        const char* company;
    };
    const Case cases[] = {
        {"M200", "A-7731", "09811", "M200", "A-7731", ""},
        {"OPXOTDR  ", " ", "09811", "OPXOTDR", "09811", ""},
        {" MT9090A", "6262098797 ", "", "MT9090A", "6262098797", ""},
        {" ", "A-7731", "09811", "", "09811", "Noyes"},
    };
    auto permission = Create<IDuveTracePermission>(CLSID_DuveTracePermission);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mainframe);
        ForeignFileValues values;
        values.supplierName = "Noyes";
        values.mainframeId = c.mainframe;
        values.mainframeSerialNumber = c.serial;
        values.moduleSerialNumber = c.moduleSerial;
        auto document = loadForeign(SyntheticTrace{}, values);
        ASSERT_TRUE(document);
        auto trace = firstTrace(document.get());
        auto module = get(trace.get(), &ITrace::get_ModuleInformation);
        EXPECT_EQ(get(module.get(), &IModuleInformation::get_ModelName).utf8(), c.model);
        EXPECT_EQ(get(module.get(), &IModuleInformation::get_SerialNumber).utf8(), c.serialNumber);
        EXPECT_EQ(get(get(trace.get(), &ITrace::get_JobInformation).get(), &IJobInformation::get_CompanyName).utf8(),
            c.company);
        EDuveTracePermission granted = EAnalyse;
        ASSERT_EQ(permission->CheckPermission(comQuery<IDispatch>(document.get()).get(), Bellcore, &granted), S_OK);
        EXPECT_EQ(granted, ENothing);
    }
}

// The document has no place for the mainframe's serial number, the supplier's other text and, where
// the instrument is named otherwise, the maker's name and the module's serial number, nor for a
// blank comment: a plain SOR re-save writes back those the file was read with, in both layouts.
TEST_F(ForeignSorLoadTest, APlainResaveKeepsTheSuppliersInstrumentTexts)
{
    ForeignFileValues values;
    values.supplierOther = "v1.1[670]";
    values.comment = " ";
    auto document = loadForeign(SyntheticTrace {}, values);
    ASSERT_TRUE(document);
    for (const int contextOnly : { 1, 0 }) {
        SCOPED_TRACE(contextOnly ? "standard blocks only" : "with the native image");
        ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(contextOnly), S_OK);
        const auto path = scratch("again.sor");
        ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Bellcore, TRUE), S_OK)
            << takeThreadError().description;
        auto sor = Create<ISorCodecData>(CLSID_SorCodecData);
        ASSERT_EQ(sor->Load(nameOf(path), TRUE), S_OK);
        auto suppliers = get(sor.get(), &ISorCodecData::get_SuppliersParameters);
        ASSERT_TRUE(suppliers);
        EXPECT_EQ(get(suppliers.get(), &ISuppliersParameters::get_Name).utf8(), "Other maker");
        EXPECT_EQ(get(suppliers.get(), &ISuppliersParameters::get_DUVEMainFrameID).utf8(), "OTDR");
        EXPECT_EQ(get(suppliers.get(), &ISuppliersParameters::get_DUVEMainFrameSerialNumber).utf8(), "1");
        EXPECT_EQ(get(suppliers.get(), &ISuppliersParameters::get_OpticalModuleSerialNumber).utf8(), "2");
        EXPECT_EQ(get(suppliers.get(), &ISuppliersParameters::get_Other).utf8(), "v1.1[670]");
        EXPECT_EQ(get(get(sor.get(), &ISorCodecData::get_GeneralParameters).get(), &IGeneralParameters::get_Comment)
                      .utf8(),
            " ");
    }
    auto other = buildDocument({ { 1310e-9 } });
    const auto path = scratch("other.sor");
    ASSERT_EQ(m_converter->SaveToFile(other.get(), nameOf(path), Bellcore, TRUE), S_OK);
    auto sor = Create<ISorCodecData>(CLSID_SorCodecData);
    ASSERT_EQ(sor->Load(nameOf(path), TRUE), S_OK);
    EXPECT_EQ(get(get(sor.get(), &ISorCodecData::get_SuppliersParameters).get(), &ISuppliersParameters::get_Other).utf8(),
        "")
        << "another document owes nothing to the file read before";
}

// Key events counted from a user offset of 800 samples (a launch cable): the file's first event
// at the offset, or 40 samples past it with a launch the converter adds at the front panel. Each
// event stands on its sample; a SOR re-save, with or without this system's image, and its
// re-opening place every event where it was, never moving it by the offset again, and a file
// whose events all lie past the offset keeps it and its events' times.
TEST_F(ForeignSorLoadTest, KeyEventsCountFromTheUserOffsetOnceThroughAResave)
{
    constexpr int kUserOffset = 800;
    const SyntheticTrace synthetic;
    for (const int firstEvent : {0, 40}) {
        SCOPED_TRACE(firstEvent);
        ForeignFileValues values;
        values.userOffsetSamples = kUserOffset;
        values.firstEvent = firstEvent;
        auto document = loadForeign(synthetic, values);
        ASSERT_TRUE(document);
        const auto events = summariseEvents(firstTrace(document.get()).get());
        std::vector<LONG> cursors;
        for (const auto& event : events)
            if (!event.section)
                cursors.push_back(event.cursorA);
        const std::vector<LONG> expected = firstEvent == 0
            ? std::vector<LONG>{kUserOffset, synthetic.end}
            : std::vector<LONG>{0, kUserOffset + firstEvent, synthetic.end};
        ASSERT_EQ(cursors.size(), expected.size());
        for (std::size_t i = 0; i < cursors.size(); ++i)
            EXPECT_NEAR(cursors[i], expected[i], 1) << "event " << i;
        const auto timesOf = [](const std::filesystem::path& path) {
            auto sor = Create<ISorCodecData>(CLSID_SorCodecData);
            EXPECT_EQ(sor->Load(nameOf(path), TRUE), S_OK);
            std::vector<LONG> times{
                get(get(sor.get(), &ISorCodecData::get_GeneralParameters).get(), &IGeneralParameters::get_UserOffset)};
            auto keyEvents = get(sor.get(), &ISorCodecData::get_KeyEvents);
            for (LONG k = 0; k < countOf(keyEvents); ++k)
                times.push_back(get(itemOf(keyEvents, k).get(), &IKeyEvent::get_PropagationTime));
            return times;
        };
        for (const int contextOnly : {1, 0}) {
            SCOPED_TRACE(contextOnly ? "standard blocks only" : "with the native image");
            ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(contextOnly), S_OK);
            const auto path = scratch("again.sor");
            ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Bellcore, TRUE), S_OK)
                << takeThreadError().description;
            if (firstEvent == 0) {
                EXPECT_EQ(timesOf(path), timesOf(scratch("foreign.sor"))) << "the user offset and the events' times";
            }
            ComPtr<ITraceStore> again;
            ASSERT_EQ(m_converter->LoadFromFile(nameOf(path), again.put()), S_OK) << takeThreadError().description;
            const auto back = summariseEvents(firstTrace(again.get()).get());
            ASSERT_EQ(back.size(), events.size());
            for (std::size_t i = 0; i < back.size(); ++i) {
                EXPECT_EQ(back[i].cursorA, events[i].cursorA) << "item " << i;
                EXPECT_NEAR(back[i].position, events[i].position, 0.05) << "item " << i;
            }
        }
    }
}

// Between two samples, with a noise floor at a scale of its own and points whose weakest is not
// at 65535: a plain re-save writes the file's offset, floor and points back, while a document
// whose offset, noise or samples were changed writes its own.
TEST_F(ForeignSorLoadTest, APlainResaveKeepsTheOffsetBetweenSamplesTheNoiseFloorAndThePoints)
{
    ForeignFileValues values;
    values.offsetSamples = -1;
    values.offsetBetweenSamples = -12;
    values.noiseFloorLevel = 2340;
    values.noiseFloorScaleFactor = 100;
    // The weakest point 2 dB above the file's no-light level.
    const SyntheticTrace synthetic;
    auto levels = syntheticRawSamples(synthetic);
    for (auto& level : levels)
        level = static_cast<std::uint16_t>(std::min(level + 2000, 65535));
    writeWholeFile(scratch("foreign.sor"), foreignSorFile(levels, synthetic.end, values));
    auto document = loadForeignFile(scratch("foreign.sor"));
    ASSERT_TRUE(document);
    struct Written {
        LONG acquisitionOffset, userOffset;
        USHORT noiseFloor;
        SHORT noiseScale;
        std::vector<std::uint16_t> points;
    };
    const auto read = [](const std::filesystem::path& path) {
        auto sor = Create<ISorCodecData>(CLSID_SorCodecData);
        EXPECT_EQ(sor->Load(nameOf(path), TRUE), S_OK);
        auto fixed = get(sor.get(), &ISorCodecData::get_FixedParameters);
        auto general = get(sor.get(), &ISorCodecData::get_GeneralParameters);
        auto factors = get(get(sor.get(), &ISorCodecData::get_DataPoints).get(), &IDataPoints::get_ScaleFactorCollection);
        return Written { get(fixed.get(), &IFixedParameters::get_AcquisitionOffset),
            get(general.get(), &IGeneralParameters::get_UserOffset),
            get(fixed.get(), &IFixedParameters::get_NoiseFloorLevel),
            get(fixed.get(), &IFixedParameters::get_NoiseFloorScaleFactor),
            get(itemOf(factors, 0).get(), &IScaleFactor::get_Samples).toVector<std::uint16_t>().value_or(std::vector<std::uint16_t>()) };
    };
    const auto resaved = [&](const char* name) {
        const auto path = scratch(name);
        EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Bellcore, TRUE), S_OK)
            << takeThreadError().description;
        return read(path);
    };
    const auto original = read(scratch("foreign.sor"));
    ASSERT_LT(*std::max_element(original.points.begin(), original.points.end()), 65535);
    for (const int contextOnly : { 1, 0 }) {
        SCOPED_TRACE(contextOnly ? "standard blocks only" : "with the native image");
        ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(contextOnly), S_OK);
        const auto again = resaved("again.sor");
        EXPECT_EQ(again.acquisitionOffset, -25 - 12);
        EXPECT_EQ(again.userOffset, 0);
        EXPECT_EQ(again.noiseFloor, 2340);
        EXPECT_EQ(again.noiseScale, 100);
        EXPECT_EQ(again.points, original.points);
    }
    // The re-saved file holds this system's image: its re-save keeps them too.
    auto resavedDocument = loadForeignFile(scratch("again.sor"));
    ASSERT_TRUE(resavedDocument);
    ASSERT_EQ(m_converter->SaveToFile(resavedDocument.get(), nameOf(scratch("third.sor")), Bellcore, TRUE), S_OK);
    const auto third = read(scratch("third.sor"));
    EXPECT_EQ(third.acquisitionOffset, -25 - 12);
    EXPECT_EQ(third.noiseFloor, 2340);
    EXPECT_EQ(third.points, original.points);
    auto trace = firstTrace(document.get());
    put(require<IAcquisitionSettings>(trace).get(), &IAcquisitionSettings::put_Offset, LONG(-2));
    put(require<ITrace>(trace).get(), &ITrace::put_RmsNoise, 30.0);
    auto samples = rawSamplesOf(trace);
    samples[10] += 1;
    put(require<IRawSamples>(trace).get(), &IRawSamples::put_RawSamples,
        SafeArrayValue::fromSpan(std::span<const std::uint16_t>(samples)).get());
    const auto changed = resaved("changed.sor");
    EXPECT_EQ(changed.acquisitionOffset, -50);
    EXPECT_EQ(changed.noiseFloor, 20000);
    EXPECT_EQ(changed.noiseScale, 1000);
    EXPECT_EQ(*std::max_element(changed.points.begin(), changed.points.end()), 65535);
}

// A damaged SOR file is refused with what is wrong with it, not only that it could not be read;
// a file of no known kind stays "not of a known type".
TEST_F(ForeignSorLoadTest, ATruncatedSorFileIsRefusedWithWhatIsWrong)
{
    const auto whole = foreignSorFile(SyntheticTrace {}, ForeignFileValues {});
    const auto path = scratch("cut.sor");
    writeWholeFile(path, std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
    ComPtr<ITraceStore> document;
    EXPECT_TRUE(FAILED(m_converter->LoadFromFile(nameOf(path), document.put())));
    auto description = takeThreadError().description;
    EXPECT_NE(description.find("runs past the end of the file"), std::string::npos) << description;
    EXPECT_FALSE(document);

    const auto other = scratch("other.sor");
    writeWholeFile(other, std::vector<std::uint8_t> { 0x68, 0x65, 0x6C, 0x6C, 0x6F, 0x0A });
    EXPECT_TRUE(FAILED(m_converter->LoadFromFile(nameOf(other), document.put())));
    description = takeThreadError().description;
    EXPECT_NE(description.find("is not of a known type"), std::string::npos) << description;
}

} // namespace
