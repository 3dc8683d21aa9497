#pragma once

#include "platform/com/ObjectRoot.h"
#include "platform/xml/XmlNodeImpl.h"

// A document: its tree, created empty; loads and saves synchronously. Used by one thread at a
// time, as the objects of its elements are.
class CXmlDocument : public ObjectRoot, public XmlNodeImpl<IXMLDOMDocument, CXmlDocument> {
public:
    using Interfaces = InterfaceList<IXMLDOMDocument, Entry<IXMLDOMNode, IXMLDOMDocument>, Entry<IDispatch, IXMLDOMDocument>, IXmlNodeAccess>;

    CXmlDocument() : m_tree(std::make_shared<XmlTree>()) { }
    explicit CXmlDocument(std::shared_ptr<XmlTree> tree) : m_tree(std::move(tree)) { }

    std::shared_ptr<XmlTree> tree() const override { return m_tree; }
    pugi::xml_node node() const override { return m_tree->root(); }
    std::string xmlText() const { return m_tree->text(); }

    HRESULT get_documentElement(IXMLDOMElement** documentElement) override;
    HRESULT createElement(BSTR tagName, IXMLDOMElement** element) override;
    // A file name; a failed load keeps the content, answers VARIANT_FALSE and S_FALSE and
    // leaves the reason in the thread's error object.
    HRESULT load(VARIANT xmlSource, VARIANT_BOOL* isSuccessful) override;
    HRESULT loadXML(BSTR bstrXML, VARIANT_BOOL* isSuccessful) override;
    // A file name.
    HRESULT save(VARIANT destination) override;

private:
    HRESULT loaded(const XmlOutcome& outcome, VARIANT_BOOL* isSuccessful);

    std::shared_ptr<XmlTree> m_tree;
};
