/*
 * Puts the COM document interface over a shared XmlTree: names and texts are converted to UTF-8
 * for the tree, and its elements go out as CXmlElement objects. Each method runs its body in frame
 * and reports bad arguments by throwing from there. A failed load is an ordinary outcome with
 * S_FALSE, while a failed save throws.
 */
#include "platform/xml/CXmlDocument.h"

#include "platform/com/VariantValue.h"
#include "platform/xml/CXmlElement.h"

namespace {

// Takes a non-empty BSTR only; other variant types, streams or objects among them, are refused. It
// throws, so call it inside frame.
std::string fileNameOf(const VARIANT& value)
{
    if (value.vt != VT_BSTR || !value.bstrVal || !*value.bstrVal)
        throwXmlError(IID_IXMLDOMDocument, E_INVALIDARG, "Documents load from and save to file names only.");
    return toUtf8(value.bstrVal);
}

} // namespace

HRESULT CXmlDocument::get_documentElement(IXMLDOMElement** documentElement)
{
    return frame([&]() -> HRESULT {
        out(documentElement);
        const auto element = m_tree->documentElement();
        // An empty document is no error. S_FALSE passes a SUCCEEDED check, so callers must look
        // for it before using the pointer.
        if (!element)
            return S_FALSE;
        *documentElement = ComObject<CXmlElement>::make(m_tree, element).detach();
        return S_OK;
    });
}

HRESULT CXmlDocument::createElement(BSTR tagName, IXMLDOMElement** element)
{
    return frame([&] {
        out(element);
        const auto name = toUtf8(tagName);
        if (!isXmlName(name))
            throwXmlError(IID_IXMLDOMDocument, E_FAIL, "\"" + name + "\" is not an element name.");
        *element = ComObject<CXmlElement>::make(m_tree, m_tree->createElement(name)).detach();
    });
}

// Writes through isSuccessful unchecked, so both callers pass it to out first.
HRESULT CXmlDocument::loaded(const XmlOutcome& outcome, VARIANT_BOOL* isSuccessful)
{
    *isSuccessful = outcome.ok ? VARIANT_TRUE : VARIANT_FALSE;
    if (outcome.ok)
        return S_OK;
    SetErrorInfo(0, makeErrorInfo(IID_IXMLDOMDocument, u"DOMDocument", utf8ToUtf16(outcome.detail)).get());
    return S_FALSE;
}

HRESULT CXmlDocument::load(VARIANT xmlSource, VARIANT_BOOL* isSuccessful)
{
    return frame([&] {
        out(isSuccessful);
        return loaded(m_tree->loadFile(fileNameOf(xmlSource)), isSuccessful);
    });
}

HRESULT CXmlDocument::loadXML(BSTR bstrXML, VARIANT_BOOL* isSuccessful)
{
    return frame([&] {
        out(isSuccessful);
        return loaded(m_tree->loadText(toUtf8(bstrXML)), isSuccessful);
    });
}

HRESULT CXmlDocument::save(VARIANT destination)
{
    return frame([&] {
        const auto outcome = m_tree->saveFile(fileNameOf(destination));
        if (!outcome.ok)
            throwXmlError(IID_IXMLDOMDocument, E_FAIL, outcome.detail);
    });
}
