/*
 * Checks what the module object answers over its life: freshly created, refused a position, bound
 * to one, and asked for its interfaces and type information. The shared fixture has configured a
 * simulated platform before a test body runs. A test that calls create() alone sees an unbound
 * object, while bringUp() also initialises it and waits for InitDone. Where an error text is
 * checked, it is read straight after the failing call.
 */
#include "ModuleOrcaTestSupport.h"

#include <gmock/gmock.h>

namespace module_orca::testing {
namespace {

using ModuleLifecycle = ModuleTest;

TEST_F(ModuleLifecycle, AFreshObjectKnowsNoPositionAndRefusesIdentityMembers)
{
    create();
    // The position starts at 0 here, and the state and the lights below start at -1, so each
    // expected value shows that the call wrote its output.
    SHORT card = 0, link = 0, unit = 0, slot = 0;
    EXPECT_EQ(m_module->GetLocation(&card, &link, &unit, &slot), S_OK);
    EXPECT_EQ((std::vector<SHORT>{card, link, unit, slot}), (std::vector<SHORT>{-1, -1, -1, -1}));
    LONG state = -1;
    EXPECT_EQ(m_module->GetModuleState(&state), S_OK);
    EXPECT_EQ(state, 0);
    Bstr serial;
    EXPECT_EQ(m_module->GetSerialNumber(serial.put()), kNotInitialized);
    EXPECT_EQ(errorDescription(), "The module has not been initialized.");
    SAFEARRAY* wavelengths = nullptr;
    EXPECT_EQ(as<IAcquisitionConfig>()->get_Wavelengths(&wavelengths), S_OK);
    // doubles() gives an empty vector for a null array as well as for one without elements, so
    // either answer passes.
    EXPECT_TRUE(doubles(wavelengths).empty());
    VARIANT_BOOL lights = -1;
    EXPECT_EQ(m_module->GetLights(&lights), S_OK);
    EXPECT_EQ(lights, 0);
}

TEST_F(ModuleLifecycle, InitializeEndsInInitDoneWithTheModulesLists)
{
    bringUp();
    LONG state = 0;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Ready);
    auto config = as<IAcquisitionConfig>();
    SAFEARRAY* array = nullptr;
    ASSERT_EQ(config->get_Wavelengths(&array), S_OK);
    // The order of the list counts too. The tolerance is a millionth of a nanometre, enough only
    // for rounding in the doubles.
    EXPECT_THAT(doubles(array), ::testing::ElementsAre(::testing::DoubleNear(1310e-9, 1e-15),
                                    ::testing::DoubleNear(1550e-9, 1e-15)));
    // doubles() has destroyed the first array, so the pointer can be reused without leaking it.
    ASSERT_EQ(config->get_Ranges(&array), S_OK);
    EXPECT_EQ(doubles(array).size(), 12u);
    double wavelength = 0;
    config->get_Wavelength(&wavelength);
    EXPECT_NEAR(wavelength, 1310e-9, 1e-15);
    Bstr serial;
    ASSERT_EQ(m_module->GetSerialNumber(serial.put()), S_OK);
    EXPECT_EQ(toUtf8(serial.get()), m_spec.serialNumber);
    LONG identifier = 0;
    m_module->GetIdentifier(&identifier);
    EXPECT_EQ(identifier, 5084);
    // The recorder was connected before Initialize, so an Error event raised on the way to
    // InitDone would be counted.
    EXPECT_EQ(m_events->count(event::Error), 0u);
}

TEST_F(ModuleLifecycle, ASecondInitializeNamesThePositionInUse)
{
    bringUp();
    EXPECT_EQ(initialize(), kAlreadyBound);
    EXPECT_EQ(errorDescription(), "The module is already using the position at Card:0 Link:0 Unit:0 Slot:1.");
}

TEST_F(ModuleLifecycle, NoModuleAtThePositionFailsAndMayBeRetried)
{
    create();
    // The platform holds one module, at slot 1, so slot 7 is empty. The same object must bind
    // afterwards: a failed attempt may not leave it half bound.
    EXPECT_TRUE(FAILED(m_module->Initialize(0, 0, 0, 7, -1)));
    LONG state = -1;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Uninitialized);
    EXPECT_EQ(initialize(), S_OK);
}

TEST_F(ModuleLifecycle, IdentifiersOutsideTheFamilyAreNotAModule)
{
    struct Case {
        std::uint16_t identifier;
        HRESULT expected;
    };
    // The accepted range is 376 to 402 with both ends included; 375 and 403 lie just outside it.
    for (const Case& c : {Case{375, kNotPresent}, Case{403, kNotPresent}, Case{376, S_OK}, Case{402, S_OK}}) {
        auto spec = modulebus::defaultModuleSetup();
        spec.busIdentifier = c.identifier;
        configure(spec);
        create();
        EXPECT_EQ(initialize(), c.expected) << "bus identifier " << c.identifier;
        // Released here so that the object is gone before the next round configures the platform
        // again and create() replaces the recorder.
        m_module = nullptr;
    }
}

TEST_F(ModuleLifecycle, QueriesAnswerOneFacePerInterfacePair)
{
    bringUp();
    auto results = as<IAcquisitionResults>();
    auto results2 = as<IAcquisitionResults2>();
    // The smart pointers have different types, so the raw addresses are compared: equal ones mean
    // that a single interface pointer serves both identifiers.
    EXPECT_EQ(static_cast<void*>(results.get()), static_cast<void*>(results2.get()));
    auto laser = as<ILaser>();
    auto laser2 = as<ILaser2>();
    ASSERT_TRUE(laser);
    EXPECT_EQ(static_cast<void*>(laser.get()), static_cast<void*>(laser2.get()));
    EXPECT_EQ(static_cast<void*>(as<IDispatch>().get()), static_cast<void*>(as<IModuleOrcaDispatch>().get()));
    EXPECT_TRUE(as<IVfl>()) << "the default module has a locator";
    auto support = as<ISupportErrorInfo>();
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IVfl::iid), S_OK);
    // S_FALSE is itself a success code, so the exact value is compared; a SUCCEEDED check could
    // not tell it from S_OK.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IConnectionPointContainer::iid), S_FALSE);
}

TEST_F(ModuleLifecycle, ClassInformationDescribesTheCoclassAndItsDefaultSource)
{
    create();
    auto info = as<IProvideClassInfo>();
    auto info2 = as<IProvideClassInfo2>();
    ASSERT_TRUE(info2);
    EXPECT_EQ(static_cast<void*>(info.get()), static_cast<void*>(info2.get()));
    auto support = as<ISupportErrorInfo>();
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IProvideClassInfo::iid), S_FALSE);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IProvideClassInfo2::iid), S_FALSE);
    GUID source{};
    EXPECT_EQ(info2->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_EQ(source, IID__IModuleOrcaEvents);

    ComPtr<ITypeInfo> coclass;
    ASSERT_EQ(info->GetClassInfo(coclass.put()), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(coclass->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->typekind, TKIND_COCLASS);
    EXPECT_EQ(attr->guid, CLSID_ModuleOrca);
    // Copied out because attr may not be read once ReleaseTypeAttr has been called.
    const UINT implTypes = attr->cImplTypes;
    coclass->ReleaseTypeAttr(attr);
    Bstr name;
    coclass->GetDocumentation(MEMBERID_NIL, name.put(), nullptr, nullptr, nullptr);
    EXPECT_EQ(name.utf8(), "ModuleOrca");

    constexpr INT kDefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
    std::vector<std::string> listed, defaultSources;
    for (UINT index = 0; index < implTypes; ++index) {
        INT flags = 0;
        HREFTYPE refType = 0;
        ComPtr<ITypeInfo> target;
        ASSERT_EQ(coclass->GetImplTypeFlags(index, &flags), S_OK);
        ASSERT_EQ(coclass->GetRefTypeOfImplType(index, &refType), S_OK);
        ASSERT_EQ(coclass->GetRefTypeInfo(refType, target.put()), S_OK) << "interface #" << index;
        Bstr interfaceName;
        target->GetName(interfaceName.put());
        listed.push_back(interfaceName.utf8());
        // Both bits must be set. With default = 1 and source = 2 the mask is 3: a default incoming
        // interface gives 1 and a source that is not the default gives 2, so neither is listed.
        if ((flags & kDefaultSource) == kDefaultSource)
            defaultSources.push_back(interfaceName.utf8());
    }
    EXPECT_THAT(defaultSources, ::testing::ElementsAre("_IModuleOrcaEvents"));
    EXPECT_THAT(listed, ::testing::Contains("IPlatformModule")) << "described by the platform's own library";
}

TEST_F(ModuleLifecycle, TheLocatorIsNotOfferedBeforeBinding)
{
    create();
    ComPtr<IVfl> vfl;
    // The same query succeeds after bringUp() with the default module, so the answer depends on
    // the binding and not on the class alone.
    EXPECT_EQ(m_module->QueryInterface(IVfl::iid, vfl.putVoid()), E_NOINTERFACE);
    EXPECT_FALSE(vfl);
}

} // namespace
} // namespace module_orca::testing
