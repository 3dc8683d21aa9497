#pragma once

#include "platform/com/ObjectRoot.h"
#include "platform/xml/XmlNodeImpl.h"

// An element of a document; several objects may stand for the same element.
class CXmlElement : public ObjectRoot, public XmlNodeImpl<IXMLDOMElement, CXmlElement> {
public:
    using Interfaces = InterfaceList<IXMLDOMElement, Entry<IXMLDOMNode, IXMLDOMElement>, Entry<IDispatch, IXMLDOMElement>, IXmlNodeAccess>;

    CXmlElement(std::shared_ptr<XmlTree> tree, pugi::xml_node element) : m_tree(std::move(tree)), m_element(element) { }

    std::shared_ptr<XmlTree> tree() const override { return m_tree; }
    pugi::xml_node node() const override { return m_element; }
    std::string xmlText() const;

    HRESULT get_tagName(BSTR* tagName) override;
    // Null and S_FALSE when the element has no such attribute.
    HRESULT getAttribute(BSTR name, VARIANT* value) override;
    // Any value the system converts to text.
    HRESULT setAttribute(BSTR name, VARIANT value) override;

private:
    std::shared_ptr<XmlTree> m_tree;
    pugi::xml_node m_element;
};
