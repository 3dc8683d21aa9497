/*
 * Keeps one document in a pugixml tree with two top elements, one for the document's content and
 * one for nodes outside it. Creating, appending and removing move nodes between the two, so
 * handles stay valid. Loading parses into a separate pugixml document first and swaps the content
 * only on success; writing copies the content out, so that neither holding element reaches the
 * text.
 */
#include "platform/xml/XmlTree.h"

#include "platform/com/AtomicFile.h"

#include <cstring>
#include <sstream>

namespace {

// Bytes from 0x80 up pass, so UTF-8 names are accepted without decoding: "é" arrives as the bytes
// C3 A9. The argument must be unsigned, or those bytes would be negative.
bool isNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80; }
bool isNameChar(unsigned char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

XmlOutcome parseFailure(const std::string& what, const pugi::xml_parse_result& parsed)
{
    return { false, what + ": " + parsed.description() + " at byte " + std::to_string(parsed.offset) };
}

} // namespace

// The two elements are made in m_storage, which must therefore stay declared before them.
XmlTree::XmlTree()
    : m_root(m_storage.append_child("document")), m_detached(m_storage.append_child("detached"))
{
}

pugi::xml_node XmlTree::documentElement() const
{
    return m_root.find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; });
}

pugi::xml_node XmlTree::createElement(std::string_view name)
{
    return m_detached.append_child(std::string(name).c_str());
}

bool XmlTree::appendChild(pugi::xml_node parent, pugi::xml_node child)
{
    // An empty handle has no root in this storage and is refused along with foreign nodes. The two
    // holding elements themselves must never move.
    if (parent.root() != m_storage || child.root() != m_storage || child == m_root || child == m_detached)
        return false;
    // Appending the present document element again is allowed; it just moves to the end.
    if (parent == m_root && child.type() == pugi::node_element) {
        const auto present = documentElement();
        if (present && present != child)
            return false;
    }
    // pugixml answers an impossible move, such as a node under its own descendant, with an empty
    // node.
    return static_cast<bool>(parent.append_move(child));
}

void XmlTree::removeChild(pugi::xml_node child)
{
    m_detached.append_move(child);
}

XmlOutcome XmlTree::replaceWith(const pugi::xml_document& parsed)
{
    // Each move changes the sibling chain, so the loop takes the first child afresh until none is
    // left.
    while (pugi::xml_node child = m_root.first_child())
        m_detached.append_move(child);
    for (pugi::xml_node child : parsed.children())
        m_root.append_copy(child);
    return {};
}

XmlOutcome XmlTree::loadText(std::string_view text)
{
    pugi::xml_document parsed;
    if (const auto result = parsed.load_buffer(text.data(), text.size()); !result)
        return parseFailure("the text", result);
    return replaceWith(parsed);
}

XmlOutcome XmlTree::loadFile(const std::filesystem::path& path)
{
    pugi::xml_document parsed;
    if (const auto result = parsed.load_file(path.c_str()); !result)
        return parseFailure("\"" + path.string() + "\"", result);
    return replaceWith(parsed);
}

void XmlTree::copyInto(pugi::xml_document& document) const
{
    for (pugi::xml_node child : m_root.children())
        document.append_copy(child);
}

std::string XmlTree::text() const
{
    pugi::xml_document document;
    copyInto(document);
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default | pugi::format_no_declaration);
    return text.str();
}

XmlOutcome XmlTree::saveFile(const std::filesystem::path& path) const
{
    pugi::xml_document document;
    copyInto(document);
    std::ostringstream text;
    document.save(text);
    if (const int error = WriteFileAtomically(path, text.view()))
        return { false, "cannot write \"" + path.string() + "\": " + std::strerror(error) };
    return {};
}

bool isXmlName(std::string_view name)
{
    if (name.empty() || !isNameStart(static_cast<unsigned char>(name.front())))
        return false;
    for (char c : name) {
        if (!isNameChar(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

std::string xmlNodeText(pugi::xml_node node)
{
    // Text and CDATA end the recursion. A comment has no children and adds nothing.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return node.value();
    std::string text;
    for (pugi::xml_node child : node.children())
        text += xmlNodeText(child);
    return text;
}
