#pragma once
// The keys of the on-screen keyboard and keypad. Every button of the dialog becomes a graphic
// button that does not take the focus when pressed, so that the keys the dialog synthesises reach
// the entry field, which keeps the focus; push-like check boxes become toggle buttons.

#include "ruro/Ruro/CButtonGraph.h"

#include <memory>
#include <optional>
#include <vector>

class KeyButtons {
public:
    // Call once the keys carry their final ids and captions.
    void subclass(CWnd& dialog);
    // Shows a toggle key down (on) or up.
    void setDown(int id, BOOL down);
    // The key's face: `upper` on the text line above its middle, `lower` on the one below.
    void setLabels(int id, const CString& upper, const CString& lower);
    CButtonGraph* key(int id) const;
    // The font shrunk, keeping its proportions and not below 8 in magnitude, until the text of
    // every button of the dialog fits it; nothing when it fits already.
    static std::optional<LOGFONTW> fittedFont(CWnd& dialog, LOGFONTW font);

private:
    std::vector<std::unique_ptr<CButtonGraph>> m_keys;
};
