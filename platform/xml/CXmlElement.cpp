/*
 * Reads and writes one element of a tree through COM types, converting between BSTR and the UTF-8
 * that pugixml stores.
 */
#include "platform/xml/CXmlElement.h"

#include "platform/com/VariantValue.h"

#include <sstream>

std::string CXmlElement::xmlText() const
{
    std::ostringstream text;
    // format_raw adds no line breaks or indentation, so the tab has no effect.
    m_element.print(text, "\t", pugi::format_raw);
    return text.str();
}

HRESULT CXmlElement::get_tagName(BSTR* tagName)
{
    return get_nodeName(tagName);
}

HRESULT CXmlElement::getAttribute(BSTR name, VARIANT* value)
{
    return frame([&]() -> HRESULT {
        if (!value)
            throwXmlError(IID_IXMLDOMElement, E_POINTER, "A result pointer is null.");
        // VariantInit does not free earlier content, so the caller must pass an empty variant.
        VariantInit(value);
        const auto attribute = m_element.attribute(toUtf8(name).c_str());
        // VT_NULL tells a missing attribute from an empty one, which gives an empty string and
        // S_OK.
        if (!attribute) {
            value->vt = VT_NULL;
            return S_FALSE;
        }
        value->vt = VT_BSTR;
        value->bstrVal = Bstr::fromUtf8(attribute.value()).detach();
        return S_OK;
    });
}

HRESULT CXmlElement::setAttribute(BSTR name, VARIANT value)
{
    return frame([&] {
        const auto attributeName = toUtf8(name);
        if (!isXmlName(attributeName))
            throwXmlError(IID_IXMLDOMElement, E_INVALIDARG, "\"" + attributeName + "\" is not an attribute name.");
        Variant text;
        // Numbers are accepted too: 42 becomes "42". Converting before the attribute is looked up
        // leaves the element unchanged on failure.
        if (const HRESULT hr = VariantChangeType(text.get(), &value, VARIANT_NOUSEROVERRIDE, VT_BSTR); FAILED(hr))
            throwXmlError(IID_IXMLDOMElement, hr, "The value of \"" + attributeName + "\" cannot be written as text.");
        auto attribute = m_element.attribute(attributeName.c_str());
        // Appending only when none is found keeps the name unique.
        if (!attribute)
            attribute = m_element.append_attribute(attributeName.c_str());
        attribute.set_value(toUtf8(text.bstrValue()).c_str());
    });
}
