/*
 * Drives the XML model through its COM interfaces as a client would, from creating elements to
 * saving and loading files. Each test starts with a new empty document and a folder that is
 * removed afterwards. Results are compared mostly as serialized text, so the expected strings also
 * fix the output format: tab indentation, no declaration and a final line break for documents.
 */
#include "platform/xml/XmlObjects.h"

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/VariantValue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::string textOf(BSTR text) { return toUtf8(text); }

// Uses EXPECT because a function that returns a value cannot hold a fatal assertion; on failure
// the caller gets a null pointer.
ComPtr<IXMLDOMElement> element(IXMLDOMDocument* document, const char16_t* name)
{
    ComPtr<IXMLDOMElement> created;
    EXPECT_EQ(document->createElement(Bstr(name), created.put()), S_OK);
    return created;
}

std::string xmlOf(IXMLDOMNode* node)
{
    Bstr text;
    EXPECT_EQ(node->get_xml(text.put()), S_OK);
    return textOf(text.get());
}

class XmlDomTest : public ::testing::Test {
protected:
    ComPtr<IXMLDOMDocument> m_document = newXmlDocument();
    // The process id keeps test runs that go on at the same time out of each other's folder.
    std::filesystem::path m_folder = std::filesystem::temp_directory_path() / ("xml-dom-" + std::to_string(getpid()));

    void SetUp() override { std::filesystem::create_directories(m_folder); }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
};

TEST_F(XmlDomTest, CreatedElementsJoinTheDocumentWhenAppendedAndKeepLaterChanges)
{
    auto root = element(m_document.get(), u"Root");
    auto child = element(m_document.get(), u"Child");
    ComPtr<IXMLDOMElement> none;
    // Both elements exist already, but they wait outside the document until they are appended.
    EXPECT_EQ(m_document->get_documentElement(none.put()), S_FALSE);
    EXPECT_FALSE(none);

    EXPECT_EQ(m_document->appendChild(root.get(), nullptr), S_OK);
    EXPECT_EQ(root->appendChild(child.get(), nullptr), S_OK);
    // Changes through an object made before the append reach the node in the document.
    EXPECT_EQ(child->setAttribute(Bstr(u"vt"), *Variant(std::int32_t(3)).get()), S_OK);
    EXPECT_EQ(child->put_text(Bstr(u"a < b")), S_OK);
    // The text is escaped on output, and an element that holds only text stays on one line.
    EXPECT_EQ(xmlOf(m_document.get()), "<Root>\n\t<Child vt=\"3\">a &lt; b</Child>\n</Root>\n");

    ComPtr<IXMLDOMElement> documentElement;
    ASSERT_EQ(m_document->get_documentElement(documentElement.put()), S_OK);
    Bstr name;
    EXPECT_EQ(documentElement->get_tagName(name.put()), S_OK);
    EXPECT_EQ(textOf(name.get()), "Root");
}

TEST_F(XmlDomTest, AppendsThatWouldBreakTheTreeAreRefused)
{
    auto root = element(m_document.get(), u"Root");
    auto child = element(m_document.get(), u"Child");
    ASSERT_EQ(m_document->appendChild(root.get(), nullptr), S_OK);
    ASSERT_EQ(root->appendChild(child.get(), nullptr), S_OK);

    auto second = element(m_document.get(), u"Second");
    // The document has its one element already.
    EXPECT_EQ(m_document->appendChild(second.get(), nullptr), E_FAIL);
    // Root would come to stand under its own child, a cycle that pugixml refuses to make.
    EXPECT_EQ(child->appendChild(root.get(), nullptr), E_FAIL);
    // The other document object is gone after this statement, but the element still holds its
    // tree. The append fails because that tree is a different one.
    auto foreign = element(newXmlDocument().get(), u"Foreign");
    EXPECT_EQ(root->appendChild(foreign.get(), nullptr), E_FAIL);
    EXPECT_EQ(root->appendChild(nullptr, nullptr), E_INVALIDARG);
    // The refused appends must have left no trace.
    EXPECT_EQ(xmlOf(m_document.get()), "<Root>\n\t<Child />\n</Root>\n");

    ComPtr<IXMLDOMElement> bad;
    // A name may not start with a digit, nor hold a space as in the next case.
    EXPECT_EQ(m_document->createElement(Bstr(u"1st"), bad.put()), E_FAIL);
    EXPECT_EQ(root->setAttribute(Bstr(u"a b"), *Variant(u"x").get()), E_INVALIDARG);
}

TEST_F(XmlDomTest, AttributesAndChildrenAreFoundByName)
{
    // The success flag is a required result, so a null pointer for it is an error even though the
    // text is well formed.
    ASSERT_EQ(m_document->loadXML(Bstr(u"<R a=\"1\"><X>one</X><Y>two</Y><X>three</X></R>"), nullptr), E_POINTER);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(m_document->loadXML(Bstr(u"<R a=\"1\"><X>one</X><Y>two</Y><X>three</X></R>"), &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    ComPtr<IXMLDOMElement> root;
    ASSERT_EQ(m_document->get_documentElement(root.put()), S_OK);

    Variant value;
    EXPECT_EQ(root->getAttribute(Bstr(u"a"), value.put()), S_OK);
    EXPECT_EQ(textOf(value.bstrValue()), "1");
    // The same variant is used again on purpose: the miss must replace the "1" of the call before
    // with null.
    EXPECT_EQ(root->getAttribute(Bstr(u"missing"), value.put()), S_FALSE);
    EXPECT_EQ(value.vt(), VT_NULL);

    ComPtr<IXMLDOMNode> found;
    // Two children are called X; the first in document order is the one expected.
    ASSERT_EQ(root->selectSingleNode(Bstr(u"X"), found.put()), S_OK);
    Bstr text;
    EXPECT_EQ(found->get_text(text.put()), S_OK);
    EXPECT_EQ(textOf(text.get()), "one");
    EXPECT_TRUE(found.as<IXMLDOMElement>());
    // found still holds the X object here, so the check after it proves that a miss clears the
    // result.
    EXPECT_EQ(root->selectSingleNode(Bstr(u"Z"), found.put()), S_FALSE);
    EXPECT_FALSE(found);
    // Broken XPath makes pugixml throw, and the member must turn that into an error code.
    EXPECT_EQ(root->selectSingleNode(Bstr(u"[["), found.put()), E_FAIL);
    EXPECT_EQ(m_document->get_text(text.put()), S_OK);
    // Descendant text is joined in document order without separators: "one", "two" and "three".
    EXPECT_EQ(textOf(text.get()), "onetwothree");
}

TEST_F(XmlDomTest, RemovedChildrenLeaveTheDocumentButTheirObjectsStayUsable)
{
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(m_document->loadXML(Bstr(u"<R><X/></R>"), &ok), S_OK);
    ComPtr<IXMLDOMElement> root;
    ASSERT_EQ(m_document->get_documentElement(root.put()), S_OK);
    ComPtr<IXMLDOMNode> child;
    ASSERT_EQ(root->selectSingleNode(Bstr(u"X"), child.put()), S_OK);
    EXPECT_EQ(root->removeChild(child.get(), nullptr), S_OK);
    // After the first removal the node has another parent, so it no longer counts as a child of
    // root.
    EXPECT_EQ(root->removeChild(child.get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(child->put_text(Bstr(u"kept")), S_OK);
    EXPECT_EQ(xmlOf(m_document.get()), "<R />\n");
    // A load replaces the content; objects of the old content remain valid.
    ASSERT_EQ(m_document->loadXML(Bstr(u"<Other/>"), &ok), S_OK);
    // An element is written without indentation or final line break, unlike the document's "<R />"
    // above. X is missing because it was removed before the load.
    EXPECT_EQ(xmlOf(root.get()), "<R/>");
}

TEST_F(XmlDomTest, FilesSaveAndLoadAndAFailedLoadKeepsTheContent)
{
    VARIANT_BOOL ok = VARIANT_FALSE;
    // The attribute value is outside ASCII, so the round trip also covers the conversion between
    // UTF-16 and UTF-8.
    ASSERT_EQ(m_document->loadXML(Bstr(u"<R a=\"\u00e9\">text</R>"), &ok), S_OK);
    const auto file = (m_folder / "saved.xml").u16string();
    ASSERT_EQ(m_document->save(*Variant(file.c_str()).get()), S_OK);
    // The second save replaces an existing file. The single folder entry then shows that no
    // temporary file stays behind.
    ASSERT_EQ(m_document->save(*Variant(file.c_str()).get()), S_OK);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), std::filesystem::directory_iterator()), 1);

    auto copy = newXmlDocument();
    ASSERT_EQ(copy->load(*Variant(file.c_str()).get(), &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    EXPECT_EQ(xmlOf(copy.get()), xmlOf(m_document.get()));

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(m_folder / "broken.xml") << "<R><unclosed></R>";
    const auto broken = (m_folder / "broken.xml").u16string();
    // A parse failure is no failing HRESULT: it shows as S_FALSE, a false flag and an error object
    // whose description names the file.
    EXPECT_EQ(copy->load(*Variant(broken.c_str()).get(), &ok), S_FALSE);
    EXPECT_EQ(ok, VARIANT_FALSE);
    ComPtr<IErrorInfo> error;
    ASSERT_EQ(GetErrorInfo(0, error.put()), S_OK);
    Bstr description;
    error->GetDescription(description.put());
    EXPECT_NE(textOf(description.get()).find("broken.xml"), std::string::npos);
    // The copy must still hold what it loaded before the broken file.
    EXPECT_EQ(xmlOf(copy.get()), xmlOf(m_document.get()));

    const auto missingFolder = (m_folder / "none" / "x.xml").u16string();
    // The folder does not exist, so the write itself fails; in the next call an integer is no path
    // at all.
    EXPECT_EQ(m_document->save(*Variant(missingFolder.c_str()).get()), E_FAIL);
    EXPECT_EQ(m_document->save(*Variant(std::int32_t(1)).get()), E_INVALIDARG);
}

} // namespace
