#pragma once
// The text of an edit control with its selection, limit and one step of undo; lines end in "\r\n"
// as in a Windows edit control. Positions are UTF-16 indexes.

#include <cstddef>
#include <string>
#include <string_view>

class EditBuffer {
public:
    // What an edit holds before EM_LIMITTEXT.
    static constexpr std::size_t kDefaultLimit = 30000;
    static constexpr std::size_t kNoLimit = 0x7FFFFFFE;

    const std::u16string& text() const { return m_text; }
    std::size_t size() const { return m_text.size(); }
    // Replaces everything, ignoring the limit; the caret goes to the start.
    void setText(std::u16string_view text);

    std::size_t anchor() const { return m_anchor; }
    std::size_t caret() const { return m_caret; }
    std::size_t selectionStart() const { return std::min(m_anchor, m_caret); }
    std::size_t selectionEnd() const { return std::max(m_anchor, m_caret); }
    bool hasSelection() const { return m_anchor != m_caret; }
    std::u16string selectedText() const;
    // Clamped to the text; a caret inside a "\r\n" pair moves past it.
    void select(std::size_t anchor, std::size_t caret);
    void moveCaret(std::size_t caret, bool extend);

    // Replaces the selection with as much of `text` as the limit allows; false when something was
    // cut off by the limit.
    bool replaceSelection(std::u16string_view text, bool canUndo = true);
    // Deletes the selection, or the character before (backward) or after the caret.
    bool erase(bool backward);

    std::size_t limit() const { return m_limit; }
    void setLimit(std::size_t limit) { m_limit = limit ? limit : kNoLimit; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    bool canUndo() const { return m_canUndo; }
    void undo();
    void emptyUndo() { m_canUndo = false; }

    // Lines, for multi-line edits.
    std::size_t lineCount() const;
    std::size_t lineFromChar(std::size_t position) const;
    std::size_t lineIndex(std::size_t line) const;
    std::size_t lineLength(std::size_t line) const;
    std::u16string_view line(std::size_t line) const;
    std::size_t wordStart(std::size_t position) const;
    std::size_t wordEnd(std::size_t position) const;

private:
    std::size_t clamp(std::size_t position) const;

    std::u16string m_text;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
    std::size_t m_limit = kDefaultLimit;
    bool m_modified = false;
    std::u16string m_undoText;
    std::size_t m_undoCaret = 0;
    bool m_canUndo = false;
};
