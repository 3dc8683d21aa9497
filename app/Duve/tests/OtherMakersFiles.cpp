#include "app/Duve/tests/OtherMakersFiles.h"

#include "files/TraceTranscoder/tests/ForeignSorFile.h"
#include "platform/physics/Units.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace other_makers {
namespace {

std::string trimmedText(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

double jsonNumber(const QJsonValue& value)
{
    return value.isDouble() ? value.toDouble() : std::stod(value.toString().toStdString());
}

} // namespace

// A shared sample with its independent reader's dump: the reader counts the key events from the
// file's user offset (one-way 100 ps at the file's group index).
std::optional<FileTruth> SampleTruth(const std::string& name)
{
    const auto folder = duve::testing::samplesDir() / "sor";
    QFile dumpFile(QString::fromStdString((folder / (name + "-dump.json")).string()));
    if (!std::filesystem::exists(folder / (name + ".sor")) || !dumpFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto dump = QJsonDocument::fromJson(dumpFile.readAll()).object();
    FileTruth truth;
    truth.m_name = name;
    truth.m_file = folder / (name + ".sor");
    const auto suppliers = dump["SupParams"].toObject();
    truth.m_hardware = trimmedText(suppliers["OTDR"].toString().toStdString());
    truth.m_serialNumber = trimmedText(suppliers["OTDR S/N"].toString().toStdString());
    if (truth.m_serialNumber.empty())
        truth.m_serialNumber = trimmedText(suppliers["module S/N"].toString().toStdString());
    const double groupIndex = jsonNumber(dump["FxdParams"].toObject()["index"]);
    const double origin = jsonNumber(dump["GenParams"].toObject()["user offset"]) * 1e-10 * physics::kSpeedOfLight
        / groupIndex;
    const auto keyEvents = dump["KeyEvents"].toObject();
    for (int k = 1; k <= keyEvents["num events"].toInt(); ++k) {
        const auto event = keyEvents[QString("event %1").arg(k)].toObject();
        FileEvent e;
        e.m_location = origin + jsonNumber(event["distance"]) * 1000.0;
        e.m_loss = jsonNumber(event["splice loss"]);
        if (const double r = jsonNumber(event["refl loss"]); r < 0.0)
            e.m_reflectance = r;
        e.m_reflective = event["type"].toString().startsWith("1") || event["type"].toString().startsWith("2");
        e.m_attenuation = jsonNumber(event["slope"]);
        truth.m_events.push_back(e);
    }
    const auto summary = keyEvents["Summary"].toObject();
    if (const double orl = summary["ORL"].toDouble(); orl > 0.0)
        truth.m_orl = orl;
    // The span runs from the first event to the end event.
    truth.m_spanLength = truth.m_events.back().m_location - truth.m_events.front().m_location;
    return truth;
}

// A trace with a launch cable of 503 m before the fibre, its far connector's reflection the span's
// start and the fibre's end reflection at sample 4900, written with the events from its user
// offset, the instrument's texts and the ORL its maker measured.
FileTruth LaunchCableFile(const std::filesystem::path& folder)
{
    using namespace transcoder_test;
    ForeignFileValues values;
    values.supplierName = "Noyes";
    values.mainframeId = "OTDR-M7 ";
    values.mainframeSerialNumber = "A-7731";
    values.moduleSerialNumber = "09811";
    values.opticalReturnLoss = 24516;
    values.endToEndLoss = 576;
    values.averagingTime = 0;
    values.comment = " ";
    values.firstLoss = 300;
    const double groupIndex = values.groupIndex * 1e-5;
    const double samplingPeriod = values.dataSpacing * 0.0002 * 1e-10;
    const auto timeOf = [&](int samples) { return double(std::lround(samples * samplingPeriod * 5e9)); };
    const auto distanceOf = [&](double time) { return time * 1e-10 * physics::kSpeedOfLight / groupIndex; };
    values.userOffsetSamples = int(std::lround(503.0 / distanceOf(timeOf(1))));
    SyntheticTrace trace;
    trace.samples = 8000;
    trace.end = 4900;
    trace.slope = 0.0002;
    auto levels = syntheticRawSamples(trace);
    for (int i = values.userOffsetSamples; i < values.userOffsetSamples + trace.pulse; ++i)
        levels[std::size_t(i)] = static_cast<std::uint16_t>(56000);
    FileTruth truth;
    truth.m_name = "launch-cable-503m";
    truth.m_file = folder / "launch-cable-503m.sor";
    truth.m_hardware = "OTDR-M7";
    truth.m_serialNumber = "A-7731";
    duve::testing::writeWholeFile(truth.m_file, foreignSorFile(levels, trace.end, values));
    // The writer's two key events: the connector of 0.3 dB at the offset, the end with 0.350 dB/km
    // before it.
    const double start = distanceOf(timeOf(values.userOffsetSamples));
    const double end = start + distanceOf(timeOf(trace.end - values.userOffsetSamples));
    truth.m_events = {{start, 0.300, -45.0, true, 0.0}, {end, 0.0, -30.0, true, 0.350}};
    truth.m_orl = values.opticalReturnLoss * 0.001;
    truth.m_spanLength = end - start;
    return truth;
}

// The cumulative loss the table gives each event, from the file's own losses: the fibre before
// it and the events inside the span (the setups leave the span's start and end losses out).
std::vector<double> CumulativeLosses(const FileTruth& truth)
{
    std::vector<double> cumulative;
    double sum = 0.0;
    for (std::size_t k = 0; k < truth.m_events.size(); ++k) {
        const auto& e = truth.m_events[k];
        if (k > 0)
            sum += e.m_attenuation * (e.m_location - truth.m_events[k - 1].m_location) * 0.001;
        if (k > 0 && k + 1 < truth.m_events.size())
            sum += e.m_loss;
        cumulative.push_back(sum);
    }
    return cumulative;
}

} // namespace other_makers
