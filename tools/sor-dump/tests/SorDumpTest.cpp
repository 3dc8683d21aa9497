// sor-dump against an independent reader's dumps of the shared reference files. The reference
// prints values converted (km, dB, µs); each rule below converts our raw value the same way.

#include <gtest/gtest.h>
#include "platform/testing/TestPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr double kLightKmPerSecond = 299792.458;

struct Rule {
    std::function<QJsonValue(const QJsonObject& ours)> value;
    double tolerance = 0; // 0: texts and integers compare exactly
    bool prefix = false; // the reference text continues with an explanation
};

using Rules = std::map<QString, Rule>;

std::filesystem::path samplesFolder()
{
    return duve::testing::sourceDir() / ".." / "shared" / "samples" / "sor";
}

std::string sorDumpCommand(const std::filesystem::path& file)
{
    const auto program = duve::testing::binDir() / "sor-dump";
    return "'" + program.string() + "' '" + file.string() + "'";
}

QJsonObject runSorDump(const std::filesystem::path& file)
{
    const auto command = sorDumpCommand(file);
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    if (::pclose(pipe) != 0)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(output)).object();
}

QJsonObject readReference(const std::filesystem::path& file)
{
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(in.readAll()).object();
}

// "-77.00 dB" → -77, "1310 nm" → 1310, a number stays a number.
double leadingNumber(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    return value.toString().trimmed().split(' ').first().toDouble();
}

double groupIndex(const QJsonObject& fixed)
{
    return fixed["GroupIndex"].toDouble() / 100000.0;
}

double kilometres(double time, const QJsonObject& fixed)
{
    return time * 1e-10 * kLightKmPerSecond / groupIndex(fixed);
}

QJsonObject firstPulse(const QJsonObject& fixed)
{
    return fixed["PulseWidthInfoCollection"].toArray().first().toObject();
}

double resolutionMetres(const QJsonObject& fixed)
{
    return firstPulse(fixed)["DataSpacing"].toDouble() / 10000.0 * 1e-10 * kLightKmPerSecond * 1000.0 / groupIndex(fixed);
}

Rule field(const char* name, double scale = 1, double tolerance = 0)
{
    return { [name, scale](const QJsonObject& o) { return scale == 1 ? o[name] : QJsonValue(o[name].toDouble() * scale); }, tolerance };
}

Rule prefixField(const char* name)
{
    return { [name](const QJsonObject& o) { return o[name]; }, 0, true };
}

const Rules kGeneralRules = {
    { "build condition", prefixField("CurrentDataFlag") },
    { "cable ID", field("CableID") },
    { "cable code/fiber type", field("CableCode") },
    { "comments", field("Comment") },
    { "fiber ID", field("FiberID") },
    { "fiber type", { [](const QJsonObject& o) { return QJsonValue("G." + QString::number(o["FiberType"].toInt())); }, 0, true } },
    { "language", field("LanguageCode") },
    { "location A", field("OriginatingLocation") },
    { "location B", field("TerminatingLocation") },
    { "operator", field("Operator") },
    { "user offset", field("UserOffset") },
    { "user offset distance", field("UserOffsetDistance") },
    { "wavelength", field("NominalWavelength") },
};

const Rules kSupplierRules = {
    { "supplier", field("Name") },
    { "OTDR", field("DUVEMainFrameID") },
    { "OTDR S/N", field("DUVEMainFrameSerialNumber") },
    { "module", field("OpticalModuleID") },
    { "module S/N", field("OpticalModuleSerialNumber") },
    { "software", field("SoftwareRevision") },
    { "other", field("Other") },
};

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
    { "num data points", { [](const QJsonObject& o) { return firstPulse(o).value("NumberOfDataPoints"); } } },
    { "number of pulse width entries", field("TotalNumberOfPulseWidthsUsed") },
    { "power offset first point", field("PowerOffsetFirstPoint") },
    { "pulse width", { [](const QJsonObject& o) { return firstPulse(o).value("Time"); } } },
    { "range", { [](const QJsonObject& o) { return QJsonValue(resolutionMetres(o) * firstPulse(o).value("NumberOfDataPoints").toDouble() / 1000.0); }, 1e-9 } },
    { "refl thr", field("ReflectanceThreshold", -0.001, 0.0005) },
    { "resolution", { [](const QJsonObject& o) { return QJsonValue(resolutionMetres(o)); }, 1e-9 } },
    { "sample spacing", { [](const QJsonObject& o) { return QJsonValue(firstPulse(o).value("DataSpacing").toDouble() * 1e-8); }, 1e-12 } },
    { "trace type", prefixField("TraceType") },
    { "unit", prefixField("UnitsOfDistance") },
    { "wavelength", field("ActualWavelength", 0.1, 0.05) },
    { "X1", { [](const QJsonObject& o) { return o["WindowCoordinates"].toObject().value("XCoordinate"); } } },
    { "X2", { [](const QJsonObject& o) { return o["WindowCoordinates"].toObject().value("X2Coordinate"); } } },
    { "Y1", { [](const QJsonObject& o) { return o["WindowCoordinates"].toObject().value("YCoordinate"); } } },
    { "Y2", { [](const QJsonObject& o) { return o["WindowCoordinates"].toObject().value("Y2Coordinate"); } } },
};

QJsonValue referenceValue(const QString& key, const QJsonValue& value)
{
    if (key == "date/time") {
        const auto match = QRegularExpression("\\((\\d+) sec\\)").match(value.toString());
        return match.hasMatch() ? QJsonValue(match.captured(1).toDouble()) : value;
    }
    return value;
}

void expectAgrees(const QString& block, const QString& key, const QJsonValue& reference, const QJsonValue& ours, const Rule& rule)
{
    const auto where = (block + " / " + key).toStdString();
    if (rule.prefix) {
        EXPECT_TRUE(!ours.toString().isEmpty() && reference.toString().startsWith(ours.toString()))
            << where << ": reference \"" << reference.toString().toStdString() << "\", ours \"" << ours.toString().toStdString() << '"';
        return;
    }
    if (ours.isString()) {
        EXPECT_EQ(reference.toString().toStdString(), ours.toString().toStdString()) << where;
        return;
    }
    EXPECT_NEAR(leadingNumber(referenceValue(key, reference)), ours.toDouble(), rule.tolerance) << where;
}

// Every parameter the reference prints for the block must have its rule, so none goes unchecked.
void expectBlockAgrees(const QString& block, const QJsonObject& reference, const QJsonObject& ours, const Rules& rules)
{
    ASSERT_FALSE(ours.isEmpty()) << block.toStdString() << " is missing from the dump";
    for (auto it = reference.begin(); it != reference.end(); ++it) {
        const auto rule = rules.find(it.key());
        if (rule == rules.end()) {
            ADD_FAILURE() << block.toStdString() << " / " << it.key().toStdString() << " has no rule";
            continue;
        }
        expectAgrees(block, it.key(), it.value(), rule->second.value(ours), rule->second);
    }
}

void expectKeyEventsAgree(const QJsonObject& reference, const QJsonObject& events, const QJsonObject& fixed, bool revision2)
{
    const auto list = events["Events"].toArray();
    ASSERT_EQ(reference["num events"].toInt(), list.size());
    const char* markerNames[] = { "end of prev", "start of curr", "end of curr", "start of next", "peak" };
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto ours = list[i].toObject();
        const auto ref = reference["event " + QString::number(i + 1)].toObject();
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(leadingNumber(ref["distance"]), kilometres(ours["PropagationTime"].toDouble(), fixed), 0.0005);
        EXPECT_NEAR(leadingNumber(ref["splice loss"]), ours["Loss"].toDouble() * 0.001, 0.0005);
        EXPECT_NEAR(leadingNumber(ref["refl loss"]), ours["Reflectance"].toDouble() * 0.001, 0.0005);
        EXPECT_NEAR(leadingNumber(ref["slope"]), ours["AttenuationCoefficient"].toDouble() * 0.001, 0.0005);
        EXPECT_TRUE(ref["type"].toString().startsWith(ours["Code"].toString() + ours["LossMeasurementTechnique"].toString()));
        EXPECT_EQ(ref["comments"].toString().toStdString(), ours["Comment"].toString().toStdString());
        for (int m = 0; revision2 && m < 5; ++m)
            EXPECT_NEAR(leadingNumber(ref[markerNames[m]]), kilometres(ours["MarkerLocation"].toArray()[m].toDouble(), fixed), 0.0005) << markerNames[m];
    }
    const auto summary = reference["Summary"].toObject();
    EXPECT_NEAR(summary["total loss"].toDouble(), events["EndToEndLoss"].toDouble() * 0.001, 0.0005);
    EXPECT_NEAR(summary["ORL"].toDouble(), events["OpticalReturnLoss"].toDouble() * 0.001, 0.0005);
    EXPECT_NEAR(summary["loss start"].toDouble(), kilometres(events["StartMarkerPositionEndToEnd"].toDouble(), fixed), 5e-7);
    EXPECT_NEAR(summary["loss end"].toDouble(), kilometres(events["FinishMarkerPositionEndToEnd"].toDouble(), fixed), 5e-7);
    EXPECT_NEAR(summary["ORL start"].toDouble(), kilometres(events["StartMarkerPositionOpticalReturnLoss"].toDouble(), fixed), 5e-7);
    EXPECT_NEAR(summary["ORL finish"].toDouble(), kilometres(events["FinishMarkerPositionOpticalReturnLoss"].toDouble(), fixed), 5e-7);
}

void expectDataPointsAgree(const QJsonObject& reference, const QJsonObject& points)
{
    const auto entries = points["ScaleFactorCollection"].toArray();
    EXPECT_EQ(reference["num data points"].toInt(), points["NumberOfDataPoints"].toInt());
    EXPECT_EQ(reference["num traces"].toInt(), entries.size());
    ASSERT_FALSE(entries.isEmpty());
    const auto first = entries.first().toObject();
    EXPECT_EQ(reference["num data points 2"].toInt(), first["TotalDataPointsUsingScaleFactorX"].toInt());
    EXPECT_NEAR(reference["scaling factor"].toDouble(), first["ScaleFactor"].toDouble() / 1000.0, 1e-9);
    double low = 65535;
    double high = 0;
    for (const auto& sample : first["Samples"].toArray()) {
        low = std::min(low, sample.toDouble());
        high = std::max(high, sample.toDouble());
    }
    EXPECT_NEAR(reference["max before offset"].toDouble(), high / 1000.0, 1e-9);
    EXPECT_NEAR(reference["min before offset"].toDouble(), low / 1000.0, 1e-9);
}

void expectMapAgrees(const QJsonObject& reference, const QJsonObject& dump)
{
    const auto map = dump["Map"].toObject();
    const auto blocks = map["blocks"].toArray();
    EXPECT_EQ(reference["mapblock"].toObject()["nbytes"].toInt(), map["size"].toInt());
    EXPECT_EQ(reference["mapblock"].toObject()["nblocks"].toInt(), blocks.size()); // the reference counts the blocks after the Map
    EXPECT_EQ(reference["version"].toString(), QString::number(dump["revision"].toInt() / 100.0, 'f', 2));
    const auto refBlocks = reference["blocks"].toObject();
    EXPECT_EQ(refBlocks.size(), blocks.size());
    for (const auto& value : blocks) {
        const auto ours = value.toObject();
        const auto ref = refBlocks[ours["name"].toString()].toObject();
        SCOPED_TRACE(ours["name"].toString().toStdString());
        EXPECT_EQ(ref["pos"].toInt(), ours["offset"].toInt());
        EXPECT_EQ(ref["size"].toInt(), ours["size"].toInt());
        EXPECT_EQ(ref["version"].toString(), QString::number(ours["revision"].toInt() / 100.0, 'f', 2));
        EXPECT_EQ(blocks[ref["order"].toInt()].toObject()["name"], ours["name"]);
    }
}

class SorDumpAgainstReference : public ::testing::TestWithParam<const char*> { };

} // namespace

TEST_P(SorDumpAgainstReference, AgreesOnEveryParameterEventAndPointCount)
{
    const auto folder = samplesFolder();
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "the shared reference samples are not beside the repository";
    const std::string name = GetParam();
    const auto dump = runSorDump(folder / (name + ".sor"));
    ASSERT_FALSE(dump.isEmpty()) << "sor-dump failed on " << name;
    const auto reference = readReference(folder / (name + "-dump.json"));
    ASSERT_FALSE(reference.isEmpty());

    const auto fixed = dump["FxdParams"].toObject();
    const bool revision2 = dump["revision"].toInt() >= 200;
    expectBlockAgrees("GenParams", reference["GenParams"].toObject(), dump["GenParams"].toObject(), kGeneralRules);
    expectBlockAgrees("SupParams", reference["SupParams"].toObject(), dump["SupParams"].toObject(), kSupplierRules);
    expectBlockAgrees("FxdParams", reference["FxdParams"].toObject(), fixed, kFixedRules);
    expectKeyEventsAgree(reference["KeyEvents"].toObject(), dump["KeyEvents"].toObject(), fixed, revision2);
    expectDataPointsAgree(reference["DataPts"].toObject(), dump["DataPts"].toObject());
    expectMapAgrees(reference, dump);

    const auto checksum = reference["Cksum"].toObject();
    EXPECT_EQ(checksum["checksum"].toInt(), dump["Cksum"].toObject()["Checksum"].toInt());
    EXPECT_EQ(checksum["checksum_ours"].toInt(), dump["Cksum"].toObject()["computed"].toInt());
    EXPECT_EQ(checksum["match"].toBool(), dump["Cksum"].toObject()["matches"].toBool());
}

INSTANTIATE_TEST_SUITE_P(ReferenceFiles, SorDumpAgainstReference,
    ::testing::Values("M200_Sample_005_S13", "sample1310_lowDR"),
    [](const auto& info) { return std::string(info.param); });

TEST(SorDump, RefusesAFileThatIsNotSorWithAMessageAndAFailureStatus)
{
    const auto command = sorDumpCommand("/dev/null") + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096] = {};
    const auto n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    const int status = ::pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_NE(std::string(buffer, n).find("sor-dump: /dev/null"), std::string::npos) << buffer;
}
