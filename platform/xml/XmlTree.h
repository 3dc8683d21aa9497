#pragma once
// The storage behind one XML document object: a pugixml tree whose "document" is an element
// standing for the document node, beside a second element that keeps the nodes not (or no
// longer) in the document. pugixml moves nodes only within one tree and has no free-standing
// nodes, so created and removed nodes wait there; none is destroyed while the tree lives, and
// node objects handed out stay valid.

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <string_view>

struct XmlOutcome {
    bool ok = true;
    std::string detail;
};

class XmlTree {
public:
    XmlTree();
    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;

    // Stands for the document node: its children are the document's.
    pugi::xml_node root() const { return m_root; }
    pugi::xml_node documentElement() const;
    // A new element outside the document.
    pugi::xml_node createElement(std::string_view name);
    // Moves child under parent; false when the move would break the tree (a second document
    // element, a node under itself, a node of another tree).
    bool appendChild(pugi::xml_node parent, pugi::xml_node child);
    void removeChild(pugi::xml_node child);

    // Replace the document's content; on failure the document keeps what it held.
    XmlOutcome loadText(std::string_view text);
    XmlOutcome loadFile(const std::filesystem::path& path);
    std::string text() const;
    // Written into a temporary beside the file and renamed over it when complete.
    XmlOutcome saveFile(const std::filesystem::path& path) const;

private:
    XmlOutcome replaceWith(const pugi::xml_document& parsed);
    void copyInto(pugi::xml_document& document) const;

    pugi::xml_document m_storage;
    pugi::xml_node m_root;
    pugi::xml_node m_detached;
};

// pugixml writes whatever name it is given; an invalid one would make the text unreadable.
bool isXmlName(std::string_view name);

// The text of a node as the model gives it: the concatenated text of every descendant.
std::string xmlNodeText(pugi::xml_node node);
