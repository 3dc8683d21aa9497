/*
 * Writes and reads cache files as flat byte images. The body that readCacheBody returns, once the
 * identification matches, is cut up by splitRecords. The image stores neither counts nor offsets,
 * so writer and reader must agree on the number of texts in a record.
 */
#include "ruro/Ruro/LanguageCacheFile.h"

#include "platform/com/AtomicFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace ruro {

std::optional<std::string> readCacheBody(const std::string& path, std::string_view identification)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string head(identification.size(), '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) || head != identification)
        return std::nullopt;
    // A file that ends inside this field gives an empty body, not nullopt.
    in.ignore(static_cast<std::streamsize>(kSourceFieldSize));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::vector<std::string>> splitRecords(std::string_view body, std::size_t texts, std::size_t window,
    bool zeroEnds)
{
    std::vector<std::vector<std::string>> records;
    // With zeroEnds set, a record whose first text is empty ends the list, and the records after
    // it are not returned.
    while (!body.empty() && !(zeroEnds && body.front() == '\0')) {
        auto view = body.substr(0, window);
        std::vector<std::string> record;
        std::size_t at = 0;
        for (std::size_t i = 0; i < texts; ++i) {
            auto end = view.find('\0', at);
            if (end == std::string_view::npos)
                return records;
            record.emplace_back(view.substr(at, end - at));
            at = end + 1;
        }
        records.push_back(std::move(record));
        // Records are packed, whatever the window: with two texts, "a" and "bc" take 2 + 3 = 5
        // bytes.
        body.remove_prefix(at);
    }
    return records;
}

bool writeCacheFile(const std::string& path, std::string_view identification, std::string_view source,
    const std::vector<std::vector<std::string>>& records)
{
    std::string image(identification);
    std::string field(source.substr(0, kSourceFieldSize - 1));
    field.resize(kSourceFieldSize, '\0');
    image += field;
    for (const auto& record : records) {
        for (const auto& text : record) {
            image += text;
            image += '\0';
        }
    }
    return WriteFileAtomically(path, std::string_view(image)) == 0;
}

} // namespace ruro
