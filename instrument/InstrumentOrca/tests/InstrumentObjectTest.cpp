/*
 * Exercises the instrument object through its COM interfaces: the saved settings image, range
 * checks and their messages, interface queries, remote control, the module event sink and binding
 * by display name. Tests that call create() alone see the object before it has a module; attach()
 * initializes it and waits until the module is ready. Settings travel between objects as a byte
 * image, which savedImage() takes and a later Load reads, in some tests after its bytes were
 * altered. Many refusals are checked both by result code and by the description in the thread's
 * error object, which has to be read before a later call replaces it.
 */
#include "InstrumentTestSupport.h"

#include "instrument/InstrumentOrca/ModuleOrcaEvents.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/moniker/MonikerApi.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace instrument_orca::testing {
namespace {

using InstrumentObject = InstrumentTest;

// Saves into a memory stream and returns its bytes. A failed Save is recorded but does not stop
// the test, and a stream whose bytes cannot be had gives an empty vector, so callers that index
// into the image depend on its full size.
std::vector<unsigned char> savedImage(IInstrumentOrcaDispatch* instrument)
{
    auto stream = createMemoryStream();
    EXPECT_EQ(comQuery<IPersistStreamInit>(instrument)->Save(stream.get(), TRUE), S_OK);
    return MemoryStream::bytesOf(stream.get()).value_or(std::vector<BYTE>{});
}

TEST_F(InstrumentObject, SettingsImageIs208BytesAndALoadBeforeInitDoneIsPushedAtInitDone)
{
    create();
    ULARGE_INTEGER size{};
    ASSERT_EQ(comQuery<IPersistStreamInit>(m_instrument.get())->GetSizeMax(&size), S_OK);
    EXPECT_EQ(size.QuadPart, 208u);
    auto image = savedImage(m_instrument.get());
    ASSERT_EQ(image.size(), 208u);
    CLSID stored{};
    // The image opens with the 16 bytes of the class identifier; the version follows at offset 16,
    // low byte first, and is 8 here.
    std::memcpy(&stored, image.data(), sizeof stored);
    EXPECT_EQ(stored, CLSID_InstrumentOrca);
    EXPECT_EQ(image[16], 8);

    // Settings saved from an attached instrument, loaded into one whose module has not started:
    // pending until InitDone, which pushes them instead of adopting the module's own.
    attach();
    ASSERT_EQ(m_instrument->put_AcquisitionTime(42), S_OK);
    image = savedImage(m_instrument.get());
    m_instrument = nullptr;
    // Gives the second instrument a newly configured platform, so the 42 cannot come from the
    // module the first one was attached to. The argument is passed by value, which is why handing
    // m_spec to a method that assigns m_spec works.
    configure(m_spec);
    create();
    // Clears the first instrument's events too. Its InitDone would otherwise satisfy the wait
    // inside the attach() below before the second module is ready.
    m_events.clear();
    ASSERT_EQ(comQuery<IPersistStreamInit>(m_instrument.get())->Load(createMemoryStream(image).get()), S_OK);
    EXPECT_EQ(m_events.count(0x10), 1u);
    attach();
    EXPECT_EQ(m_events.count(0x01), 0u) << "the push failed";
    LONG read = 0;
    ASSERT_EQ(m_instrument->get_AcquisitionTime(&read), S_OK);
    EXPECT_EQ(read, 42);
    // Asks the module itself. The instrument's getter above could return 42 from its own stored
    // settings even if nothing had been pushed.
    ComPtr<IDispatch> controller;
    ASSERT_EQ(m_instrument->get_ModuleController(controller.put()), S_OK);
    LONG moduleTime = 0;
    ASSERT_EQ(comQuery<::IAcquisitionConfig>(controller.get())->get_Time(&moduleTime), S_OK);
    EXPECT_EQ(moduleTime, 42);
}

// A new instrument holds 0.0 for both detection thresholds until its module is ready; the refresh
// at that moment adopts the analysis defaults (0.02 dB, -72.0 dB), which is also what an image
// older than the thresholds (version 7 and below) gives them.
TEST_F(InstrumentObject, DetectionThresholdsAreZeroUntilTheModuleIsReadyAndTheAnalysisDefaultsAfter)
{
    const auto thresholds = [](IInstrumentOrcaDispatch* instrument) {
        // NAN compares unequal to everything, so a getter that leaves its output unwritten cannot
        // pass the comparison.
        std::pair<double, double> read {NAN, NAN};
        EXPECT_EQ(instrument->get_SpliceLossThreshold(&read.first), S_OK);
        EXPECT_EQ(instrument->get_ReflectanceThreshold(&read.second), S_OK);
        return read;
    };
    create();
    EXPECT_EQ(thresholds(m_instrument.get()), std::make_pair(0.0, 0.0)) << "a new instrument";
    attach();
    EXPECT_EQ(thresholds(m_instrument.get()), std::make_pair(0.02, -72.0)) << "after its module's InitDone";

    // Both differ from the defaults, so the defaults expected at the end cannot be these values
    // read back.
    ASSERT_EQ(m_instrument->put_SpliceLossThreshold(0.5), S_OK);
    ASSERT_EQ(m_instrument->put_ReflectanceThreshold(-40.0), S_OK);
    auto image = savedImage(m_instrument.get());
    // Turns the image into one of version 7: the version byte is changed and the last 16 bytes,
    // two doubles of 8 bytes, are cut, which leaves 192 of 208.
    image[16] = 7;
    image.resize(image.size() - 16); // version 7 ends before the two thresholds
    // This instrument is not attached, so the defaults it shows come from the Load and not from a
    // refresh at InitDone.
    auto fresh = create();
    ASSERT_EQ(comQuery<IPersistStreamInit>(fresh.get())->Load(createMemoryStream(image).get()), S_OK);
    EXPECT_EQ(thresholds(fresh.get()), std::make_pair(0.02, -72.0)) << "an image of version 7";
}

TEST_F(InstrumentObject, BadSettingsImagesAreRefused)
{
    create();
    auto image = savedImage(m_instrument.get());
    struct Case {
        const char* what;
        std::size_t offset;
        std::vector<unsigned char> bytes;
        HRESULT expected;
        // Null where the text of the error is not checked.
        const char* description;
    } cases[] = {
        {"another class", 0, {0xFF}, kWrongStreamType, "The stream type given in the Load function is incorrect."},
        {"version 9", 16, {9, 0, 0, 0}, kBadStreamVersion, "Invalid stream version.  The version read is 9."},
        {"version 0", 16, {0, 0, 0, 0}, kBadStreamVersion, "Invalid stream version.  The version read is 0."},
        {"a source on-time that is not a number", 141, {0, 0, 0, 0, 0, 0, 0xF8, 0x7F}, E_INVALIDARG, nullptr},
    };
    for (const Case& c : cases) {
        auto bad = image;
        // Overwrites in place, so the image keeps its full length and the changed bytes alone can
        // cause the refusal.
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + long(c.offset));
        // A new object for each image, so that no state from the Load before can influence the
        // result.
        auto fresh = create();
        EXPECT_EQ(comQuery<IPersistStreamInit>(fresh.get())->Load(createMemoryStream(bad).get()), c.expected) << c.what;
        if (c.description) {
            EXPECT_EQ(threadErrorDescription(), c.description) << c.what;
        }
    }
    // Cut inside the class, the version, a setting and the last byte.
    for (const std::size_t length : {std::size_t {0}, std::size_t {10}, std::size_t {30}, image.size() - 1}) {
        // A stream that ends early gets the same code as one of another class, even where the
        // class identifier is intact: at length 30 its 16 bytes and the version's 4 are all there.
        const std::vector<unsigned char> cut(image.begin(), image.begin() + long(length));
        auto fresh = create();
        EXPECT_EQ(comQuery<IPersistStreamInit>(fresh.get())->Load(createMemoryStream(cut).get()), kWrongStreamType) << length;
        EXPECT_EQ(threadErrorDescription(), "The stream type given in the Load function is incorrect.") << length;
    }
}

TEST_F(InstrumentObject, TheOlderFamilysModuleLeavesTheLaterInterfacesUnanswered)
{
    create();
    const IID later[] = {IAcquisitionConfig2::iid, IAcquisitionConfig5::iid, IAcquisitionControl2::iid,
        IDuveAcquisitionOptions::iid, IDuveAcquisitionOptions2::iid};
    for (const IID& iid : later) {
        // Starts as a non-null value, so the check for nullptr proves that a refused query clears
        // the output pointer, as COM requires.
        void* answer = reinterpret_cast<void*>(1);
        EXPECT_EQ(m_instrument->QueryInterface(iid, &answer), E_NOINTERFACE) << guidToString(iid);
        EXPECT_EQ(answer, nullptr);
    }
    // The locator's face only while the module has one: the default module has.
    ComPtr<IUnknown> vfl;
    EXPECT_EQ(m_instrument->QueryInterface(IVfl::iid, vfl.putVoid()), E_NOINTERFACE);
    attach();
    EXPECT_EQ(m_instrument->QueryInterface(IVfl::iid, vfl.putVoid()), S_OK);
    // Asked again with the module attached: these stay refused, while the answer for IVfl changed
    // from E_NOINTERFACE to S_OK.
    for (const IID& iid : later) {
        void* answer = nullptr;
        EXPECT_EQ(m_instrument->QueryInterface(iid, &answer), E_NOINTERFACE) << guidToString(iid);
    }
    ComPtr<IUnknown> laser;
    EXPECT_EQ(m_instrument->QueryInterface(ILaser2::iid, laser.putVoid()), S_OK);
    double minimum = 0;
    double maximum = 0;
    EXPECT_EQ(m_instrument->ModuleRangeLimits(&minimum, &maximum), kNotAvailable);
    EXPECT_EQ(threadErrorDescription(), "This feature is not available on this module.");
}

TEST_F(InstrumentObject, RangeMessagesCarryTheirInsertsWithoutALineBreak)
{
    // Not attached: these range checks have to answer without a module.
    create();
    EXPECT_EQ(m_instrument->put_Ior(0.9), kBadIor);
    EXPECT_EQ(threadErrorDescription(), "Invalid indice of refraction (IOR): 0.9.  Must be between 1 and 2.");
    EXPECT_EQ(m_instrument->put_Helix(std::nan("")), kBadHelix);
    EXPECT_EQ(m_instrument->put_SpliceLossThreshold(5.01), kBadSpliceLossThreshold);
    EXPECT_EQ(threadErrorDescription(), "Invalid splice loss threshold: 5.01.  Must be between 0.01 and 5.");
}

// Each analysis default is taken within the range its limits give and refused outside it, the
// stored value left as it was; the backscatter's range lies 5 dB either side of the module's
// normalised value and its message prints two decimals.
TEST_F(InstrumentObject, EachAnalysisDefaultIsKeptWithinItsRange)
{
    // Has to come first: the backscatter cases are built from the normalised value read below.
    attach();
    // Formats as the message does, so the expected text can be built from a value known only at
    // run time. A normalised value of -80.0, for example, would give "-85.00" and "-75.00" as the
    // bounds.
    const auto fixed2 = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return std::string(text);
    };
    double normalized = 0.0;
    ASSERT_EQ(m_instrument->GetRbsByToken(TokenDefault, &normalized), S_OK);
    double lowest = 0.0;
    double highest = 0.0;
    ASSERT_EQ(m_instrument->GetReflectanceThresholdByToken(TokenMinimum, &lowest), S_OK);
    ASSERT_EQ(m_instrument->GetReflectanceThresholdByToken(TokenMaximum, &highest), S_OK);
    using Put = HRESULT (IInstrumentOrcaDispatch::*)(double);
    using Get = HRESULT (IInstrumentOrcaDispatch::*)(double*);
    const struct {
        const char* what;
        Put put;
        Get get;
        double inside;
        double outside;
        HRESULT refusal;
        // Matched as a prefix, which lets the reflectance case leave out the numbers that depend
        // on the module's limits.
        std::string message;
    } cases[] = {
        {"index of refraction", &IInstrumentOrcaDispatch::put_Ior, &IInstrumentOrcaDispatch::get_Ior, 1.4682, 2.5,
            kBadIor, "Invalid indice of refraction (IOR): 2.5.  Must be between 1 and 2."},
        {"helix factor", &IInstrumentOrcaDispatch::put_Helix, &IInstrumentOrcaDispatch::get_Helix, 0.0, std::nan(""),
            kBadHelix, "Invalid helix factor: nan."},
        {"backscatter", &IInstrumentOrcaDispatch::put_Rbs, &IInstrumentOrcaDispatch::get_Rbs, normalized + 4.5,
            normalized + 5.125, kBadRbs,
            "Invalid reflective back scattering (RBS): " + fixed2(normalized + 5.125) + ".  Must be between "
                + fixed2(normalized - 5.0) + " and " + fixed2(normalized + 5.0) + "."},
        {"splice loss threshold", &IInstrumentOrcaDispatch::put_SpliceLossThreshold,
            &IInstrumentOrcaDispatch::get_SpliceLossThreshold, 0.5, 0.0, kBadSpliceLossThreshold,
            "Invalid splice loss threshold: 0.  Must be between 0.01 and 5."},
        {"reflectance threshold", &IInstrumentOrcaDispatch::put_ReflectanceThreshold,
            &IInstrumentOrcaDispatch::get_ReflectanceThreshold, (lowest + highest) / 2, highest + 1.0,
            kBadReflectanceThreshold, "Invalid reflectance threshold: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The raw pointer is needed here, since a pointer to member is applied to the interface
        // itself.
        EXPECT_EQ((m_instrument.get()->*c.put)(c.inside), S_OK);
        EXPECT_EQ((m_instrument.get()->*c.put)(c.outside), c.refusal);
        // Read before the getter below is called, because that call may replace the error object.
        EXPECT_THAT(threadErrorDescription(), ::testing::StartsWith(c.message));
        double stored = NAN;
        EXPECT_EQ((m_instrument.get()->*c.get)(&stored), S_OK);
        EXPECT_EQ(stored, c.inside) << "the refused value is not kept";
    }
}

TEST_F(InstrumentObject, ASecondInitializeIsRefusedInPlainWords)
{
    attach();
    const auto& a = m_spec.address;
    EXPECT_EQ(m_instrument->Initialize(a.card, a.link, a.unit, a.slot, nullptr, nullptr), kAlreadyInitialized);
    EXPECT_EQ(threadErrorDescription(), "The module has already been initialized.");
}

TEST_F(InstrumentObject, AnUnknownCodeLeavesNoEarlierErrorObjectBehind)
{
    // Plants an error object as an earlier failure would leave it. If reportError left it in
    // place, a caller would read "an earlier failure" as the explanation of the new code; S_FALSE
    // from GetErrorInfo shows that none is left.
    SetErrorInfo(0, makeErrorInfo(GUID_NULL, u"earlier", u"an earlier failure"));
    EXPECT_EQ(reportError(CLSID_InstrumentOrca, IInstrumentOrcaDispatch::iid, hresultOf(0xC0041234)),
        hresultOf(0xC0041234));
    ComPtr<IErrorInfo> left;
    EXPECT_EQ(GetErrorInfo(0, left.put()), S_FALSE);
}

TEST_F(InstrumentObject, TheModuleEventSinkIgnoresEventsOfTheWrongShape)
{
    attach();
    auto sink = ComObject<CModuleOrcaEvents>::make();
    // The cast down to the implementation class works because the instrument's class is served
    // from this program, so the interface pointer belongs to the object itself and not to a proxy.
    sink->attach(dynamic_cast<CInstrumentOrca*>(static_cast<IInstrumentOrcaDispatch*>(m_instrument.get())));
    m_events.clear();
    // DISPPARAMS holds its arguments last first, so element 0, the one of the wrong type, is the
    // event's last argument.
    VARIANT arguments[3] = {};
    arguments[0].vt = VT_BSTR; // a time where a count belongs
    arguments[1].vt = VT_R8;
    arguments[2].vt = VT_R8;
    DISPPARAMS wrongTypes{arguments, nullptr, 3, 0};
    // Malformed events are dropped and still answered with S_OK; the empty log at the end shows
    // that nothing was passed on.
    EXPECT_EQ(sink->Invoke(11, IID_NULL, 0, DISPATCH_METHOD, &wrongTypes, nullptr, nullptr, nullptr), S_OK);
    // Starts one element later, which leaves two arguments of type VT_R8: the count is wrong this
    // time, not the string.
    DISPPARAMS tooFew{arguments + 1, nullptr, 2, 0};
    EXPECT_EQ(sink->Invoke(11, IID_NULL, 0, DISPATCH_METHOD, &tooFew, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(sink->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_TRUE(m_events.ids().empty());
    sink->detach();
}

TEST_F(InstrumentObject, RemoteControlAnswersItsIdentityAndKeepsItsRegisters)
{
    create();
    auto remote = comQuery<IIcRemoteServer>(m_instrument.get());
    Bstr text;
    ASSERT_EQ(remote->GetIdentification(text.put()), S_OK);
    // Before Initialize the serial number and the firmware version are empty, but their commas
    // stay, so the number of fields does not change.
    EXPECT_EQ(text.utf8(), "Rera Micro-Photonic Devices Inc.,,,");
    // The call fails and yet fills in the text, so a caller may read the output after E_FAIL here.
    ASSERT_EQ(remote->GetFaultText(text.put()), E_FAIL);
    EXPECT_EQ(text.utf8(), "Uninitialized");
    attach();
    ASSERT_EQ(remote->GetIdentification(text.put()), S_OK);
    Bstr firmware;
    ASSERT_EQ(m_instrument->get_FirmwareVersion(firmware.put()), S_OK);
    EXPECT_EQ(text.utf8(), "Rera Micro-Photonic Devices Inc.,," + m_spec.serialNumber + "," + firmware.utf8());
    // A raw BSTR, so that the test can check for a null pointer and not just for empty text.
    BSTR none = nullptr;
    EXPECT_EQ(remote->GetFaultText(&none), S_OK);
    EXPECT_EQ(none, nullptr);

    auto scpi = comQuery<IIcScpiModel>(m_instrument.get());
    USHORT value = 0;
    EXPECT_EQ(scpi->SetEnable1(0x12), S_OK);
    EXPECT_EQ(scpi->SetPositiveTransition2(3), S_OK);
    // Preset sets the transition filter from 3 to 0xFFFF but leaves the enable register at the
    // 0x12 written before.
    EXPECT_EQ(scpi->Preset(), S_OK);
    scpi->GetPositiveTransition2(&value);
    EXPECT_EQ(value, 0xFFFF);
    scpi->GetEnable1(&value);
    EXPECT_EQ(value, 0x12);
    LONG code = -1;
    ASSERT_EQ(remote->TakePendingError(text.put(), &code), S_OK);
    EXPECT_EQ(code, 0);
}

TEST_F(InstrumentObject, MonikerBindsTheModuleOfTheAddressAndReachesItAgainWhileHeld)
{
    ComPtr<IInstrumentOrcaDispatch> first;
    // The two names differ in letter case and in the options after the address, yet have to reach
    // one object: the address decides which instrument is meant.
    ASSERT_EQ(CoGetObject(u"rera.INSTRUMENT:addr(0.0.0.1):no_hosted", nullptr, IInstrumentOrcaDispatch::iid,
                  first.putVoid()),
        S_OK) << threadErrorDescription();
    ComPtr<IInstrumentOrcaDispatch> second;
    ASSERT_EQ(CoGetObject(u"Rera.Instrument:addr(0.0.0.1!Rera.InstrumentOrca.InstrumentOrca.1):modctrl(Rera.ModuleOrca.ModuleOrca.1)",
                  nullptr, IInstrumentOrcaDispatch::iid, second.putVoid()),
        S_OK);
    EXPECT_TRUE(isSameObject(first.get(), second.get()));
    ASSERT_EQ(first->WaitForReady(60), S_OK);
    SHORT card = -1, link = -1, unit = -1, slot = -1;
    ASSERT_EQ(first->GetLocation(&card, &link, &unit, &slot), S_OK);
    EXPECT_EQ(slot, 1);
    // Both references must go before the instrument can end. This test does not use bind(), so
    // TearDown knows nothing of the name and the wait has to be made here.
    first = nullptr;
    second = nullptr;
    EXPECT_TRUE(waitUntilNotRunning(u"Rera.Instrument:addr(0.0.0.1)"))
        << "the last client's release ends the instrument";
}

TEST_F(InstrumentObject, MonikerNamesThatAreNotFourDecimalNumbersAreRefused)
{
    // Among the faults are an address of three numbers, 256 as one past the largest value of a
    // byte, a letter, a sign, an empty number, a missing address, an empty modctrl and an unknown
    // option.
    const char16_t* names[] = {u"Rera.Instrument:addr(0.0.1):no_hosted", u"Rera.Instrument:addr(0.0.0.256)",
        u"Rera.Instrument:addr(0.0.0.x)", u"Rera.Instrument:addr(0.0.0.-1)", u"Rera.Instrument:no_hosted",
        u"Rera.Instrument:addr(0.0.0.1):modctrl()", u"Rera.Instrument:addr(0..0.1)", u"Other:addr(0.0.0.1)",
        u"Rera.Instrument:addr(0.0.0.1):unknown"};
    for (const char16_t* name : names) {
        ComPtr<IUnknown> object;
        EXPECT_EQ(CoGetObject(name, nullptr, IID_IUnknown, object.putVoid()), MK_E_SYNTAX) << utf16ToUtf8(name);
        // The refusal names what was asked for.
        EXPECT_NE(threadErrorDescription().find(utf16ToUtf8(name)), std::string::npos) << utf16ToUtf8(name);
    }
}

} // namespace
} // namespace instrument_orca::testing
