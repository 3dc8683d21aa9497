/*
 * Builds a complete file byte by byte with a separate writer and checks that ParseSorFile returns
 * each value that was put in. The same builder serves revisions 100 and 200; fields that exist in
 * the second layout alone are written under v2, and the test expects a default for them in the
 * first. The order of the put calls is the order of the fields in the file, so builder and
 * expectations must be changed together.
 */
#include "files/SorCodec/SorFile.h"
#include "files/SorCodec/tests/IndependentSorWriter.h"

#include <gtest/gtest.h>

namespace {

struct ScaleFactorEntry {
    std::uint16_t scale;
    std::vector<std::uint16_t> samples;
};

// The sample counts 4, 2 and 3 add up to 9. That total is written by hand in the DataPts block and
// the pulse width entry, and checked again in the test, so a sample added here needs those numbers
// changed too.
const std::vector<ScaleFactorEntry> kScaleFactors = {
    { 1000, { 65535, 30000, 29990, 29980 } },
    { 2000, { 15000, 14990 } },
    { 500, { 12, 0, 7 } },
};

// Another maker's file: vendor blocks between the standard ones, a G.657 fibre, a negative
// acquisition offset, three scale factors and no key events.
std::vector<std::uint8_t> otherMakersFile(std::uint16_t revision)
{
    IndependentSorWriter writer(revision);
    const bool v2 = writer.revision2();

    LittleEndianBytes gen;
    gen.chars("FR", 2).cstr("Cable 12").cstr("Fibre 3");
    if (v2)
        gen.put(657, 2);
    // Negative values go through uint32_t to keep their two's complement bits: -12 becomes
    // 0xFFFFFFF4 and is stored in four bytes.
    gen.put(1625, 2).cstr("Central").cstr("Remote").cstr("G657A2").chars("RC", 2).put(static_cast<std::uint32_t>(-12), 4);
    if (v2)
        gen.put(340, 4);
    gen.cstr("Jo").cstr("after repair");
    // The block carries revision 110 in a file of revision 100, so the reader must cope with a
    // block number that differs from the Map's.
    writer.add("GenParams", gen, v2 ? 200 : 110);
    writer.add("XYZVendor", LittleEndianBytes().put(0x11223344, 4).cstr("blob"), 310);

    LittleEndianBytes sup;
    sup.cstr("OtherCo").cstr("OTDR-X").cstr("X-77").cstr("SM1625").cstr("M-5").cstr("4.2.1").cstr("cal 2024");
    writer.add("SupParams", sup);

    LittleEndianBytes fxd;
    fxd.put(1700000000, 4).chars("km", 2).put(16250, 2).put(static_cast<std::uint32_t>(-367), 4);
    if (v2)
        fxd.put(static_cast<std::uint32_t>(-75), 4);
    // The count 1 announces one pulse width entry, whose three values follow: width 30, spacing
    // 100000 and 9 points. A second entry would need the count raised, or the fields after it
    // would be read from the wrong place.
    fxd.put(1, 2).put(30, 2).put(100000, 4).put(9, 4);
    fxd.put(146800, 4).put(817, 2).put(4096, 4);
    if (v2)
        fxd.put(300, 2);
    fxd.put(200000, 4);
    if (v2)
        fxd.put(40960, 4);
    fxd.put(25, 4).put(28000, 2).put(1000, 2).put(0, 2).put(100, 2).put(55000, 2).put(5000, 2);
    if (v2)
        fxd.chars("RF", 2).put(10, 4).put(900, 4).put(20, 4).put(800, 4);
    writer.add("FxdParams", fxd);
    // The name starts with that of a standard block, so a reader matching by prefix would take
    // this for a second GenParams.
    writer.add("GenParamsExtra", LittleEndianBytes().put(1, 2));

    LittleEndianBytes points;
    // The block opens with the total number of points and the number of scale factors; each factor
    // then gives its own sample count, its scale and its samples.
    points.put(9, 4).put(kScaleFactors.size(), 2);
    for (const auto& entry : kScaleFactors) {
        points.put(entry.samples.size(), 4).put(entry.scale, 2);
        for (auto s : entry.samples)
            points.put(s, 2);
    }
    writer.add("DataPts", points);
    writer.add("Noyes3", LittleEndianBytes().put(0, 8), 202);
    return writer.bytes();
}

} // namespace

TEST(SorInterop, AnotherMakersFileReadsAsWritten)
{
    for (std::uint16_t revision : { 100, 200 }) {
        SCOPED_TRACE(revision);
        const bool v2 = revision == 200;
        const auto file = ParseSorFile(otherMakersFile(revision));

        EXPECT_EQ(file.revision, revision);
        // Two separate implementations have to agree here: the checksum comes from the test's
        // writer, the comparison from the reader.
        EXPECT_TRUE(file.checksumMatches());
        EXPECT_FALSE(file.KeyEvents.has_value());
        EXPECT_FALSE(file.LinkParameters.has_value());
        EXPECT_TRUE(file.proprietaryBlocks.empty());
        // Unknown blocks are kept in file order although standard blocks stand between them. The
        // ASSERT stops the test before the indexing below can run past the end.
        ASSERT_EQ(file.unknownBlocks.size(), 3u);
        EXPECT_EQ(file.unknownBlocks[0].name, "XYZVendor");
        EXPECT_EQ(file.unknownBlocks[0].revision, 310);
        EXPECT_EQ(file.unknownBlocks[1].name, "GenParamsExtra");
        EXPECT_EQ(file.unknownBlocks[2].name, "Noyes3");

        ASSERT_TRUE(file.GeneralParameters);
        const auto& gen = *file.GeneralParameters;
        EXPECT_EQ(gen.LanguageCode, "FR");
        EXPECT_EQ(gen.CableID, "Cable 12");
        EXPECT_EQ(gen.FiberID, "Fibre 3");
        // The first layout has no fibre type field, so the reader supplies 652; the other absent
        // fields come back as zero or empty.
        EXPECT_EQ(gen.FiberType, v2 ? 657 : 652);
        EXPECT_EQ(gen.NominalWavelength, 1625);
        EXPECT_EQ(gen.OriginatingLocation, "Central");
        EXPECT_EQ(gen.TerminatingLocation, "Remote");
        EXPECT_EQ(gen.CableCode, "G657A2");
        EXPECT_EQ(gen.CurrentDataFlag, "RC");
        EXPECT_EQ(gen.UserOffset, -12);
        EXPECT_EQ(gen.UserOffsetDistance, v2 ? 340 : 0);
        EXPECT_EQ(gen.Operator, "Jo");
        EXPECT_EQ(gen.Comment, "after repair");

        ASSERT_TRUE(file.SuppliersParameters);
        EXPECT_EQ(*file.SuppliersParameters,
            (CSuppliersParametersBlockObj { "OtherCo", "OTDR-X", "X-77", "SM1625", "M-5", "4.2.1", "cal 2024" }));

        ASSERT_TRUE(file.FixedParameters);
        const auto& fxd = *file.FixedParameters;
        EXPECT_EQ(fxd.DateTime, 1700000000u);
        EXPECT_EQ(fxd.UnitsOfDistance, "km");
        EXPECT_EQ(fxd.ActualWavelength, 16250);
        EXPECT_EQ(fxd.AcquisitionOffset, -367);
        EXPECT_EQ(fxd.AcquisitionOffsetDistance, v2 ? -75 : 0);
        EXPECT_EQ(fxd.TotalNumberOfPulseWidthsUsed, 1);
        // The point count of an entry is its last value in the file and in SorPulseWidthInfo
        // alike, while spacing is in the middle.
        EXPECT_EQ(fxd.PulseWidthInfoCollection, (std::vector<SorPulseWidthInfo> { { 30, 100000, 9 } }));
        EXPECT_EQ(fxd.GroupIndex, 146800);
        EXPECT_EQ(fxd.BackscatterCoefficient, 817);
        EXPECT_EQ(fxd.NumberOfAverages, 4096);
        EXPECT_EQ(fxd.AveragingTime, v2 ? 300 : 0);
        EXPECT_EQ(fxd.AcquisitionRange, 200000);
        EXPECT_EQ(fxd.AcquisitionRangeDistance, v2 ? 40960 : 0);
        EXPECT_EQ(fxd.FrontPanelOffset, 25);
        EXPECT_EQ(fxd.NoiseFloorLevel, 28000);
        EXPECT_EQ(fxd.NoiseFloorScaleFactor, 1000);
        EXPECT_EQ(fxd.PowerOffsetFirstPoint, 0);
        EXPECT_EQ(fxd.LossThreshold, 100);
        EXPECT_EQ(fxd.ReflectanceThreshold, 55000);
        EXPECT_EQ(fxd.EndOfFiberThreshold, 5000);
        EXPECT_EQ(fxd.TraceType, v2 ? "RF" : "");
        EXPECT_EQ(fxd.WindowCoordinates, v2 ? (SorWindowCoordinates { 10, 900, 20, 800 }) : SorWindowCoordinates {});

        ASSERT_TRUE(file.DataPoints);
        // NumberOfDataPoints covers all scale factors together: 4 + 2 + 3 samples.
        EXPECT_EQ(file.DataPoints->NumberOfDataPoints(), 9);
        ASSERT_EQ(file.DataPoints->ScaleFactorCollection.size(), kScaleFactors.size());
        for (std::size_t i = 0; i < kScaleFactors.size(); ++i) {
            EXPECT_EQ(file.DataPoints->ScaleFactorCollection[i].ScaleFactor, kScaleFactors[i].scale);
            EXPECT_EQ(file.DataPoints->ScaleFactorCollection[i].Samples, kScaleFactors[i].samples);
        }
    }
}
