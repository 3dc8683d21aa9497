#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace module_orcad::rapi;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes doubleBytes(double value)
{
    return bytesOf(WireType::F64, value);
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct RequestCase {
    std::string name;
    Op op;
    std::vector<WireValue> values;
    Bytes expected;
};

class RequestBytes : public testing::TestWithParam<RequestCase> { };

TEST_P(RequestBytes, MatchTheDeviceLayout)
{
    const auto& param = GetParam();
    EXPECT_EQ(encode(operation(param.op).request, param.values), param.expected);
}

using I = std::int64_t;

INSTANTIATE_TEST_SUITE_P(LowLevelServices, RequestBytes,
    testing::Values(RequestCase {"WriteByteHasOnePaddingByte", Op::WriteByte, {I {0x0102}, I {0xAB}}, {0x02, 0x01, 0xAB, 0x00}},
        RequestCase {"TzCodeIsOneByte", Op::TzCodePut, {I {0x83}}, {0x83}},
        RequestCase {"VlasDacIsNotMaskedTo12Bits", Op::VlasDacPut, {I {-1}}, {0xFF, 0xFF}},
        RequestCase {"AveragesIsFourBytes", Op::AveragesPut, {I {1000}}, {0xE8, 0x03, 0x00, 0x00}},
        RequestCase {"AnyNonZeroFlagTravelsAsOne", Op::PowerOnPut, {I {-1}}, {0x01}},
        RequestCase {"TecOnIndexThenFlag", Op::TecOnPut, {I {2}, I {-1}}, {0x02, 0x01}},
        RequestCase {"MultiplexByteHasOnePaddingByte", Op::WriteMultiplexByte, {I {0x0102}, I {0xAB}},
            {0x02, 0x01, 0xAB, 0x00}},
        RequestCase {"DitherLimitsAreNotReordered", Op::ChangeDitherAdcDacLimits, {I {4000}, I {100}},
            {0xA0, 0x0F, 0x64, 0x00}},
        RequestCase {"SelectApdSendsTheLowByteOfThePosition", Op::SelectApd, {I {257}, I {3}}, {0x01, 0x03}},
        RequestCase {"ApdGainHasSevenPaddingBytes", Op::SetApdGain, {I {1}, 2.5},
            concat({{0x01, 0, 0, 0, 0, 0, 0, 0}, doubleBytes(2.5)})},
        RequestCase {"WaitForDataReadyIsTheDouble", Op::WaitForDataReady, {0.5},
            {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F}},
        RequestCase {"SetVApdPadsThePositionToEightBytes", Op::SetVApd, {I {-2}, 12.0},
            concat({{0xFE, 0xFF, 0, 0, 0, 0, 0, 0}, doubleBytes(12.0)})},
        RequestCase {"ChainOffsetIsTheFirst24BytesOfTheChainRecord", Op::AdjustAmplificationChainOffset,
            {I {1}, 3.0, I {0x12}, I {0x34}},
            concat({{0x01, 0, 0, 0, 0, 0, 0, 0}, doubleBytes(3.0), {0x12, 0x34, 0, 0, 0, 0, 0, 0}})},
        RequestCase {"ExpectedIopPadsThePulsor", Op::GetExpectedIop, {I {3}, 1e-8},
            concat({{0x03, 0, 0, 0, 0, 0, 0, 0}, doubleBytes(1e-8)})},
        RequestCase {"OutputConnectorOffsetFlagThenDoubleAtEight", Op::SetOutputConnectorOffset, {I {-1}, 12.5},
            concat({{0x01, 0, 0, 0, 0, 0, 0, 0}, doubleBytes(12.5)})},
        RequestCase {"CustomPhasesTwoIntegers", Op::SetCustomNumberOfPhases, {I {4}, I {2}},
            {0x04, 0, 0, 0, 0x02, 0, 0, 0}},
        RequestCase {"RangeLimitsForWavelengthPadsTheFiberCode", Op::RangeLimitsForWavelength, {1.31e-6, I {0}},
            concat({doubleBytes(1.31e-6), {0, 0, 0, 0, 0, 0, 0, 0}})},
        RequestCase {"DbDuveGainModeAtOffset24", Op::ConvertDbDuveToApdPower2, {1.0, 2.0, 3.0, I {7}},
            concat({doubleBytes(1.0), doubleBytes(2.0), doubleBytes(3.0), {7, 0, 0, 0, 0, 0, 0, 0}})}),
    [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

TEST(AcquisitionParameters, TravelIn36BytesWithPhasesAt32)
{
    const auto bytes = encode(operation(Op::SetAcquisitionParameters).request,
        {I {1}, I {2}, I {3}, I {4}, I {5}, I {6}, I {7}, I {1000}, I {9}, I {10}});
    ASSERT_EQ(bytes.size(), 36u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[24], 7);
    EXPECT_EQ(bytes[28], 0xE8);
    EXPECT_EQ(bytes[29], 0x03);
    EXPECT_EQ(bytes[32], 9);
    EXPECT_EQ(bytes[33], 10);
    EXPECT_EQ(bytes[34], 0);
    EXPECT_EQ(bytes[35], 0);
}

TEST(SavePgrFileRequest, HoldsTheNameTheModuleAndTheOverwriteFlag)
{
    const auto bytes = encodeSavePgrFile(kPgrFileName, 0x01020304, true);
    ASSERT_EQ(bytes.size(), 2008u);
    EXPECT_EQ(decodeSavePgrFileName(bytes), kPgrFileName);
    EXPECT_EQ(bytes[2000], 0x04);
    EXPECT_EQ(bytes[2003], 0x01);
    EXPECT_EQ(bytes[2004], 1);
}

TEST(ReplyDecoding, ShortRepliesLeaveTheRestOfTheAreaZero)
{
    const auto limits = decode(layouts::kRangeLimits, doubleBytes(5.0));
    EXPECT_EQ(asDouble(limits[0]), 5.0);
    EXPECT_EQ(asDouble(limits[1]), 0.0);
    const auto gain = decode(layouts::kApdGain, Bytes {0xFF});
    EXPECT_EQ(asInteger(gain[0]), 255) << "the position is widened without sign";
}

TEST(ReplyDecoding, ListsCountWholeEntriesAndStopAtTheirLimit)
{
    EXPECT_EQ(decodeList(layouts::kValueList, Bytes(20, 0)).size(), 2u);
    EXPECT_EQ(decodeList(layouts::kSampleList, Bytes(5, 0)).size(), 2u);
    EXPECT_EQ(decodeList(layouts::kShortValueList, Bytes(40, 0)).size(), 5u);
    EXPECT_EQ(decodeList(layouts::kShortValueList, Bytes(400, 0)).size(), 12u) << "at most the 100 bytes held";
}

TEST(ReplyDecoding, ColumnsFollowOneAnother)
{
    const auto reply = encodeColumns(layouts::kWavelengthsFiberCodesPorts,
        {{1.31e-6, 1.55e-6}, {I {0}, I {1}}, {I {2}, I {3}}});
    ASSERT_EQ(reply.size(), 32u);
    const auto columns = decodeColumns(layouts::kWavelengthsFiberCodesPorts, reply);
    EXPECT_EQ(asDouble(columns[0][1]), 1.55e-6);
    EXPECT_EQ(asInteger(columns[1][1]), 1);
    EXPECT_EQ(asInteger(columns[2][0]), 2);
    EXPECT_EQ(reply[16], 0) << "fibre codes start at 8n";
    EXPECT_EQ(reply[24], 2) << "output ports start at 12n";
}

TEST(ReplyDecoding, TextsEndAtTheirZeroByteOrTheirArea)
{
    EXPECT_EQ(decodeText(layouts::kModelText, encodeText("OTDR-7")), "OTDR-7");
    EXPECT_EQ(decodeText(layouts::kModelText, Bytes(150, 'x')), std::string(100, 'x'));
}

TEST(StraightCopies, OverwriteOnlyTheBytesThatCame)
{
    std::int16_t value = 0x5555;
    copyInto(value, Bytes {0x34});
    EXPECT_EQ(value, 0x5534);
    copyInto(value, Bytes {0x34, 0x12, 0x99, 0x99});
    EXPECT_EQ(value, 0x1234);
}

TEST(Notifications, CarryTheirCodeThenThePayload)
{
    EXPECT_EQ(encodeNotification(Notification::AcquisitionStarted), (Bytes {5, 0, 0, 0}));
    const auto completed = encodeAutoSettingsCompleted(5000.0, 1e-8, 30);
    ASSERT_EQ(completed.size(), 24u);
    EXPECT_EQ(completed[20], 30);
    EXPECT_EQ(encodeErrorNotification(static_cast<std::int32_t>(0xC004700C)),
        (Bytes {0, 0, 0, 0, 0x0C, 0x70, 0x04, 0xC0}));
}

TEST(EntryPointTable, EveryNameIsARapiEntryPointAndSharedNamesAreKnown)
{
    for (const auto& row : operations())
        EXPECT_TRUE(row.entryPoint.starts_with(u"Rapi_")) << row.member;
    EXPECT_EQ(operationsOf(u"Rapi_GetRanges").size(), 2u);
    EXPECT_EQ(operationsOf(u"Rapi_ChangeSettings").size(), 2u);
    EXPECT_TRUE(operationsOf(u"Rapi_Unknown").empty());
    const auto names = entryPointNames();
    EXPECT_EQ(std::set<std::u16string_view>(names.begin(), names.end()).size(), names.size());
}

TEST(EntryPointTable, VersionGatesFollowTheServerVersion)
{
    EXPECT_FALSE(operation(Op::TailingCorrectionGet).servedBy(1));
    EXPECT_TRUE(operation(Op::TailingCorrectionGet).servedBy(2));
    EXPECT_TRUE(operation(Op::VapdDac16GetBefore2).servedBy(1));
    EXPECT_FALSE(operation(Op::VapdDac16GetBefore2).servedBy(2));
    EXPECT_TRUE(operation(Op::VapdDac16Get).servedBy(3));
}

} // namespace
