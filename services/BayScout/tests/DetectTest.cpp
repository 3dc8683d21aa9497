// The detection class as the platform's programs use it: the presets of the simulated platforms,
// the comparisons of the two scans, and the defaults when the driver or its answers are missing,
// every read answering S_OK.

#include "BayScoutTestSupport.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "services/BayScout/BayScout.h"
#include "services/BayScout/BayScoutModule.h"

namespace bayscout_test {
namespace {

using namespace bayscout;

// Sets up simulated PCI hardware, creates a detection object through COM and compares the four
// properties it returns with an expected Reading. The simulated hardware applies only to driver
// handles opened afterwards, so a test chooses it first and creates the object second. Named
// presets cover whole platforms, while oneUnit builds banks by hand to reach single comparisons.
// The other tests cover null outputs, reads through IDispatch, the registry entries and error
// information.
struct Reading {
    // The start value 7 shows up a getter that returns S_OK without writing its output: for the
    // driver it is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0).
    VARIANT_BOOL driver = 7;
    LONG platform = 7;
    LONG display = 7;
    LONG backplane = 7;
    bool operator==(const Reading&) const = default;
};

// GoogleTest finds this operator through Reading's namespace and uses it when a comparison fails;
// without it a failure would print raw bytes.
std::ostream& operator<<(std::ostream& out, const Reading& r)
{
    return out << "driver " << r.driver << ", platform " << r.platform << ", display " << r.display << ", backplane "
               << r.backplane;
}

ComPtr<IDetect> createDetect()
{
    ComPtr<IDetect> detect;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that has a result.
    EXPECT_EQ(CoCreateInstance(CLSID_Detect, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect, detect.putVoid()), S_OK);
    return detect;
}

Reading readAll()
{
    auto detect = createDetect();
    Reading r;
    EXPECT_EQ(detect->get_DriverInstallationStatus(&r.driver), S_OK);
    EXPECT_EQ(detect->get_PlatformIdentifier(&r.platform), S_OK);
    EXPECT_EQ(detect->get_DisplayType(&r.display), S_OK);
    EXPECT_EQ(detect->get_BackplaneType(&r.backplane), S_OK);
    return r;
}

struct PresetCase {
    const char* preset;
    Reading reading;
};

TEST(Detect, ThePresetsGiveTheirPlatformDisplayAndBackplane)
{
    // The rows "pc" and "probe-fails" keep two situations apart: without a driver the platform is
    // PLATFORM_PC, while a driver that is there but gives no usable answer leads to
    // PLATFORM_UNKNOWN. "legacy-driver" counts as no driver. "yq860-qvt299" shows that the
    // backplane does not follow from the platform.
    const PresetCase cases[] = {
        {"pc", {VARIANT_FALSE, PLATFORM_PC, DISPLAY_UNKNOWN, BACKPLANE_UNKNOWN}},
        {"qvt290", {VARIANT_TRUE, PLATFORM_QVT290, DISPLAY_LCD_ACTIVE, BACKPLANE_QVT293}},
        {"qvt290-passive", {VARIANT_TRUE, PLATFORM_QVT290, DISPLAY_LCD_PASSIVE, BACKPLANE_QVT296}},
        {"qvt295", {VARIANT_TRUE, PLATFORM_QVT290, DISPLAY_LCD_ACTIVE, BACKPLANE_QVT295}},
        {"qvt299", {VARIANT_TRUE, PLATFORM_QVT290, DISPLAY_LCD_ACTIVE, BACKPLANE_QVT299}},
        {"yq860", {VARIANT_TRUE, PLATFORM_YQ860, DISPLAY_UNKNOWN, BACKPLANE_YQ860}},
        {"yq860-qvt299", {VARIANT_TRUE, PLATFORM_YQ860, DISPLAY_UNKNOWN, BACKPLANE_QVT299}},
        {"two-units", {VARIANT_TRUE, PLATFORM_YQ860, DISPLAY_UNKNOWN, BACKPLANE_YQ860}},
        {"legacy-driver", {VARIANT_FALSE, PLATFORM_PC, DISPLAY_UNKNOWN, BACKPLANE_UNKNOWN}},
        {"probe-fails", {VARIANT_TRUE, PLATFORM_UNKNOWN, DISPLAY_UNKNOWN, BACKPLANE_UNKNOWN}},
    };
    for (const auto& c : cases) {
        useHardware(c.preset);
        EXPECT_EQ(readAll(), c.reading) << c.preset;
    }
}

// One unit whose banks show these words and byte-15 values before and after the bridge write.
devices::PciHelperConfig oneUnit(WORD plain, WORD bridged0, WORD bridged1, BYTE plainByte15 = 0, BYTE bridgedByte15 = 0)
{
    devices::PciHelperConfig config;
    config.generation = devices::PciDriverGeneration::Current;
    devices::PciUnit unit;
    unit.plain[0] = devices::pciIdentityBlock(plain, plainByte15);
    // Bank 1 shows 0xFFFF until the bridge write, so the word passed as bridged1 can be seen only
    // in the second scan. plainByte15 goes into bank 0 of both states, bridgedByte15 only into
    // bank 1 after the write.
    unit.plain[1] = devices::pciIdentityBlock(0xFFFF);
    unit.bridged[0] = devices::pciIdentityBlock(bridged0, plainByte15);
    unit.bridged[1] = devices::pciIdentityBlock(bridged1, bridgedByte15);
    config.units.push_back(unit);
    return config;
}

struct ConfigCase {
    devices::PciHelperConfig config;
    Reading reading;
    const char* why;
};

TEST(Detect, TheComparisonsOfTheTwoScans)
{
    // The next five variants start from the same words, 0x1335, 0x1335 and 0x1336, and each spoils
    // one thing, so the unknown results they expect come from that one change.
    auto countZero = oneUnit(0x1335, 0x1335, 0x1336);
    // The unit itself stays in the list; the reported count alone must be enough to give unknown
    // results.
    countZero.count = 0;
    auto levelOne = oneUnit(0x1335, 0x1335, 0x1336);
    levelOne.level = 1;
    // Level 3 is refused just as level 1 is, so a check for a minimum level would not pass.
    auto levelThree = oneUnit(0x1335, 0x1335, 0x1336);
    levelThree.level = 3;
    auto unreadable = oneUnit(0x1335, 0x1335, 0x1336);
    // The unit is still listed but has no bank in either state, unlike the stopped driver below,
    // which has its banks but fails its requests.
    unreadable.units[0].plain.clear();
    unreadable.units[0].bridged.clear();
    auto stopped = oneUnit(0x1335, 0x1335, 0x1336);
    stopped.requestsFail = true;
    auto firstUnreadable = *devices::pciHelperPreset("two-units");
    // Only bank 0 of the first unit goes, in both states. The expected reading is the same as for
    // the untouched "two-units" preset, so the scan has to move on to the second unit.
    firstUnreadable.units[0].plain.erase(0);
    firstUnreadable.units[0].bridged.erase(0);
    // The first row finds a backplane although the platform comparison fails, so the two are
    // decided separately. PLATFORM_PC here means that the words were read and matched no platform;
    // PLATFORM_UNKNOWN means that there was no usable scan to compare.
    const ConfigCase cases[] = {
        {oneUnit(0x4001, 0x4001, 0x6080, 0, 0), {VARIANT_TRUE, PLATFORM_PC, DISPLAY_UNKNOWN, BACKPLANE_QVT299},
            "a YQ860 bridge whose bank-1 byte 15 is 0 is no YQ860"},
        {oneUnit(0x6001, 0x6001, 0x1336), {VARIANT_TRUE, PLATFORM_PC, DISPLAY_UNKNOWN, BACKPLANE_UNKNOWN},
            "0x6001 is no platform word and 0x6001 with 0x1336 no backplane"},
        {oneUnit(0x1335, 0x1335, 0x1336, 2), {VARIANT_TRUE, PLATFORM_QVT290, DISPLAY_UNKNOWN, BACKPLANE_QVT293},
            "a display byte of 2 is no display"},
        {oneUnit(0x1335, 0x1335, 0x6040), {VARIANT_TRUE, PLATFORM_QVT290, DISPLAY_LCD_ACTIVE, BACKPLANE_QVT295},
            "0x1335 with 0x6040"},
        {countZero, {VARIANT_TRUE, PLATFORM_UNKNOWN, DISPLAY_UNKNOWN, BACKPLANE_UNKNOWN}, "no units counted"},
        {levelOne, {VARIANT_TRUE, PLATFORM_UNKNOWN, DISPLAY_UNKNOWN, BACKPLANE_UNKNOWN}, "level 1"},
        {levelThree, {VARIANT_TRUE, PLATFORM_UNKNOWN, DISPLAY_UNKNOWN, BACKPLANE_UNKNOWN}, "level 3"},
        {unreadable, {VARIANT_TRUE, PLATFORM_UNKNOWN, DISPLAY_UNKNOWN, BACKPLANE_UNKNOWN},
            "no unit answers a read"},
        {stopped, {VARIANT_TRUE, PLATFORM_UNKNOWN, DISPLAY_UNKNOWN, BACKPLANE_UNKNOWN},
            "a driver whose requests fail"},
        {firstUnreadable, {VARIANT_TRUE, PLATFORM_YQ860, DISPLAY_UNKNOWN, BACKPLANE_YQ860},
            "a unit that does not answer is skipped"},
    };
    for (const auto& c : cases) {
        useHardware(c.config);
        EXPECT_EQ(readAll(), c.reading) << c.why;
    }
}

TEST(Detect, ANullOutputIsRefused)
{
    // With this preset each property has a real answer, so E_POINTER can only come from the null
    // output and not from missing hardware.
    useHardware("qvt290");
    auto detect = createDetect();
    EXPECT_EQ(detect->get_PlatformIdentifier(nullptr), E_POINTER);
    EXPECT_EQ(detect->get_DisplayType(nullptr), E_POINTER);
    EXPECT_EQ(detect->get_DriverInstallationStatus(nullptr), E_POINTER);
    EXPECT_EQ(detect->get_BackplaneType(nullptr), E_POINTER);
}

TEST(Detect, ScriptClientsReadThePropertiesByDispatchIdentifier)
{
    useHardware("yq860");
    auto dispatch = createDetect().as<IDispatch>();
    ASSERT_TRUE(dispatch);
    // The identifiers do not follow the order in readAll: the driver status is 3, not 1. Script
    // clients bind to these numbers, so they have to stay as they are.
    const struct {
        DISPID id;
        VARTYPE vt;
        LONG value;
    } cases[] = {{1, VT_I4, PLATFORM_YQ860}, {2, VT_I4, DISPLAY_UNKNOWN}, {3, VT_BOOL, VARIANT_TRUE},
        {4, VT_I4, BACKPLANE_YQ860}};
    for (const auto& c : cases) {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        VARIANT result{};
        ASSERT_EQ(dispatch->Invoke(c.id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
        EXPECT_EQ(result.vt, c.vt);
        // A VT_BOOL result fills only the 16 bits of boolVal. VARIANT_TRUE widens from there to
        // -1, as in the table, while lVal would give 65535 on a little-endian machine with the
        // other bytes zero.
        EXPECT_EQ(c.vt == VT_BOOL ? result.boolVal : result.lVal, c.value) << "dispatch identifier " << c.id;
    }
}

TEST(Registration, WritesTheClassUnderBothProgIds)
{
    const std::string classKey = "CLSID\\{15BF7E10-F117-11D4-8561-00D0B7834D49}";
    // Without a value name the key's default value is read; ThreadingModel below is a named value.
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, classKey), "RERA Detect Class");
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, classKey + "\\ProgID"), "RERA.BayScout.Detect.1");
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, classKey + "\\VersionIndependentProgID"), "RERA.BayScout.Detect");
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "ThreadingModel"), "Both");
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, classKey + "\\TypeLib"), "{15BF7E03-F117-11D4-8561-00D0B7834D49}");
    EXPECT_TRUE(registry::keyExists(HKEY_CLASSES_ROOT, classKey + "\\Programmable"));
    EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "RERA.BayScout.Detect\\CurVer"), "RERA.BayScout.Detect.1");
    CLSID clsid{};
    // This lookup runs from the name to the class, so it also needs the entries under the ProgID
    // and not just those under the class key.
    EXPECT_EQ(CLSIDFromProgID(u"RERA.BayScout.Detect", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Detect);
}

TEST(Registration, ErrorInformationForIDetectOnly)
{
    auto support = createDetect().as<ISupportErrorInfo>();
    ASSERT_TRUE(support);
    // S_FALSE also passes SUCCEEDED, so the exact codes are compared to tell yes from no.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDetect), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
}

} // namespace
} // namespace bayscout_test
