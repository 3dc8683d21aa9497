/*
 * Holds an edit's text and applies caret moves, replacements, undo and line lookups to it. Changes
 * to the selection pass through clamping, and typing or deleting ends in one replacement routine
 * that enforces the limit and saves the undo state. Lines are not stored: line queries search the
 * text for "\r\n" again, so they need no upkeep after a change but cost time on long texts.
 */
#include "platform/controls/EditBuffer.h"

#include <algorithm>

namespace {

bool isWordChar(char16_t c)
{
    return c != u' ' && c != u'\t' && c != u'\r' && c != u'\n';
}

} // namespace

void EditBuffer::setText(std::u16string_view text)
{
    m_text.assign(text);
    m_anchor = m_caret = 0;
    m_modified = false;
    m_canUndo = false;
}

std::u16string EditBuffer::selectedText() const
{
    return m_text.substr(selectionStart(), selectionEnd() - selectionStart());
}

std::size_t EditBuffer::clamp(std::size_t position) const
{
    // In "a\r\nb" position 2 lies between the pair and becomes 3; a position past the end becomes
    // the text's size.
    position = std::min(position, m_text.size());
    if (position > 0 && position < m_text.size() && m_text[position - 1] == u'\r' && m_text[position] == u'\n')
        ++position;
    return position;
}

void EditBuffer::select(std::size_t anchor, std::size_t caret)
{
    m_anchor = clamp(anchor);
    m_caret = clamp(caret);
}

void EditBuffer::moveCaret(std::size_t caret, bool extend)
{
    m_caret = clamp(caret);
    if (!extend)
        m_anchor = m_caret;
}

bool EditBuffer::replaceSelection(std::u16string_view text, bool canUndo)
{
    auto start = selectionStart();
    auto removed = selectionEnd() - start;
    auto kept = m_text.size() - removed;
    // With limit 10, 8 characters and 3 of them selected, 5 are kept and 5 more fit. Room is 0
    // when setText has already gone past the limit, which avoids an unsigned wrap.
    auto room = m_limit > kept ? m_limit - kept : 0;
    bool fits = text.size() <= room;
    if (!fits)
        text = text.substr(0, room);
    // Nothing goes in or out, so the undo state and the modified mark stay as they were.
    if (text.empty() && removed == 0)
        return fits;
    if (canUndo) {
        m_undoText = m_text;
        m_undoCaret = m_caret;
        m_canUndo = true;
    }
    m_text.replace(start, removed, text);
    m_anchor = m_caret = start + text.size();
    m_modified = true;
    return fits;
}

bool EditBuffer::erase(bool backward)
{
    if (!hasSelection()) {
        if (backward && m_caret == 0)
            return false;
        if (!backward && m_caret == m_text.size())
            return false;
        auto from = m_caret;
        auto to = m_caret;
        if (backward)
            from -= (from >= 2 && m_text[from - 2] == u'\r' && m_text[from - 1] == u'\n') ? 2 : 1;
        else
            to += (to + 1 < m_text.size() && m_text[to] == u'\r' && m_text[to + 1] == u'\n') ? 2 : 1;
        // The character, or the whole "\r\n" pair, becomes the selection, so the replacement below
        // removes it and saves undo in one place.
        m_anchor = from;
        m_caret = to;
    }
    replaceSelection({});
    return true;
}

void EditBuffer::undo()
{
    if (!m_canUndo)
        return;
    // Swapping keeps the undone text, so a second undo brings it back.
    std::swap(m_text, m_undoText);
    std::swap(m_caret, m_undoCaret);
    m_caret = clamp(m_caret);
    m_anchor = m_caret;
    m_modified = true;
}

std::size_t EditBuffer::lineCount() const
{
    std::size_t count = 1;
    for (std::size_t i = 0; i + 1 < m_text.size(); ++i) {
        if (m_text[i] == u'\r' && m_text[i + 1] == u'\n')
            ++count;
    }
    return count;
}

std::size_t EditBuffer::lineFromChar(std::size_t position) const
{
    position = std::min(position, m_text.size());
    std::size_t line = 0;
    for (std::size_t i = 0; i + 2 <= position; ++i) {
        if (m_text[i] == u'\r' && m_text[i + 1] == u'\n')
            ++line;
    }
    return line;
}

std::size_t EditBuffer::lineIndex(std::size_t line) const
{
    std::size_t start = 0;
    for (std::size_t current = 0; current < line; ++current) {
        auto next = m_text.find(u"\r\n", start);
        if (next == std::u16string::npos)
            return m_text.size();
        start = next + 2;
    }
    return start;
}

std::size_t EditBuffer::lineLength(std::size_t line) const
{
    return this->line(line).size();
}

std::u16string_view EditBuffer::line(std::size_t line) const
{
    if (line >= lineCount())
        return {};
    auto start = lineIndex(line);
    auto end = m_text.find(u"\r\n", start);
    if (end == std::u16string::npos)
        end = m_text.size();
    return std::u16string_view(m_text).substr(start, end - start);
}

std::size_t EditBuffer::wordStart(std::size_t position) const
{
    // Blanks before the position are skipped first, then the word: in "ab  cd" position 4 gives 0.
    position = std::min(position, m_text.size());
    while (position > 0 && !isWordChar(m_text[position - 1]))
        --position;
    while (position > 0 && isWordChar(m_text[position - 1]))
        --position;
    return position;
}

std::size_t EditBuffer::wordEnd(std::size_t position) const
{
    position = std::min(position, m_text.size());
    while (position < m_text.size() && isWordChar(m_text[position]))
        ++position;
    // Blanks after the word are passed, but a line end stops the move: in "ab  cd" position 0
    // gives 4.
    while (position < m_text.size() && !isWordChar(m_text[position]) && m_text[position] != u'\r')
        ++position;
    return position;
}
