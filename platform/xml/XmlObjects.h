#pragma once
// Creating objects of the platform's XML object model from C++.

#include "platform/xml/XmlNodeAccess.h"
#include "platform/xml/XmlDom.h"

#include <memory>

// A new, empty document: the platform's DOMDocument.
ComPtr<IXMLDOMDocument> newXmlDocument();
// The document object of an existing tree, and an element object of one of its elements.
ComPtr<IXMLDOMDocument> xmlDocumentObject(std::shared_ptr<XmlTree> tree);
ComPtr<IXMLDOMElement> xmlElementObject(std::shared_ptr<XmlTree> tree, pugi::xml_node element);

// The tree and node behind an object of this model; an empty tree for any other object.
struct XmlPlace {
    std::shared_ptr<XmlTree> tree;
    pugi::xml_node node;
};
XmlPlace xmlPlaceOf(IUnknown* object);
