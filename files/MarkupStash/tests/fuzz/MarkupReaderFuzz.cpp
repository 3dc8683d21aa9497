#include "files/MarkupStash/MarkupBag.h"
#include "files/MarkupStash/MarkupText.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace {

// Reads every element the way a bag load does: by name, then its type, text and record identity.
void readAll(pugi::xml_document& document, pugi::xml_node element, int depth)
{
    if (depth > 64)
        return;
    MarkupBag bag(document, element);
    for (pugi::xml_node child : element.children()) {
        MarkupItem item;
        if (!bag.find(child.name(), item).ok())
            continue;
        item.text();
        item.clsid();
        item.recordType();
        readAll(document, child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size))
        return 0;
    readAll(document, document.document_element(), 0);
    return 0;
}
