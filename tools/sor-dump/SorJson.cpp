#include "tools/sor-dump/SorJson.h"

#include <string_view>

using json = nlohmann::json;

namespace {

// SOR texts are bytes; JSON wants UTF-8.
std::string text(std::string_view value)
{
    std::string utf8;
    utf8.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
            continue;
        }
        utf8 += static_cast<char>(0xC0 | (byte >> 6));
        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return utf8;
}

std::string hex(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const auto byte : bytes) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

json mapToJson(const SorMap& map)
{
    auto blocks = json::array();
    for (const auto& entry : map.entries) {
        blocks.push_back(json {
            { "name", text(entry.name) },
            { "revision", entry.revision },
            { "size", entry.size },
            { "offset", static_cast<std::int64_t>(entry.offset) },
        });
    }
    return { { "revision", map.revision }, { "size", map.size }, { "blocks", blocks } };
}

json toJson(const CGeneralParametersBlockObj& b)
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

json toJson(const CSuppliersParametersBlockObj& b)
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

json toJson(const CFixedParametersBlockObj& b)
{
    auto pulses = json::array();
    for (const auto& p : b.PulseWidthInfoCollection)
        pulses.push_back(json { { "Time", p.Time }, { "DataSpacing", p.DataSpacing }, { "NumberOfDataPoints", p.NumberOfDataPoints } });
    const auto& w = b.WindowCoordinates;
    return {
        { "DateTime", static_cast<std::int64_t>(b.DateTime) },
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
        { "WindowCoordinates", json { { "XCoordinate", w.XCoordinate }, { "X2Coordinate", w.X2Coordinate },
                                   { "YCoordinate", w.YCoordinate }, { "Y2Coordinate", w.Y2Coordinate } } },
    };
}

json toJson(const SorKeyEvent& e)
{
    auto markers = json::array();
    for (auto m : e.MarkerLocation)
        markers.push_back(m);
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

json toJson(const CKeyEventsBlockObj& b)
{
    auto events = json::array();
    for (const auto& e : b.Events)
        events.push_back(toJson(e));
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

json toJson(const SorLandmark& m)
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

json toJson(const CLinkParametersBlockObj& b)
{
    auto marks = json::array();
    for (const auto& m : b.LandmarkCollection)
        marks.push_back(toJson(m));
    return { { "LandmarkCollection", marks } };
}

json toJson(const CDataPointsBlockObj& b)
{
    auto entries = json::array();
    for (const auto& entry : b.ScaleFactorCollection) {
        entries.push_back(json {
            { "TotalDataPointsUsingScaleFactorX", static_cast<std::int64_t>(entry.Samples.size()) },
            { "ScaleFactor", entry.ScaleFactor },
            { "Samples", entry.Samples },
        });
    }
    return { { "NumberOfDataPoints", b.StoredNumberOfDataPoints }, { "ScaleFactorCollection", entries } };
}

json toJson(const CSpecialProprietaryBlockObj& b)
{
    return {
        { "name", text(b.name()) },
        { "ProprietaryBlockType", b.ProprietaryBlockType },
        { "ProprietaryBlock", hex(b.ProprietaryBlock) },
    };
}

json toJson(const CUnknownBlockObj& b)
{
    return { { "name", text(b.name) }, { "revision", b.revision }, { "bytes", hex(b.bytes) } };
}

template <class Block>
void insertIfHeld(json& out, const std::optional<Block>& block)
{
    if (block)
        out[text(block->name())] = toJson(*block);
}

template <class Block>
json arrayOf(const std::vector<Block>& blocks)
{
    auto out = json::array();
    for (const auto& block : blocks)
        out.push_back(toJson(block));
    return out;
}

} // namespace

json SorFileToJson(const CSorFile& file)
{
    json out {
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
        out["Cksum"] = json {
            { "Checksum", file.checksum->Checksum },
            { "computed", file.computedChecksum.value_or(0) },
            { "matches", file.checksumMatches() },
        };
    }
    return out;
}
