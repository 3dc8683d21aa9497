// The calibration image in bytes: the CRC, the tree of the simulated module's factory image read
// into the engine's model, every version's layout written and read back, the refusals, and the
// 127-byte identification record.

#include "EngineTestSupport.h"

#include "modules/ModuleOrcaD/engine/CalibrationMemory.h"
#include "modules/ModuleOrcaD/engine/CalibrationTree.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/IdentificationRecord.h"
#include "platform/modulebus/NewerCalibrationImage.h"

#include <cstring>

namespace module_orcad::engine_test {
namespace {

// The factory image of the default simulated module, parsed by the engine.
CCalibration fixtureCalibration(CEepromVersionTable* asRead = nullptr)
{
    // The bytes are written to a stream and read from its start. The header is parsed first, which
    // leaves the stream at the beginning of the tree.
    const auto image = modulebus::encodeNewerCalibrationImage(modulebus::defaultNewerCalibration());
    CByteStream stream;
    stream.Write(image.data(), static_cast<ULONG>(image.size()));
    stream.SetPosition(0);
    CEepromVersionTable table;
    CCalibrationHeader header;
    header.Parse(stream, table);
    CCalibration calibration;
    // The reader fills the table it is given with the versions found in the image, and a caller
    // that passes asRead gets them back.
    ReadCalibrationTree(stream, asRead ? *asRead : table, calibration);
    return calibration;
}

// Writes the tree in the table's layout and reads it with a fresh table, so the versions must come
// from the bytes themselves. Ending exactly at the stream's end shows that writer and reader agree
// on the length of the layout.
CCalibration roundTrip(const CCalibration& calibration, const CEepromVersionTable& table)
{
    CByteStream stream;
    WriteCalibrationTree(stream, table, calibration);
    stream.SetPosition(0);
    CCalibration read;
    CEepromVersionTable asRead;
    ReadCalibrationTree(stream, asRead, read);
    EXPECT_EQ(asRead[kCalibrationIndex], table[kCalibrationIndex]);
    EXPECT_EQ(stream.Position(), stream.End());
    return read;
}

// The expected number is the well-known CRC-32 check value for these nine digits; feeding them as
// 4 and 5 bytes must give the same result as one call.
TEST(CalibrationImage, Crc32IsTheStandardOne)
{
    const char* text = "123456789";
    EXPECT_EQ(Crc32({reinterpret_cast<const BYTE*>(text), 9}), 0xCBF43926u);
    ULONG crc = Crc32Init();
    crc = Crc32Update(crc, reinterpret_cast<const BYTE*>(text), 4);
    crc = Crc32Update(crc, reinterpret_cast<const BYTE*>(text) + 4, 5);
    EXPECT_EQ(Crc32Final(crc), 0xCBF43926u);
}

// Two limits are tested: reading stops at End, here 2, although the capacity is 4, and a write of
// 4 bytes at position 2 would need 6. The refused write must leave End at 2.
TEST(CalibrationImage, StreamRefusesToReadPastWhatWasWrittenOrWriteBeyondItsCapacity)
{
    CByteStream stream(4);
    stream.WriteUInt16(7);
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadUInt16(), 7);
    EXPECT_THROW(stream.ReadUInt8(), ComError);
    stream.SetPosition(2);
    try {
        stream.WriteUInt32(1);
        FAIL();
    } catch (const ComError& error) {
        EXPECT_EQ(error.code(), STG_E_MEDIUMFULL);
    }
    EXPECT_EQ(stream.End(), 2u);
}

TEST(CalibrationImage, FactoryImageReadsIntoTheModel)
{
    CEepromVersionTable asRead;
    const CCalibration c = fixtureCalibration(&asRead);
    const auto fixture = modulebus::defaultNewerCalibration();
    // The factory image uses the newest version of each class, which is what a default table
    // holds.
    EXPECT_EQ(asRead, CEepromVersionTable());
    EXPECT_EQ(c.ModelName, fixture.modelName);
    EXPECT_EQ(c.ProductSerialNumber, fixture.productSerialNumber);
    EXPECT_EQ(c.RxSection.HsAdcSamplingRate, 40e6f);
    EXPECT_DOUBLE_EQ(c.RxSection.HsAdcC1, 0.000488);
    ASSERT_EQ(c.TxSection.Pulsors.count(), 2);
    const CLaser& laser = *c.TxSection.Pulsors.at(1)->Laser.get();
    EXPECT_DOUBLE_EQ(laser.NominalWavelength, 1550e-9);
    EXPECT_EQ(laser.Pulses.count(), 4);
    ASSERT_EQ(c.RxSection.Apds.count(), 1);
    const CApdGain& gain = *c.RxSection.Apds.at(0)->Gains.at(0);
    // Stored as 40, 10, 25 degrees: the reader sorts them.
    ASSERT_EQ(gain.TemperatureCalibrations.count(), 3);
    EXPECT_EQ(gain.TemperatureCalibrations.at(0)->Temperature, 10);
    EXPECT_EQ(gain.TemperatureCalibrations.at(2)->Temperature, 40);
    EXPECT_TRUE(c.TxSection.Vfl);
}

// An older layout can drop fields, so one pass may differ from the fixture; a second pass starts
// from the reduced model and must change nothing more. The default table has to return the fixture
// itself.
TEST(CalibrationImage, EveryPredefinedTableWritesALayoutItsReadersReadBack)
{
    const CCalibration fixture = fixtureCalibration();
    for (int t = 1; t <= CEepromVersionTable::kPredefinedTables; ++t) {
        SCOPED_TRACE("table " + std::to_string(t));
        CEepromVersionTable table;
        table.ApplyPredefined(t);
        const CCalibration once = roundTrip(fixture, table);
        EXPECT_TRUE(once == roundTrip(once, table)) << "a second pass changes the model";
        EXPECT_EQ(once.TxSection.Pulsors.at(0)->Laser.get()->Pulses.count(), 4);
    }
    EXPECT_TRUE(roundTrip(fixture, CEepromVersionTable()) == fixture);
    CEepromVersionTable oldest;
    oldest.ApplyPredefined(2);
    // Laser version 8 has no injection correction; laser version 12's thermistor fields fall back.
    CCalibration changed = fixtureCalibration();
    changed.TxSection.Pulsors.at(0)->Laser.get()->FiberCInjectionLevelCorrection = 1.5;
    // The value 1.5 has no place in this layout, and roundTrip reads into a new model, so 0 comes
    // back.
    EXPECT_EQ(roundTrip(changed, oldest).TxSection.Pulsors.at(0)->Laser.get()->FiberCInjectionLevelCorrection, 0.0);
}

// Each pass sets the version of a single class and leaves the others at their newest, so a failure
// points to one layout. The array is ordered by class index and must follow when a class gains a
// version.
TEST(CalibrationImage, EveryReadableVersionOfEveryClassIsWrittenInItsOwnLayout)
{
    const CCalibration fixture = fixtureCalibration();
    const int newest[] = {1, 1, 4, 4, 2, 1, 1, 11, 10, 1, 3, 2, 1, 12, 2, 5, 4, 2, 1, 5};
    for (int index = 0; index < 20; ++index) {
        for (int version = 1; version <= newest[index]; ++version) {
            // The writer refuses this version, as the next test checks.
            if (index == kApdIndex && version == 5)
                continue;
            SCOPED_TRACE("class " + std::to_string(index) + " version " + std::to_string(version));
            CEepromVersionTable table;
            table[index] = static_cast<BYTE>(version);
            const CCalibration once = roundTrip(fixture, table);
            EXPECT_TRUE(once == roundTrip(once, table));
        }
    }
}

TEST(CalibrationImage, RefusesVersionsItCannotWriteOrRead)
{
    const CCalibration fixture = fixtureCalibration();
    CEepromVersionTable table;
    table[kApdIndex] = 5;
    CByteStream stream;
    try {
        WriteCalibrationTree(stream, table, fixture);
        FAIL();
    } catch (const ComError& error) {
        EXPECT_EQ(error.code(), engine_error::kUnwritableVersion);
        // The text must name both the version and the class, since the error code alone tells
        // neither.
        Bstr text;
        error.errorInfo()->GetDescription(text.put());
        EXPECT_EQ(text.utf8(), "Unable to write the version 5 of the calibration EEPROM object CApd.");
    }
    CByteStream unknown;
    // A tree opens with the version byte of its root class; the reader does not know version 6, so
    // this one byte is enough to be refused.
    unknown.WriteUInt8(6);
    unknown.SetPosition(0);
    CCalibration read;
    CEepromVersionTable asRead;
    try {
        ReadCalibrationTree(unknown, asRead, read);
        FAIL();
    } catch (const ComError& error) {
        EXPECT_EQ(error.code(), engine_error::kUnreadableVersion);
    }
}

// 300 characters come back as 255. The end check in roundTrip also shows that the fields after the
// shortened text still line up.
TEST(CalibrationImage, CountedTextsKeepTheirFirst255Characters)
{
    CCalibration calibration = fixtureCalibration();
    calibration.SetModelName(std::string(300, 'M').c_str());
    const CCalibration read = roundTrip(calibration, CEepromVersionTable());
    EXPECT_EQ(read.ModelName, std::string(255, 'M'));
}

TEST(CalibrationImage, OldVersionsApplyTheirOwnRules)
{
    CCalibration calibration = fixtureCalibration();
    calibration.RxSection.Vamps.at(0)->Code = 0x11;
    calibration.RxSection.Vamps.at(0)->Gain = 1.0;
    CEepromVersionTable table;
    table[kVampIndex] = 1;
    table[kCalibrationIndex] = 1;
    const CCalibration read = roundTrip(calibration, table);
    // Vamp version 1 turns the gain of 1.0 for code 0x11 into 0.91, and calibration version 1
    // gives the fibre codes B. Vamp version 2 below keeps the stored 1.0.
    EXPECT_DOUBLE_EQ(read.RxSection.Vamps.at(0)->Gain, 0.91);
    EXPECT_EQ(read.SupportedFiberCodes, "B");
    table[kVampIndex] = 2;
    EXPECT_DOUBLE_EQ(roundTrip(calibration, table).RxSection.Vamps.at(0)->Gain, 1.0);
}

// Three of the four headers carry a correct CRC, so their refusal must come from the version or
// the length and not from the checksum.
TEST(CalibrationImage, HeaderRefusesAWrongCrcVersionOneAndALengthBeyondTheBuffer)
{
    struct Case {
        const char* what;
        BYTE version;
        ULONG length;
        bool breakCrc;
    };
    const Case cases[] = {
        {"wrong header CRC", 2, 100, true},
        {"header version 1", 1, 100, false},
        {"length near 2^32", 2, 0xFFFFFFF0u, false},
        {"length one past the buffer", 2, kLongestCalibrationData + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CByteStream stream;
        stream.Write("RERA ORCAD CALIBRATION", 22);
        stream.WriteUInt8(c.version);
        stream.WriteUInt32(c.length);
        // The CRC covers the 27 bytes before it: 22 of text, 1 of version and 4 of length.
        // Flipping its lowest bit makes it wrong. The length 0xFFFFFFF0 matters because adding the
        // 31 header bytes to it in 32 bits would wrap to 15 and look short.
        stream.WriteUInt32(Crc32({stream.Data(), 27}) ^ (c.breakCrc ? 1u : 0u));
        stream.SetPosition(0);
        CCalibrationHeader header;
        CEepromVersionTable table;
        try {
            header.Parse(stream, table);
            FAIL();
        } catch (const ComError& error) {
            EXPECT_EQ(error.code(), engine_error::kCalibrationCorrupt);
        }
    }
}

// The byte order differs between fields: ModuleId 0x4C00 is stored low byte first as 00 4C,
// ModelNumber 0x1234 high byte first as 12 34. The product number at offset 125 is also high byte
// first.
TEST(IdentificationRecord, WritesTheGoldenImage)
{
    CIdentification id;
    id.ModuleId = 0x4C00;
    id.Version = 256;
    id.SerialNumber = "ORD0420001";
    id.BoxType = 2;
    id.ModelNumber = 0x1234;
    id.HardwareVersion = 'B';
    id.Slots = 0x21;
    id.Power = 0x12;
    id.DevelopmentPhase = 3;
    id.LaserCount = 2;
    id.VflPresent = 1;
    id.Lasers[0] = {3, 2, 2, 1};
    id.Lasers[1] = {4, 2, 2, 1};
    id.ModelName = "SM";
    id.NonStandardProductNumber = 0x0102;
    id.DuveFamily = 1;
    CByteStream stream;
    WriteIdentification(stream, id);
    ASSERT_EQ(stream.End(), 127u);
    // Starting from zeros makes the comparison cover the unused bytes too, which the writer must
    // clear.
    std::vector<BYTE> expected(127, 0);
    const BYTE head[] = {0x00, 0x4C, 0x00, 0x01, 'O', 'R', 'D', '0', '4', '2', '0', '0', '0', '1', 0x01, 0x02, 0x12,
        0x34, 'B', 0x21, 0x12, 0x03, 0x02, 0x01, 3, 2, 2, 1, 4, 2, 2, 1};
    std::memcpy(expected.data(), head, sizeof head);
    expected[40] = 1;
    expected[47] = 'S';
    expected[48] = 'M';
    expected[125] = 0x01;
    expected[126] = 0x02;
    EXPECT_EQ(std::vector<BYTE>(stream.Data(), stream.Data() + 127), expected);

    CIdentification read;
    // The reader leaves the model name alone although the record holds one, so the earlier value
    // must survive.
    read.ModelName = "kept";
    stream.SetPosition(0);
    ReadIdentification(stream, read);
    EXPECT_EQ(read.ModelNumber, 0x1234);
    EXPECT_EQ(read.SerialNumber, "ORD0420001");
    EXPECT_EQ(read.Lasers[1], id.Lasers[1]);
    EXPECT_EQ(read.NonStandardProductNumber, 0x0102);
    EXPECT_EQ(read.ModelName, "kept");
}

// The serial number is cut from 12 to 10 characters, and a wavelength slightly off 1310 nm still
// gets code 3, so the match must tolerate small differences.
TEST(IdentificationRecord, BuildsItsLaserTableFromTheCalibration)
{
    CCalibration calibration = fixtureCalibration();
    calibration.SetProductSerialNumber("ABCDEFGHIJKL");
    calibration.TxSection.Pulsors.at(0)->Laser.get()->NominalWavelength = 1310.0000005e-9;
    CIdentification id;
    BuildIdentificationFromCalibration(calibration, id);
    EXPECT_EQ(id.SerialNumber, "ABCDEFGHIJ");
    EXPECT_EQ(id.ModelNumber, kFamilyModelNumber);
    EXPECT_EQ(id.LaserCount, 2);
    EXPECT_EQ(id.Lasers[0].WavelengthCode, 3u);
    EXPECT_EQ(id.Lasers[1].WavelengthCode, 4u);
    EXPECT_EQ(id.Lasers[0].FiberLetter, 2u);
    EXPECT_EQ(id.VflPresent, 1);
    // Two factory lasers and three more make five, one above the four that a record accepts.
    for (int i = 0; i < 3; ++i)
        calibration.TxSection.Pulsors.append().Laser.make().NominalWavelength = 1550e-9;
    CIdentification five;
    EXPECT_THROW(BuildIdentificationFromCalibration(calibration, five), ComError);
}

TEST(IdentificationRecord, PowerCodesFromWatts)
{
    const std::pair<double, BYTE> cases[] = {{0.1, 0}, {0.5, 1}, {1.5, 2}, {2.7, 2}, {3.2, 3}};
    for (const auto& [watts, code] : cases)
        EXPECT_EQ(PowerCodeOfWatts(watts), code) << watts << " W";
    EXPECT_DOUBLE_EQ(WattsOfPowerCode(2), 1.999);
}

} // namespace
} // namespace module_orcad::engine_test
