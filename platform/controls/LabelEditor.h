#pragma once
// The in-place edit of an item's label, shared by the list view and the tree view: an edit
// control over the label that ends on Enter (kept), Escape (dropped) or the loss of the focus
// (kept), and then tells its owner once.

#include "platform/controls/ControlTypes.h"

#include <functional>
#include <string>

class LabelEditor {
public:
    // kept: false when the edit was dropped; text: what the edit held.
    using Finished = std::function<void(bool kept, const std::u16string& text)>;

    LabelEditor() = default;
    // An edit still open goes without a word to the owner, which is going too.
    ~LabelEditor()
    {
        m_finished = nullptr;
        cancel();
    }
    LabelEditor(const LabelEditor&) = delete;
    LabelEditor& operator=(const LabelEditor&) = delete;

    // Opens the edit over `label` (the owner's client pixels) with the text selected and the focus.
    HWND begin(HWND owner, const RECT& label, const std::u16string& text, HFONT font, Finished finished);
    HWND edit() const { return m_edit; }
    bool active() const { return m_edit != nullptr; }
    // Ends the edit, keeping or dropping its text; nothing when none is open.
    void end(bool keep);
    void cancel() { end(false); }

private:
    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_edit = nullptr;
    WNDPROC m_editProc = nullptr;
    Finished m_finished;
};
