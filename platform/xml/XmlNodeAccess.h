#pragma once
// The way back from an object of the XML object model to its tree, for C++ code of this
// process that works on the tree itself (the objects hold pugixml nodes).

#include "platform/com/Interfaces.h"
#include "platform/xml/XmlTree.h"

#include <memory>

struct IXmlNodeAccess : IUnknown {
    static constexpr IID iid = makeGuid("{6B0E5F3A-2C7D-4E81-9A4B-3D52C1E0F7A6}");
    virtual std::shared_ptr<XmlTree> tree() const = 0;
    // The node the object stands for; the tree's root for a document.
    virtual pugi::xml_node node() const = 0;
};

inline constexpr IID IID_IXmlNodeAccess = IXmlNodeAccess::iid;
