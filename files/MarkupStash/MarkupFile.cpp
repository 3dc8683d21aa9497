#include "files/MarkupStash/MarkupFile.h"

#include "platform/com/AtomicFile.h"

#include <cstring>
#include <sstream>

MarkupResult loadMarkupFile(const std::filesystem::path& path, pugi::xml_document& document)
{
    const auto parsed = document.load_file(path.c_str());
    if (parsed)
        return {};
    document.reset();
    return MarkupResult::failure(EMarkupResult::CannotRead,
        "\"" + path.string() + "\": " + parsed.description() + " at byte " + std::to_string(parsed.offset));
}

MarkupResult saveMarkupFile(const pugi::xml_document& document, const std::filesystem::path& path)
{
    std::ostringstream text;
    document.save(text);
    if (const int error = WriteFileAtomically(path, text.view()))
        return MarkupResult::failure(EMarkupResult::CannotWrite, "cannot write \"" + path.string() + "\": " + std::strerror(error));
    return {};
}
