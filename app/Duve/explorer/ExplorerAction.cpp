/*
 * Turns an action into its line of text and back. ToText writes the verb, then the words for the
 * window and point if the kind has them, then the kind's own arguments. ParseAction cuts a line
 * into words and takes them in that same order, so a change to the order on one side has to be
 * made on the other. Both sides share kKindNames and namesWindow. A refused line leaves as
 * std::invalid_argument, and ParseActions puts the line's number before its message.
 */
#include "app/Duve/explorer/ExplorerAction.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace {

struct KindName {
    ExplorerAction::Kind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {{ExplorerAction::Kind::Tap, "tap"}, {ExplorerAction::Kind::SlowTap, "slowtap"},
    {ExplorerAction::Kind::DoubleTap, "doubletap"}, {ExplorerAction::Kind::Drag, "drag"},
    {ExplorerAction::Kind::Wheel, "wheel"}, {ExplorerAction::Kind::Key, "key"}, {ExplorerAction::Kind::Type, "type"},
    {ExplorerAction::Kind::Wait, "wait"}, {ExplorerAction::Kind::Close, "close"}};

// Decides for writer and parser alike whether seven words for the window and the point follow the
// verb. A kind added to only one side's idea of this would shift the words after it.
bool namesWindow(ExplorerAction::Kind kind)
{
    using Kind = ExplorerAction::Kind;
    return kind == Kind::Tap || kind == Kind::SlowTap || kind == Kind::DoubleTap || kind == Kind::Drag
        || kind == Kind::Wheel;
}

std::string word(const std::string& text)
{
    // Empty text has to be quoted, or it would vanish between two blanks and the next word would
    // take its place. A "#" matters only in front, because words() looks for a comment only where
    // a word begins.
    const bool bare = !text.empty() && text[0] != '#' && text.find_first_of(" \t\n\"\\") == std::string::npos;
    if (bare)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\n') {
            // A real line end would make ParseActions see two lines.
            quoted += "\\n";
            continue;
        }
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Three decimals are kept, so 0.12345 is written as 0.123 and a point read back can differ
// slightly from the one first written.
std::string fraction(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The words of a line up to its comment, and the comment.
std::vector<std::string> words(const std::string& line, std::string& comment)
{
    std::vector<std::string> found;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t') {
            ++at;
            continue;
        }
        if (c == '#') {
            comment = line.substr(at + 1);
            // For a comment of blanks only, the search gives npos and the erase empties it.
            comment.erase(0, comment.find_first_not_of(' '));
            break;
        }
        std::string text;
        if (c != '"') {
            // A bare word runs to the next blank, so a "#" or a quote inside it is an ordinary
            // character: ab#c is one word.
            const auto end = line.find_first_of(" \t", at);
            text = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? line.size() : end;
            found.push_back(text);
            continue;
        }
        bool closed = false;
        for (++at; at < line.size(); ++at) {
            // After a backslash, n stands for a line end and any other character for itself. The
            // skipped character is never tested as a closing quote, which lets \" stand inside a
            // word.
            if (line[at] == '\\' && at + 1 < line.size()) {
                ++at;
                text += line[at] == 'n' ? '\n' : line[at];
            } else if (line[at] == '"') {
                closed = true;
                ++at;
                break;
            } else {
                text += line[at];
            }
        }
        if (!closed)
            throw std::invalid_argument("a quoted word is not closed");
        // This also runs for an empty text, so "" counts as a word. No blank is needed after the
        // closing quote: "a"b gives the two words a and b.
        found.push_back(text);
    }
    return found;
}

// Hands out the words from first to last, one for each read, so the order of the calls is the
// order of the line. The name passed to each read appears only in the message of a refusal.
class Words {
public:
    Words(std::vector<std::string> words) : m_words(std::move(words)) { }

    // The reference points into m_words, which does not change after construction, so it holds as
    // long as this object lives.
    const std::string& next(const char* what)
    {
        if (m_at >= m_words.size())
            throw std::invalid_argument(std::string("the ") + what + " is missing");
        return m_words[m_at++];
    }
    long long number(const char* what)
    {
        const std::string& text = next(what);
        char* end = nullptr;
        const long long value = std::strtoll(text.c_str(), &end, 10);
        // The conversion stops at the first character that does not fit, so 12x leaves end at the
        // x and is refused. Empty text leaves end at the terminator, as a full match does, and
        // needs its own test.
        if (text.empty() || *end)
            throw std::invalid_argument(std::string("the ") + what + " is not a whole number: " + text);
        return value;
    }
    double fraction(const char* what)
    {
        const std::string& text = next(what);
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // Values below 0 or above 1 are allowed because a drag may end outside the window.
        if (text.empty() || *end || value < -10 || value > 10)
            throw std::invalid_argument(std::string("the ") + what + " is not a fraction: " + text);
        return value;
    }
    // To be called after the last read: a word left over refuses the line, as "now" does in "close
    // now".
    void end() const
    {
        if (m_at != m_words.size())
            throw std::invalid_argument("unexpected '" + m_words[m_at] + "'");
    }

private:
    std::vector<std::string> m_words;
    std::size_t m_at = 0;
};

} // namespace

// Compares what would be written: fields that the kind does not write are ignored, points equal to
// three decimals are equal, and a different note makes two actions differ.
bool ExplorerAction::operator==(const ExplorerAction& other) const
{
    return ToText(*this) == ToText(other);
}

std::string ToText(const ExplorerAction& action)
{
    using Kind = ExplorerAction::Kind;
    std::string line;
    for (const auto& kind : kKindNames) {
        if (kind.kind == action.kind)
            line = kind.name;
    }
    if (namesWindow(action.kind)) {
        const auto& window = action.window;
        line += " " + word(window.topClass) + " " + word(window.title) + " " + word(window.className) + " "
            + std::to_string(window.id) + " " + std::to_string(window.rank) + " " + fraction(action.x) + " "
            + fraction(action.y);
    }
    switch (action.kind) {
    case Kind::SlowTap:
    case Kind::Wait:
        line += " " + std::to_string(action.milliseconds);
        break;
    case Kind::Drag:
        line += " " + fraction(action.toX) + " " + fraction(action.toY);
        break;
    case Kind::Wheel:
        line += action.down ? " down" : " up";
        break;
    case Kind::Key:
    case Kind::Type:
        line += " " + word(action.text);
        break;
    default:
        break;
    }
    if (!action.note.empty())
        line += "  # " + action.note;
    return line;
}

std::optional<ExplorerAction> ParseAction(const std::string& line)
{
    using Kind = ExplorerAction::Kind;
    std::string comment;
    auto found = words(line, comment);
    if (found.empty())
        return std::nullopt;
    ExplorerAction action;
    // Copied, since the erase below moves the other words forward over it.
    const std::string verb = found.front();
    found.erase(found.begin());
    bool known = false;
    for (const auto& kind : kKindNames) {
        if (verb == kind.name) {
            action.kind = kind.kind;
            known = true;
        }
    }
    if (!known)
        throw std::invalid_argument("'" + verb + "' is no action");
    Words rest(std::move(found));
    if (namesWindow(action.kind)) {
        action.window.topClass = rest.next("top-level window's class");
        action.window.title = rest.next("title");
        action.window.className = rest.next("window's class");
        action.window.id = rest.number("control id");
        action.window.rank = static_cast<int>(rest.number("rank"));
        action.x = rest.fraction("x");
        action.y = rest.fraction("y");
    }
    switch (action.kind) {
    case Kind::SlowTap:
    case Kind::Wait:
        action.milliseconds = static_cast<int>(rest.number("time"));
        if (action.milliseconds < 0 || action.milliseconds > 600000)
            throw std::invalid_argument("the time is not between 0 and 600000 ms");
        break;
    case Kind::Drag:
        action.toX = rest.fraction("x the drag ends at");
        action.toY = rest.fraction("y the drag ends at");
        break;
    case Kind::Wheel: {
        const std::string& way = rest.next("way");
        if (way != "up" && way != "down")
            throw std::invalid_argument("the wheel turns up or down, not " + way);
        action.down = way == "down";
        break;
    }
    case Kind::Key:
    case Kind::Type:
        action.text = rest.next(action.kind == Kind::Key ? "key" : "text");
        break;
    default:
        break;
    }
    // Comes after the switch, when each kind has taken its own words; any earlier, valid arguments
    // would count as left over.
    rest.end();
    action.note = comment;
    return action;
}

std::vector<ExplorerAction> ParseActions(const std::string& text)
{
    std::vector<ExplorerAction> actions;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        try {
            if (auto action = ParseAction(line))
                actions.push_back(std::move(*action));
        } catch (const std::invalid_argument& fault) {
            // One bad line ends the whole parse, and the actions gathered before it are dropped.
            throw std::invalid_argument("line " + std::to_string(number) + ": " + fault.what());
        }
    }
    return actions;
}
