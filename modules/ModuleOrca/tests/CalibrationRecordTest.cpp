/*
 * Encodes calibration data into a module's image, decodes it again and compares the fields, so the
 * encoder and the decoder are checked against each other. The bus identifier decides the layout:
 * 5084 stands for A and 4770 for B. The remaining tests patch single bytes of an image, build an
 * identity block by hand, or put a decoded record to use in the validity rules and the automatic
 * range choice.
 */
#include "modules/ModuleOrca/CalibrationRecord.h"
#include "modules/ModuleOrca/TraceAnalysis.h"
#include "platform/modulebus/CalibrationImage.h"
#include "platform/modulebus/DefaultCalibration.h"

#include <gtest/gtest.h>

namespace module_orca {
namespace {

using modulebus::CalibrationLayout;

// One identifier both selects the layout to encode and is handed to the decoder, so the two cannot
// disagree. The result is empty when the image is refused, hence the assertion before each use of
// a record.
std::optional<CalibrationRecord> decoded(const modulebus::CalibrationData& data, std::uint16_t busIdentifier)
{
    const auto image = modulebus::encodeCalibration(data, modulebus::layoutForBusIdentifier(busIdentifier));
    return CalibrationRecord::decode(image, busIdentifier);
}

// Slots 0 and 1 are fitted, with 1310 and 1550; a wavelength of 0 marks an empty slot. The check
// offset is nonzero so that a layout which does not carry it shows up as 0.
modulebus::CalibrationData twoSlotCalibration()
{
    auto data = modulebus::defaultCalibration(142, {1310, 1550, 0, 0});
    data.fibreCode = 2;
    data.laserCheckOffset = 0.5;
    return data;
}

// Both layouts carry the same values; B holds two slots and the summary tables A lacks.
TEST(CalibrationRecord, BothLayoutsDecodeTheSameCalibration)
{
    struct Case {
        const char* layout;
        std::uint16_t busIdentifier;
        float laserCheckOffset;
        float summaryE;
    };
    const auto data = twoSlotCalibration();
    // Only the last two values differ by layout: the offset of 0.5 set in the data comes back as 0
    // from A, and so does the summary value.
    for (const Case& c : {Case{"A", 5084, 0.0f, 0.0f}, Case{"B", 4770, 0.5f, -0.125f}}) {
        SCOPED_TRACE(c.layout);
        const auto record = decoded(data, c.busIdentifier);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->isLayoutA(), c.busIdentifier == 5084);
        EXPECT_EQ(record->modelNumber, 142);
        EXPECT_EQ(record->fibreCode, 2);
        EXPECT_EQ(record->manufacturingDate, "05/14/2003");
        EXPECT_EQ(record->analogBoardNumber, "PCB-0421-A");
        EXPECT_EQ(record->hardwareRevision, "1.4");
        EXPECT_EQ(record->boardRevision, 'C');
        EXPECT_EQ(record->wavelengthCount, 2);
        EXPECT_EQ(record->pulseCount, 10);
        EXPECT_EQ(record->rangeCount, 12);
        EXPECT_TRUE(record->locatorFitted);
        EXPECT_EQ(record->range(11), 260000u);
        EXPECT_EQ(record->pulse(5), 1000);
        EXPECT_EQ(record->wavelength(1), 1550);
        EXPECT_EQ(record->powerDownDelay, 60);
        EXPECT_EQ(record->laserOffDelay, 30);
        // The pulse index comes first and the slot second, here pulse 1000 at 1550. The validity
        // checks take the slot first.
        const auto& s = record->setting(5, 1);
        EXPECT_NEAR(s.expectedInjection, 35.0, 0.01);
        EXPECT_NEAR(s.summaryLevel, 15.0, 0.01);
        EXPECT_EQ(s.repetitionA, 205);
        EXPECT_EQ(s.startDelay, 511 * 4);
        EXPECT_EQ(s.windowLow, 3);
        EXPECT_EQ(s.windowHigh, 9);
        EXPECT_EQ(s.gain, (std::array<std::uint8_t, 3>{0x10, 0x22, 0x44}));
        EXPECT_NEAR(s.reflection[2], -1.4, 1e-5);
        EXPECT_EQ(s.register13, 0x15);
        EXPECT_EQ(record->biasValues[7], 2600);
        EXPECT_NEAR(record->gainCodeGain[4], 12.0, 1e-5);
        EXPECT_EQ(record->gainCodes[3], 50);
        EXPECT_EQ(record->saturationCounts[0], 16000);
        EXPECT_EQ(record->offsetTarget, 400);
        EXPECT_EQ(record->defaultPulse[11], 8);
        EXPECT_NEAR(record->injectionCorrection[1], 0.5, 1e-5);
        EXPECT_NEAR(record->laserCheckOffset, c.laserCheckOffset, 1e-5);
        EXPECT_NEAR(record->summaryE[0], c.summaryE, 1e-5);
    }
}

TEST(CalibrationRecord, LayoutBNeverOffersSlotsTwoAndThree)
{
    const auto record = decoded(twoSlotCalibration(), 4770);
    ASSERT_TRUE(record);
    // A slot the layout has no room for reads as empty: wavelength 0 and a zero window, which
    // makes its pulses invalid.
    EXPECT_EQ(record->wavelength(2), 0);
    EXPECT_EQ(record->setting(0, 2).windowHigh, 0);
    EXPECT_FALSE(record->isValidPulse(2, 0, 0));
}

TEST(CalibrationRecord, AnEmptySlotZeroTakesTheFirstFittedSlot)
{
    auto data = modulebus::defaultCalibration(142, {0, 1310, 0, 0});
    data.defaultWavelengthSlot = 1;
    data.wavelengths = {0, 1310, 0, 0};
    const auto record = decoded(data, 5084);
    ASSERT_TRUE(record);
    // The fitted slot moves as a whole: 1310 goes from index 1 to 0, index 1 becomes empty, the
    // default slot follows from 1 to 0, and the pulse settings are found under slot 0.
    EXPECT_EQ(record->wavelength(0), 1310);
    EXPECT_EQ(record->wavelength(1), 0);
    EXPECT_EQ(record->defaultSlot, 0);
    EXPECT_EQ(record->setting(5, 0).windowHigh, 9);
}

TEST(CalibrationRecord, CountsBeyondTheirTablesRefuseTheImage)
{
    struct Case {
        const char* field;
        std::size_t offset;
        std::uint8_t value;
    };
    const auto data = twoSlotCalibration();
    // Each value is one past what the tables hold: 4 slots, 10 pulses, 12 ranges, and default slot
    // indices 0 to 3. The offsets are byte positions in a layout A image, so the encoding must
    // stay on A.
    for (const Case& c : {Case{"wavelengths", 50, 5}, Case{"pulses", 51, 11}, Case{"ranges", 52, 13},
             Case{"default slot", 53, 4}}) {
        auto image = modulebus::encodeCalibration(data, CalibrationLayout::A);
        image[c.offset] = c.value;
        EXPECT_FALSE(CalibrationRecord::decode(image, 5084)) << c.field;
    }
}

TEST(CalibrationRecord, SettingValidity)
{
    auto data = twoSlotCalibration();
    // Range index 0 lies within 0 to 0 by plain comparison, so the zero pair has to be recognised
    // as no window at all. Range 0 itself stays valid when no pulse is named.
    data.settings[0][0].windowLow = 0;
    data.settings[0][0].windowHigh = 0;
    const auto record = decoded(data, 5084);
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->isValidPulse(0, 0, 0)) << "a (0, 0) window is no window";
    EXPECT_TRUE(record->isValidRange(0, 0, std::nullopt));
    struct Case {
        int range;
        int pulse;
        bool valid;
        const char* reason;
    };
    // The point count is the range over the sample spacing: 200 km in 40000 points is 5 m each, 40
    // km in 16000 points is 2.5 m. Range 12 is one past the last index, 11.
    for (const Case& c : {Case{9, 6, true, "200 km: 40000 points, halved"}, Case{7, 6, true, "120 km: 24000 points"},
             Case{5, 5, true, "40 km: k = 1, 16000 points"}, Case{2, 9, false, "outside the pulse's window"},
             Case{12, 5, false, "no such range"}}) {
        EXPECT_EQ(record->isValidRange(0, c.range, c.pulse), c.valid) << c.reason;
    }
}

TEST(CalibrationRecord, TheIdentityBlockGivesSerialNameAndType)
{
    std::array<std::uint8_t, kIdentitySize> block{};
    const std::string text = "ORC0421337";
    // The ten characters of the serial number fill bytes 4 to 13, right up to the name at 14, so
    // no zero byte ends it and the decoder has to stop by width. Zero bytes follow the shorter
    // texts.
    std::copy(text.begin(), text.end(), block.begin() + 4);
    const std::string name = "DUVE Module";
    std::copy(name.begin(), name.end(), block.begin() + 14);
    const std::string type = "SM 1310/1550";
    std::copy(type.begin(), type.end(), block.begin() + 35);
    const auto identity = CalibrationRecord::decodeIdentity(block);
    EXPECT_EQ(identity.serialNumber, text);
    EXPECT_EQ(identity.name, name);
    EXPECT_EQ(identity.type, type);
}

// Ranges 1.25, 2.5, 5, 10, 20, 40, 80, 120 ... km.
TEST(CalibrationRecord, AutomaticSettingsProposeTheFirstRangeBeyondTheFibreEnd)
{
    struct Case {
        double endMetres;
        int range;
        const char* reason;
    };
    const auto record = decoded(twoSlotCalibration(), 4770);
    ASSERT_TRUE(record);
    // A fibre end at 80 km plus the 5 km margin gives 85 km, past the 80 km range, so index 7 (120
    // km) is chosen. An end at 250 km is held to 90 km and gets the same index, although the table
    // goes on to 260 km.
    for (const Case& c : {Case{0, 1, "no end found: the search starts at index 1"},
             Case{24000, 5, "40 km"}, Case{74999, 6, "80 km: no margin up to 75 km"},
             Case{80000, 7, "5 km more than 80 km asks for 120 km"},
             Case{250000, 7, "nothing beyond 90 km is asked"}}) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(rangeForFibreEnd(*record, c.endMetres), c.range);
    }
}

} // namespace
} // namespace module_orca
