// Every integer field a SOR save fills, at and past the limits of its width: the value written
// is read back from the file's bytes here, by the layout of SR-4731 revision 2.00, not through
// the codec; a value that does not fit is written at the nearest limit and the save names it.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"

#include "files/SorCodec/SorCodec.h"
#include "platform/physics/DuveDefaults.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// Picks the byte count and the sign together, since the same two bytes FF FF are 65535 as U16 and
// -1 as I16.
enum class Width { U16, I16, U32, I32 };

// Reads little-endian fields of a file one after the other.
class ByteCursor {
public:
    ByteCursor(const std::vector<std::uint8_t>& bytes, std::size_t at) : m_bytes(bytes), m_at(at) { }

    // Moves without a bounds check; a position past the end comes to light at the next read, which
    // tests it.
    void skip(std::size_t count) { m_at += count; }
    void skipString()
    {
        // Stops at the terminating zero or at the end of the data, and the step after the loop
        // passes the zero, so the cursor stands on the first byte of the next field.
        while (m_at < m_bytes.size() && m_bytes[m_at] != 0)
            ++m_at;
        ++m_at;
    }
    std::int64_t read(Width width)
    {
        const bool wide = width == Width::U32 || width == Width::I32;
        const std::size_t size = wide ? 4 : 2;
        // A field that does not fit fails the test but still returns 0 with the cursor unmoved. A
        // caller that takes the result as a count, as toEndToEndLoss does, then runs its loop zero
        // times.
        if (m_at + size > m_bytes.size()) {
            ADD_FAILURE() << "field at " << m_at << " past the file's end";
            return 0;
        }
        // Bytes are gathered unsigned, lowest first, so 0x34 0x12 becomes 0x1234. The sign is put
        // in afterwards by the narrowing casts.
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= static_cast<std::uint32_t>(m_bytes[m_at + i]) << (8 * i);
        m_at += size;
        switch (width) {
        case Width::I16:
            return static_cast<std::int16_t>(value);
        case Width::I32:
            return static_cast<std::int32_t>(value);
        // U16 and U32 need no cast: the unsigned value widens to 64 bits without a sign, so
        // 4294967295 stays positive.
        default:
            return value;
        }
    }

private:
    // A reference, not a copy: the vector must outlive the cursor, including the one blockBody
    // returns.
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_at;
};

// The body of a block, after its name header, from the Map's entries.
ByteCursor blockBody(const std::vector<std::uint8_t>& bytes, const std::string& wanted)
{
    // Starts after the four bytes of "Map" and its zero. The three reads that follow depend on
    // their order: revision, size of the Map itself, number of blocks.
    ByteCursor map(bytes, 4);
    EXPECT_EQ(map.read(Width::U16), 200);
    // The Map is the first block, so its own size is where the second block begins; adding the
    // sizes of the entries passed gives the start of each later one.
    std::size_t offset = static_cast<std::size_t>(map.read(Width::U32));
    const auto blocks = map.read(Width::U16);
    std::size_t at = 12;
    // The block count includes the Map, which has no entry of its own, hence the start at 1.
    for (std::int64_t b = 1; b < blocks && at < bytes.size(); ++b) {
        const std::string name(reinterpret_cast<const char*>(bytes.data() + at));
        // An entry is a zero-terminated name, a 2-byte revision and a 4-byte size; this cursor
        // stands on the size.
        ByteCursor entry(bytes, at + name.size() + 1 + 2);
        // Compared before the size is added, so offset is still the start of the block found. The
        // block repeats its name there, and the returned cursor begins after that name and its
        // zero.
        if (name == wanted)
            return ByteCursor(bytes, offset + name.size() + 1);
        offset += static_cast<std::size_t>(entry.read(Width::U32));
        at += name.size() + 1 + 6;
    }
    ADD_FAILURE() << "no block " << wanted;
    // A cursor at the end of the data makes the caller's next read report a failure instead of
    // reading some other block.
    return ByteCursor(bytes, bytes.size());
}

using Locate = std::function<void(ByteCursor&)>;

// Returns a step to be run later, with the count held by value, for fields at a fixed distance
// from the start of a block's body.
Locate skipBytes(std::size_t count)
{
    return [count](ByteCursor& in) { in.skip(count); };
}

// GenParams up to its nominal wavelength: language code, two strings, the fibre type.
void toNominalWavelength(ByteCursor& in)
{
    in.skip(2);
    in.skipString();
    in.skipString();
    in.skip(2);
}

// KeyEvents past its records, to the end-to-end loss.
void toEndToEndLoss(ByteCursor& in)
{
    // Event comments vary in length, so the fields behind the records have no fixed offset and the
    // records must be walked one by one.
    const auto count = in.read(Width::I16);
    for (std::int64_t i = 0; i < count; ++i) {
        in.skip(42); // a revision 2.00 record before its comment
        in.skipString();
    }
}

void toOpticalReturnLoss(ByteCursor& in)
{
    toEndToEndLoss(in);
    // Passes the 4-byte end-to-end loss and the 8 bytes that follow it.
    in.skip(12);
}

// The document's value for which R(x, k) = truncation of (x k + 0.5) gives v.
double forRounded(std::int64_t v, double k)
{
    // Truncation goes toward zero, so a negative target needs one unit more: for v = -32768 the
    // scaled value is -32769, plus 0.5 is -32768.5, which truncates to -32768. With k negative the
    // document's value has the opposite sign: v = 65535 and k = -1000 give -65.535.
    return static_cast<double>(v >= 0 ? v : v - 1) / k;
}

using Change = std::function<void(ISinglePulseTrace*)>;

ComPtr<IAcquisitionData> recordOf(ISinglePulseTrace* trace)
{
    return itemOf(get(trace, &ISinglePulseTrace::get_AcquisitionDatas), 0);
}

ComPtr<IPhysicalFiberSectionCharacteristics> sectionOf(ISinglePulseTrace* trace)
{
    return itemOf(get(trace, &ITrace::get_PhysicalFiberCharacteristics), 0);
}

ComPtr<IPhysicalEvent> firstEventOf(ISinglePulseTrace* trace)
{
    return require<IPhysicalEvent>(itemOf(get(trace, &ITrace::get_EventTable), 0));
}

// Binds a setter and its value into a Change that runs on a later document. T is deduced from the
// setter and from the value, so both must have exactly the same type; an int literal with a double
// setter does not compile.
template <class I, class T, class Of>
Change setting(Of of, HRESULT (I::*setter)(T), T value)
{
    // Captures by value because the Change outlives this call. The object returned by of lives to
    // the end of the full expression, so its raw pointer holds while put runs.
    return [=](ISinglePulseTrace* trace) { put(of(trace).get(), setter, value); };
}

// The thresholds are an interface of the trace itself, reached by require, while recordOf and
// sectionOf fetch separate objects from the trace's collections.
Change threshold(HRESULT (IEventDetectionThresholds::*setter)(double), double value)
{
    return setting(
        [](ISinglePulseTrace* t) { return require<IEventDetectionThresholds>(ComPtr<ISinglePulseTrace>(t)); }, setter,
        value);
}

Change acquisition(HRESULT (IAcquisitionSettings::*setter)(LONG), LONG value)
{
    return setting([](ISinglePulseTrace* t) { return require<IAcquisitionSettings>(ComPtr<ISinglePulseTrace>(t)); },
        setter, value);
}

Change acquisitionDouble(HRESULT (IAcquisitionSettings::*setter)(double), double value)
{
    return setting([](ISinglePulseTrace* t) { return require<IAcquisitionSettings>(ComPtr<ISinglePulseTrace>(t)); },
        setter, value);
}

Change record(HRESULT (IAcquisitionData::*setter)(double), double value)
{
    return setting(recordOf, setter, value);
}

Change section(HRESULT (IPhysicalFiberSectionCharacteristics::*setter)(double), double value)
{
    return setting(sectionOf, setter, value);
}

Change firstEvent(HRESULT (IPhysicalEvent::*setter)(double), double value)
{
    return setting(firstEventOf, setter, value);
}

Change traceValue(HRESULT (ITrace::*setter)(double), double value)
{
    return [=](ISinglePulseTrace* trace) { put(static_cast<ITrace*>(trace), setter, value); };
}

Change samplingPeriod(double value)
{
    return [=](ISinglePulseTrace* trace) { put(trace, &ISinglePulseTrace::put_SamplingPeriod, value); };
}

// One document change and what the save must make of it. The locate step gets a cursor at the
// start of the block's body and must leave it on the field, where width tells how to read it.
struct FieldCase {
    const char* field; // as the save names it
    const char* block;
    Locate locate;
    Width width;
    Change change;
    // The raw integer expected in the file, in the field's own unit and already held to its
    // limits.
    std::int64_t written;
    // Whether the save has to name the field; it is false for a value that lies exactly on a
    // limit.
    bool clamped;
};

// All limits are 64-bit, so that one past them can still be expressed: 4294967296 for U32,
// -2147483649 for I32.
constexpr std::int64_t kI16Max = 32767, kI16Min = -32768, kU16Max = 65535;
constexpr std::int64_t kI32Max = 2147483647, kI32Min = -2147483648LL, kU32Max = 4294967295LL;

// Field offsets in FxdParams after its name header, with one pulse width.
constexpr std::size_t kDateTime = 0, kActualWavelength = 6, kAcquisitionOffset = 8, kPulseWidth = 18, kDataSpacing = 20,
                      kGroupIndex = 28, kBackscatter = 32, kAveragingTime = 38, kNoiseFloor = 52, kLossThreshold = 58,
                      kReflectanceThreshold = 60, kEndThreshold = 62;
// In KeyEvents after its name header, the first record's fields.
constexpr std::size_t kEventLoss = 10, kEventReflectance = 12;

std::vector<FieldCase> fieldCases()
{
    using Ds = IEventDetectionThresholds;
    const auto fxd = [](std::size_t offset) { return skipBytes(offset); };
    std::vector<FieldCase> cases;
    // Takes a function from the wanted field integer to a document change; each such function
    // undoes the scaling and rounding of the save for its field.
    const auto add = [&](const char* field, const char* block, Locate locate, Width width,
                         std::function<Change(std::int64_t)> to, std::int64_t lowest, std::int64_t highest) {
        // Four cases per field. For U16 they are 65535 written as it is, 65536 written as 65535, 0
        // as it is, and -1 written as 0; the second and fourth must be named.
        for (const auto v : {highest, highest + 1, lowest, lowest - 1}) {
            const auto written = std::clamp(v, lowest, highest);
            cases.push_back({field, block, locate, width, to(v), written, written != v});
        }
    };
    add(
        "FxdParams.ReflectanceThreshold", "FxdParams", fxd(kReflectanceThreshold), Width::U16,
        [](std::int64_t v) { return threshold(&Ds::put_Reflectance, forRounded(v, -1000)); }, 0, kU16Max);
    add(
        "FxdParams.LossThreshold", "FxdParams", fxd(kLossThreshold), Width::U16,
        [](std::int64_t v) { return threshold(&Ds::put_SpliceLoss, forRounded(v, 1000)); }, 0, kU16Max);
    add(
        "FxdParams.EndOfFiberThreshold", "FxdParams", fxd(kEndThreshold), Width::U16,
        [](std::int64_t v) { return threshold(&Ds::put_EndOfFiber, forRounded(v, 1000)); }, 0, kU16Max);
    // The field counts thousandths downward from 50, so a higher noise value gives a smaller
    // number: 0 stands for 50 and 65535 for -15.535.
    add(
        "FxdParams.NoiseFloorLevel", "FxdParams", fxd(kNoiseFloor), Width::U16,
        [](std::int64_t v) { return traceValue(&ITrace::put_RmsNoise, 50.0 - forRounded(v, 1000)); }, 0, kU16Max);
    // Stored negated in tenths: 32767 comes from a coefficient of -3276.7.
    add(
        "FxdParams.BackscatterCoefficient", "FxdParams", fxd(kBackscatter), Width::I16,
        [](std::int64_t v) { return section(&IPhysicalFiberSectionCharacteristics::put_Rbs, forRounded(v, -10)); },
        kI16Min, kI16Max);
    // Tenths of a nanometre, so the field ends at 3276.7 nm, while the nominal wavelength in
    // GenParams counts whole nanometres.
    add(
        "FxdParams.ActualWavelength", "FxdParams", fxd(kActualWavelength), Width::I16,
        [](std::int64_t v) { return record(&IAcquisitionData::put_ExactWavelength, forRounded(v, 1e10)); }, kI16Min,
        kI16Max);
    add(
        "FxdParams.PulseWidth", "FxdParams", fxd(kPulseWidth), Width::I16,
        [](std::int64_t v) { return acquisitionDouble(&IAcquisitionSettings::put_Pulse, forRounded(v, 1e9)); }, kI16Min,
        kI16Max);
    add(
        "FxdParams.GroupIndex", "FxdParams", fxd(kGroupIndex), Width::I32,
        [](std::int64_t v) { return section(&IPhysicalFiberSectionCharacteristics::put_Ior, forRounded(v, 1e5)); },
        kI32Min, kI32Max);
    // One-way time of 10000 points in 100 ps: the round-trip period times 5e13.
    add(
        "FxdParams.DataSpacing", "FxdParams", fxd(kDataSpacing), Width::I32,
        [](std::int64_t v) { return samplingPeriod(forRounded(v, 5e13)); }, kI32Min, kI32Max);
    // Whole seconds pass through a double exactly, so forRounded is not needed. The case below the
    // lower limit is one second before 1970 and is written as 0.
    add(
        "FxdParams.DateTime", "FxdParams", fxd(kDateTime), Width::U32,
        [](std::int64_t v) { return traceValue(&ITrace::put_Date, dateFromUnixTime(static_cast<double>(v))); }, 0,
        kU32Max);
    add(
        "GenParams.NominalWavelength", "GenParams", toNominalWavelength, Width::I16,
        [](std::int64_t v) { return record(&IAcquisitionData::put_NominalWavelength, forRounded(v, 1e9)); }, kI16Min,
        kI16Max);
    // Event values are rounded half away from zero.
    add(
        "KeyEvents.Loss", "KeyEvents", skipBytes(kEventLoss), Width::I16,
        [](std::int64_t v) { return firstEvent(&IPhysicalEvent::put_Loss, static_cast<double>(v) / 1000); }, kI16Min,
        kI16Max);
    // No extra unit for negatives here: through forRounded the lowest limit would become
    // -2147483649 after this rounding and be clamped, although the case expects it to fit.
    add(
        "KeyEvents.Reflectance", "KeyEvents", skipBytes(kEventReflectance), Width::I32,
        [](std::int64_t v) { return firstEvent(&IPhysicalEvent::put_Reflectance, static_cast<double>(v) / 1000); },
        kI32Min, kI32Max);
    add(
        "KeyEvents.EndToEndLoss", "KeyEvents", toEndToEndLoss, Width::I32,
        [](std::int64_t v) { return traceValue(&ITrace::put_SpansLoss, forRounded(v, 1000)); }, kI32Min, kI32Max);
    // A negative total ORL is a bound, measured over a clipped peak: the field keeps its magnitude.
    for (const auto& [orl, written, clamped] : {std::tuple{65.535, 65535LL, false}, {65.536, kU16Max, true},
             {0.0, 0LL, false}, {-27.81, 27810LL, false}, {-65.536, kU16Max, true}})
        cases.push_back({"KeyEvents.OpticalReturnLoss", "KeyEvents", toOpticalReturnLoss, Width::U16,
            traceValue(&ITrace::put_TotalOrl, orl), written, clamped});

    // Whole seconds and samples: the limits themselves are not reachable, the values either side are.
    const auto duration = [](LONG seconds) { return acquisition(&IAcquisitionSettings::put_Duration, seconds); };
    // One sample is 50 field units, so 42949672 samples give 2147483600, 47 below the limit, and
    // 42949673 give 2147483650, 3 above it.
    const auto offset = [](LONG samples) { return acquisition(&IAcquisitionSettings::put_Offset, samples); };
    // The field holds tenths of a second: 6553 s is 65530 and still fits, 6554 s would be 65540
    // and is held at 65535.
    cases.push_back(
        {"FxdParams.AveragingTime", "FxdParams", fxd(kAveragingTime), Width::U16, duration(6553), 65530, false});
    cases.push_back(
        {"FxdParams.AveragingTime", "FxdParams", fxd(kAveragingTime), Width::U16, duration(6554), kU16Max, true});
    cases.push_back({"FxdParams.AveragingTime", "FxdParams", fxd(kAveragingTime), Width::U16, duration(0), 0, false});
    cases.push_back({"FxdParams.AveragingTime", "FxdParams", fxd(kAveragingTime), Width::U16, duration(-1), 0, true});
    // 50 times 100 ps per sample of 10 ns.
    for (const auto& [samples, written, clamped] : {std::tuple {42949672, 2147483600LL, false},
             {42949673, kI32Max, true}, {-42949672, -2147483600LL, false}, {-42949673, kI32Min, true}})
        cases.push_back({"FxdParams.AcquisitionOffset", "FxdParams", fxd(kAcquisitionOffset), Width::I32,
            offset(samples), written, clamped});
    return cases;
}

class SorFieldWidthsTest : public ConverterTest { };

TEST_F(SorFieldWidthsTest, AValueBeyondItsFieldIsWrittenAtTheLimitAndTheSaveNamesIt)
{
    // Leaves this system's image out of the file, so it consists of the standard blocks under
    // test.
    ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(1), S_OK);
    const auto path = scratch("widths.sor");
    for (const auto& c : fieldCases()) {
        SCOPED_TRACE(std::string(c.field) + " written as " + std::to_string(c.written));
        // A new document for each case keeps one field's extreme value from carrying over into the
        // next; the file is simply overwritten.
        auto document = buildDocument({{1310e-9}});
        c.change(firstTrace(document.get()).get());
        const HRESULT hr = m_converter->SaveToFile(document.get(), nameOf(path), Bellcore, TRUE);
        // S_FALSE means saved with remarks, and only then is there a text to fetch.
        const auto said = hr == S_FALSE ? takeThreadError().description : std::string();
        // S_FALSE is accepted for a value that fits as well, since the change may have pushed
        // another field past its limit; the checks below look for this field's name alone.
        ASSERT_TRUE(hr == S_OK || hr == S_FALSE) << std::hex << hr;
        const auto bytes = readWholeFile(path);
        // The cursor refers to bytes, which therefore stays a named variable until the last read.
        auto in = blockBody(bytes, c.block);
        c.locate(in);
        EXPECT_EQ(in.read(c.width), c.written);
        // Ends before the document's own value, which is not compared here.
        const auto note = "the SOR field " + std::string(c.field) + " written as " + std::to_string(c.written)
            + " for ";
        if (c.clamped)
            EXPECT_NE(said.find(note), std::string::npos) << said;
        else
            EXPECT_EQ(said.find(std::string(c.field) + " "), std::string::npos) << said;
    }
}

// A trace analysed with the default setup: -72 dB is past what the field holds (0 to -65.535 dB,
// stored negated in 0.001 dB), so the file's blocks say -65.535 dB and the save says so.
TEST_F(SorFieldWidthsTest, DefaultReflectanceThresholdIsWrittenAtTheFieldsLimit)
{
    auto document = buildDocument({{1550e-9}});
    // The default lies outside the field: -72 dB negated in thousandths is 72000, against a
    // highest value of 65535.
    put(require<IEventDetectionThresholds>(firstTrace(document.get())).get(),
        &IEventDetectionThresholds::put_Reflectance, DuveSignalProcessing::kDefaultReflectance);
    // Without this the file would carry the image and the load would take the threshold from
    // there, not from FxdParams.
    ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(1), S_OK);
    const auto path = scratch("default.sor");
    ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Bellcore, TRUE), S_FALSE);
    const auto said = takeThreadError().description;
    // The remark gives both numbers in the field's unit, the one written and the one that did not
    // fit.
    EXPECT_NE(said.find("FxdParams.ReflectanceThreshold written as 65535 for 72000"), std::string::npos) << said;
    EXPECT_NE(said.find("default.sor"), std::string::npos) << said;

    ComPtr<ITraceStore> loaded;
    // S_OK, because the limited value is an ordinary one to a reader: the loss is reported by the
    // save and not again by the load.
    ASSERT_EQ(m_converter->LoadFromFile(nameOf(path), loaded.put()), S_OK) << takeThreadError().description;
    const auto thresholds = require<IEventDetectionThresholds>(firstTrace(loaded.get()));
    EXPECT_DOUBLE_EQ(get(thresholds.get(), &IEventDetectionThresholds::get_Reflectance), -65.535);
}

// Other makers' instruments put their thresholds in the same unit, -65 dB as 65000.
TEST_F(SorFieldWidthsTest, OtherMakersFilesReadTheirReflectanceThresholds)
{
    const struct {
        const char* file;
        double threshold;
    } cases[] = {{"M200_Sample_005_S13.sor", -65.0}, {"sample1310_lowDR.sor", -40.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = samplesDir() / "sor" / c.file;
        // The skip returns from the whole test, so one absent sample also leaves the entries after
        // it unchecked.
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "no shared sample " << path;
        const auto document = loadForeignFile(path);
        ASSERT_TRUE(document);
        const auto thresholds = require<IEventDetectionThresholds>(firstTrace(document.get()));
        EXPECT_DOUBLE_EQ(get(thresholds.get(), &IEventDetectionThresholds::get_Reflectance), c.threshold);
    }
}

} // namespace
