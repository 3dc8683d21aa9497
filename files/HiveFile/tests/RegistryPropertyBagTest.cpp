/*
 * Checks a COM property bag that keeps its values in a registry file, under one folder path. Tests
 * write through IPropertyBag or IPropertyBag2, then look at the result from two sides: they read
 * it back through a bag, or they query the file underneath, which shows how a value is stored. The
 * VARIANT handed to Read is input as well as output, since its type on entry selects a conversion,
 * a default or an object to load in place. Objects become subfolders that hold their class id,
 * from which a later read creates them again.
 */
#include "ComTestSupport.h"

#include "files/HiveFile/HiveFileErrors.h"
#include "files/HiveFile/RegistryPropertyBag.h"
#include "files/HiveFile/tests/support/GaugeObject.h"
#include "platform/server/ComApi.h"

#include <cstring>

using namespace hive_test;

namespace {

constexpr CLSID kUnregisteredClass = makeGuid("{0C7D3E51-55A2-4B0C-9E8B-3B1F2A6D9C44}");

// A null file is accepted and gives an unbound bag, which AnUnboundBagRefusesToWork relies on.
ComPtr<IRegistryPropertyBag> newBag(IRegistryFile* file, const char16_t* path)
{
    auto bag = ComObject<CRegistryPropertyBag>::make();
    bag->put_RegistryFile(file);
    bag->put_path(Bstr(path));
    return ComPtr<IRegistryPropertyBag>(static_cast<IRegistryPropertyBag*>(bag.get()));
}

// Gives the 16 bytes of the class id as they lie in memory, the same form the bag stores in its
// CLSID value.
std::vector<std::uint8_t> classBytes(REFCLSID clsid)
{
    std::vector<std::uint8_t> bytes(sizeof clsid);
    std::memcpy(bytes.data(), &clsid, sizeof clsid);
    return bytes;
}

// Members are built in declaration order and destroyed in reverse. m_bag must stay below m_file,
// because its initialiser passes m_file.get().
class RegistryPropertyBagTest : public ::testing::Test {
protected:
    GaugeClasses m_classes;
    ScratchFolder m_folder;
    ComPtr<IRegistryFile> m_file = newRegistryFile();
    ComPtr<IPropertyBag> m_bag = newBag(m_file.get(), u"Document").as<IPropertyBag>();

    HRESULT writeObject(const char16_t* name, IUnknown* object)
    {
        Variant value(object);
        return m_bag->Write(name, value.get());
    }
};

TEST_F(RegistryPropertyBagTest, NestedObjectsAreRecreatedByClassIdAfterAFileRoundTrip)
{
    for (const CLSID& clsid : { CLSID_Gauge, CLSID_BatchGauge }) {
        SCOPED_TRACE(guidToString(clsid));
        const auto original = makeGauge(clsid, u"Fiber 1", 2);
        ASSERT_TRUE(original);
        // Both classes use the same file and property name, so the folder from the first pass has
        // to go before the second object is written.
        m_file->Clear();
        ASSERT_EQ(writeObject(u"Fiber", original.get()), S_OK);
        ASSERT_EQ(m_file->Save(m_folder.name("bag.trc"), VARIANT_TRUE), S_OK);

        // Loading into a new file object and reading through a new bag means the copy has to come
        // from the saved bytes, not from the original pointer.
        auto loaded = newRegistryFile();
        ASSERT_EQ(loaded->Load(m_folder.name("bag.trc"), VARIANT_FALSE), S_OK);
        auto bag = newBag(loaded.get(), u"Document").as<IPropertyBag>();
        Variant value;
        ASSERT_EQ(bag->Read(u"Fiber", value.put(), nullptr), S_OK);
        ASSERT_EQ(value.vt(), VT_UNKNOWN);
        const auto copy = ComPtr<IUnknown>(value.unknownValue()).as<IGauge>();
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), original.get());
        EXPECT_EQ(describeGauge(copy.get()), describeGauge(original.get()));
    }
}

TEST_F(RegistryPropertyBagTest, AnObjectIsAFolderWhoseFirstValueIsItsClassId)
{
    ASSERT_EQ(writeObject(u"Fiber", makeGauge(CLSID_Gauge, u"F").get()), S_OK);
    Bstr name;
    // Preset to a different kind, so the ByteNode expected below must come from the call.
    ENodeType kind = FolderNode;
    VARIANT_BOOL found = VARIANT_FALSE;
    m_file->InfoComponentGet(Bstr(u"Document\\Fiber"), 0, name.put(), &kind, &found);
    EXPECT_EQ(name.view(), u"CLSID");
    EXPECT_EQ(kind, ByteNode);
    EXPECT_EQ(readBytes(m_file.get(), u"Document\\Fiber", u"CLSID"), classBytes(CLSID_Gauge));
    m_file->InfoComponentGet(Bstr(u"Document\\Fiber"), 1, name.put(), &kind, &found);
    EXPECT_EQ(name.view(), u"Label");
}

TEST_F(RegistryPropertyBagTest, TheCallersObjectLoadsItselfInPlace)
{
    writeObject(u"Fiber", makeGauge(CLSID_Gauge, u"stored").get());
    // The target's class differs from the stored one. Read still loads into it and hands back the
    // same pointer, so with an object supplied the stored class id does not decide what gets
    // filled.
    const auto target = makeGauge(CLSID_BatchGauge, u"before");
    Variant value(static_cast<IUnknown*>(target.get()));
    ASSERT_EQ(m_bag->Read(u"Fiber", value.get(), nullptr), S_OK);
    EXPECT_EQ(value.unknownValue(), static_cast<IUnknown*>(target.get()));
    Bstr label;
    target->get_Label(label.put());
    EXPECT_EQ(label.view(), u"stored");
}

TEST_F(RegistryPropertyBagTest, StoredClassIdsThatMustNotBeCreatedAreCleanLoadErrors)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> classId;
        HRESULT expected;
    };
    const Case cases[] = {
        { "a class that is not registered", classBytes(kUnregisteredClass), REGDB_E_CLASSNOTREG },
        { "a class that does not persist through a bag", classBytes(CLSID_MuteGauge), E_NOINTERFACE },
        { "a class id cut short", std::vector<std::uint8_t>(15, 0xA5), E_FAIL },
        { "no class id", {}, E_FAIL },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_file->Clear();
        // Keeps the Fiber folder in existence when the case has no class id. Without this value
        // the property would be missing altogether, which fails with E_INVALIDARG instead of
        // E_FAIL.
        m_file->WriteLong(Bstr(u"Document\\Fiber"), Bstr(u"Count"), 3);
        if (!c.classId.empty())
            m_file->WriteData(Bstr(u"Document\\Fiber"), Bstr(u"CLSID"), *byteArray(c.classId).get());
        Variant value;
        EXPECT_EQ(m_bag->Read(u"Fiber", value.put(), nullptr), c.expected);
        // A failed read hands back no half-loaded object: the VARIANT stays empty and the reason
        // is left in the thread's error information.
        EXPECT_EQ(value.vt(), VT_EMPTY);
        EXPECT_FALSE(takeThreadError().description.empty());
    }
}

TEST_F(RegistryPropertyBagTest, AFailingNestedLoadFailsTheWholeRead)
{
    writeObject(u"Fiber", makeGauge(CLSID_Gauge, u"parent", 1).get());
    // The parent's class id stays valid and just the nested Child names a class that cannot be
    // created. Its error code must come out of the outer Read unchanged.
    m_file->WriteData(Bstr(u"Document\\Fiber\\Child"), Bstr(u"CLSID"), *byteArray(classBytes(kUnregisteredClass)).get());
    Variant value;
    EXPECT_EQ(m_bag->Read(u"Fiber", value.put(), nullptr), REGDB_E_CLASSNOTREG);
}

TEST_F(RegistryPropertyBagTest, MissingPropertiesFailOnlyWithoutADefault)
{
    // VT_EMPTY on entry means the caller offers no default. A typed value, such as the 17 below,
    // is the default and is left as it was.
    Variant empty;
    EXPECT_EQ(m_bag->Read(u"Missing", empty.put(), nullptr), E_INVALIDARG);
    Variant withDefault(std::int32_t(17));
    EXPECT_EQ(m_bag->Read(u"Missing", withDefault.get(), nullptr), S_OK);
    EXPECT_EQ(withDefault.int32Value(), 17);
}

TEST_F(RegistryPropertyBagTest, StoredValuesAreConvertedToTheRequestedType)
{
    Variant one(std::int32_t(1));
    m_bag->Write(u"Flag", one.get());
    // VT_BOOL on entry requests the type, so the stored long 1 comes back as true. The flag starts
    // false to show that Read changed it.
    Variant flag(false);
    ASSERT_EQ(m_bag->Read(u"Flag", flag.get(), nullptr), S_OK);
    EXPECT_EQ(flag.vt(), VT_BOOL);
    EXPECT_TRUE(flag.boolValue());

    const DATE date = makeDate(2004, 5, 6, 7, 8, 9);
    m_bag->Write(u"When", Variant::fromDate(date).get());
    Variant when = Variant::fromDate(0);
    ASSERT_EQ(m_bag->Read(u"When", when.get(), nullptr), S_OK);
    EXPECT_EQ(when.vt(), VT_DATE);
    EXPECT_DOUBLE_EQ(when.get()->date, date);
}

TEST_F(RegistryPropertyBagTest, UnsupportedTypesAreRefusedOneByOne)
{
    Variant flag(true);
    EXPECT_EQ(m_bag->Write(u"Flag", flag.get()), E_TREE_UNSUPPORTED_TYPE);

    auto bag2 = m_bag.as<IPropertyBag2>();
    PROPBAG2 properties[3] {};
    properties[0].pstrName = const_cast<LPOLESTR>(u"First");
    properties[1].pstrName = const_cast<LPOLESTR>(u"Second");
    properties[2].pstrName = const_cast<LPOLESTR>(u"Third");
    VARIANT values[3] {};
    values[0].vt = VT_I4;
    values[0].lVal = 1;
    values[1].vt = VT_BOOL;
    values[2].vt = VT_I4;
    values[2].lVal = 3;
    // One refused property does not stop the batch: the VT_BOOL in the middle makes the whole call
    // E_FAIL, yet the values before and after it are stored.
    EXPECT_EQ(bag2->Write(3, properties, values), E_FAIL);
    LONG first = 0;
    LONG third = 0;
    m_file->ReadLong(Bstr(u"Document"), Bstr(u"First"), 0, &first);
    m_file->ReadLong(Bstr(u"Document"), Bstr(u"Third"), 0, &third);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(third, 3);
}

TEST_F(RegistryPropertyBagTest, BatchReadsReportEachProperty)
{
    Variant one(std::int32_t(1));
    m_bag->Write(u"Present", one.get());
    auto bag2 = m_bag.as<IPropertyBag2>();
    PROPBAG2 properties[2] {};
    properties[0].pstrName = const_cast<LPOLESTR>(u"Present");
    properties[1].pstrName = const_cast<LPOLESTR>(u"Absent");
    VARIANT values[2] {};
    HRESULT results[2] {};
    // Unlike the batch write, the batch read returns S_OK although one property is absent. A
    // caller has to look at the per-property results to notice the E_INVALIDARG.
    EXPECT_EQ(bag2->Read(2, properties, nullptr, values, results), S_OK);
    EXPECT_EQ(results[0], S_OK);
    EXPECT_EQ(results[1], E_INVALIDARG);
    EXPECT_EQ(values[0].vt, VT_I4);
    EXPECT_EQ(bag2->CountProperties(nullptr), E_POINTER);
    ULONG count = 0;
    EXPECT_EQ(bag2->CountProperties(&count), E_NOTIMPL);
    EXPECT_EQ(bag2->GetPropertyInfo(0, 1, properties, &count), E_NOTIMPL);
}

TEST_F(RegistryPropertyBagTest, NullObjectsWriteNothing)
{
    EXPECT_EQ(writeObject(u"Nothing", nullptr), S_OK);
    Bstr name;
    ENodeType kind = FolderNode;
    // Starts true, so the call itself must report that Document has no first child.
    VARIANT_BOOL found = VARIANT_TRUE;
    m_file->InfoComponentGet(Bstr(u"Document"), 0, name.put(), &kind, &found);
    EXPECT_EQ(found, VARIANT_FALSE);
}

TEST_F(RegistryPropertyBagTest, ObjectsThatDoNotPersistAreRefusedOnWrite)
{
    ComPtr<IGauge> mute;
    ASSERT_EQ(CoCreateInstance(CLSID_MuteGauge, nullptr, CLSCTX_INPROC_SERVER, IID_IGauge, mute.putVoid()), S_OK);
    EXPECT_EQ(writeObject(u"Mute", mute.get()), E_NOINTERFACE);
}

TEST_F(RegistryPropertyBagTest, AnUnboundBagRefusesToWork)
{
    auto unbound = newBag(nullptr, u"P");
    ComPtr<IRegistryFile> bound;
    ASSERT_EQ(unbound->get_RegistryFile(bound.put()), S_OK);
    EXPECT_FALSE(bound);
    Variant value(std::int32_t(1));
    EXPECT_EQ(unbound.as<IPropertyBag>()->Write(u"V", value.get()), E_POINTER);
    EXPECT_EQ(unbound.as<IPropertyBag>()->Read(nullptr, value.get(), nullptr), E_POINTER);
}

} // namespace
