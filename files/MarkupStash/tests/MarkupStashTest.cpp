/*
 * Drives CMarkupStash through its COM interfaces: whole objects saved to and loaded from files,
 * and single values written and read through the property bag. The fixture gives the bag a
 * client's document and Root element, then looks at the pugixml node behind that element, so
 * written output is checked without relying on Read, and hand-made input can be planted for it.
 * Document and element must be set before a bag write; tests of the unset state make a fresh stash
 * instead. File tests use a scratch folder and need no document of their own.
 */
#include "files/MarkupStash/CMarkupStash.h"

#include "files/HiveFile/tests/ComTestSupport.h"
#include "files/HiveFile/tests/support/GaugeObject.h"
#include "platform/dispatch/RecordType.h"
#include "platform/server/ComApi.h"
#include "platform/xml/XmlObjects.h"

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <limits>

using namespace hive_test;

namespace {

// The memory layout described by kFiberSpanFields, where each field's type must match the member
// at its offset: VT_BSTR with BSTR, VT_I4 with LONG, VT_DATE with DATE.
struct FiberSpan {
    BSTR Name;
    double Length;
    LONG Splices;
    DATE Measured;
};

// The order here is also the order in which the record's child elements are expected in the
// document.
const RecordField kFiberSpanFields[] = {
    { u"Name", VT_BSTR, offsetof(FiberSpan, Name) },
    { u"Length", VT_R8, offsetof(FiberSpan, Length) },
    { u"Splices", VT_I4, offsetof(FiberSpan, Splices) },
    { u"Measured", VT_DATE, offsetof(FiberSpan, Measured) },
};
// Type identifier, library identifier, version 2.1 and locale 1033 reappear as attributes of a
// written record.
const RecordTypeDesc kFiberSpan { u"FiberSpan", makeGuid("{4E8A2C61-0B3D-4F7E-9A15-C2D6E8F0A3B7}"),
    makeGuid("{4E8A2C61-0B3D-4F7E-9A15-C2D6E8F0A3B0}"), 2, 1, 1033, sizeof(FiberSpan), kFiberSpanFields };

ComPtr<IMarkupStash> newStash() { return ComPtr<IMarkupStash>(ComObject<CMarkupStash>::make().get()); }

// Members are initialised in declaration order, so m_stash has to stand before m_bag, which is
// another interface of the same object.
class MarkupStashTest : public ::testing::Test {
protected:
    GaugeClasses m_classes;
    ScratchFolder m_folder;
    // A client's document and element handed to a bag through its properties.
    ComPtr<IXMLDOMDocument> m_document = newXmlDocument();
    ComPtr<IXMLDOMElement> m_element;
    pugi::xml_node m_root;
    ComPtr<IMarkupStash> m_stash = newStash();
    ComPtr<IPropertyBag> m_bag = m_stash.as<IPropertyBag>();

    void SetUp() override
    {
        ASSERT_EQ(m_document->createElement(Bstr(u"Root"), m_element.put()), S_OK);
        // The element has to hang in the document before values are written under it. The null
        // argument says that the returned node is not wanted.
        ASSERT_EQ(m_document->appendChild(m_element.get(), nullptr), S_OK);
        ASSERT_EQ(m_stash->put_Document(m_document.get()), S_OK);
        ASSERT_EQ(m_stash->put_Element(m_element.get()), S_OK);
        // The node in the client's own tree, so whatever the bag writes is visible here at once.
        m_root = xmlPlaceOf(m_element.get()).node;
    }

    void writeFile(const std::string& name, const std::string& text)
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything loads it.
        std::ofstream(m_folder.file(name)) << text;
    }
};

TEST_F(MarkupStashTest, ObjectsRoundTripThroughFilesAndAreRecreatedByClassId)
{
    // Two classes take the same path, so loading has to pick the class from the file's clsid and
    // cannot get by with a fixed one.
    for (const CLSID& clsid : { CLSID_Gauge, CLSID_BatchGauge }) {
        SCOPED_TRACE(guidToString(clsid));
        // The accented letter checks that text outside ASCII survives the way into the file and
        // back.
        const auto original = makeGauge(clsid, u"Fiber \u00e9", 2, false);
        ASSERT_TRUE(original);
        auto stash = newStash();
        ASSERT_EQ(stash->SaveToFile(original.get(), m_folder.name("gauge.xml"), Bstr(u"Gauge")), S_OK);

        pugi::xml_document saved;
        // Reading the file with pugixml checks the format by itself; a mistake made alike by save
        // and load would otherwise cancel out.
        ASSERT_TRUE(saved.load_file(m_folder.file("gauge.xml").c_str()));
        const auto root = saved.document_element();
        EXPECT_STREQ(root.name(), "Gauge");
        EXPECT_STREQ(root.attribute("vt").value(), "9");
        EXPECT_EQ(root.attribute("clsid").value(), guidToString(clsid));

        ComPtr<IDispatch> loaded;
        ASSERT_EQ(stash->LoadFromFile(m_folder.name("gauge.xml"), loaded.put()), S_OK);
        const auto copy = loaded.as<IGauge>();
        ASSERT_TRUE(copy);
        // Compares descriptions of the two gauges, since the loaded one is a different object from
        // the original.
        EXPECT_EQ(describeGauge(copy.get()), describeGauge(original.get()));
    }
}

// A document class that cannot create documents, served from this process in place of the
// registered one.
class RefusingDocumentFactory : public ObjectRoot, public IClassFactory {
public:
    using Interfaces = InterfaceList<IClassFactory>;
    static constexpr bool kKeepsServerLoaded = false;

    HRESULT CreateInstance(IUnknown*, REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

TEST_F(MarkupStashTest, FilesTakeTheirDocumentsFromTheClassTheRegistryNames)
{
    const auto original = makeGauge(CLSID_Gauge, u"Fiber", 0, false);
    auto stash = newStash();
    // The good file has to be written before the refusing factory is registered, because saving
    // fails from then on.
    ASSERT_EQ(stash->SaveToFile(original.get(), m_folder.name("gauge.xml"), Bstr(u"Gauge")), S_OK);

    auto factory = ComObject<RefusingDocumentFactory>::make();
    DWORD cookie = 0;
    // A class object registered in the process is used ahead of the server named in the registry,
    // so both file methods now meet the refusal.
    ASSERT_EQ(CoRegisterClassObject(CLSID_DOMDocument, identityOf(factory.get()), CLSCTX_INPROC_SERVER,
                  REGCLS_MULTIPLEUSE, &cookie),
        S_OK);
    // These checks are EXPECT and not ASSERT, so that a failure still reaches the revocation at
    // the end. The factory's own error code has to come through unchanged, and no file may be left
    // behind.
    EXPECT_EQ(stash->SaveToFile(original.get(), m_folder.name("other.xml"), Bstr(u"Gauge")), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("other.xml")));
    ComPtr<IDispatch> loaded;
    EXPECT_EQ(stash->LoadFromFile(m_folder.name("gauge.xml"), loaded.put()), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(loaded);
    // Without this, later tests in the same process would still get the refusing factory.
    CoRevokeClassObject(cookie);
}

TEST_F(MarkupStashTest, ScalarsAreWrittenAsTextsAndReadBack)
{
    struct Case {
        const char16_t* name;
        Variant value;
        const char* vt;
        const char* text;
    };
    // Reals use up to fourteen digits and an upper-case exponent, so 1e300 becomes "1E+300". The
    // last text is given unescaped because pugixml decodes it on reading.
    const Case cases[] = {
        { u"Tenth", Variant(0.1), "5", "0.1" },
        { u"Huge", Variant(1e300), "5", "1E+300" },
        { u"Infinite", Variant(std::numeric_limits<double>::infinity()), "5", "INF" },
        { u"Answer", Variant(std::int32_t(42)), "3", "42" },
        { u"When", Variant::fromDate(makeDate(2004, 5, 6, 7, 8, 9)), "7", "2004-05-06T07:08:09" },
        { u"Text", Variant(u"a < b"), "8", "a < b" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.name));
        // Write takes a pointer to a non-const VARIANT, so the const case is copied first.
        Variant written(c.value);
        ASSERT_EQ(m_bag->Write(c.name, written.get()), S_OK);
        const auto element = m_root.child(utf16ToUtf8(c.name).c_str());
        EXPECT_STREQ(element.attribute("vt").value(), c.vt);
        EXPECT_STREQ(element.text().get(), c.text);
        Variant read;
        ASSERT_EQ(m_bag->Read(c.name, read.put(), nullptr), S_OK);
        // The type has to be restored from the vt attribute: 42 comes back as VT_I4 and not as a
        // string.
        EXPECT_EQ(read.vt(), c.value.vt());
        Variant same;
        // Both sides are converted to strings, so one comparison serves numbers, dates and texts
        // alike.
        EXPECT_EQ(VariantChangeType(same.get(), read.get(), 0, VT_BSTR), S_OK);
        Variant expected;
        VariantChangeType(expected.get(), c.value.get(), 0, VT_BSTR);
        EXPECT_EQ(Bstr(same.bstrValue()), Bstr(expected.bstrValue()));
    }
}

TEST_F(MarkupStashTest, DocumentAndElementAreTheClientsAndDecideWhereValuesGo)
{
    ComPtr<IXMLDOMDocument> document;
    ComPtr<IXMLDOMElement> element;
    // A stash without a document answers its getters with S_OK and null, but a write has nowhere
    // to go and fails with E_POINTER.
    auto fresh = newStash();
    EXPECT_EQ(fresh->get_Document(document.put()), S_OK);
    EXPECT_EQ(fresh->get_Element(element.put()), S_OK);
    EXPECT_FALSE(document);
    EXPECT_FALSE(element);
    Variant one(std::int32_t(1));
    EXPECT_EQ(fresh.as<IPropertyBag>()->Write(u"One", one.get()), E_POINTER);

    ASSERT_EQ(m_stash->get_Document(document.put()), S_OK);
    ASSERT_EQ(m_stash->get_Element(element.put()), S_OK);
    // The wrappers may differ, so identity is checked on the tree and node beneath them.
    EXPECT_EQ(xmlPlaceOf(document.get()).tree, xmlPlaceOf(m_document.get()).tree);
    EXPECT_EQ(xmlPlaceOf(element.get()).node, m_root);

    // Without an element the value becomes the document element, and there is only one.
    auto other = newXmlDocument();
    ASSERT_EQ(fresh->put_Document(other.get()), S_OK);
    ASSERT_EQ(fresh.as<IPropertyBag>()->Write(u"One", one.get()), S_OK);
    // Two would be a second document element, which XML does not allow.
    EXPECT_EQ(fresh.as<IPropertyBag>()->Write(u"Two", one.get()), E_INVALIDARG);
    Bstr text;
    ASSERT_EQ(other->get_xml(text.put()), S_OK);
    EXPECT_EQ(toUtf8(text.get()), "<One vt=\"3\">1</One>\n");

    // An element of another document than the bag's is refused, not written into the wrong tree.
    ASSERT_EQ(fresh->put_Element(m_element.get()), S_OK);
    // The stash still holds the other document while the element belongs to m_document, and this
    // mismatch is found at the write, not in put_Element.
    EXPECT_EQ(fresh.as<IPropertyBag>()->Write(u"Three", one.get()), E_INVALIDARG);
    EXPECT_FALSE(m_root.first_child());
    // Setting null takes the bag back to document level, where the empty name finds the One
    // element written before.
    ASSERT_EQ(fresh->put_Element(nullptr), S_OK);
    Variant read;
    EXPECT_EQ(fresh.as<IPropertyBag>()->Read(u"", read.put(), nullptr), S_OK);
    EXPECT_EQ(read.vt(), VT_I4);

    // Objects of another XML model cannot be worked on.
    auto foreign = newStash();
    // The cast passes a live COM object of another class under the document interface's type, and
    // the setter has to turn it away.
    EXPECT_EQ(fresh->put_Document(reinterpret_cast<IXMLDOMDocument*>(foreign.get())), E_INVALIDARG);
}

TEST_F(MarkupStashTest, RecordsAreWrittenWithTheirTypeAndOneElementPerFieldAndReadBack)
{
    RecordTypeRegistration registration(kFiberSpan);
    // Kept to compare against later: a record read back has to carry this very type description.
    IRecordInfo* info = registration.recordInfo();
    Variant span = Variant::newRecord(info);
    const std::pair<const char16_t*, Variant> fields[] = {
        { u"Name", Variant(u"span & splice") },
        { u"Length", Variant(1234.5) },
        { u"Splices", Variant(std::int32_t(3)) },
        { u"Measured", Variant::fromDate(makeDate(2004, 5, 6, 7, 8, 9)) },
    };
    // The record is filled through its type description, and PutField also needs a non-const
    // variant, hence the copy.
    for (const auto& [name, value] : fields) {
        Variant copy(value);
        ASSERT_EQ(info->PutField(INVOKE_PROPERTYPUT, span.get()->pvRecord, name, copy.get()), S_OK);
    }
    ASSERT_EQ(m_bag->Write(u"Span", span.get()), S_OK);

    const auto element = m_root.child("Span");
    std::vector<std::string> attributes;
    for (auto attribute : element.attributes())
        attributes.push_back(std::string(attribute.name()) + "=" + attribute.value());
    // Compares the whole list, so an additional attribute or a changed order fails as well.
    EXPECT_EQ(attributes, (std::vector<std::string> { "vt=36", "uuid={4E8A2C61-0B3D-4F7E-9A15-C2D6E8F0A3B7}",
                              "libid={4E8A2C61-0B3D-4F7E-9A15-C2D6E8F0A3B0}", "major=2", "minor=1", "lcid=1033" }));
    std::vector<std::string> children;
    for (auto child : element.children())
        children.push_back(std::string(child.name()) + "/" + child.attribute("vt").value() + "/" + child.text().get());
    // Each field is an element with its own vt, written like a plain property: 1234.5 gives
    // "Length/5/1234.5".
    EXPECT_EQ(children, (std::vector<std::string> { "Name/8/span & splice", "Length/5/1234.5", "Splices/3/3", "Measured/7/2004-05-06T07:08:09" }));

    Variant read;
    ASSERT_EQ(m_bag->Read(u"Span", read.put(), nullptr), S_OK);
    ASSERT_EQ(read.vt(), VT_RECORD);
    // The same pointer shows that the attributes led to the registered type.
    EXPECT_EQ(RecordInfoOf(read.get()->pvRecord), info);
    for (const auto& [name, value] : fields) {
        SCOPED_TRACE(utf16ToUtf8(name));
        Variant field;
        ASSERT_EQ(info->GetField(read.get()->pvRecord, name, field.put()), S_OK);
        EXPECT_EQ(field.vt(), value.vt());
        Variant readText, writtenText;
        ASSERT_EQ(VariantChangeType(readText.get(), field.get(), 0, VT_BSTR), S_OK);
        ASSERT_EQ(VariantChangeType(writtenText.get(), value.get(), 0, VT_BSTR), S_OK);
        EXPECT_EQ(toUtf8(readText.bstrValue()), toUtf8(writtenText.bstrValue()));
    }

    // A record whose field element is missing, or whose type is unknown, does not read.
    m_root.child("Span").remove_child("Splices");
    // The type still resolves here, so the missing Splices element alone causes the error.
    EXPECT_EQ(m_bag->Read(u"Span", read.put(), nullptr), E_INVALIDARG);
    m_root.child("Span").attribute("major") = 3;
    // Splices is still missing, yet the error is now about the type: version 3 is not registered,
    // and the type is looked up before the fields are read.
    EXPECT_EQ(m_bag->Read(u"Span", read.put(), nullptr), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_FALSE(takeThreadError().description.empty());
}

TEST_F(MarkupStashTest, ARecordWhoseFieldCannotBeWrittenLeavesNoElement)
{
    struct Pair {
        LONG First;
        LONG Second;
    };
    // First is a good element name and comes first; "two words" contains a space and is refused.
    // The failure therefore arrives when the record has already been started.
    const RecordField fields[] = { { u"First", VT_I4, offsetof(Pair, First) }, { u"two words", VT_I4, offsetof(Pair, Second) } };
    const RecordTypeDesc pair { u"Pair", makeGuid("{4E8A2C61-0B3D-4F7E-9A15-C2D6E8F0A3B8}"), kFiberSpan.libid, 2, 1, 1033, sizeof(Pair), fields };
    RecordTypeRegistration registration(pair);
    Variant value = Variant::newRecord(registration.recordInfo());
    EXPECT_EQ(m_bag->Write(u"Pair", value.get()), E_INVALIDARG);
    // The record's own element has to be gone too, otherwise a later read would find half a
    // record.
    EXPECT_FALSE(m_root.first_child());
}

TEST_F(MarkupStashTest, ArraysAndNullObjectsWriteNothing)
{
    // Both kinds of value are accepted with S_OK but leave no trace, so a caller cannot tell from
    // the result that nothing was stored.
    Variant array = byteArray({ 1, 2 });
    ASSERT_EQ(m_bag->Write(u"Bytes", array.get()), S_OK);
    Variant nothing(static_cast<IUnknown*>(nullptr));
    ASSERT_EQ(m_bag->Write(u"Nothing", nothing.get()), S_OK);
    EXPECT_FALSE(m_root.first_child());
    Variant read;
    // Reading the skipped array gives the same error as a property that was never written.
    EXPECT_EQ(m_bag->Read(u"Bytes", read.put(), nullptr), E_INVALIDARG);
}

TEST_F(MarkupStashTest, AnAllZeroClassIdReadsAsANullObject)
{
    auto element = m_root.append_child("Empty");
    element.append_attribute("vt") = 9;
    element.append_attribute("clsid") = "{00000000-0000-0000-0000-000000000000}";
    Variant read;
    ASSERT_EQ(m_bag->Read(u"Empty", read.put(), nullptr), S_OK);
    // The type stays VT_DISPATCH with a null pointer, so the caller can tell a null object from a
    // missing property.
    EXPECT_EQ(read.vt(), VT_DISPATCH);
    EXPECT_EQ(read.dispatchValue(), nullptr);
}

TEST_F(MarkupStashTest, FilesNamingClassesThatMustNotBeCreatedAreCleanLoadErrors)
{
    struct Case {
        const char* what;
        std::string clsid;
        HRESULT expected;
    };
    // Each class identifier fails at a different step: finding the class, asking the object for a
    // persistence interface, and parsing the text as a GUID.
    const Case cases[] = {
        { "a class that is not registered", "{0C7D3E51-55A2-4B0C-9E8B-3B1F2A6D9C44}", REGDB_E_CLASSNOTREG },
        { "a class that does not persist through a bag", guidToString(CLSID_MuteGauge), E_NOINTERFACE },
        { "no class identifier", "Gauge", CO_E_CLASSSTRING },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rest of the file is the same well-formed gauge each time, so the identifier alone
        // decides the result.
        writeFile("bad.xml", "<Gauge vt=\"9\" clsid=\"" + c.clsid + "\"><Count vt=\"3\">1</Count></Gauge>");
        ComPtr<IDispatch> loaded;
        EXPECT_EQ(newStash()->LoadFromFile(m_folder.name("bad.xml"), loaded.put()), c.expected);
        EXPECT_FALSE(loaded);
        // Besides the error code, the failure has to leave a description in the thread's error
        // information.
        EXPECT_FALSE(takeThreadError().description.empty());
    }
}

TEST_F(MarkupStashTest, FilesThatAreNoBagsAreRefused)
{
    struct Case {
        const char* what;
        const char* text;
        HRESULT expected;
    };
    // The first two fail while the document is loaded and give E_FAIL. The other two are good XML
    // and fail in the bag: "nine" is no type number, and "many" does not convert to the integer
    // that vt 3 asks for.
    const Case cases[] = {
        { "not well-formed", "<Gauge vt=\"9\"", E_FAIL },
        { "no document element", "", E_FAIL },
        { "a value type that is no number", "<Gauge vt=\"nine\"/>", E_INVALIDARG },
        { "a value that does not read as its type", "<Gauge vt=\"3\">many</Gauge>", E_INVALIDARG },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("bad.xml", c.text);
        ComPtr<IDispatch> loaded;
        EXPECT_EQ(newStash()->LoadFromFile(m_folder.name("bad.xml"), loaded.put()), c.expected);
        EXPECT_FALSE(takeThreadError().description.empty());
    }
    ComPtr<IDispatch> loaded;
    // A file that does not exist gives the same code as one that cannot be parsed.
    EXPECT_EQ(newStash()->LoadFromFile(m_folder.name("missing.xml"), loaded.put()), E_FAIL);
}

TEST_F(MarkupStashTest, BatchReadsFailWhenAnyPropertyIsMissing)
{
    // Second is left out on purpose and lies in the middle, so the results show whether reading
    // goes on after a failure.
    Variant one(std::int32_t(1));
    m_bag->Write(u"First", one.get());
    m_bag->Write(u"Third", one.get());
    // Zeroed entries ask for no particular type.
    PROPBAG2 properties[3] {};
    properties[0].pstrName = const_cast<LPOLESTR>(u"First");
    properties[1].pstrName = const_cast<LPOLESTR>(u"Second");
    properties[2].pstrName = const_cast<LPOLESTR>(u"Third");
    VARIANT values[3] {};
    HRESULT results[3] {};
    // The call as a whole fails with E_FAIL, while the results array tells which property was at
    // fault; First and Third are still delivered.
    EXPECT_EQ(m_bag.as<IPropertyBag2>()->Read(3, properties, nullptr, values, results), E_FAIL);
    EXPECT_EQ(results[0], S_OK);
    EXPECT_EQ(results[1], E_INVALIDARG);
    EXPECT_EQ(results[2], S_OK);
    // Plain VARIANTs have no destructor, so they are cleared by hand. The failed one started
    // zeroed, which is VT_EMPTY and can be cleared too.
    for (auto& value : values)
        VariantClear(&value);
}

TEST_F(MarkupStashTest, NamesThatAreNoXmlNamesAreRefused)
{
    Variant one(std::int32_t(1));
    // A space cannot occur in an element name, and the refusal must leave no element behind.
    EXPECT_EQ(m_bag->Write(u"two words", one.get()), E_INVALIDARG);
    EXPECT_FALSE(m_root.first_child());
}

} // namespace
