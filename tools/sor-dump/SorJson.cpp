#include "tools/sor-dump/SorJson.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace {

QString text(const std::string& value)
{
    return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
}

QString hex(const std::vector<std::uint8_t>& bytes)
{
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return QString::fromLatin1(raw.toHex());
}

QJsonObject mapToJson(const SorMap& map)
{
    QJsonArray blocks;
    for (const auto& entry : map.entries) {
        blocks.append(QJsonObject {
            { "name", text(entry.name) },
            { "revision", entry.revision },
            { "size", entry.size },
            { "offset", static_cast<qint64>(entry.offset) },
        });
    }
    return { { "revision", map.revision }, { "size", map.size }, { "blocks", blocks } };
}

QJsonObject toJson(const CGeneralParametersBlockObj& b)
{
    return {
        { "LanguageCode", text(b.LanguageCode) },
        { "CableID", text(b.CableID) },
        { "FiberID", text(b.FiberID) },
        { "FiberType", b.FiberType },
        { "NominalWavelength", b.NominalWavelength },
        { "OriginatingLocation", text(b.OriginatingLocation) },
        { "TerminatingLocation", text(b.TerminatingLocation) },
        { "CableCode", text(b.CableCode) },
        { "CurrentDataFlag", text(b.CurrentDataFlag) },
        { "UserOffset", b.UserOffset },
        { "UserOffsetDistance", b.UserOffsetDistance },
        { "Operator", text(b.Operator) },
        { "Comment", text(b.Comment) },
    };
}

QJsonObject toJson(const CSuppliersParametersBlockObj& b)
{
    return {
        { "Name", text(b.Name) },
        { "DUVEMainFrameID", text(b.DUVEMainFrameID) },
        { "DUVEMainFrameSerialNumber", text(b.DUVEMainFrameSerialNumber) },
        { "OpticalModuleID", text(b.OpticalModuleID) },
        { "OpticalModuleSerialNumber", text(b.OpticalModuleSerialNumber) },
        { "SoftwareRevision", text(b.SoftwareRevision) },
        { "Other", text(b.Other) },
    };
}

QJsonObject toJson(const CFixedParametersBlockObj& b)
{
    QJsonArray pulses;
    for (const auto& p : b.PulseWidthInfoCollection)
        pulses.append(QJsonObject { { "Time", p.Time }, { "DataSpacing", p.DataSpacing }, { "NumberOfDataPoints", p.NumberOfDataPoints } });
    const auto& w = b.WindowCoordinates;
    return {
        { "DateTime", static_cast<qint64>(b.DateTime) },
        { "UnitsOfDistance", text(b.UnitsOfDistance) },
        { "ActualWavelength", b.ActualWavelength },
        { "AcquisitionOffset", b.AcquisitionOffset },
        { "AcquisitionOffsetDistance", b.AcquisitionOffsetDistance },
        { "TotalNumberOfPulseWidthsUsed", b.TotalNumberOfPulseWidthsUsed },
        { "PulseWidthInfoCollection", pulses },
        { "GroupIndex", b.GroupIndex },
        { "BackscatterCoefficient", b.BackscatterCoefficient },
        { "NumberOfAverages", b.NumberOfAverages },
        { "AveragingTime", b.AveragingTime },
        { "AcquisitionRange", b.AcquisitionRange },
        { "AcquisitionRangeDistance", b.AcquisitionRangeDistance },
        { "FrontPanelOffset", b.FrontPanelOffset },
        { "NoiseFloorLevel", b.NoiseFloorLevel },
        { "NoiseFloorScaleFactor", b.NoiseFloorScaleFactor },
        { "PowerOffsetFirstPoint", b.PowerOffsetFirstPoint },
        { "LossThreshold", b.LossThreshold },
        { "ReflectanceThreshold", b.ReflectanceThreshold },
        { "EndOfFiberThreshold", b.EndOfFiberThreshold },
        { "TraceType", text(b.TraceType) },
        { "WindowCoordinates", QJsonObject { { "XCoordinate", w.XCoordinate }, { "X2Coordinate", w.X2Coordinate },
                                   { "YCoordinate", w.YCoordinate }, { "Y2Coordinate", w.Y2Coordinate } } },
    };
}

QJsonObject toJson(const SorKeyEvent& e)
{
    QJsonArray markers;
    for (auto m : e.MarkerLocation)
        markers.append(m);
    return {
        { "Number", e.Number },
        { "PropagationTime", e.PropagationTime },
        { "AttenuationCoefficient", e.AttenuationCoefficient },
        { "Loss", e.Loss },
        { "Reflectance", e.Reflectance },
        { "Code", text(e.Code) },
        { "LossMeasurementTechnique", text(e.LossMeasurementTechnique) },
        { "MarkerLocation", markers },
        { "Comment", text(e.Comment) },
    };
}

QJsonObject toJson(const CKeyEventsBlockObj& b)
{
    QJsonArray events;
    for (const auto& e : b.Events)
        events.append(toJson(e));
    return {
        { "Events", events },
        { "EndToEndLoss", b.EndToEndLoss },
        { "StartMarkerPositionEndToEnd", b.StartMarkerPositionEndToEnd },
        { "FinishMarkerPositionEndToEnd", b.FinishMarkerPositionEndToEnd },
        { "OpticalReturnLoss", b.OpticalReturnLoss },
        { "StartMarkerPositionOpticalReturnLoss", b.StartMarkerPositionOpticalReturnLoss },
        { "FinishMarkerPositionOpticalReturnLoss", b.FinishMarkerPositionOpticalReturnLoss },
    };
}

QJsonObject toJson(const SorLandmark& m)
{
    return {
        { "Number", m.Number },
        { "Code", text(m.Code) },
        { "Location", m.Location },
        { "RelatedEventNumber", m.RelatedEventNumber },
        { "Longitude", m.Longitude },
        { "Latitude", m.Latitude },
        { "FiberCorrectionfactor", m.FiberCorrectionfactor },
        { "SheathMarkerEnteringLandmark", m.SheathMarkerEnteringLandmark },
        { "SheathMarkerLeavingLandmark", m.SheathMarkerLeavingLandmark },
        { "UnitsofSheathMarkerLeavingLandmark", text(m.UnitsofSheathMarkerLeavingLandmark) },
        { "ModeFieldDiameterLeavingLandmark", m.ModeFieldDiameterLeavingLandmark },
        { "Comment", text(m.Comment) },
    };
}

QJsonObject toJson(const CLinkParametersBlockObj& b)
{
    QJsonArray marks;
    for (const auto& m : b.LandmarkCollection)
        marks.append(toJson(m));
    return { { "LandmarkCollection", marks } };
}

QJsonObject toJson(const CDataPointsBlockObj& b)
{
    QJsonArray entries;
    for (const auto& entry : b.ScaleFactorCollection) {
        QJsonArray samples;
        for (auto s : entry.Samples)
            samples.append(s);
        entries.append(QJsonObject {
            { "TotalDataPointsUsingScaleFactorX", static_cast<qint64>(entry.Samples.size()) },
            { "ScaleFactor", entry.ScaleFactor },
            { "Samples", samples },
        });
    }
    return { { "NumberOfDataPoints", b.StoredNumberOfDataPoints }, { "ScaleFactorCollection", entries } };
}

QJsonObject toJson(const CSpecialProprietaryBlockObj& b)
{
    return {
        { "name", QString::fromLatin1(b.name().data(), static_cast<qsizetype>(b.name().size())) },
        { "ProprietaryBlockType", b.ProprietaryBlockType },
        { "ProprietaryBlock", hex(b.ProprietaryBlock) },
    };
}

QJsonObject toJson(const CUnknownBlockObj& b)
{
    return { { "name", text(b.name) }, { "revision", b.revision }, { "bytes", hex(b.bytes) } };
}

template <class Block>
void insertIfHeld(QJsonObject& out, const std::optional<Block>& block)
{
    if (block)
        out.insert(QString::fromLatin1(block->name().data(), static_cast<qsizetype>(block->name().size())), toJson(*block));
}

template <class Block>
QJsonArray arrayOf(const std::vector<Block>& blocks)
{
    QJsonArray out;
    for (const auto& block : blocks)
        out.append(toJson(block));
    return out;
}

} // namespace

QJsonObject SorFileToJson(const CSorFile& file)
{
    QJsonObject out {
        { "revision", file.revision },
        { "Map", mapToJson(file.map) },
        { "proprietary", arrayOf(file.proprietaryBlocks) },
        { "unknown", arrayOf(file.unknownBlocks) },
    };
    insertIfHeld(out, file.GeneralParameters);
    insertIfHeld(out, file.SuppliersParameters);
    insertIfHeld(out, file.FixedParameters);
    insertIfHeld(out, file.KeyEvents);
    insertIfHeld(out, file.LinkParameters);
    insertIfHeld(out, file.DataPoints);
    if (file.checksum) {
        out.insert("Cksum", QJsonObject {
            { "Checksum", file.checksum->Checksum },
            { "computed", file.computedChecksum.value_or(0) },
            { "matches", file.checksumMatches() },
        });
    }
    return out;
}
