#pragma once
// Makes a dialog and its items from a template: sizes in dialog units of the template's font,
// items by window class (standard, registered, or hosted through the control factory), then
// WM_SETFONT, WM_INITDIALOG and the first focus.

#include "platform/controls/DialogApi.h"

class DialogBuilder {
public:
    DialogBuilder(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent)
        : m_template(dialogTemplate), m_instance(instance), m_parent(parent)
    {
    }

    // Null, with the last error set, when the dialog or an item cannot be made (unless the
    // template says DS_NOFAILCREATE) or the dialog procedure destroyed it while it started.
    HWND create(DLGPROC proc, LPARAM param, bool showHidden);

    static DialogControlFactory setControlFactory(DialogControlFactory factory);

private:
    HFONT makeFont() const;
    RECT toPixels(short x, short y, short cx, short cy) const;
    POINT dialogOrigin(const RECT& size) const;
    bool createItem(HWND dialog, const DialogItemTemplate& item, HFONT font) const;
    static std::u16string className(const NameOrOrdinal& name);

    const DialogTemplate& m_template;
    HINSTANCE m_instance = nullptr;
    HWND m_parent = nullptr;
    SIZE m_units{};
};
