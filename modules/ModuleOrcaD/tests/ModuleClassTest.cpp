// The module class over a simulated newer-family module: identity and registration, the platform
// module interface, events through the connection point, start-up mode, calibration memory, the
// service interfaces and their dispatch identifiers, and the instance's lifetime.

#include "ModuleClassTestSupport.h"

#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/server/ComApi.h"

#include <algorithm>
#include <atomic>
#include <regex>
#include <thread>

namespace module_orcad::class_test {

namespace {

using engine_error::kAlreadyInitialized;
using engine_error::kNotInitialized;

std::string guidText(REFGUID guid)
{
    return guidToString(guid);
}

} // namespace

// Each variable starts at a value other than the one expected, for example -1 for the state and 0
// for the address, so a getter that answers S_OK without writing its result still fails the test.
TEST_F(ModuleClassTest, ANewObjectIsUninitialisedWithNoAddressAndTheFullStartupMode)
{
    create();
    LONG state = -1;
    EXPECT_EQ(m_module->GetModuleState(&state), S_OK);
    EXPECT_EQ(state, 0);
    SHORT a = 0, b = 0, c = 0, d = 0;
    EXPECT_EQ(m_module->GetLocation(&a, &b, &c, &d), S_OK);
    EXPECT_EQ(std::vector<SHORT>({a, b, c, d}), std::vector<SHORT>({-1, -1, -1, -1}));
    EModuleStartupMode mode = PowerOnOnly;
    EXPECT_EQ(as<IStartupOptions>()->get_StartupMode(&mode), S_OK);
    EXPECT_EQ(mode, NormalDsp);
}

// The mode is first moved off NormalDsp, the mode of a new object. A refused put that fell back to
// that default would then show up as a change, just like one that stored the bad value.
TEST_F(ModuleClassTest, StartupModeOutsideItsRangeIsRefusedAndKeepsTheMode)
{
    create();
    auto options = as<IStartupOptions>();
    ASSERT_EQ(options->put_StartupMode(MinimumDsp), S_OK);
    for (LONG value : {0, 5}) {
        EXPECT_EQ(options->put_StartupMode(static_cast<EModuleStartupMode>(value)), E_INVALIDARG) << value;
        EModuleStartupMode mode = NormalDsp;
        options->get_StartupMode(&mode);
        EXPECT_EQ(mode, MinimumDsp) << value;
    }
}

// Setting the mode also sets power management, but the link runs one way: turning power management
// on by itself afterwards leaves the mode at PowerOnOnly.
TEST_F(ModuleClassTest, StartupModeSwitchesPowerManagementWhichStaysSettableOnItsOwn)
{
    create();
    auto options = as<IStartupOptions>();
    auto services = as<ILowLevelServices>();
    VARIANT_BOOL managed = VARIANT_FALSE;
    ASSERT_EQ(options->put_StartupMode(PowerOnOnly), S_OK);
    services->get_PowerManagement(&managed);
    EXPECT_EQ(managed, VARIANT_FALSE);
    ASSERT_EQ(services->put_PowerManagement(VARIANT_TRUE), S_OK);
    services->get_PowerManagement(&managed);
    EXPECT_EQ(managed, VARIANT_TRUE);
    EModuleStartupMode mode = NormalDsp;
    options->get_StartupMode(&mode);
    EXPECT_EQ(mode, PowerOnOnly);
    // The value is not read between these two puts. The check covers the end state: after
    // BootLoaderOnly and then MinimumDsp, power management is on.
    ASSERT_EQ(options->put_StartupMode(BootLoaderOnly), S_OK);
    ASSERT_EQ(options->put_StartupMode(MinimumDsp), S_OK);
    services->get_PowerManagement(&managed);
    EXPECT_EQ(managed, VARIANT_TRUE);
}

TEST_F(ModuleClassTest, RegisterMembersBeforeInitialisationAnswerNotInitialisedUnderTheirOwnInterface)
{
    create();
    auto services = as<ILowLevelServices7>();
    SHORT dac = 0;
    EXPECT_EQ(services->get_VlasDac(&dac), kNotInitialized);
    const auto error = com_testing::takeThreadError();
    EXPECT_EQ(error.description, "Cannot perform this operation because the module has not been initialized.");
    // The call went through an ILowLevelServices7 pointer, yet the error carries the base
    // interface that declares VlasDac. A client that matches errors by interface depends on this.
    EXPECT_EQ(error.iid, ILowLevelServices::iid);
    // Through the dual interface the error still names the interface that declares the member.
    VARIANT_BOOL on = VARIANT_FALSE;
    EXPECT_EQ(as<_IModuleOrcaD>()->get_AdcOn(&on), kNotInitialized);
    EXPECT_EQ(com_testing::takeThreadError().iid, ILowLevelServices2::iid);
    // The null check comes before the state check: the module is still uninitialised here, but a
    // null result pointer is answered with E_POINTER and not with kNotInitialized.
    EXPECT_EQ(services->get_VlasDac(nullptr), E_POINTER);
    VARIANT_BOOL managed = VARIANT_FALSE;
    // Power management is a setting of the object and not a register member, so it can be read
    // before initialisation.
    EXPECT_EQ(services->get_PowerManagement(&managed), S_OK);
}

TEST_F(ModuleClassTest, IdentificationCannotBeReplacedAndSaysSo)
{
    create();
    auto eeproms = as<IEeproms2>();
    EXPECT_EQ(eeproms->put_Identification(nullptr), E_INVALIDARG);
    ComPtr<IEepromIdentification> identification;
    // A real identification object is needed to get past the argument check. Null is refused with
    // E_INVALIDARG, and only a valid object reaches the E_NOTIMPL answer.
    ASSERT_EQ(CoCreateInstance(CLSID_EepromIdentification, nullptr, CLSCTX_INPROC_SERVER,
                  IEepromIdentification::iid, identification.putVoid()),
        S_OK);
    EXPECT_EQ(eeproms->put_Identification(identification.get()), E_NOTIMPL);
    EXPECT_EQ(com_testing::takeThreadError().iid, IEeproms::iid);
}

// S_FALSE is a success code, so the exact value has to be compared; a SUCCEEDED test would accept
// the unsupported interfaces as well.
TEST_F(ModuleClassTest, ErrorInformationIsOfferedForTheClassInterfacesOnly)
{
    create();
    auto support = as<ISupportErrorInfo>();
    const std::vector<std::pair<GUID, HRESULT>> cases = {
        {IPlatformModule::iid, S_OK}, {ILowLevelServices3::iid, S_OK}, {IAcquisitionConfig6::iid, S_OK},
        {IVflCalibration::iid, S_OK}, {IID_IDispatch, S_FALSE}, {IConnectionPointContainer::iid, S_FALSE}};
    for (const auto& [iid, expected] : cases)
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), expected) << guidText(iid);
}

TEST_F(ModuleClassTest, OnlyTheModuleEventInterfaceIsAConnectionPoint)
{
    create();
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(as<IConnectionPointContainer>()->FindConnectionPoint(IID_IDispatch, point.put()),
        CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(point);
}

TEST_F(ModuleClassTest, AdviseCookiesAreACountNotTheSinkAddress)
{
    create();
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(as<IConnectionPointContainer>()->FindConnectionPoint(_IModuleOrcaEvents::iid, point.put()), S_OK);
    EventRecorder second;
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(second.sink(), &cookie), S_OK);
    // create() has already advised the fixture's recorder and kept its cookie in m_cookie, so this
    // second subscription must get the next number.
    EXPECT_EQ(cookie, m_cookie + 1);
    EXPECT_NE(cookie, static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(second.sink())));
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    // A cookie is spent once it has been used, and a second Unadvise with it finds no connection.
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
}

// The identifier is 0x60020000 plus the zero-based position: VlasDac is third and gets 0x60020002,
// while SetAcquisitionParameters at position 39 gets 0x60020027. Inserting, removing or moving a
// member shifts all the later ones, and clients that stored the numbers would then call the wrong
// member. The samples are spread over the sequence so that a shift in the middle is noticed.
TEST_F(ModuleClassTest, DualInterfaceMembersCarryTheirPositionAsDispatchIdentifier)
{
    create();
    auto dual = as<IDispatch>();
    // Position in the member sequence, a property's put sharing its get's identifier.
    const std::vector<std::pair<const char16_t*, DISPID>> cases = {
        {u"WriteByte", 0x60020000}, {u"ReadByte", 0x60020001}, {u"VlasDac", 0x60020002},
        {u"ApdTemperature", 0x6002000C}, {u"SetAcquisitionParameters", 0x60020027},
        {u"AcquisitionSamples", 0x6002003C}, {u"AcquisitionSamplesVariant", 0x6002003F},
        {u"WaitForDataReady", 0x60020042}, {u"GetFpgaVersion", 0x6002004D}, {u"Calibration", 0x60020052},
        {u"StartPWM", 0x60020065}, {u"VlasMax", 0x60020067}, {u"ReadApdOpticalPower", 0x6002006C},
        {u"VflCalibrationEnable", 0x6002007A}, {u"WriteCalibrationVersion", 0x6002007E},
        {u"DumpAllModuleRegisters", 0x6002008C}, {u"SetApdTemperature", 0x60020098}};
    for (const auto& [name, expected] : cases) {
        // GetIDsOfNames takes pointers to non-const strings although it only reads the names,
        // hence the cast.
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        DISPID id = 0;
        ASSERT_EQ(dual->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << utf16ToUtf8(name);
        EXPECT_EQ(id, expected) << utf16ToUtf8(name);
    }
    // A name that is not a member of the dual interface must fail to resolve and not receive some
    // neighbouring identifier.
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"GetApdGain")};
    DISPID id = 0;
    EXPECT_NE(dual->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
}

// bringUp() returns after InitDone has arrived, so the state and the address read below are the
// settled ones. The second attempt is refused directly by the return value of Initialize, with no
// event to wait for.
TEST_F(ModuleClassTest, InitialisationReachesInitDoneAndASecondOneIsRefused)
{
    bringUp();
    LONG state = -1;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, 2);
    SHORT a = 0, b = 0, c = 0, d = 0;
    m_module->GetLocation(&a, &b, &c, &d);
    EXPECT_EQ(std::vector<SHORT>({a, b, c, d}), (std::vector<SHORT>{SHORT(m_setup.address.card),
                                                    SHORT(m_setup.address.link), SHORT(m_setup.address.unit),
                                                    SHORT(m_setup.address.slot)}));
    EXPECT_EQ(initialize(), kAlreadyInitialized);
    const auto error = com_testing::takeThreadError();
    // The text is compared letter for letter, so this literal and the server's message have to
    // change together.
    EXPECT_EQ(error.description, "Cannot initialize the module because it is already intialized.");
    EXPECT_EQ(error.iid, IPlatformModule::iid);
    EXPECT_EQ(error.source, "Rera.ModuleOrcaD.ModuleOrcaD.1");
}

TEST_F(ModuleClassTest, FpgaVersionIsFourUpperCaseHexadecimalFields)
{
    bringUp();
    Bstr text;
    ASSERT_EQ(m_module->GetFpgaVersion(text.put()), S_OK);
    EXPECT_TRUE(std::regex_match(toUtf8(text.get()), std::regex("FPGA [0-9A-F]+\\.[0-9A-F]+\\.[0-9A-F]+\\.[0-9A-F]+")))
        << toUtf8(text.get());
    // The same version is read as four numbers through the other interface and formatted here. The
    // fields have no zero padding: 1, 10, 0 and 255 would give "FPGA 1.A.0.FF".
    LONG fields[4] = {};
    ASSERT_EQ(as<ILowLevelServices>()->GetFpgaVersion(&fields[0], &fields[1], &fields[2], &fields[3]), S_OK);
    char expected[64];
    std::snprintf(expected, sizeof expected, "FPGA %lX.%lX.%lX.%lX", long(fields[0]), long(fields[1]),
        long(fields[2]), long(fields[3]));
    EXPECT_EQ(toUtf8(text.get()), expected);
}

// Bits beyond a register's width are dropped without an error. VlasDac keeps 12 bits, so 0x1234
// reads back as 0x234, and EP keeps 18, so 0x7FFFF reads back as 0x3FFFF. Averages and Tec2Dac are
// given values that fit and must return unchanged.
TEST_F(ModuleClassTest, RegisterMembersReachTheModuleRegistersWithTheirMasks)
{
    bringUp();
    auto services = as<ILowLevelServices7>();
    struct Case {
        const char* name;
        // The members differ in type (SHORT, BYTE, LONG), so each pair is wrapped to take and give
        // a LONG, which lets one loop check them all.
        std::function<HRESULT(LONG)> put;
        std::function<HRESULT(LONG*)> get;
        LONG written;
        LONG readBack;
    };
    const std::vector<Case> cases = {
        {"VlasDac", [&](LONG v) { return services->put_VlasDac(SHORT(v)); },
            [&](LONG* v) { SHORT s = 0; HRESULT hr = services->get_VlasDac(&s); *v = s; return hr; }, 0x1234, 0x234},
        {"Pwc", [&](LONG v) { return services->put_Pwc(SHORT(v)); },
            [&](LONG* v) { SHORT s = 0; HRESULT hr = services->get_Pwc(&s); *v = s; return hr; }, 0x0FFF, 0x7FF},
        {"EP", [&](LONG v) { return services->put_EP(v); }, [&](LONG* v) { return services->get_EP(v); }, 0x7FFFF,
            0x3FFFF},
        {"Averages", [&](LONG v) { return services->put_Averages(v); },
            [&](LONG* v) { return services->get_Averages(v); }, 4096, 4096},
        {"Phases", [&](LONG v) { return services->put_Phases(BYTE(v)); },
            [&](LONG* v) { BYTE b = 0; HRESULT hr = services->get_Phases(&b); *v = b; return hr; }, 0xFF, 127},
        {"Tec2Dac", [&](LONG v) { return services->put_Tec2Dac(v); }, [&](LONG* v) { return services->get_Tec2Dac(v); },
            0x123, 0x123},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.put(c.written), S_OK) << c.name;
        LONG value = -1;
        ASSERT_EQ(c.get(&value), S_OK) << c.name;
        EXPECT_EQ(value, c.readBack) << c.name;
    }
}

// The write and the read use different high bytes, 0x12 and 0x34, with the same low byte 0x42.
// Both must reach register 0x42, which shows that the high byte plays no part.
TEST_F(ModuleClassTest, MultiplexedAccessUsesTheLowByteOfTheAddress)
{
    bringUp();
    auto services = as<ILowLevelServices>();
    ASSERT_EQ(services->WriteMultiplexByte(0x1242, 0x5A), S_OK); // register 0x42: the added samples
    // The register is read from the simulation directly, so a write and a read that went wrong in
    // the same way could not hide each other.
    EXPECT_EQ(simulated().registerValue(0x42) & 0xFF, 0x5Au);
    BYTE value = 0;
    ASSERT_EQ(services->ReadMultiplexByte(0x3442, &value), S_OK);
    EXPECT_EQ(value, 0x5A);
}

TEST_F(ModuleClassTest, RegisterAndMemoryTestsPassOnTheSimulatedModule)
{
    bringUp();
    // The streamed description is evaluated only when the check fails, so the thread's error is
    // left alone on success.
    EXPECT_EQ(as<ILowLevelServices2>()->PerformModuleRegistersTest(), S_OK)
        << com_testing::takeThreadError().description;
    VARIANT_BOOL passed = VARIANT_FALSE;
    // The memory test reports in two ways, an HRESULT for the call and a flag for the outcome, and
    // both have to be checked.
    EXPECT_EQ(as<ILowLevelServices>()->PerformModuleMemoryTest(&passed), S_OK)
        << com_testing::takeThreadError().description;
    EXPECT_EQ(passed, VARIANT_TRUE);
}

TEST_F(ModuleClassTest, CalibrationCopiesAreIndependentAndUnchanged)
{
    bringUp();
    auto eeproms = as<IEeproms>();
    ComPtr<IEepromCalibration> first;
    ComPtr<IEepromCalibration> second;
    ASSERT_EQ(eeproms->get_Calibration(first.put()), S_OK) << com_testing::takeThreadError().description;
    ASSERT_EQ(eeproms->get_Calibration(second.put()), S_OK);
    EXPECT_NE(first.get(), second.get());
    auto persist = comQuery<IPersistStreamInit>(first.get());
    ASSERT_TRUE(persist);
    // The dirty state is read before the model name is changed below, because it describes the
    // copy as it was handed out.
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    Bstr model;
    ASSERT_EQ(first->get_ModelName(model.put()), S_OK);
    Bstr changed(u"Changed");
    ASSERT_EQ(first->put_ModelName(changed.get()), S_OK);
    Bstr other;
    second->get_ModelName(other.put());
    EXPECT_EQ(toUtf8(other.get()), toUtf8(model.get()));
    // The module's own name is read last: changing the first copy must reach neither the second
    // copy nor the module itself.
    Bstr name;
    ComPtr<IModuleInfo> info = as<IModuleInfo>();
    ASSERT_EQ(info->get_Name(name.put()), S_OK);
    EXPECT_EQ(toUtf8(name.get()), toUtf8(model.get()));
}

// Both interfaces declare a get_FiberCode. The test asks that each of them answers and does not
// compare the two codes.
TEST_F(ModuleClassTest, FiberCodesOfTheModuleAndOfTheAcquisitionAreSeparateMembers)
{
    bringUp();
    EFiberCode moduleCode = FiberF;
    EFiberCode acquisitionCode = FiberF;
    EXPECT_EQ(as<IModuleInfo>()->get_FiberCode(&moduleCode), S_OK);
    EXPECT_EQ(as<IAcquisitionConfig3>()->get_FiberCode(&acquisitionCode), S_OK);
    EXPECT_EQ(as<IModuleInfo>()->get_FiberCode(nullptr), E_POINTER);
    LONG number = 0;
    EXPECT_EQ(as<IModuleInfo>()->get_ModelNumber(&number), S_OK);
    EXPECT_EQ(number, 155);
}

// NaN needs its own case because every ordered comparison with it is false, so a check written as
// "below the minimum or above the maximum" would let it through.
TEST_F(ModuleClassTest, ModulationValuesThatAreNotFiniteAreRefusedThroughTheFaces)
{
    bringUp();
    auto laser = as<ILaser>();
    double before = 0.0;
    laser->get_ModulationValue(&before);
    EXPECT_EQ(laser->put_ModulationValue(std::numeric_limits<double>::infinity()), E_INVALIDARG);
    EXPECT_EQ(laser->put_ModulationValue(std::numeric_limits<double>::quiet_NaN()), E_INVALIDARG);
    double after = 0.0;
    laser->get_ModulationValue(&after);
    // An exact comparison is right here: a refused value must leave the stored one untouched, not
    // merely close.
    EXPECT_EQ(after, before);
    EXPECT_EQ(com_testing::takeThreadError().iid, ILaser::iid);
}

TEST_F(ModuleClassTest, WavelengthsThroughTheLaserAndTheConfigurationAreOneList)
{
    bringUp();
    SafeArrayValue fromLaser;
    SafeArrayValue fromConfig;
    ASSERT_EQ(as<ILaser>()->get_Wavelengths(fromLaser.put()), S_OK);
    ASSERT_EQ(as<IAcquisitionConfig>()->get_Wavelengths(fromConfig.put()), S_OK);
    EXPECT_EQ(fromLaser.toVector<double>(), fromConfig.toVector<double>());
    // Two empty lists would also be equal, so the list must hold at least one wavelength for the
    // comparison to mean anything.
    EXPECT_FALSE(fromConfig.toVector<double>()->empty());
}

TEST_F(ModuleClassTest, ModeOutsideTheEnumerationIsRefusedAndTheModeKept)
{
    bringUp();
    auto config = as<IAcquisitionConfig>();
    ASSERT_EQ(config->put_Mode(Averaging), S_OK);
    EXPECT_EQ(config->put_Mode(static_cast<EAcquisitionMode>(4)), E_INVALIDARG);
    EAcquisitionMode mode = Time;
    config->get_Mode(&mode);
    EXPECT_EQ(mode, Averaging);
    // Zero is the lowest connector loss accepted. The values after it probe just below that limit
    // and the NaN case.
    EXPECT_EQ(config->put_ConnectorLoss(0.0), S_OK);
    EXPECT_EQ(config->put_ConnectorLoss(-0.1), E_INVALIDARG);
    EXPECT_EQ(config->put_ConnectorLoss(std::numeric_limits<double>::quiet_NaN()), E_INVALIDARG);
}

TEST_F(ModuleClassTest, ResultsBeforeAnyAcquisitionAreEmptyArraysAndNotProvidedPropInfo)
{
    bringUp();
    auto results = as<IAcquisitionResults2>();
    SafeArrayValue samples;
    ASSERT_EQ(results->get_Samples(samples.put()), S_OK);
    // The array itself must exist and have no elements, so a client can ask for its bounds without
    // first testing for null.
    ASSERT_TRUE(samples);
    EXPECT_EQ(samples.size(), 0u);
    SafeArrayValue info;
    EXPECT_EQ(results->get_PropInfo(info.put()), E_NOTIMPL);
    EXPECT_EQ(com_testing::takeThreadError().source, "Rera.ModuleOrcaD.ModuleOrcaD.1");
    ComPtr<ITrace> trace;
    ASSERT_EQ(results->get_Trace(trace.put()), S_OK) << com_testing::takeThreadError().description;
    ASSERT_TRUE(trace);
    auto single = comQuery<ISinglePulseTrace>(trace.get());
    ComPtr<IAcquisitionDataCollection> records;
    ASSERT_EQ(single->get_AcquisitionDatas(records.put()), S_OK);
    // The trace object exists before any acquisition, but its record collection is null although
    // the call answers S_OK. Callers have to test the pointer as well as the result.
    EXPECT_FALSE(records);
    EXPECT_EQ(results->get_Trace(nullptr), E_POINTER);
}

TEST_F(ModuleClassTest, ReleasingTheLastReferenceInsideAnEventDestroysTheInstanceOnce)
{
    create();
    std::atomic<bool> released{false};
    // detach() hands the reference over without releasing it. The handler's Release then drops the
    // reference the test held, and TearDown has nothing left to release a second time.
    IPlatformModule* module = m_module.detach();
    // The handler is installed before Initialize, since InitDone may arrive at any moment after
    // that call. The flag is atomic because the handler may run on another thread.
    m_events->onEvent(event::InitDone, [&] {
        module->Release();
        released = true;
    });
    const auto& a = m_setup.address;
    ASSERT_EQ(module->Initialize(SHORT(a.card), SHORT(a.link), SHORT(a.unit), SHORT(a.slot), -1), S_OK);
    ASSERT_EQ(m_events->waitFor(event::InitDone).dispid, event::InitDone);
    // The teardown ends by closing the module's usage records: wait for it, so that it does not
    // overlap the next test.
    const auto allClosed = [] {
        long open = 0;
        // Each opening counts +1 and each closing -1, so the sum is back at 0 once every record is
        // closed; two openings and one closing give 1.
        for (const auto& event : modulebus::SimulatedPlatform::instance().usageHistory())
            open += event.open ? 1 : -1;
        return open <= 0;
    };
    // The wait is bounded at 3000 rounds of 10 ms, about 30 seconds. The loop also ends when that
    // time runs out, which is why both conditions are checked again after it.
    for (int i = 0; i < 3000 && !(released && allClosed()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(released);
    EXPECT_TRUE(allClosed());
}

} // namespace module_orcad::class_test
