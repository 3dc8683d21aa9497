/*
 * Translates the blocks of a trace file between their byte layout and plain records. Each block
 * type has a ReadBlock and a WriteBlock overload whose calls run in the same field order; that
 * order is the format, so a change on one side needs the same change on the other. The revision
 * decides whether the additional fields of the revision 2 layout take part. Name headers are
 * handled apart from the blocks: a reader must be past the header before ReadBlock, and
 * WriteNameHeader comes before WriteBlock.
 */
#include "files/SorCodec/SorBlockCodec.h"

#include "files/SorCodec/SorError.h"

#include <limits>
#include <utility>
#include <string>

namespace {

// Widths of the text fields that have a fixed size. Reader and writer share them, because a width
// changed on one side only would shift the fields that follow.
constexpr std::size_t kShortText = 2;
constexpr std::size_t kEventCodeText = 6;

std::int16_t checkedCount(std::size_t count, std::string_view block, std::string_view what)
{
    // Checked before the cast. 32767 passes; 40000 would turn into -25536, which entriesOf takes
    // as no entries when the block is read again.
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        throw SorError(std::string(block) + ": " + std::to_string(count) + " " + std::string(what)
            + " do not fit the 16-bit count of the block");
    return static_cast<std::int16_t>(count);
}

std::int32_t checkedSampleCount(std::size_t count)
{
    // The same guard for sample counts, which have 32 bits: 40000 samples are fine here.
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw SorError("DataPts: " + std::to_string(count) + " samples do not fit the 32-bit count of the block");
    return static_cast<std::int32_t>(count);
}

// A stored count below zero means no entries, as the original readers took it.
std::size_t entriesOf(std::int32_t count)
{
    // Testing the sign first matters, since -1 converted straight to size_t would become the
    // largest possible count and the loops would run on it.
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

SorKeyEvent readKeyEvent(SorReader& in, std::uint16_t revision)
{
    SorKeyEvent event;
    event.Number = in.i16();
    event.PropagationTime = in.i32();
    event.AttenuationCoefficient = in.i16();
    event.Loss = in.i16();
    event.Reflectance = in.i32();
    event.Code = in.text(kEventCodeText);
    event.LossMeasurementTechnique = in.text(kShortText);
    // The marker loop follows the size of MarkerLocation in the record, so that size is part of
    // the layout. Without revision 2 the comment comes directly after the measurement technique.
    if (hasRevision2Layout(revision)) {
        for (auto& marker : event.MarkerLocation)
            marker = in.i32();
    }
    event.Comment = in.string();
    return event;
}

void writeKeyEvent(SorWriter& out, std::uint16_t revision, const SorKeyEvent& event)
{
    out.i16(event.Number);
    out.i32(event.PropagationTime);
    out.i16(event.AttenuationCoefficient);
    out.i16(event.Loss);
    out.i32(event.Reflectance);
    // An event without a code is written with an empty technique too, even when the record holds
    // one. Both fields are still written, so such a technique does not survive writing and reading
    // back.
    const bool hasCode = !event.Code.empty();
    out.text(hasCode ? event.Code : std::string_view(), kEventCodeText);
    out.text(hasCode ? event.LossMeasurementTechnique : std::string_view(), kShortText);
    if (hasRevision2Layout(revision)) {
        for (auto marker : event.MarkerLocation)
            out.i32(marker);
    }
    out.string(event.Comment);
}

// Takes no revision, because a landmark has the same fields in both layouts.
SorLandmark readLandmark(SorReader& in)
{
    SorLandmark mark;
    mark.Number = in.i16();
    mark.Code = in.text(kShortText);
    mark.Location = in.i32();
    mark.RelatedEventNumber = in.i16();
    mark.Longitude = in.i32();
    mark.Latitude = in.i32();
    mark.FiberCorrectionfactor = in.i16();
    mark.SheathMarkerEnteringLandmark = in.i32();
    mark.SheathMarkerLeavingLandmark = in.i32();
    mark.UnitsofSheathMarkerLeavingLandmark = in.text(kShortText);
    mark.ModeFieldDiameterLeavingLandmark = in.i16();
    mark.Comment = in.string();
    return mark;
}

// Must keep the order of readLandmark, with the same widths for the code and the sheath marker
// units.
void writeLandmark(SorWriter& out, const SorLandmark& mark)
{
    out.i16(mark.Number);
    out.text(mark.Code, kShortText);
    out.i32(mark.Location);
    out.i16(mark.RelatedEventNumber);
    out.i32(mark.Longitude);
    out.i32(mark.Latitude);
    out.i16(mark.FiberCorrectionfactor);
    out.i32(mark.SheathMarkerEnteringLandmark);
    out.i32(mark.SheathMarkerLeavingLandmark);
    out.text(mark.UnitsofSheathMarkerLeavingLandmark, kShortText);
    out.i16(mark.ModeFieldDiameterLeavingLandmark);
    out.string(mark.Comment);
}

} // namespace

// Decides by the bytes and not by the revision. The terminating zero is part of the comparison, so
// a longer name that merely begins with this one does not match. For "GenParams" a match skips 10
// bytes; without a match the reader stays where it is.
void SkipNameHeader(SorReader& in, std::string_view name)
{
    std::string header(name);
    header.push_back('\0');
    if (in.startsWith(header))
        in.skip(header.size());
}

// Outside the revision 2 layout nothing is written, which SkipNameHeader accepts because the
// header is optional to it.
void WriteNameHeader(SorWriter& out, std::uint16_t revision, std::string_view name)
{
    if (hasRevision2Layout(revision))
        out.string(name);
}

void ReadBlock(SorReader& in, std::uint16_t revision, CGeneralParametersBlockObj& block)
{
    block.LanguageCode = in.text(kShortText);
    block.CableID = in.string();
    block.FiberID = in.string();
    // When the field is absent the record keeps the value it came with, so a reused record can
    // carry over an older fibre type. The same holds for UserOffsetDistance below.
    if (hasRevision2Layout(revision))
        block.FiberType = in.i16();
    block.NominalWavelength = in.i16();
    block.OriginatingLocation = in.string();
    block.TerminatingLocation = in.string();
    block.CableCode = in.string();
    block.CurrentDataFlag = in.text(kShortText);
    block.UserOffset = in.i32();
    if (hasRevision2Layout(revision))
        block.UserOffsetDistance = in.i32();
    block.Operator = in.string();
    block.Comment = in.string();
}

void WriteBlock(SorWriter& out, std::uint16_t revision, const CGeneralParametersBlockObj& block)
{
    out.text(block.LanguageCode, kShortText);
    out.string(block.CableID);
    out.string(block.FiberID);
    if (hasRevision2Layout(revision))
        out.i16(block.FiberType);
    out.i16(block.NominalWavelength);
    out.string(block.OriginatingLocation);
    out.string(block.TerminatingLocation);
    out.string(block.CableCode);
    out.text(block.CurrentDataFlag, kShortText);
    out.i32(block.UserOffset);
    if (hasRevision2Layout(revision))
        out.i32(block.UserOffsetDistance);
    out.string(block.Operator);
    out.string(block.Comment);
}

// The unnamed revision has no effect on this layout. It is there so that the overloads can be
// called with the same arguments for each block type.
void ReadBlock(SorReader& in, std::uint16_t, CSuppliersParametersBlockObj& block)
{
    block.Name = in.string();
    block.DUVEMainFrameID = in.string();
    block.DUVEMainFrameSerialNumber = in.string();
    block.OpticalModuleID = in.string();
    block.OpticalModuleSerialNumber = in.string();
    block.SoftwareRevision = in.string();
    block.Other = in.string();
}

void WriteBlock(SorWriter& out, std::uint16_t, const CSuppliersParametersBlockObj& block)
{
    out.string(block.Name);
    out.string(block.DUVEMainFrameID);
    out.string(block.DUVEMainFrameSerialNumber);
    out.string(block.OpticalModuleID);
    out.string(block.OpticalModuleSerialNumber);
    out.string(block.SoftwareRevision);
    out.string(block.Other);
}

// The entries keep the three values of one pulse width together, one entry after the other:
// files of the maker's instruments depend on this order.
void ReadBlock(SorReader& in, std::uint16_t revision, CFixedParametersBlockObj& block)
{
    const bool v2 = hasRevision2Layout(revision);
    block.DateTime = in.u32();
    block.UnitsOfDistance = in.text(kShortText);
    block.ActualWavelength = in.i16();
    block.AcquisitionOffset = in.i32();
    if (v2)
        block.AcquisitionOffsetDistance = in.i32();
    // Kept as read, even when negative; only the loop below treats such a count as zero.
    block.TotalNumberOfPulseWidthsUsed = in.i16();
    // Without this, reading into a used record would append to the earlier entries.
    block.PulseWidthInfoCollection.clear();
    // Each entry takes 2 + 4 + 4 = 10 bytes, so a count of 3 puts the group index 30 bytes after
    // the count.
    for (std::size_t i = 0; i < entriesOf(block.TotalNumberOfPulseWidthsUsed); ++i) {
        SorPulseWidthInfo entry;
        entry.Time = in.i16();
        entry.DataSpacing = in.i32();
        entry.NumberOfDataPoints = in.i32();
        block.PulseWidthInfoCollection.push_back(entry);
    }
    block.GroupIndex = in.i32();
    block.BackscatterCoefficient = in.i16();
    block.NumberOfAverages = in.i32();
    if (v2)
        block.AveragingTime = in.u16();
    block.AcquisitionRange = in.i32();
    if (v2)
        block.AcquisitionRangeDistance = in.i32();
    block.FrontPanelOffset = in.i32();
    block.NoiseFloorLevel = in.u16();
    block.NoiseFloorScaleFactor = in.i16();
    block.PowerOffsetFirstPoint = in.u16();
    block.LossThreshold = in.u16();
    block.ReflectanceThreshold = in.u16();
    block.EndOfFiberThreshold = in.u16();
    // The other layout ends with the thresholds. Reading on would take bytes that are not part of
    // the block, so the trace type and window coordinates stay as the record had them.
    if (!v2)
        return;
    block.TraceType = in.text(kShortText);
    block.WindowCoordinates.XCoordinate = in.i32();
    block.WindowCoordinates.X2Coordinate = in.i32();
    block.WindowCoordinates.YCoordinate = in.i32();
    block.WindowCoordinates.Y2Coordinate = in.i32();
}

void WriteBlock(SorWriter& out, std::uint16_t revision, const CFixedParametersBlockObj& block)
{
    // The stated count governs, not the size of the collection. With 2 stated and 3 given, the
    // first two are written; with 3 stated and 2 given, the block is refused. The check comes
    // before the first write, so a refused block puts out nothing.
    const std::size_t entries = entriesOf(block.TotalNumberOfPulseWidthsUsed);
    if (entries > block.PulseWidthInfoCollection.size())
        throw SorError("FxdParams: " + std::to_string(entries) + " pulse widths are stated but only "
            + std::to_string(block.PulseWidthInfoCollection.size()) + " are given");
    const bool v2 = hasRevision2Layout(revision);
    out.u32(block.DateTime);
    out.text(block.UnitsOfDistance, kShortText);
    out.i16(block.ActualWavelength);
    out.i32(block.AcquisitionOffset);
    if (v2)
        out.i32(block.AcquisitionOffsetDistance);
    // Written unchanged. A negative count goes out as it is, followed by no entries, and reads
    // back the same way.
    out.i16(block.TotalNumberOfPulseWidthsUsed);
    for (std::size_t i = 0; i < entries; ++i) {
        const auto& entry = block.PulseWidthInfoCollection[i];
        out.i16(entry.Time);
        out.i32(entry.DataSpacing);
        out.i32(entry.NumberOfDataPoints);
    }
    out.i32(block.GroupIndex);
    out.i16(block.BackscatterCoefficient);
    out.i32(block.NumberOfAverages);
    if (v2)
        out.u16(block.AveragingTime);
    out.i32(block.AcquisitionRange);
    if (v2)
        out.i32(block.AcquisitionRangeDistance);
    out.i32(block.FrontPanelOffset);
    out.u16(block.NoiseFloorLevel);
    out.i16(block.NoiseFloorScaleFactor);
    out.u16(block.PowerOffsetFirstPoint);
    out.u16(block.LossThreshold);
    out.u16(block.ReflectanceThreshold);
    out.u16(block.EndOfFiberThreshold);
    if (!v2)
        return;
    out.text(block.TraceType, kShortText);
    out.i32(block.WindowCoordinates.XCoordinate);
    out.i32(block.WindowCoordinates.X2Coordinate);
    out.i32(block.WindowCoordinates.YCoordinate);
    out.i32(block.WindowCoordinates.Y2Coordinate);
}

void ReadBlock(SorReader& in, std::uint16_t revision, CKeyEventsBlockObj& block)
{
    // The count has to be read first, as it tells how many events precede the summary values.
    const auto count = entriesOf(in.i16());
    block.Events.clear();
    for (std::size_t i = 0; i < count; ++i)
        block.Events.push_back(readKeyEvent(in, revision));
    block.EndToEndLoss = in.i32();
    block.StartMarkerPositionEndToEnd = in.i32();
    block.FinishMarkerPositionEndToEnd = in.i32();
    block.OpticalReturnLoss = in.u16();
    block.StartMarkerPositionOpticalReturnLoss = in.i32();
    block.FinishMarkerPositionOpticalReturnLoss = in.i32();
}

void WriteBlock(SorWriter& out, std::uint16_t revision, const CKeyEventsBlockObj& block)
{
    // Taken from the events actually held, so count and entries agree. Too many events raise the
    // error before anything of this block is written.
    out.i16(checkedCount(block.Events.size(), "KeyEvents", "key events"));
    for (const auto& event : block.Events)
        writeKeyEvent(out, revision, event);
    out.i32(block.EndToEndLoss);
    out.i32(block.StartMarkerPositionEndToEnd);
    out.i32(block.FinishMarkerPositionEndToEnd);
    out.u16(block.OpticalReturnLoss);
    out.i32(block.StartMarkerPositionOpticalReturnLoss);
    out.i32(block.FinishMarkerPositionOpticalReturnLoss);
}

void ReadBlock(SorReader& in, std::uint16_t, CLinkParametersBlockObj& block)
{
    // A count of 0 or below leaves an empty collection and reads nothing further.
    const auto count = entriesOf(in.i16());
    block.LandmarkCollection.clear();
    for (std::size_t i = 0; i < count; ++i)
        block.LandmarkCollection.push_back(readLandmark(in));
}

void WriteBlock(SorWriter& out, std::uint16_t, const CLinkParametersBlockObj& block)
{
    out.i16(checkedCount(block.LandmarkCollection.size(), "LnkParams", "landmarks"));
    for (const auto& mark : block.LandmarkCollection)
        writeLandmark(out, mark);
}

void ReadBlock(SorReader& in, std::uint16_t, CDataPointsBlockObj& block)
{
    // The total as the file states it. It does not steer the loop and is not compared with the
    // samples read.
    block.StoredNumberOfDataPoints = in.i32();
    const auto count = entriesOf(in.i16());
    block.ScaleFactorCollection.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const auto samples = in.i32();
        // Stricter than for the number of entries: a negative count here is an error and not an
        // empty run. It has to be caught before the conversion to size_t below.
        if (samples < 0)
            in.fail("a negative sample count " + std::to_string(samples));
        SorScaleFactor entry;
        entry.ScaleFactor = in.i16();
        entry.Samples = in.u16Array(static_cast<std::size_t>(samples));
        // Moved so that the samples, which can be many, are not copied a second time.
        block.ScaleFactorCollection.push_back(std::move(entry));
    }
}

// The stated total is the sum of the entries' counts, whatever the record holds.
void WriteBlock(SorWriter& out, std::uint16_t, const CDataPointsBlockObj& block)
{
    // Runs of 10000 and 5000 samples give a total of 15000, followed by the count 2.
    // StoredNumberOfDataPoints is not used, so a total that disagreed with the samples when read
    // is not written back.
    out.i32(checkedSampleCount(static_cast<std::size_t>(block.NumberOfDataPoints())));
    out.i16(checkedCount(block.ScaleFactorCollection.size(), "DataPts", "scale factors"));
    for (const auto& entry : block.ScaleFactorCollection) {
        // The reader needs this count to know where the run ends, so it precedes the factor and
        // the samples.
        out.i32(checkedSampleCount(entry.Samples.size()));
        out.i16(entry.ScaleFactor);
        out.u16Array(entry.Samples);
    }
}

void ReadBlock(SorReader& in, std::uint16_t, CSpecialProprietaryBlockObj& block)
{
    // Takes everything that is left, so the reader must cover this block alone; with a wider one
    // the following blocks would be swallowed as well.
    block.ProprietaryBlock = in.bytes(in.remaining());
}

void WriteBlock(SorWriter& out, std::uint16_t, const CSpecialProprietaryBlockObj& block)
{
    // No length is written with the bytes, so the extent of the body has to be known from outside
    // the block.
    out.bytes(block.ProprietaryBlock);
}

void ReadBlock(SorReader& in, std::uint16_t, CChecksumBlockObj& block)
{
    // Only fetched, not compared with the file's contents; checking it is left to the caller.
    block.Checksum = in.u16();
}

void WriteBlock(SorWriter& out, std::uint16_t, const CChecksumBlockObj& block)
{
    // Writes the value in the record, so it must be computed and stored there before this call.
    out.u16(block.Checksum);
}
