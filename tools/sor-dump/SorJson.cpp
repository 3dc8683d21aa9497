/*
 * Turns a SOR file held in memory into indented JSON text and hands it to a callback in pieces.
 * WriteSorFileJson builds one document from the blocks through the toJson overloads, which convert
 * texts to UTF-8 and raw bytes to hex. Samples stay out of the document: a numbered mark takes
 * their place, and SampleArrays remembers where the numbers are. Once the document is text,
 * SampleArrays goes through it from front to back and writes each array where its mark stands. The
 * marks must therefore be made in the order they appear in the text, and the file must stay
 * unchanged until the writing ends.
 */
#include "tools/sor-dump/SorJson.h"

#include "platform/com/AnsiCodePage.h"
#include "platform/com/Bstr.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string_view>

using json = nlohmann::json;

namespace {

// The samples are the bulk of a dump. A value per sample in the document would cost more than
// the rest of the dump together: each array stands in the document as a mark, and its numbers
// are printed straight into the text in the layout the library gives arrays.
class SampleArrays {
public:
    // Keeps the address of the samples, not a copy, so the vector must neither move nor change
    // before write has run. The mark is the array's index between two bytes of value 1.
    json mark(const std::vector<std::uint16_t>& samples)
    {
        m_arrays.push_back(&samples);
        std::string text(1, '\x01');
        text += std::to_string(m_arrays.size() - 1);
        text += '\x01';
        return text;
    }

    // The text with each mark replaced by its array, handed to `write` a piece at a time so that
    // no copy of the whole dump is ever held.
    bool write(const std::string& text, const JsonWriter& write) const
    {
        // Everything before this offset has been dealt with. Each search starts from it, so one
        // pass is enough as long as the marks stand in the order of their indices.
        std::size_t done = 0;
        for (std::size_t i = 0; i < m_arrays.size(); ++i) {
            // Only the value of a "Samples" member has this form: quotes in texts are escaped.
            static constexpr std::string_view kKey = "\"Samples\": ";
            const auto pattern = std::string(kKey) + "\"\\u0001" + std::to_string(i) + "\\u0001\"";
            const auto at = text.find(pattern, done);
            if (at == std::string::npos)
                continue;
            // The column of the key, which is the indentation of its line. Without a line break
            // before it, rfind gives npos, and adding 1 wraps to 0, so the column is still right.
            const auto indent = at - (text.rfind('\n', at) + 1);
            // The text goes out up to the end of the key. The mark's quotes belong to the pattern
            // that is skipped afterwards, so the array stands there without quotes.
            if (!write(std::string_view(text).substr(done, at + kKey.size() - done)) || !writeArray(*m_arrays[i], indent, write))
                return false;
            done = at + pattern.size();
        }
        // The rest after the last mark, or the whole text when there are no arrays.
        return write(std::string_view(text).substr(done));
    }

private:
    // Writes one number per line, four columns deeper than the key, with the closing bracket back
    // at the key's column. False from the callback ends the writing at once.
    static bool writeArray(const std::vector<std::uint16_t>& samples, std::size_t indent, const JsonWriter& write)
    {
        // The library prints an empty array as a bare pair of brackets, without line breaks.
        if (samples.empty())
            return write("[]");
        std::string separator = ",\n";
        separator.append(indent + 4, ' ');
        std::string piece;
        // The size is checked after each number, so a piece can pass the limit by one separator
        // and one number at most. The 8 extra bytes cover the number.
        piece.reserve(kPieceSize + separator.size() + 8);
        piece += '[';
        // Appends the separator from its second character on, so the first number gets the line
        // break and the indentation but no comma.
        piece.append(separator, 1);
        // The largest sample, 65535, has five digits, so the conversion always fits and its result
        // needs no check.
        char number[8];
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (i > 0)
                piece += separator;
            piece.append(number, std::to_chars(number, number + sizeof number, samples[i]).ptr);
            if (piece.size() >= kPieceSize) {
                if (!write(piece))
                    return false;
                piece.clear();
            }
        }
        // The last piece holds the numbers not yet written, if there are any, and the end of the
        // array.
        piece += '\n';
        piece.append(indent, ' ');
        piece += ']';
        return write(piece);
    }

    // The size at which a piece is handed over: 65536 bytes.
    static constexpr std::size_t kPieceSize = 1 << 16;

    std::vector<const std::vector<std::uint16_t>*> m_arrays;
};

// SOR texts are bytes in the system's code page, as the converter reads them; JSON wants UTF-8.
std::string text(std::string_view value)
{
    // The library's dump throws on a string that is not valid UTF-8, so a text from the file has
    // to pass through here before it enters the document.
    return utf16ToUtf8(fromAnsiCodePage(value));
}

// Two lower-case digits for each byte, the high half first: 0x1F becomes "1f". No bytes give an
// empty text.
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
    // Made as an array from the start, because a default json value is null: a map without entries
    // then prints as [] and not as null. The other lists below do the same.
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
    // A braced list of pairs that each begin with a text becomes a JSON object. The library keeps
    // the members sorted by name, so the order of the lines here does not show in the output.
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

// Needs the sample store as a second argument, so insertIfHeld cannot call it and WriteSorFileJson
// adds this block itself.
json toJson(const CDataPointsBlockObj& b, SampleArrays& arrays)
{
    auto entries = json::array();
    for (const auto& entry : b.ScaleFactorCollection) {
        // The total is counted from the samples held, whereas NumberOfDataPoints below is taken
        // from the block's own field, so the two can differ. JSON arrays keep their order, so the
        // marks appear in the text in the order they are made here.
        entries.push_back(json {
            { "TotalDataPointsUsingScaleFactorX", static_cast<std::int64_t>(entry.Samples.size()) },
            { "ScaleFactor", entry.ScaleFactor },
            { "Samples", arrays.mark(entry.Samples) },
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

// A block the file does not hold gets no member at all, rather than a null one. The toJson
// overloads are in this unnamed namespace and have to be declared above the templates that call
// them.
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

bool WriteSorFileJson(const CSorFile& file, const JsonWriter& write)
{
    SampleArrays arrays;
    // These members are there for every file; without such blocks the two lists print as [].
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
    if (file.DataPoints)
        out[text(file.DataPoints->name())] = toJson(*file.DataPoints, arrays);
    if (file.checksum) {
        // A checksum that was not computed is written as 0.
        out["Cksum"] = json {
            { "Checksum", file.checksum->Checksum },
            { "computed", file.computedChecksum.value_or(0) },
            { "matches", file.checksumMatches() },
        };
    }
    // The indentation of 4 has to agree with the 4 columns writeArray adds, or the arrays would no
    // longer line up with the rest.
    return arrays.write(out.dump(4), write);
}
