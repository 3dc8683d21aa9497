#pragma once

#include "files/MarkupStash/MarkupResult.h"
#include "platform/xml/XmlTree.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// Identity of a record type, written as attributes of a record's element.
struct MarkupRecordType {
    std::string uuid;
    std::string libid;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t lcid = 0;
};

// One element read back: its value type and what the element holds.
struct MarkupItem {
    pugi::xml_node element;
    std::uint16_t vt = 0;

    std::string text() const { return element.text().get(); }
    std::string clsid() const { return element.attribute("clsid").value(); }
    MarkupRecordType recordType() const;
};

// Properties as XML: one element per property, named after it, with the value type number in
// "vt". Without an element the bag's parent is the document itself, which holds one property:
// root is the document node (a pugixml document, or the node of an XmlTree that stands for one).
class MarkupBag {
public:
    explicit MarkupBag(pugi::xml_node root, pugi::xml_node element = {})
        : m_root(root), m_element(element) { }

    pugi::xml_node element() const { return m_element; }

    MarkupResult writeText(std::string_view name, std::uint16_t vt, std::string_view text);
    // An object's element: "vt", and "clsid" (registry form) when the object persists itself;
    // its properties are then written into a bag over inner.
    MarkupResult writeObject(std::string_view name, std::uint16_t vt, const std::string* clsid, pugi::xml_node& inner);
    MarkupResult writeRecord(std::string_view name, const MarkupRecordType& type, pugi::xml_node& inner);

    // With an element, name is an XPath expression relative to it (a plain name picks the first
    // child of that name); without one, the document element answers whatever the name.
    MarkupResult find(std::string_view name, MarkupItem& item) const;

private:
    pugi::xml_node parent() const { return m_element ? m_element : m_root; }
    pugi::xml_node documentElement() const;
    MarkupResult appendElement(std::string_view name, std::uint16_t vt, pugi::xml_node& element);

    pugi::xml_node m_root;
    pugi::xml_node m_element;
};
