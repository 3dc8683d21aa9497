// sor-dump against an independent reader's dumps of the shared reference files. The reference
// prints values converted (km, dB, µs); each rule below converts our raw value the same way.

#include "platform/physics/Units.h"

#include <gtest/gtest.h>
#include "files/SorCodec/tests/IndependentSorWriter.h"
#include "platform/testing/CommandRun.h"
#include "platform/testing/TestPaths.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

using json = nlohmann::json;

// Dividing by 1000 turns metres per second into kilometres per second, about 299792.458, so that
// the distances below come out in the kilometres the reference prints.
constexpr double kLightKmPerSecond = physics::kSpeedOfLight / 1000.0;

// How one parameter of the reference is checked: `value` takes our raw value to the reference's
// unit, and the other two fields say how closely the results must agree.
struct Rule {
    // Receives the whole block rather than one member, so a rule can combine several, as "range"
    // does with the group index, the data spacing and the point count.
    std::function<json(const json& ours)> value;
    double tolerance = 0; // 0: texts and integers compare exactly
    bool prefix = false; // the reference text continues with an explanation
};

using Rules = std::map<std::string, Rule>;

std::filesystem::path samplesFolder()
{
    return duve::testing::samplesDir() / "sor";
}

std::string sorDumpCommand(const std::filesystem::path& file)
{
    const auto program = duve::testing::binDir() / "sor-dump";
    // The single quotes keep a path with spaces as one word for the shell, so neither path may
    // hold a single quote itself.
    return "'" + program.string() + "' '" + file.string() + "'";
}

// A run that fails gives an empty object, and output that is not JSON gives a discarded value
// instead of an exception. Neither passes a check for a non-empty object, so one assertion in the
// caller catches both.
json runSorDump(const std::filesystem::path& file)
{
    const auto command = sorDumpCommand(file);
    const auto run = duve::testing::runCommand(command);
    if (run.exitCode != 0)
        return json::object();
    return json::parse(run.output, nullptr, false);
}

json readReference(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        return json::object();
    // As in runSorDump, the false turns a parse error into a discarded value, which the caller's
    // is_object() check rejects.
    return json::parse(in, nullptr, false);
}

// A member, or null when the object has none (as a missing member reads in any JSON reader).
const json& member(const json& object, const std::string& name)
{
    // Static because a reference to it is returned. A member that is found is returned by
    // reference too, so it lives only as long as the object it came from.
    static const json kNull;
    // A value that is not an object takes the same way out as a missing name, so nested calls can
    // walk through an absent block and end at null.
    const auto found = object.is_object() ? object.find(name) : object.end();
    return found == object.end() ? kNull : *found;
}

double numberOf(const json& value)
{
    // Reading a double out of null or a text would throw; 0 lets the conversions below run on an
    // absent member.
    return value.is_number() ? value.get<double>() : 0.0;
}

std::string textOf(const json& value)
{
    return value.is_string() ? value.get<std::string>() : std::string();
}

// "-77.00 dB" → -77, "1310 nm" → 1310, a number stays a number.
double leadingNumber(const json& value)
{
    if (value.is_number())
        return value.get<double>();
    // strtod stops at the first character that cannot belong to the number, which drops the unit;
    // a text without a leading number gives 0.
    return std::strtod(textOf(value).c_str(), nullptr);
}

// The raw index counts hundred-thousandths: 146770 is 1.4677. A missing index gives 0, and the
// distances divided by it become infinite or NaN, which no tolerance accepts.
double groupIndex(const json& fixed)
{
    return numberOf(member(fixed, "GroupIndex")) / 100000.0;
}

// Raw times count units of 1e-10 s and are taken as one way, so nothing is halved. With index
// 1.4677, a time of 100000 is 1e-5 s, and 1e-5 * 299792.458 / 1.4677 is about 2.0426 km.
double kilometres(double time, const json& fixed)
{
    return time * 1e-10 * kLightKmPerSecond / groupIndex(fixed);
}

// The reference prints one pulse width, spacing and point count, which are compared with the first
// entry of our collection. Without an entry the empty object makes each lookup in it read as null.
const json& firstPulse(const json& fixed)
{
    static const json kNone = json::object();
    const auto& pulses = member(fixed, "PulseWidthInfoCollection");
    return pulses.is_array() && !pulses.empty() ? pulses.front() : kNone;
}

// DataSpacing is ten thousand times finer than the other raw times, hence the extra division.
// 250000 is 25 units of 1e-10 s, or 2.5e-9 s, which at index 1.4677 is about 0.5107 m between
// samples.
double resolutionMetres(const json& fixed)
{
    return numberOf(member(firstPulse(fixed), "DataSpacing")) / 10000.0 * 1e-10 * kLightKmPerSecond * 1000.0 / groupIndex(fixed);
}

// The rule keeps the pointer and not a copy of the name, so the name must outlive it, as the
// string literals in the tables do.
Rule field(const char* name, double scale = 1, double tolerance = 0)
{
    // With scale 1 the member passes through untouched, so a text stays a text and expectAgrees
    // compares it as one. With another scale the result is a number, and a text would become 0.
    return { [name, scale](const json& o) { return scale == 1 ? member(o, name) : json(numberOf(member(o, name)) * scale); }, tolerance };
}

// For codes that the reference prints with their meaning after them: our "ST" agrees with a
// reference text that begins with "ST".
Rule prefixField(const char* name)
{
    return { [name](const json& o) { return member(o, name); }, 0, true };
}

// The keys are the names the reference prints, and a printed name without a key here fails the
// test. The fiber type is stored as a bare number, so 652 becomes "G.652" before it is compared as
// a prefix.
const Rules kGeneralRules = {
    { "build condition", prefixField("CurrentDataFlag") },
    { "cable ID", field("CableID") },
    { "cable code/fiber type", field("CableCode") },
    { "comments", field("Comment") },
    { "fiber ID", field("FiberID") },
    { "fiber type", { [](const json& o) { return json("G." + std::to_string(member(o, "FiberType").get<int>())); }, 0, true } },
    { "language", field("LanguageCode") },
    { "location A", field("OriginatingLocation") },
    { "location B", field("TerminatingLocation") },
    { "operator", field("Operator") },
    { "user offset", field("UserOffset") },
    { "user offset distance", field("UserOffsetDistance") },
    { "wavelength", field("NominalWavelength") },
};

// These are unscaled rules with no tolerance, so a text must match the reference character for
// character.
const Rules kSupplierRules = {
    { "supplier", field("Name") },
    { "OTDR", field("DUVEMainFrameID") },
    { "OTDR S/N", field("DUVEMainFrameSerialNumber") },
    { "module", field("OpticalModuleID") },
    { "module S/N", field("OpticalModuleSerialNumber") },
    { "software", field("SoftwareRevision") },
    { "other", field("Other") },
};

// The scale also carries the sign: a raw backscatter coefficient of 770 becomes -77.0, and a raw
// reflectance threshold of 65000 becomes -65.0. The tolerances leave room for the reference's
// rounding: 0.005 is half a step of a value with two decimals, and 0.5 lets an averaging time of
// 12.7 agree with a printed 13.
const Rules kFixedRules = {
    { "BC", field("BackscatterCoefficient", -0.1, 0.005) },
    { "EOT thr", field("EndOfFiberThreshold", 0.001, 0.0005) },
    { "acquisition offset", field("AcquisitionOffset") },
    { "acquisition offset distance", field("AcquisitionOffsetDistance") },
    { "acquisition range distance", field("AcquisitionRangeDistance") },
    { "averaging time", field("AveragingTime", 0.1, 0.5) },
    { "date/time", field("DateTime") },
    { "front panel offset", field("FrontPanelOffset") },
    { "index", field("GroupIndex", 0.00001, 5e-7) },
    { "loss thr", field("LossThreshold", 0.001, 0.0005) },
    { "noise floor level", field("NoiseFloorLevel") },
    { "noise floor scaling factor", field("NoiseFloorScaleFactor") },
    { "num averages", field("NumberOfAverages") },
    { "num data points", { [](const json& o) { return member(firstPulse(o), "NumberOfDataPoints"); } } },
    { "number of pulse width entries", field("TotalNumberOfPulseWidthsUsed") },
    { "power offset first point", field("PowerOffsetFirstPoint") },
    { "pulse width", { [](const json& o) { return member(firstPulse(o), "Time"); } } },
    { "range", { [](const json& o) { return json(resolutionMetres(o) * numberOf(member(firstPulse(o), "NumberOfDataPoints")) / 1000.0); }, 1e-9 } },
    { "refl thr", field("ReflectanceThreshold", -0.001, 0.0005) },
    { "resolution", { [](const json& o) { return json(resolutionMetres(o)); }, 1e-9 } },
    { "sample spacing", { [](const json& o) { return json(numberOf(member(firstPulse(o), "DataSpacing")) * 1e-8); }, 1e-12 } },
    { "trace type", prefixField("TraceType") },
    { "unit", prefixField("UnitsOfDistance") },
    { "wavelength", field("ActualWavelength", 0.1, 0.05) },
    { "X1", { [](const json& o) { return member(member(o, "WindowCoordinates"), "XCoordinate"); } } },
    { "X2", { [](const json& o) { return member(member(o, "WindowCoordinates"), "X2Coordinate"); } } },
    { "Y1", { [](const json& o) { return member(member(o, "WindowCoordinates"), "YCoordinate"); } } },
    { "Y2", { [](const json& o) { return member(member(o, "WindowCoordinates"), "Y2Coordinate"); } } },
};

// Our date is the raw count of seconds, while the reference prints a readable date with that count
// in brackets, as in "(1150538471 sec)". The count is taken out here because leadingNumber would
// read the start of the date instead.
json referenceValue(const std::string& key, const json& value)
{
    std::smatch match;
    // The match holds iterators into the searched string, so the text needs a variable that lives
    // until match[1] has been read.
    const auto text = textOf(value);
    if (key == "date/time" && std::regex_search(text, match, std::regex("\\((\\d+) sec\\)")))
        return std::stod(match[1].str());
    return value;
}

void expectAgrees(const std::string& block, const std::string& key, const json& reference, const json& ours, const Rule& rule)
{
    const auto where = block + " / " + key;
    if (rule.prefix) {
        // An empty text is a prefix of any text, so it has to be refused separately.
        EXPECT_TRUE(!textOf(ours).empty() && textOf(reference).starts_with(textOf(ours)))
            << where << ": reference \"" << textOf(reference) << "\", ours \"" << textOf(ours) << '"';
        return;
    }
    // The type of our value picks the comparison, so a null from a missing member goes on to the
    // numeric one and counts as 0.
    if (ours.is_string()) {
        EXPECT_EQ(textOf(reference), textOf(ours)) << where;
        return;
    }
    // A tolerance of 0 asks for equal doubles, which whole numbers meet: "1310 nm" against a raw
    // 1310.
    EXPECT_NEAR(leadingNumber(referenceValue(key, reference)), numberOf(ours), rule.tolerance) << where;
}

// Every parameter the reference prints for the block must have its rule, so none goes unchecked.
void expectBlockAgrees(const std::string& block, const json& reference, const json& ours, const Rules& rules)
{
    // A failed ASSERT leaves this function but not the test, so the blocks after this one are
    // still compared.
    ASSERT_TRUE(ours.is_object() && !ours.empty()) << block << " is missing from the dump";
    for (auto it = reference.begin(); it != reference.end(); ++it) {
        const auto rule = rules.find(it.key());
        if (rule == rules.end()) {
            ADD_FAILURE() << block << " / " << it.key() << " has no rule";
            continue;
        }
        expectAgrees(block, it.key(), it.value(), rule->second.value(ours), rule->second);
    }
}

// The stored events hold propagation times, so `fixed` is needed for the group index that turns
// them into the reference's kilometres. Losses, reflectances and slopes are stored in thousandths.
void expectKeyEventsAgree(const json& reference, const json& events, const json& fixed, bool revision2)
{
    const auto& list = member(events, "Events");
    ASSERT_TRUE(list.is_array());
    // Asserted before the loop because events are paired by position; with unequal counts the
    // comparisons would run against missing events.
    ASSERT_EQ(member(reference, "num events").get<std::size_t>(), list.size());
    // The order must follow the MarkerLocation array, since the same index picks both the name and
    // the value.
    const char* markerNames[] = { "end of prev", "start of curr", "end of curr", "start of next", "peak" };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& ours = list[i];
        // The reference numbers its events from 1, so our element 0 is its "event 1".
        const auto& ref = member(reference, "event " + std::to_string(i + 1));
        SCOPED_TRACE(i + 1);
        const auto number = [&](const char* name) { return numberOf(member(ours, name)); };
        // Half a step of the third decimal, which absorbs the reference's rounding.
        EXPECT_NEAR(leadingNumber(member(ref, "distance")), kilometres(number("PropagationTime"), fixed), 0.0005);
        EXPECT_NEAR(leadingNumber(member(ref, "splice loss")), number("Loss") * 0.001, 0.0005);
        EXPECT_NEAR(leadingNumber(member(ref, "refl loss")), number("Reflectance") * 0.001, 0.0005);
        EXPECT_NEAR(leadingNumber(member(ref, "slope")), number("AttenuationCoefficient") * 0.001, 0.0005);
        // The reference joins the event code and the loss measurement technique into one text and
        // may go on after them, so our two members are joined before the prefix check.
        EXPECT_TRUE(textOf(member(ref, "type")).starts_with(textOf(member(ours, "Code")) + textOf(member(ours, "LossMeasurementTechnique"))));
        EXPECT_EQ(textOf(member(ref, "comments")), textOf(member(ours, "Comment")));
        // Markers are compared from revision 2.00 on. Indexing a const JSON array does not check
        // the bounds, so MarkerLocation must hold five entries in such a file.
        for (int m = 0; revision2 && m < 5; ++m)
            EXPECT_NEAR(leadingNumber(member(ref, markerNames[m])), kilometres(numberOf(member(ours, "MarkerLocation")[m]), fixed), 0.0005) << markerNames[m];
    }
    const auto& summary = member(reference, "Summary");
    const auto value = [&](const char* name) { return numberOf(member(events, name)); };
    // Unlike the event values, the summary is read as plain numbers; a text with a unit would
    // count as 0 here.
    const auto reported = [&](const char* name) { return numberOf(member(summary, name)); };
    EXPECT_NEAR(reported("total loss"), value("EndToEndLoss") * 0.001, 0.0005);
    EXPECT_NEAR(reported("ORL"), value("OpticalReturnLoss") * 0.001, 0.0005);
    EXPECT_NEAR(reported("loss start"), kilometres(value("StartMarkerPositionEndToEnd"), fixed), 5e-7);
    EXPECT_NEAR(reported("loss end"), kilometres(value("FinishMarkerPositionEndToEnd"), fixed), 5e-7);
    EXPECT_NEAR(reported("ORL start"), kilometres(value("StartMarkerPositionOpticalReturnLoss"), fixed), 5e-7);
    EXPECT_NEAR(reported("ORL finish"), kilometres(value("FinishMarkerPositionOpticalReturnLoss"), fixed), 5e-7);
}

// Compares the point counts, then the first scale factor entry with the lowest and highest of its
// samples, which shows that the samples were read at the right place and width without listing
// them.
void expectDataPointsAgree(const json& reference, const json& points)
{
    const auto& entries = member(points, "ScaleFactorCollection");
    const auto reported = [&](const char* name) { return numberOf(member(reference, name)); };
    EXPECT_EQ(reported("num data points"), numberOf(member(points, "NumberOfDataPoints")));
    ASSERT_TRUE(entries.is_array() && !entries.empty());
    EXPECT_EQ(reported("num traces"), static_cast<double>(entries.size()));
    const auto& first = entries.front();
    EXPECT_EQ(reported("num data points 2"), numberOf(member(first, "TotalDataPointsUsingScaleFactorX")));
    EXPECT_NEAR(reported("scaling factor"), numberOf(member(first, "ScaleFactor")) / 1000.0, 1e-9);
    // The bounds start at the opposite ends of the 16-bit range, so that samples can only narrow
    // in on the true extremes. Samples 1, 2, 3 and 4 give 0.001 and 0.004 after the division
    // below.
    double low = 65535;
    double high = 0;
    for (const auto& sample : member(first, "Samples")) {
        low = std::min(low, sample.get<double>());
        high = std::max(high, sample.get<double>());
    }
    EXPECT_NEAR(reported("max before offset"), high / 1000.0, 1e-9);
    EXPECT_NEAR(reported("min before offset"), low / 1000.0, 1e-9);
}

// "2.00" for revision 200, as the reference prints it.
std::string revisionText(const json& revision)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", numberOf(revision) / 100.0);
    return text;
}

// Our blocks form an array in file order, while the reference keys them by name and stores the
// position in "order". Each of our blocks is looked up by name, and its position is then checked
// through that index.
void expectMapAgrees(const json& reference, const json& dump)
{
    const auto& map = member(dump, "Map");
    const auto& blocks = member(map, "blocks");
    ASSERT_TRUE(blocks.is_array());
    const auto& mapBlock = member(reference, "mapblock");
    EXPECT_EQ(numberOf(member(mapBlock, "nbytes")), numberOf(member(map, "size")));
    // The reference counts the blocks after the Map.
    EXPECT_EQ(numberOf(member(mapBlock, "nblocks")), static_cast<double>(blocks.size()));
    EXPECT_EQ(textOf(member(reference, "version")), revisionText(member(dump, "revision")));
    const auto& refBlocks = member(reference, "blocks");
    EXPECT_EQ(refBlocks.size(), blocks.size());
    for (const auto& ours : blocks) {
        const auto name = textOf(member(ours, "name"));
        const auto& ref = member(refBlocks, name);
        SCOPED_TRACE(name);
        EXPECT_EQ(numberOf(member(ref, "pos")), numberOf(member(ours, "offset")));
        EXPECT_EQ(numberOf(member(ref, "size")), numberOf(member(ours, "size")));
        EXPECT_EQ(textOf(member(ref, "version")), revisionText(member(ours, "revision")));
        const auto order = static_cast<std::size_t>(numberOf(member(ref, "order")));
        // Must stop the function before blocks[order], which does not check its index.
        ASSERT_LT(order, blocks.size());
        EXPECT_EQ(textOf(member(blocks[order], "name")), name);
    }
}

class SorDumpAgainstReference : public ::testing::TestWithParam<const char*> { };

} // namespace

TEST_P(SorDumpAgainstReference, AgreesOnEveryParameterEventAndPointCount)
{
    const auto folder = samplesFolder();
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "the shared reference samples are not beside the repository";
    // Each parameter names a pair of files in the samples folder: NAME.sor for the program and
    // NAME-dump.json for the reference.
    const std::string name = GetParam();
    const auto dump = runSorDump(folder / (name + ".sor"));
    ASSERT_TRUE(dump.is_object() && !dump.empty()) << "sor-dump failed on " << name;
    const auto reference = readReference(folder / (name + "-dump.json"));
    ASSERT_TRUE(reference.is_object() && !reference.empty());

    const auto& fixed = member(dump, "FxdParams");
    // Revisions are stored in hundredths, so 200 is 2.00.
    const bool revision2 = numberOf(member(dump, "revision")) >= 200;
    expectBlockAgrees("GenParams", member(reference, "GenParams"), member(dump, "GenParams"), kGeneralRules);
    expectBlockAgrees("SupParams", member(reference, "SupParams"), member(dump, "SupParams"), kSupplierRules);
    expectBlockAgrees("FxdParams", member(reference, "FxdParams"), fixed, kFixedRules);
    expectKeyEventsAgree(member(reference, "KeyEvents"), member(dump, "KeyEvents"), fixed, revision2);
    expectDataPointsAgree(member(reference, "DataPts"), member(dump, "DataPts"));
    expectMapAgrees(reference, dump);

    const auto& checksum = member(reference, "Cksum");
    const auto& ours = member(dump, "Cksum");
    EXPECT_EQ(numberOf(member(checksum, "checksum")), numberOf(member(ours, "Checksum")));
    // Both readers also compute the checksum themselves, so this compares the two calculations,
    // apart from the value stored in the file above.
    EXPECT_EQ(numberOf(member(checksum, "checksum_ours")), numberOf(member(ours, "computed")));
    EXPECT_EQ(member(checksum, "match"), member(ours, "matches"));
}

// The sample's name becomes part of the test's name, so a sample added here should keep to
// letters, digits and underscores; a hyphen is not valid in a GoogleTest name.
INSTANTIATE_TEST_SUITE_P(ReferenceFiles, SorDumpAgainstReference,
    ::testing::Values("M200_Sample_005_S13", "sample1310_lowDR"),
    [](const auto& info) { return std::string(info.param); });

TEST(SorDump, RefusesAFileThatIsNotSorWithAMessageAndAFailureStatus)
{
    // /dev/null opens but holds no bytes, so the refusal has to come from reading the content. The
    // redirection adds the error stream to the output that is searched for the message.
    const auto command = sorDumpCommand("/dev/null") + " 2>&1";
    const auto run = duve::testing::runCommand(command);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("sor-dump: /dev/null"), std::string::npos) << run.output;
}

// The converter reads SOR texts in Windows-1252; the dump must show the same characters.
TEST(SorDump, DecodesTextsInTheConvertersCodePage)
{
    IndependentSorWriter writer(200);
    LittleEndianBytes gen;
    gen.chars("EN", 2).cstr("C").cstr("F").put(652, 2).put(1310, 2).cstr("A").cstr("B").cstr("");
    // The literal is split because a hexadecimal escape takes in all the hex digits that follow,
    // and c, a and f are such digits. Bytes 80, 93 and 94 are printable in Windows-1252 but
    // control codes in Latin-1, so decoding with the wrong one of the two shows.
    gen.chars("BC", 2).put(0, 4).put(0, 4).cstr("OP").cstr("\x80 \x93" "caf\xE9\x94");
    writer.add("GenParams", gen);
    // The remaining blocks fill out the file with small values; the expectation at the end looks
    // at the GenParams comment alone.
    LittleEndianBytes sup;
    sup.cstr("S").cstr("M").cstr("MS").cstr("O").cstr("OS").cstr("1.0").cstr("");
    writer.add("SupParams", sup);
    LittleEndianBytes fxd;
    fxd.put(1150538471, 4).chars("mt", 2).put(1310, 2).put(0, 4).put(0, 4);
    fxd.put(1, 2).put(100, 2).put(250000, 4).put(4, 4).put(146770, 4).put(770, 2).put(6656, 4).put(150, 2);
    fxd.put(400000, 4).put(0, 4).put(0, 4).put(65535, 2).put(1000, 2).put(0, 2).put(50, 2).put(65000, 2);
    fxd.put(6000, 2).chars("ST", 2).put(0, 8).put(0, 8);
    writer.add("FxdParams", fxd);
    LittleEndianBytes keyEvents;
    keyEvents.put(0, 2).put(0, 4).put(0, 4).put(0, 4).put(0, 2).put(0, 4).put(0, 4);
    writer.add("KeyEvents", keyEvents);
    LittleEndianBytes points;
    points.put(4, 4).put(1, 2).put(4, 4).put(1000, 2).put(1, 2).put(2, 2).put(3, 2).put(4, 2);
    writer.add("DataPts", points);
    // The process number keeps test programs that run at the same time from sharing the file.
    const auto path = std::filesystem::temp_directory_path() / ("sor-dump-code-page-" + std::to_string(::getpid()) + ".sor");
    const auto bytes = writer.bytes();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // sor-dump opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto dump = runSorDump(path);
    // Removed before the comparison, so a mismatch leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(textOf(member(member(dump, "GenParams"), "Comment")), "\u20AC \u201Ccaf\u00E9\u201D");
}
