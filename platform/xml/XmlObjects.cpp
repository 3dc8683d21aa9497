/*
 * Creates the objects of the XML model and finds the way back from an object to its tree and node.
 * Elements share ownership of the tree, so it lives as long as an object needs it.
 */
#include "platform/xml/XmlObjects.h"

#include "platform/xml/CXmlDocument.h"
#include "platform/xml/CXmlElement.h"

ComPtr<IXMLDOMDocument> newXmlDocument()
{
    return ComPtr<IXMLDOMDocument>(ComObject<CXmlDocument>::make().get());
}

ComPtr<IXMLDOMDocument> xmlDocumentObject(std::shared_ptr<XmlTree> tree)
{
    return ComPtr<IXMLDOMDocument>(ComObject<CXmlDocument>::make(std::move(tree)).get());
}

ComPtr<IXMLDOMElement> xmlElementObject(std::shared_ptr<XmlTree> tree, pugi::xml_node element)
{
    return ComPtr<IXMLDOMElement>(ComObject<CXmlElement>::make(std::move(tree), element).get());
}

XmlPlace xmlPlaceOf(IUnknown* object)
{
    // Asking for the private interface tells objects of this model from foreign ones, which fail
    // the query.
    ComPtr<IXmlNodeAccess> access;
    if (!object || FAILED(object->QueryInterface(IID_IXmlNodeAccess, reinterpret_cast<void**>(access.put()))))
        return {};
    return { access->tree(), access->node() };
}

// An empty node has another type too, so a failed search ends here as null.
ComPtr<IXMLDOMNode> xmlNodeObject(const std::shared_ptr<XmlTree>& tree, pugi::xml_node node)
{
    if (node.type() != pugi::node_element)
        return nullptr;
    return ComPtr<IXMLDOMNode>(xmlElementObject(tree, node).get());
}

pugi::xml_node xmlNodeOf(IUnknown* object, const XmlTree& tree)
{
    const auto place = xmlPlaceOf(object);
    // The address decides: two trees with equal content are still different trees.
    return place.tree.get() == &tree ? place.node : pugi::xml_node();
}

void throwXmlError(REFIID iid, HRESULT code, const std::string& description)
{
    throw ComError(code, makeErrorInfo(iid, u"DOMDocument", utf8ToUtf16(description)));
}
