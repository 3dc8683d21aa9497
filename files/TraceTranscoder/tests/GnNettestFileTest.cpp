#include "ConverterFixture.h"

#include "platform/physics/Units.h"
#include "DocumentBuilder.h"
#include "GnFileBuilder.h"

#include "files/TraceTranscoder/GnTraceData.h"
#include "files/TraceTranscoder/GnTraceFile.h"
#include "files/TraceTranscoder/TranscoderErrors.h"

#include <cmath>

using namespace transcoder;
using namespace transcoder_test;

namespace {

constexpr HRESULT kFileCorrupt = hresultOf(0x80070570);
constexpr HRESULT kInvalidData = hresultOf(0x8007000D);

class GnNettestFileTest : public ConverterTest {
protected:
    ComPtr<ITraceStore> load(const std::vector<std::uint8_t>& bytes, HRESULT expected = S_OK)
    {
        const auto path = scratch("trace.gn");
        writeWholeFile(path, bytes);
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), expected) << takeThreadError().description;
        return document;
    }

    static std::vector<ComPtr<IEvent>> eventsOf(ITrace* trace)
    {
        std::vector<ComPtr<IEvent>> events;
        auto table = get(trace, &ITrace::get_EventTable);
        for (LONG i = 0; table && i < countOf(table); ++i)
            events.push_back(itemOf(table, i));
        return events;
    }
};

TEST_F(GnNettestFileTest, TraceRecordAndNotesBecomeOneTrace)
{
    const auto trace = typicalGnTrace();
    const auto bytes = gnFile(trace, { { 1, "A" }, { 2, "B" }, { 2, "C" }, { 1, "D" } });
    auto document = load(bytes);
    ASSERT_TRUE(document);
    ESaveFormat format {};
    m_converter->get_Format(&format);
    EXPECT_EQ(format, GNNettest);

    auto loaded = firstTrace(document.get());
    EXPECT_EQ(get(loaded.get(), &ITrace::get_Comment).utf8(), "\r\nA\r\nBCD");
    const auto raw = *get(require<IRawSamples>(loaded).get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>();
    ASSERT_EQ(raw.size(), 2048u);
    EXPECT_EQ(raw[0], trace.samples[0] * 1024 / 340) << "1/340 dB become 1/1024 dB";
    EXPECT_NEAR(get(loaded.get(), &ISinglePulseTrace::get_SamplingPeriod), 7.9998e-8, 1e-15);
    EXPECT_DOUBLE_EQ(get(loaded.get(), &ITrace::get_DisplayRange), 32.0);
    auto settings = require<IAcquisitionSettings>(loaded);
    EXPECT_DOUBLE_EQ(get(settings.get(), &IAcquisitionSettings::get_Wavelength), 1300e-9);
    EXPECT_DOUBLE_EQ(get(settings.get(), &IAcquisitionSettings::get_Range), 16000.0);
    EXPECT_DOUBLE_EQ(get(settings.get(), &IAcquisitionSettings::get_Pulse), 100e-9);
    auto thresholds = require<IEventDetectionThresholds>(loaded);
    EXPECT_DOUBLE_EQ(get(thresholds.get(), &IEventDetectionThresholds::get_SpliceLoss), 0.05);
    EXPECT_DOUBLE_EQ(get(thresholds.get(), &IEventDetectionThresholds::get_Reflectance), -65.0);
    auto module = get(loaded.get(), &ITrace::get_ModuleInformation);
    EXPECT_EQ(get(module.get(), &IModuleInformation::get_ModelName).utf8(), "GN NetTest");
    EXPECT_EQ(get(module.get(), &IModuleInformation::get_FiberCode), FiberC) << "1300 nm is multimode";
    auto section = itemOf(get(loaded.get(), &ITrace::get_PhysicalFiberCharacteristics), 0);
    EXPECT_DOUBLE_EQ(get(section.get(), &IPhysicalFiberSectionCharacteristics::get_Ior), 1.4677);
    EXPECT_EQ(get(require<IBinaryBlock>(loaded).get(), &IBinaryBlock::get_BinaryBlock).toVector<std::uint8_t>(), bytes)
        << "the file's image travels with the trace";

    const auto events = eventsOf(loaded.get());
    ASSERT_EQ(events.size(), 5u);
    auto launch = require<IPhysicalEvent>(events[0]);
    EXPECT_EQ(get(launch.get(), &IPhysicalEvent::get_Status), 64 | 8);
    EXPECT_DOUBLE_EQ(get(launch.get(), &IPhysicalEvent::get_CurveLevel), 30.0);
    EXPECT_DOUBLE_EQ(get(launch.get(), &IPhysicalEvent::get_Loss), 0.0) << "0x7FFF is no loss";
    auto splice = require<IPhysicalEvent>(events[2]);
    EXPECT_EQ(get(splice.get(), &IPhysicalEvent::get_Type), NegativeSplice);
    EXPECT_NEAR(get(splice.get(), &IPhysicalEvent::get_Loss), 0.1, 1e-12);
    const double metresPerSample = 7.9998e-8 * physics::kSpeedOfLight / (2 * 1.4677);
    EXPECT_NEAR(get(splice.get(), &IEvent::get_Position), 500 * metresPerSample, 1e-6);
    auto end = require<IPhysicalEvent>(events[4]);
    EXPECT_EQ(get(end.get(), &IPhysicalEvent::get_Status), 128 | 4);
    EXPECT_DOUBLE_EQ(get(end.get(), &IPhysicalEvent::get_Loss), 3.0) << "the end takes the end-of-fibre threshold";
    auto section1 = require<IFiberSection>(events[3]);
    EXPECT_NEAR(get(section1.get(), &IEvent::get_Length), 1000 * metresPerSample, 1e-6);
}

TEST_F(GnNettestFileTest, DamagedFilesAreRefusedWithTheirError)
{
    const auto trace = typicalGnTrace();
    const auto notes = implodeBytes(gnNotes({ { 1, "note" } }));
    const auto record = implodeBytes(gnTraceRecord(trace));
    auto shortTrace = trace;
    shortTrace.samples.resize(1000); // the record announces 2048
    auto badNote = gnNotes({ { 1, "ok" } });
    badNote[2] = 60;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        HRESULT expected;
    };
    const Case cases[] = {
        { "another tag", [&] { auto b = gnFile(trace, {}); b[2] = '4'; return b; }(), E_UNKNOWN_FILE_TYPE },
        { "record stream cut short", gnFile(notes, { record.begin(), record.begin() + static_cast<long>(record.size() / 2) }),
            kFileCorrupt },
        { "record shorter than its samples", gnFile(notes, implodeBytes(gnTraceRecord(shortTrace))), kFileCorrupt },
        { "second stream past the end", [&] { auto b = gnFile(trace, {}); b[4] = 0xFF; b[5] = 0x7F; return b; }(), kFileCorrupt },
        { "notes record of impossible length", gnFile(implodeBytes(badNote), record), kInvalidData },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(load(c.bytes, c.expected));
    }
}

TEST(GnTraceData, EndIndexAndDisplayRangeFollowTheHeader)
{
    struct Case {
        const char* what;
        int rangeCode;
        int samplingCode;
        int samplingMode;
        int endIndex;
    };
    const Case cases[] = {
        { "16 km at 80 ns", 3, 0, 0, 2048 },
        { "256 km whatever the sampling", 7, 5, 0, 16384 },
        { "2 km at 2.5 ns", 0, 5, 0, 8192 },
        { "an unknown range ends nothing", 9, 0, 0, 0 },
        { "an unknown sampling mode", 3, 0, 4, 16384 },
    };
    for (const auto& c : cases) {
        GnTrace trace;
        trace.rangeCode = c.rangeCode;
        trace.samplingCode = c.samplingCode;
        trace.samplingMode = c.samplingMode;
        CGNTraceData data;
        data.SetData(gnTraceRecord(trace));
        EXPECT_EQ(data.GetEndIndex(), c.endIndex) << c.what;
    }
    for (const auto& [highest, range] : { std::pair { 8000, 24 }, std::pair { 10000, 32 }, std::pair { 12000, 48 } }) {
        GnTrace trace;
        trace.samples.assign(2048, 0);
        trace.samples[7] = static_cast<std::uint16_t>(highest);
        CGNTraceData data;
        data.SetData(gnTraceRecord(trace));
        EXPECT_EQ(data.GetDisplayRange(), range) << highest;
    }
}

TEST(GnTraceData, EventTypesLossesAndReflectancesFollowTheirRules)
{
    GnTrace trace;
    trace.events = { { 4, 0, 1, 0x7FFF, 0 }, { 4, 2, 3, 340, 1400 }, { 2, 4, 5, -340, -500 }, { 3, 6, 7, 0, 0 } };
    CGNTraceData data;
    data.SetData(gnTraceRecord(trace));
    EXPECT_EQ(data.GetEventType(0), 2) << "an end without reflectance is a splice";
    EXPECT_EQ(data.GetEventType(1), 4);
    EXPECT_EQ(data.GetEventType(2), 1) << "a splice without loss is a gain";
    EXPECT_EQ(data.GetEventType(3), 5);
    EXPECT_DOUBLE_EQ(data.GetEventLoss(0), 0.0);
    EXPECT_DOUBLE_EQ(data.GetEventLoss(1), 1.0);
    EXPECT_DOUBLE_EQ(data.GetEventReflectance(1), -14.0);
    EXPECT_DOUBLE_EQ(data.GetEventReflectance(2), -5.0) << "never above 0";
}

TEST(GnNotes, LevelsBreakLinesAndBadLengthsStopTheNotes)
{
    std::string text;
    EXPECT_EQ(ReadGnNotes(gnNotes({ { 0, "X" }, { 1, "Y" } }), text), 0u);
    EXPECT_EQ(text, "\r\nX\r\nY");
    auto bad = gnNotes({ { 1, "kept" }, { 1, "lost" } });
    bad[54 + 2] = 0xF0;
    EXPECT_EQ(ReadGnNotes(bad, text), 61445u);
    EXPECT_EQ(text, "\r\nkept");
}

} // namespace
