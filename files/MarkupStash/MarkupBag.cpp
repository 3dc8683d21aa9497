#include "files/MarkupStash/MarkupBag.h"

#include <charconv>
#include <optional>

namespace {

std::optional<std::uint32_t> parseNumber(std::string_view text)
{
    std::uint32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

pugi::xml_node MarkupBag::documentElement() const
{
    return m_root.find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; });
}

MarkupRecordType MarkupItem::recordType() const
{
    return { element.attribute("uuid").value(), element.attribute("libid").value(), element.attribute("major").as_uint(),
        element.attribute("minor").as_uint(), element.attribute("lcid").as_uint() };
}

MarkupResult MarkupBag::appendElement(std::string_view name, std::uint16_t vt, pugi::xml_node& element)
{
    // pugixml writes whatever name it is given; an invalid one would make the file unreadable.
    if (!isXmlName(name))
        return MarkupResult::failure(EMarkupResult::BadName, "\"" + std::string(name) + "\" is not an XML element name");
    if (!m_element && documentElement())
        return MarkupResult::failure(EMarkupResult::SecondRoot, "the document already has its document element");
    element = parent().append_child(std::string(name).c_str());
    element.append_attribute("vt") = static_cast<unsigned>(vt);
    return {};
}

MarkupResult MarkupBag::writeText(std::string_view name, std::uint16_t vt, std::string_view text)
{
    pugi::xml_node element;
    if (auto result = appendElement(name, vt, element); !result.ok())
        return result;
    element.text().set(std::string(text).c_str());
    return {};
}

MarkupResult MarkupBag::writeObject(std::string_view name, std::uint16_t vt, const std::string* clsid, pugi::xml_node& inner)
{
    if (auto result = appendElement(name, vt, inner); !result.ok())
        return result;
    if (clsid)
        inner.append_attribute("clsid") = clsid->c_str();
    return {};
}

MarkupResult MarkupBag::writeRecord(std::string_view name, const MarkupRecordType& type, pugi::xml_node& inner)
{
    constexpr std::uint16_t kRecordType = 36;
    if (auto result = appendElement(name, kRecordType, inner); !result.ok())
        return result;
    inner.append_attribute("uuid") = type.uuid.c_str();
    inner.append_attribute("libid") = type.libid.c_str();
    inner.append_attribute("major") = type.major;
    inner.append_attribute("minor") = type.minor;
    inner.append_attribute("lcid") = type.lcid;
    return {};
}

MarkupResult MarkupBag::find(std::string_view name, MarkupItem& item) const
{
    pugi::xml_node element;
    if (!m_element) {
        element = documentElement();
    } else {
        try {
            element = m_element.select_node(std::string(name).c_str()).node();
        } catch (const pugi::xpath_exception&) {
            element = {};
        }
    }
    if (element.type() != pugi::node_element)
        return MarkupResult::failure(EMarkupResult::Missing, "no element for the property \"" + std::string(name) + "\"");
    const auto vt = parseNumber(element.attribute("vt").value());
    if (!vt || *vt > 0xFFFF)
        return MarkupResult::failure(EMarkupResult::BadValue,
            "the element \"" + std::string(element.name()) + "\" has no valid \"vt\" attribute");
    item = { element, static_cast<std::uint16_t>(*vt) };
    return {};
}
