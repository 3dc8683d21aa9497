// The members of the remote module: the request each sends, how its reply becomes its result,
// the failures it reports, the version gates and the members the device cannot serve.

#include "RemoteModuleTest.h"

#include "platform/com/SafeArrayValue.h"

#include <functional>

namespace module_orcad::rapi_test {
namespace {

using com_testing::takeThreadError;

// Every test here starts with a connected module at server version 3, the default of open(), and
// an empty request log.
class RemoteMembers : public RemoteModuleTest {
protected:
    void SetUp() override { open(); }

    // The dual interface reaches most members directly; tests use as() where the interface itself
    // matters.
    ComPtr<_IModuleOrcaD> dual() { return as<_IModuleOrcaD>(); }
};

// One call and the first request it must cause. The call gets the dual interface and queries for
// another one where the member is not on it.
struct RequestCase {
    const char* what;
    std::function<HRESULT(_IModuleOrcaD*)> call;
    std::u16string entryPoint;
    Bytes request;
};

TEST_F(RemoteMembers, SendTheRequestBytesOfTheirLayout)
{
    // Multi-byte values travel low byte first, and padding counts as part of the request.
    // WriteByte(0x0102, 0xAB) gives 02 01 for the address, AB for the value and one zero.
    // SetAcquisitionParameters has eight 4-byte numbers, two single bytes and two zeros: 32 + 2 +
    // 2 = 36. SelectApd(257, 3) keeps only the low byte of 0x0101, so 1 is sent. Settings_2 sends
    // three doubles and leaves its fiber code out.
    const RequestCase cases[] = {
        {"WriteByte pads its value to 4 bytes", [](auto* m) { return m->WriteByte(0x0102, 0xAB); }, u"Rapi_WriteByte",
            {0x02, 0x01, 0xAB, 0x00}},
        {"ReadByte sends the address", [](auto* m) { BYTE v = 0; return m->ReadByte(0x0102, &v); }, u"Rapi_ReadByte",
            {0x02, 0x01}},
        {"TzCode is one byte", [](auto* m) { return m->put_TzCode(0x83); }, u"Rapi_SetTzCode", {0x83}},
        {"VlasDac is not masked", [](auto* m) { return m->put_VlasDac(-1); }, u"Rapi_SetVlasDac", {0xFF, 0xFF}},
        {"Averages is an i32", [](auto* m) { return m->put_Averages(1000); }, u"Rapi_SetAverages",
            {0xE8, 0x03, 0x00, 0x00}},
        {"Pulser goes to its Sel entry point", [](auto* m) { return m->put_Pulser(3); }, u"Rapi_SetPulserSel", {3}},
        {"SetAcquisitionParameters is 36 bytes",
            [](auto* m) { return m->SetAcquisitionParameters(1, 2, 3, 4, 5, 6, 7, 8, 9, 10); },
            u"Rapi_SetAcquisitionParameters",
            joined({i32(1), i32(2), i32(3), i32(4), i32(5), i32(6), i32(7), i32(8), {9, 10, 0, 0}})},
        {"PowerOn sends 1 for any true", [](auto* m) { return m->put_PowerOn(5); }, u"Rapi_SetPowerOn", {1}},
        {"TecOn put sends index and flag", [](auto* m) { return m->put_TecOn(2, VARIANT_TRUE); }, u"Rapi_SetTecOn",
            {2, 1}},
        {"TecOn get sends the index", [](auto* m) { VARIANT_BOOL v = 0; return m->get_TecOn(3, &v); },
            u"Rapi_GetTecOn", {3}},
        {"PhasesDec spells Decrement out", [](auto* m) { return m->put_PhasesDec(-2); }, u"Rapi_SetPhasesDecrement",
            {0xFE, 0xFF}},
        {"dither limits travel as given", [](auto* m) { return m->ChangeDitherAdcDacLimits(4000, 100); },
            u"Rapi_ChangeDitherAdcDacLimits", {0xA0, 0x0F, 0x64, 0x00}},
        {"SelectApd sends the low byte of the position", [](auto* m) { return m->SelectApd(257, 3); },
            u"Rapi_SelectApd", {1, 3}},
        {"SetApdGain pads the position", [](auto* m) { return m->SetApdGain(1, 2.5); }, u"Rapi_SetApdGain",
            joined({{1, 0, 0, 0, 0, 0, 0, 0}, f64(2.5)})},
        {"WaitForDataReady sends the time", [](auto* m) { VARIANT_BOOL v = 0; return m->WaitForDataReady(0.5, &v); },
            u"Rapi_WaitForDataReady", {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
        {"PerformModuleRegistersTest", [](auto* m) { return m->PerformModuleRegistersTest(); },
            u"Rapi_TestAllRegisters", {}},
        {"ConvertDbDuveToApdPower sends the normal gain",
            [](auto* m) { double v = 0; return comQuery<IInjectionLevelCalibration>(m)->ConvertDbDuveToApdPower(1.0, 2.0, 3.0, &v); },
            u"Rapi_ConvertDbDuveToApdPower", joined({f64(1.0), f64(2.0), f64(3.0), i32(1), i32(0)})},
        {"VflCalibrationEnable true sends the byte 0", [](auto* m) { return m->put_VflCalibrationEnable(VARIANT_TRUE); },
            u"Rapi_StartVfl", {0}},
        {"VflCalibrationEnable false sends nothing", [](auto* m) { return m->put_VflCalibrationEnable(0); },
            u"Rapi_StopVfl", {}},
        {"GainModeOption 2", [](auto* m) { return m->put_GainModeOption(CustomGainMode); },
            u"Rapi_SetGainModeOption", {2, 0, 0, 0}},
        {"SetOutputConnectorOffset", [](auto* m) { return m->SetOutputConnectorOffset(VARIANT_TRUE, 12.5); },
            u"Rapi_SetOutputConnectorOffset", joined({{1, 0, 0, 0, 0, 0, 0, 0}, f64(12.5)})},
        {"Settings_2 sends what Settings sends", [](auto* m) { return comQuery<IAcquisitionConfig3>(m)->Settings_2(1.31e-6, 5000.0, 1e-8, FiberC); },
            u"Rapi_ChangeSettings", joined({f64(1.31e-6), f64(5000.0), f64(1e-8)})},
        {"WriteCalibrationVersion", [](auto* m) { return m->WriteCalibrationVersion(3); },
            u"Rapi_WriteCalibrationEepromVersion", {3, 0, 0, 0}},
        {"WriteCalibrationLastVersion sends the write flag", [](auto* m) { return m->WriteCalibrationLastVersion(); },
            u"Rapi_WriteCalibrationEeprom", {1}},
        {"StartupMode 2 starts the DSP", [](auto* m) { return comQuery<IStartupOptions>(m)->put_StartupMode(MinimumDsp); }, u"Rapi_StartupMode",
            {1}},
        {"StartupMode 4 does not", [](auto* m) { return comQuery<IStartupOptions>(m)->put_StartupMode(PowerOnOnly); }, u"Rapi_StartupMode", {0}},
    };
    auto module = dual();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the log makes invocations[0] the first request of this case and not one left by
        // the case before.
        m_device.forget();
        EXPECT_EQ(c.call(module.get()), S_OK);
        // The settings are followed by the refresh of the acquisition values.
        const auto invocations = m_device.invocations();
        // This must be an ASSERT, as the next lines index the first element.
        ASSERT_FALSE(invocations.empty());
        // Only the first request is compared, because a settings call adds requests of its own
        // after it.
        EXPECT_TRUE(invocations[0].entryPoint == c.entryPoint);
        EXPECT_EQ(invocations[0].request, c.request);
    }
}

// The reply is copied over the caller's variable for as many bytes as arrived, up to the size of
// the variable. With 0x5555 before, the single byte 0x34 replaces the low byte and gives 0x5534.
TEST_F(RemoteMembers, StraightRepliesOverwriteOnlyTheBytesThatCame)
{
    auto module = dual();
    const struct {
        const char* what;
        Bytes reply;
        SHORT before;
        SHORT after;
    } cases[] = {
        {"a whole reply", {0x34, 0x12}, 0x5555, 0x1234},
        {"a longer reply counts its first bytes", {0x34, 0x12, 0x99, 0x99}, 0, 0x1234},
        {"one byte changes the low byte", {0x34}, 0x5555, 0x5534},
        {"no reply leaves the value", {}, 0x5555, 0x5555},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer set here replaces the one of the round before.
        m_device.answer(u"Rapi_GetVlasDac", S_OK, c.reply);
        SHORT value = c.before;
        EXPECT_EQ(module->get_VlasDac(&value), S_OK);
        EXPECT_EQ(value, c.after);
    }
}

TEST_F(RemoteMembers, OtherSuccessCodesPassThroughAndFailuresNameTheInterface)
{
    auto module = dual();
    // S_FALSE is a success code, so the reply is still copied: 07 00 reads as 7, and the caller
    // gets S_FALSE and not S_OK.
    m_device.answer(u"Rapi_GetFpgaStatus", S_FALSE, {7, 0});
    SHORT status = 0;
    EXPECT_EQ(module->get_FpgaStatus(&status), S_FALSE);
    EXPECT_EQ(status, 7);

    m_device.answer(u"Rapi_SetAdcOn", hresultOf(0xC004702E));
    // The call goes through the dual interface, yet the error object carries the interface that
    // declares the member.
    EXPECT_EQ(module->put_AdcOn(VARIANT_TRUE), hresultOf(0xC004702E));
    auto error = takeThreadError();
    EXPECT_EQ(error.iid, ILowLevelServices2::iid) << "the declaring interface, whatever the call came through";
    EXPECT_EQ(error.source, kProgId);

    // The device sends a byte along with its failure. The byte must be ignored, so the flag keeps
    // its 7.
    m_device.answer(u"Rapi_GetRxOn", E_FAIL, {1});
    VARIANT_BOOL on = 7;
    EXPECT_EQ(as<ILowLevelServices4>()->get_RxOn(&on), E_FAIL);
    EXPECT_EQ(on, 7);
    EXPECT_EQ(takeThreadError().iid, ILowLevelServices4::iid);
}

// Pointers are checked before any request is built, so a null argument costs no traffic to the
// device and changes nothing on it.
TEST_F(RemoteMembers, NullResultsFailBeforeTheDeviceIsAsked)
{
    auto module = dual();
    EXPECT_EQ(module->get_VlasDac(nullptr), E_POINTER);
    EXPECT_EQ(module->get_VlasMax(nullptr), E_POINTER);
    LONG a = 0, b = 0, c = 0;
    // One null among four results is enough to refuse the whole call.
    EXPECT_EQ(module->GetFpgaVersion(&a, &b, &c, nullptr), E_POINTER);
    EXPECT_EQ(as<IAcquisitionConfig>()->get_Wavelengths(nullptr), E_POINTER);
    EXPECT_EQ(takeThreadError().iid, IAcquisitionConfig::iid);
    // open() emptied the log after creation, so an entry here could only come from the calls
    // above.
    EXPECT_TRUE(m_device.invocations().empty());
}

// Flags do not follow the rule of the straight replies. An empty reply writes VARIANT_FALSE here,
// where get_VlasDac leaves the caller's value alone.
TEST_F(RemoteMembers, FlagsReadAnyNonZeroByteAsTrue)
{
    auto module = dual();
    const struct {
        const char* what;
        HRESULT status;
        Bytes reply;
        VARIANT_BOOL expected;
    } cases[] = {
        {"2 is true", S_OK, {2}, VARIANT_TRUE},
        {"0x80 is true", S_OK, {0x80}, VARIANT_TRUE},
        {"no reply is false", S_OK, {}, VARIANT_FALSE},
        {"converted on any success code", S_FALSE, {1}, VARIANT_TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_device.answer(u"Rapi_GetPowerOn", c.status, c.reply);
        // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a result that was not written
        // shows up.
        VARIANT_BOOL on = 7;
        EXPECT_EQ(module->get_PowerOn(&on), c.status);
        EXPECT_EQ(on, c.expected);
    }
}

TEST_F(RemoteMembers, ModuleStatesMapToPlatformAndAcquisitionStates)
{
    // One device state gives three results. State 2 reads as platform state 5, state 3 as 0, and
    // states 5 to 8 all as 3. An empty reply and state 0 share platform state 2 but differ in the
    // acquisition state, Duve against Idle. Among these rows only state 6 reports the laser as on.
    const struct {
        Bytes reply;
        LONG platform;
        EAcquisitionState acquisition;
        VARIANT_BOOL laser;
    } cases[] = {
        {{}, 2, Duve, VARIANT_FALSE},
        {i32(0), 2, Idle, VARIANT_FALSE},
        {i32(2), 5, Idle, VARIANT_FALSE},
        {i32(3), 0, Idle, VARIANT_FALSE},
        {i32(5), 3, Duve, VARIANT_FALSE},
        {i32(6), 3, Idle, VARIANT_TRUE},
        {i32(7), 3, FirstConnectorCheck, VARIANT_FALSE},
        {i32(8), 3, AutoSettings, VARIANT_FALSE},
    };
    for (const auto& c : cases) {
        // The rows have no names, so the reply bytes identify the failing one.
        SCOPED_TRACE(testing::PrintToString(c.reply));
        // Both entry points get the same bytes, which keeps the three members below in agreement
        // about the device's state.
        m_device.answer(u"Rapi_GetModuleState", S_OK, c.reply);
        m_device.answer(u"Rapi_GetAcquisitionState", S_OK, c.reply);
        LONG state = -1;
        EXPECT_EQ(m_module->GetModuleState(&state), S_OK);
        EXPECT_EQ(state, c.platform);
        EAcquisitionState acquisition = Idle;
        EXPECT_EQ(as<IStatus>()->get_AcquisitionState(&acquisition), S_OK);
        EXPECT_EQ(acquisition, c.acquisition);
        VARIANT_BOOL enabled = 7;
        EXPECT_EQ(as<ILaser>()->get_Enable(&enabled), S_OK);
        EXPECT_EQ(enabled, c.laser);
    }
}

TEST_F(RemoteMembers, InitializeChecksTheStateAndSendsTheDesktopsFirstPartAsZero)
{
    // State 0 maps to platform state 2, in which Initialize is refused. The module decides that
    // from the state alone and sends no Rapi_Initialize.
    m_device.answer(u"Rapi_GetModuleState", S_OK, i32(0));
    EXPECT_EQ(m_module->Initialize(2, 1, 3, 4, 0), hresultOf(0xC004700F));
    EXPECT_TRUE(sent(u"Rapi_Initialize").empty());

    // State 3 maps to platform state 0 and lets the request through, so the failure that follows
    // is the device's own.
    m_device.answer(u"Rapi_GetModuleState", S_OK, i32(3));
    m_device.answer(u"Rapi_Initialize", hresultOf(0xC004701F));
    EXPECT_EQ(m_module->Initialize(2, 1, 3, 4, 0), hresultOf(0xC004701F));
    // The request holds four 16-bit numbers. The caller's first part, 2, goes out as 0, while the
    // error text below still names 2.1.3.4.
    EXPECT_EQ(sent(u"Rapi_Initialize").at(0).request, joined({i16(0), i16(1), i16(3), i16(4)}));
    EXPECT_EQ(takeThreadError().description, "The module at address 2.1.3.4 is not valid for this module controller.");

    // The device reports 9 as the first part, but the caller gets back the 2 it gave to
    // Initialize, even though that Initialize failed. The other three parts come from the reply.
    m_device.answer(u"Rapi_GetLocation", S_OK, joined({i16(9), i16(1), i16(3), i16(4)}));
    SHORT a = 0, b = 0, c = 0, d = 0;
    EXPECT_EQ(m_module->GetLocation(&a, &b, &c, &d), S_OK);
    EXPECT_EQ((std::vector<SHORT> {a, b, c, d}), (std::vector<SHORT> {2, 1, 3, 4}));
    // Three of the four numbers are 6 bytes of 8. A short location is not used in part: all four
    // results become -1 and the call still succeeds.
    m_device.answer(u"Rapi_GetLocation", S_OK, joined({i16(9), i16(1), i16(3)}));
    EXPECT_EQ(m_module->GetLocation(&a, &b, &c, &d), S_OK);
    EXPECT_EQ((std::vector<SHORT> {a, b, c, d}), (std::vector<SHORT> {-1, -1, -1, -1}));
}

TEST_F(RemoteMembers, IdentityTextsAndDates)
{
    // The four numbers are printed in upper-case hexadecimal without leading zeros, so 0x2A
    // becomes 2A and 0xB becomes B.
    m_device.answer(u"Rapi_GetFpgaVersion", S_OK, joined({i32(1), i32(0x2A), i32(0), i32(0xB)}));
    Bstr fpga;
    EXPECT_EQ(m_module->GetFpgaVersion(fpga.put()), S_OK);
    EXPECT_EQ(fpga.utf8(), "FPGA 1.2A.0.B");

    m_device.answer(u"Rapi_GetModelName", S_OK, rapi::encodeText("OTDR-7"));
    auto info = as<IModuleInfo>();
    Bstr name;
    EXPECT_EQ(info->get_Name(name.put()), S_OK);
    EXPECT_EQ(name.utf8(), "OTDR-7");
    LONG model = 0;
    EXPECT_EQ(info->get_ModelNumber(&model), S_OK);
    EXPECT_EQ(model, 155);

    // The year takes two bytes, low byte first, then come month and day with one byte each: D5 07
    // is 0x07D5, or 2005, followed by 3 and 14.
    m_device.answer(u"Rapi_GetProductionDate", S_OK, {0xD5, 0x07, 3, 14});
    DATE date = -1.0;
    EXPECT_EQ(info->get_ManufacturingDate(&date), S_OK);
    SYSTEMTIME march {};
    march.wYear = 2005;
    march.wMonth = 3;
    march.wDay = 14;
    DATE expected = 0.0;
    // The expected value comes from the same system conversion that DATE values follow, which
    // spares the test a hand-computed day number.
    SystemTimeToVariantTime(&march, &expected);
    EXPECT_EQ(date, expected);
    // Month 0 and day 0 form no calendar date, so the conversion fails; the member still returns
    // S_OK.
    m_device.answer(u"Rapi_GetProductionDate", S_OK, {0, 0, 0, 0});
    date = -1.0;
    EXPECT_EQ(info->get_ManufacturingDate(&date), S_OK);
    EXPECT_EQ(date, -1.0) << "a date the conversion refuses leaves the result";

    m_device.answer(u"Rapi_GetFiberCode", S_OK, i32(FiberC));
    EFiberCode code = FiberB;
    EXPECT_EQ(info->get_FiberCode(&code), S_OK);
    // Both interfaces use one entry point and differ only in the request byte: 0 through
    // IModuleInfo, 1 through IAcquisitionConfig3. Mixing them up would ask the device a different
    // question.
    EXPECT_EQ(sent(u"Rapi_GetFiberCode").back().request, Bytes {0});
    EXPECT_EQ(as<IAcquisitionConfig3>()->get_FiberCode(&code), S_OK);
    EXPECT_EQ(sent(u"Rapi_GetFiberCode").back().request, Bytes {1});
}

TEST_F(RemoteMembers, ListsAndLimitsFollowTheReplyLength)
{
    auto config = as<IAcquisitionConfig6>();
    // The reply is 20 bytes long: two doubles of 8 and 4 bytes left over. The count is the length
    // divided by 8, rounded down, and the rest is dropped.
    m_device.answer(u"Rapi_GetWavelengths", S_OK, joined({f64(1.31e-6), f64(1.55e-6), i32(0)}));
    SafeArrayValue wavelengths;
    EXPECT_EQ(config->get_Wavelengths(wavelengths.put()), S_OK);
    EXPECT_EQ(wavelengths.toVector<double>(), (std::vector<double> {1.31e-6, 1.55e-6}));

    // Lists are built for S_OK only. S_FALSE is handed back without an array, unlike the flags,
    // which are converted on any success code.
    m_device.answer(u"Rapi_GetWavelengths", S_FALSE, f64(1.0));
    SafeArrayValue untouched;
    EXPECT_EQ(config->get_Wavelengths(untouched.put()), S_FALSE);
    EXPECT_FALSE(untouched);

    // The three lists lie one after the other, not entry by entry. An entry takes 8 + 4 + 4 = 16
    // bytes in total, so 32 bytes mean two entries: two wavelengths, then codes 0 and 1, then
    // ports 2 and 3.
    m_device.answer(u"Rapi_GetWavelengthsAndFiberCodeOutputPort", S_OK,
        joined({f64(1.31e-6), f64(1.55e-6), i32(0), i32(1), i32(2), i32(3)}));
    SafeArrayValue waves, codes, ports;
    EXPECT_EQ(config->WavelengthsAndFiberCodesOutputPorts(waves.put(), codes.put(), ports.put()), S_OK);
    EXPECT_EQ(codes.toVector<LONG>(), (std::vector<LONG> {0, 1}));
    EXPECT_EQ(ports.toVector<LONG>(), (std::vector<LONG> {2, 3}));

    // One double is half of the 16 bytes needed. The call succeeds but writes nothing, so the
    // caller must not take S_OK as proof of a value.
    m_device.answer(u"Rapi_GetModuleRangeLimits", S_OK, f64(10.0));
    double minimum = -1.0, maximum = -1.0;
    EXPECT_EQ(config->ModuleRangeLimits(&minimum, &maximum), S_OK);
    EXPECT_EQ(minimum, -1.0) << "a short reply writes neither limit";
    m_device.answer(u"Rapi_GetModuleRangeLimits", S_OK, joined({f64(10.0), f64(80000.0)}));
    EXPECT_EQ(config->ModuleRangeLimits(&minimum, &maximum), S_OK);
    EXPECT_EQ(maximum, 80000.0);

    auto results = as<IAcquisitionResults>();
    // Samples are 16-bit numbers, low byte first, in steps of 1/1024. 00 28 is 0x2800 = 10240,
    // which gives 10.0; 00 04 is 1024, which gives 1.0. The odd fifth byte is dropped.
    m_device.answer(u"Rapi_GetSamples", S_OK, {0x00, 0x28, 0x00, 0x04, 0x7F});
    SafeArrayValue samples;
    EXPECT_EQ(results->get_Samples(samples.put()), S_OK);
    EXPECT_EQ(samples.toVector<double>(), (std::vector<double> {10.0, 1.0}));
}

TEST_F(RemoteMembers, RangesAndPulsesForAFiberCodeHoldAtMostTheirHundredBytes)
{
    // Fifty doubles make 400 bytes, well over the 100 that the fiber code variants hold.
    Bytes many;
    for (int i = 0; i < 50; ++i)
        many = joined({many, f64(i)});
    m_device.answer(u"Rapi_GetRanges", S_OK, many);
    m_device.answer(u"Rapi_GetPulses", S_OK, joined({f64(1e-8), f64(1e-7), f64(1e-6), f64(1e-5), f64(1e-4)}));
    auto config = as<IAcquisitionConfig3>();
    SafeArrayValue ranges, pulses, all;
    EXPECT_EQ(config->get_RangesForFiberCode(FiberC, ranges.put()), S_OK);
    // 100 bytes hold 12 whole doubles, 96 bytes; the last 4 bytes make no value.
    EXPECT_EQ(ranges.toVector<double>()->size(), 12u);
    EXPECT_EQ(sent(u"Rapi_GetRanges").back().request, i32(FiberC));
    EXPECT_EQ(config->get_PulsesForFiberCode(FiberB, pulses.put()), S_OK);
    // Five doubles are 40 bytes and fit, so nothing is cut.
    EXPECT_EQ(pulses.toVector<double>()->size(), 5u);
    EXPECT_EQ(config->get_Ranges(all.put()), S_OK);
    EXPECT_EQ(all.toVector<double>()->size(), 50u) << "the plain list is not staged";
    // The plain list uses the same entry point with an empty request; the variant above sends the
    // fiber code as 4 bytes.
    EXPECT_TRUE(sent(u"Rapi_GetRanges").back().request.empty());
}

TEST_F(RemoteMembers, ModeIsCheckedBothWays)
{
    auto config = as<IAcquisitionConfig>();
    // The value is refused in the module, so the device is not asked.
    EXPECT_EQ(config->put_Mode(static_cast<EAcquisitionMode>(4)), E_INVALIDARG);
    EXPECT_TRUE(sent(u"Rapi_SetAveragingMode").empty());
    // An unknown mode from the device fails too, and the caller's variable keeps its value instead
    // of taking a number outside the enumeration.
    m_device.answer(u"Rapi_GetAveragingMode", S_OK, i32(7));
    EAcquisitionMode mode = Averaging;
    EXPECT_EQ(config->get_Mode(&mode), E_FAIL);
    EXPECT_EQ(mode, Averaging);
    EXPECT_EQ(dual()->put_GainModeOption(static_cast<EGainModeOption>(-1)), E_INVALIDARG);
    // The sampling resolution is treated differently from the gain mode above: 5 is accepted and
    // sent to the device as it stands.
    EXPECT_EQ(dual()->put_SamplingResolutionOption(static_cast<ESamplingResolutionOption>(5)), S_OK);
    EXPECT_EQ(sent(u"Rapi_SetSamplingResolutionOption").at(0).request, i32(5));
}

// Members that did nothing and answered success now say that they are not implemented (their
// reads give a defined value, below); the instrument calls none of them.
TEST_F(RemoteMembers, MembersTheDeviceCannotServeSaySo)
{
    auto module = dual();
    ComPtr<IEepromIdentification> identification;
    // The put below needs a real object to pass, so that its E_NOTIMPL cannot be mistaken for a
    // complaint about a null argument. Requests made while fetching it are cleared before the
    // calls under test.
    ASSERT_EQ(module->get_Identification(identification.put()), S_OK);
    m_device.forget();
    const struct {
        const char* what;
        std::function<HRESULT()> call;
        // The interface that declares the member, which the error object must name even when the
        // call comes through the dual interface.
        IID iid;
    } puts[] = {
        {"RealTimeModeAcquisitionTime put", [&] { return as<IAcquisitionConfig6>()->put_RealTimeModeAcquisitionTime(5); },
            IAcquisitionConfig6::iid},
        {"Identification put", [&] { return module->put_Identification(identification.get()); }, IEeproms::iid},
        {"DumpAllModuleRegisters", [&] { return module->DumpAllModuleRegisters(nullptr); }, ILowLevelServices5::iid},
        {"SetApdTemperature", [&] { return as<IApdCalibration2>()->SetApdTemperature(1, 25.0); }, IApdCalibration2::iid},
        {"ApdTecOn put", [&] { return module->put_ApdTecOn(VARIANT_TRUE); }, ILowLevelServices7::iid},
        {"ApdTecDac put", [&] { return module->put_ApdTecDac(100); }, ILowLevelServices7::iid},
    };
    for (const auto& c : puts) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), E_NOTIMPL);
        // Taking the error also has to happen once per case, so that each check sees the object of
        // its own call.
        EXPECT_EQ(takeThreadError().iid, c.iid);
    }
    // One check after the loop covers all six calls, since the log is not cleared in between.
    EXPECT_TRUE(m_device.invocations().empty());
}

struct GateCase {
    std::string name;
    std::uint16_t version;
};

// Runs its tests once per server version; SetUp connects with the version of the parameter instead
// of the default.
class VersionGate : public RemoteModuleTest, public testing::WithParamInterface<GateCase> {
protected:
    void SetUp() override { open(GetParam().version); }
    // The gate opens at 2, so versions 2 and 3 must behave alike in these tests.
    bool newer() const { return GetParam().version >= 2; }
};

TEST_P(VersionGate, OpensTheNewerMembersFromVersionTwo)
{
    auto module = as<_IModuleOrcaD>();
    // The device answers 1 at every version. A VARIANT_FALSE at version 1 can therefore only come
    // from the module's own gate, not from the reply.
    m_device.answer(u"Rapi_GetTailingCorrection", S_OK, {1});
    m_device.answer(u"Rapi_GetAccurateReflectanceInRealTime", S_OK, {1});
    m_device.answer(u"Rapi_GetUseVapdDac16", S_OK, {1});
    const VARIANT_BOOL expected = newer() ? VARIANT_TRUE : VARIANT_FALSE;
    VARIANT_BOOL tailing = 7, reflectance = 7, use16 = 7;
    EXPECT_EQ(module->get_TailingCorrection(&tailing), S_OK);
    EXPECT_EQ(as<IAcquisitionConfig5>()->get_AccurateReflectanceInRealTime(&reflectance), S_OK);
    EXPECT_EQ(module->get_UseVapdDac16(&use16), S_OK);
    EXPECT_EQ((std::vector<VARIANT_BOOL> {tailing, reflectance, use16}), std::vector<VARIANT_BOOL>(3, expected));
    // Below version 2 the puts report success although nothing is sent. Callers cannot tell from
    // the result whether the device took the setting; the request counts below show the
    // difference.
    EXPECT_EQ(module->put_TailingCorrection(VARIANT_TRUE), S_OK);
    EXPECT_EQ(module->put_UseVapdDac16(VARIANT_TRUE), S_OK);
    EXPECT_EQ(module->put_VapdDac16(70000), S_OK);
    EXPECT_EQ(sent(u"Rapi_SetTailingCorrection").size(), newer() ? 1u : 0u);
    EXPECT_EQ(sent(u"Rapi_SetUseVapdDac16").size(), newer() ? 1u : 0u);
    EXPECT_EQ(sent(u"Rapi_SetVapdDac16").size(), newer() ? 1u : 0u);
}

TEST_P(VersionGate, ReadsTheSixteenBitConverterFromTheEntryPointOfItsVersion)
{
    // The older entry point gives a 16-bit value that is sign-extended, so FF FF reads as -1 and
    // not as 65535. The newer one gives 32 bits, and 70000 would not fit into 16. The two answers
    // thus show which entry point was read.
    m_device.answer(u"Rapi_GetVapdDac", S_OK, {0xFF, 0xFF});
    m_device.answer(u"Rapi_GetVapdDac16", S_OK, i32(70000));
    LONG value = 0;
    EXPECT_EQ(as<_IModuleOrcaD>()->get_VapdDac16(&value), S_OK);
    EXPECT_EQ(value, newer() ? 70000 : -1);
}

TEST_F(RemoteModuleTest, GatedReadsHandBackAFailureWithoutAnErrorObject)
{
    // Version 2 opens the gate, so the failure really comes from the device's answer.
    open(2);
    m_device.answer(u"Rapi_GetTailingCorrection", E_FAIL);
    // An error object left on this thread by an earlier call would make the last check fail, so it
    // is cleared first.
    SetErrorInfo(0, nullptr);
    VARIANT_BOOL tailing = 7;
    EXPECT_EQ(as<_IModuleOrcaD>()->get_TailingCorrection(&tailing), E_FAIL);
    // The result is written in spite of the failure, whereas get_RxOn leaves the caller's value
    // untouched when it fails.
    EXPECT_EQ(tailing, VARIANT_FALSE);
    EXPECT_TRUE(takeThreadError().source.empty());
}

// Below version 3 these read 0 and from 3 on they used to leave the caller's value: no server
// serves them, so every version now reads the same defined value.
TEST_P(VersionGate, TheMembersWithoutAnEntryPointReadADefinedValueAtEveryVersion)
{
    auto module = as<_IModuleOrcaD>();
    // The starting values differ from the expected zeros, so a member that returned S_OK without
    // writing its result would be noticed.
    LONG time = 99, dac = 99;
    VARIANT_BOOL on = 7;
    double temperature = 99.0;
    EXPECT_EQ(as<IAcquisitionConfig6>()->get_RealTimeModeAcquisitionTime(&time), S_OK);
    EXPECT_EQ(module->get_ApdTecOn(&on), S_OK);
    EXPECT_EQ(module->get_ApdTecDac(&dac), S_OK);
    EXPECT_EQ(module->ReadModuleTemperature(&temperature), S_OK);
    EXPECT_EQ(time, 0);
    EXPECT_EQ(on, VARIANT_FALSE);
    EXPECT_EQ(dac, 0);
    EXPECT_EQ(temperature, 0.0);
    // The defined values come from the module itself; the device is not asked at any of the three
    // versions.
    EXPECT_TRUE(m_device.invocations().empty());
}

// Version 1 is the last below the gate, 2 the first past it, and 3 the default of the other tests.
INSTANTIATE_TEST_SUITE_P(ServerVersions, VersionGate,
    testing::Values(GateCase {"One", 1}, GateCase {"Two", 2}, GateCase {"Three", 3}),
    [](const testing::TestParamInfo<GateCase>& info) { return info.param.name; });

} // namespace
} // namespace module_orcad::rapi_test
