#include "files/MarkupStash/MarkupFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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
    auto temporary = path;
    temporary += ".XXXXXX";
    std::string name = temporary.string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return MarkupResult::failure(EMarkupResult::CannotWrite, "cannot create a file beside \"" + path.string() + "\": " + std::strerror(errno));
    // mkstemp makes the file private; a saved bag is an ordinary document.
    ::fchmod(fd, 0644);
    ::close(fd);
    const auto fail = [&](const char* what) {
        const int error = errno;
        std::remove(name.c_str());
        return MarkupResult::failure(EMarkupResult::CannotWrite, std::string(what) + " \"" + path.string() + "\": " + std::strerror(error));
    };
    if (!document.save_file(name.c_str()))
        return fail("cannot write");
    if (std::rename(name.c_str(), path.c_str()) != 0)
        return fail("cannot replace");
    return {};
}
