/*
 * Reads and writes links as text, one keyword with name=value pairs to a line and "#" starting a
 * comment. The parser takes the lines in order, adds to one link and throws at the first fault
 * with its line number. Reading and writing elements share one table of kinds and fields, so a
 * field added there is both accepted and written. Value ranges come from the checks in Link.cpp.
 * Loading adds the file's path to the parser's errors.
 */
#include "platform/simulation/LinkFile.h"

#include "platform/com/AtomicFile.h"
#include "platform/com/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace simulation {

namespace {

// Ties a name in the file to the LinkElement value it sets, so parser and writer need no code for
// single fields.
struct Field {
    const char* name;
    double LinkElement::*member;
    bool required;
};

struct KindFields {
    ElementKind kind;
    std::vector<Field> fields;
};

// Fields are written in the order given here but may be read in any order. The table is built on
// first use and lives until the program ends, so pointers into it stay valid.
const std::vector<KindFields>& kindTable()
{
    static const std::vector<KindFields> table = {
        {ElementKind::Section,
         {{"length", &LinkElement::length, true},
          {"ior", &LinkElement::groupIndex, false},
          {"attenuation", &LinkElement::attenuation, false},
          {"backscatter", &LinkElement::backscatter, false}}},
        {ElementKind::Splice, {{"loss", &LinkElement::loss, true}}},
        {ElementKind::Connector,
         {{"loss", &LinkElement::loss, true},
          {"reflectance", &LinkElement::reflectance, true},
          {"ghost", &LinkElement::ghost, false}}},
        {ElementKind::End, {{"reflectance", &LinkElement::reflectance, false}, {"ghost", &LinkElement::ghost, false}}},
    };
    return table;
}

// Null when the word names no element kind; the words are those of elementKindName, which
// formatLink writes.
const KindFields* findKind(std::string_view word)
{
    for (const auto& k : kindTable()) {
        if (word == elementKindName(k.kind))
            return &k;
    }
    return nullptr;
}

// The words are views into the caller's text, which must outlive them. "section length=5000 #
// feeder" gives "section" and "length=5000"; a blank or comment line gives none.
std::vector<std::string_view> splitWords(std::string_view line)
{
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        // The carriage return counts as a separator, so files with Windows line ends read the
        // same.
        const auto start = line.find_first_not_of(" \t\r", pos);
        if (start == std::string_view::npos)
            break;
        // The last word may have no separator after it; the search then gives npos, which min
        // brings back to the end of the line.
        const auto end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// to_chars without a precision gives the shortest text that reads back as exactly the same double,
// whatever the locale, so saving and loading does not change a value.
std::string numberText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// One "name=value" pair of a line.
struct Assignment {
    std::string_view name;
    double value = 0.0;
};

// "ior=1.468" gives the name "ior" and 1.468. "=5" has no name and is refused.
Assignment parseAssignment(int line, std::string_view word)
{
    const auto equals = word.find('=');
    if (equals == std::string_view::npos || equals == 0)
        throw LinkFileError(line, quoted(word) + " is not of the form name=value");
    Assignment a{word.substr(0, equals)};
    const auto text = word.substr(equals + 1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), a.value);
    // The whole text must be used up, so "5km" fails because reading stops at the "k". from_chars
    // also accepts "inf" and "nan"; these are refused because a NaN in an element would pass for a
    // value left out.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(a.value))
        throw LinkFileError(line, std::string(a.name) + " " + quoted(text) + " is not a number");
    return a;
}

// Holds the link read so far and what has been seen, so one parser serves one text; parseLink
// makes a new one each time.
class LinkParser {
public:
    Link parse(std::string_view text);

private:
    void parseLine(std::string_view line);
    void parseHeader(const std::vector<std::string_view>& words);
    void parseTail(const std::vector<std::string_view>& words);
    void parseElement(const KindFields& kind, const std::vector<std::string_view>& words);
    void checkOrder(const LinkElement& element) const;

    Link m_link;
    int m_line = 0;
    bool m_hasHeader = false;
    bool m_hasTail = false;
    bool m_hasSection = false;
};

Link LinkParser::parse(std::string_view text)
{
    std::size_t pos = 0;
    // "<=" also parses what follows the last newline, possibly an empty line. For "a\nb" the lines
    // start at 0 and 2, then pos becomes 4, past the size of 3, and the loop ends.
    while (pos <= text.size()) {
        const auto end = std::min(text.find('\n', pos), text.size());
        // Counted before parsing, so errors number lines from 1, blank and comment lines included.
        ++m_line;
        parseLine(text.substr(pos, end - pos));
        pos = end + 1;
    }
    if (m_link.elements.empty() || m_link.elements.back().kind != ElementKind::End)
        throw LinkFileError(0, "the link has no end");
    return m_link;
}

void LinkParser::parseLine(std::string_view line)
{
    const auto words = splitWords(line);
    if (words.empty())
        return;
    // "link" and "tail" are not element kinds, so they are picked out before the table is
    // searched.
    if (words.front() == "link")
        return parseHeader(words);
    if (words.front() == "tail")
        return parseTail(words);
    const auto* kind = findKind(words.front());
    if (!kind)
        throw LinkFileError(m_line, "unknown element " + quoted(words.front()) +
                                        " (expected link, tail, section, splice, connector or end)");
    parseElement(*kind, words);
}

// The line is optional, but it may appear only once and ahead of all elements.
void LinkParser::parseHeader(const std::vector<std::string_view>& words)
{
    if (m_hasHeader)
        throw LinkFileError(m_line, "link is given twice");
    if (!m_link.elements.empty())
        throw LinkFileError(m_line, "link must come before the first element");
    m_hasHeader = true;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto a = parseAssignment(m_line, words[i]);
        if (a.name != "helix")
            throw LinkFileError(m_line, quoted(a.name) + " is not a field of link");
        m_link.helixFactor = a.value;
    }
    // The helix range is kept in linkFault, which checks whole links. The value is therefore tried
    // in the smallest valid one, a 1 m section and an end, where nothing but the helix can fail.
    if (auto fault = linkFault(Link{m_link.helixFactor, {LinkElement::section(1), LinkElement::end()}, {}}); !fault.empty())
        throw LinkFileError(m_line, fault);
}

// Counts and the seed are whole numbers.
int wholeNumber(int line, const Assignment& a, double limit)
{
    // Tested before the cast so that the value fits an int; the largest limit in use is 1e9. A
    // value such as 2.5 differs from its floor and is refused rather than cut.
    if (a.value < 0.0 || a.value > limit || a.value != std::floor(a.value))
        throw LinkFileError(line, std::string(a.name) + " must be a whole number from 0 to " + numberText(limit));
    return static_cast<int>(a.value);
}

// Unlike "link", this line may stand anywhere, even after the end element. Fields left out keep
// the NoiseTail defaults.
void LinkParser::parseTail(const std::vector<std::string_view>& words)
{
    if (m_hasTail)
        throw LinkFileError(m_line, "tail is given twice");
    m_hasTail = true;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto a = parseAssignment(m_line, words[i]);
        if (a.name == "spikes")
            m_link.tail.spikes = wholeNumber(m_line, a, 10000);
        else if (a.name == "steps")
            m_link.tail.steps = wholeNumber(m_line, a, 10000);
        else if (a.name == "seed")
            m_link.tail.seed = static_cast<std::uint64_t>(wholeNumber(m_line, a, 1e9));
        else if (a.name == "level")
            m_link.tail.level = a.value;
        else if (a.name == "recovery")
            m_link.tail.recovery = a.value;
        else if (a.name == "onset")
            m_link.tail.onset = a.value;
        else
            throw LinkFileError(m_line, quoted(a.name) + " is not a field of tail");
    }
    // Level, recovery and onset were stored as read, so their ranges are checked once the whole
    // line is in.
    if (auto fault = tailFault(m_link.tail); !fault.empty())
        throw LinkFileError(m_line, fault);
}

void LinkParser::parseElement(const KindFields& kind, const std::vector<std::string_view>& words)
{
    LinkElement element;
    element.kind = kind.kind;
    std::vector<std::string_view> seen;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto a = parseAssignment(m_line, words[i]);
        // Names are looked up among this kind's fields only: "loss" is refused on a section
        // although LinkElement has such a member.
        const auto field = std::find_if(kind.fields.begin(), kind.fields.end(),
                                        [&](const Field& f) { return a.name == f.name; });
        if (field == kind.fields.end())
            throw LinkFileError(m_line, quoted(a.name) + " is not a field of " + elementKindName(kind.kind));
        if (std::find(seen.begin(), seen.end(), a.name) != seen.end())
            throw LinkFileError(m_line, std::string(a.name) + " is given twice");
        seen.push_back(a.name);
        element.*(field->member) = a.value;
    }
    // Presence is judged by the names seen, not by the values: a splice without its loss would
    // otherwise pass as one of 0 dB.
    for (const auto& field : kind.fields) {
        if (field.required && std::find(seen.begin(), seen.end(), field.name) == seen.end())
            throw LinkFileError(m_line, std::string(elementKindName(kind.kind)) + " needs " + field.name);
    }
    if (auto fault = elementFault(element); !fault.empty())
        throw LinkFileError(m_line, fault);
    // Must run before the element is added, because checkOrder takes the last element of the link
    // as the one before it.
    checkOrder(element);
    m_hasSection = m_hasSection || element.kind == ElementKind::Section;
    m_link.elements.push_back(element);
}

// The same order rules as linkFault, applied as each element arrives so that the error can name
// the line of the file.
void LinkParser::checkOrder(const LinkElement& element) const
{
    if (!m_link.elements.empty() && m_link.elements.back().kind == ElementKind::End)
        throw LinkFileError(m_line, "nothing may follow the fibre end");
    if (element.kind == ElementKind::Section && !m_link.elements.empty() &&
        m_link.elements.back().kind == ElementKind::Section)
        throw LinkFileError(m_line, "two sections in a row: join them with a splice");
    if (element.kind == ElementKind::End && !m_hasSection)
        throw LinkFileError(m_line, "the link has no fibre section before its end");
}

void appendField(std::string& text, const char* name, double value)
{
    // NaN means the value was not given. Leaving the field out lets it read back as NaN, whereas a
    // written "nan" would be refused by parseAssignment.
    if (std::isnan(value))
        return;
    text += ' ';
    text += name;
    text += '=';
    text += numberText(value);
}

} // namespace

LinkFileError::LinkFileError(int line, const std::string& reason, const std::string& source)
    : std::runtime_error((source.empty() ? std::string() : source + ": ") +
                         (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + reason)
    , m_line(line)
    , m_reason(reason)
{
}

Link parseLink(std::string_view text)
{
    return LinkParser().parse(text);
}

// Throws std::invalid_argument for a link that linkFault rejects, so no text is produced that
// breaks the parser's rules. A splice of 0.1 dB becomes "splice loss=0.1".
std::string formatLink(const Link& link)
{
    if (auto fault = linkFault(link); !fault.empty())
        throw std::invalid_argument("cannot write the link: " + fault);
    std::string text = "link helix=" + numberText(link.helixFactor) + "\n";
    if (!link.tail.empty()) {
        text += "tail spikes=" + std::to_string(link.tail.spikes) + " steps=" + std::to_string(link.tail.steps) +
                " level=" + numberText(link.tail.level) + " seed=" + std::to_string(link.tail.seed);
        if (link.tail.recovery != 0.0)
            text += " recovery=" + numberText(link.tail.recovery) + " onset=" + numberText(link.tail.onset);
        text += "\n";
    }
    for (const auto& e : link.elements) {
        text += elementKindName(e.kind);
        // Finds the table entry of the element's kind; only that kind's fields are written, and
        // other members of the element are left out.
        for (const auto& kind : kindTable()) {
            if (kind.kind != e.kind)
                continue;
            for (const auto& field : kind.fields)
                appendField(text, field.name, e.*(field.member));
        }
        text += '\n';
    }
    return text;
}

Link loadLinkFile(const std::filesystem::path& path)
{
    std::string reason;
    const auto text = readTextFile(path, reason);
    if (!text)
        throw LinkFileError(0, reason, path.string());
    try {
        return parseLink(*text);
    } catch (const LinkFileError& error) {
        // Built from the bare reason, not from what(), which already contains the line number and
        // would repeat it.
        throw LinkFileError(error.line(), error.reason(), path.string());
    }
}

void saveLinkFile(const std::filesystem::path& path, const Link& link)
{
    // The text is made before the write starts, so an invalid link throws without touching the
    // file.
    if (WriteFileAtomically(path, formatLink(link)) != 0)
        throw std::runtime_error("cannot write the link file " + path.string());
}

} // namespace simulation
