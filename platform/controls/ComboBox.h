#pragma once
// COMBOBOX: drop-down (an edit and a list), drop-list (a selection field and a list) and simple.
// The list is a "ComboLBox" list box: a pop-up below the field while dropped, or a child for the
// simple style. The height given at creation is the height with the list dropped.

#include "platform/controls/ControlWindow.h"

class ComboBox : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The control id of the edit inside a drop-down or simple combo box, as on Windows.
    static constexpr int kEditId = 1001;
    static constexpr int kListId = 1000;

protected:
    void paint(HDC dc) override;

private:
    DWORD kind() const { return style() & 3; }
    bool hasEdit() const { return kind() == CBS_DROPDOWN || kind() == CBS_SIMPLE; }
    LRESULT onCreate(const CREATESTRUCTW* create);
    LRESULT forward(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT setCurrent(WPARAM index);
    LRESULT setText(LPCWSTR text);
    LRESULT getText(WPARAM bufferChars, LPARAM buffer) const;
    LRESULT onCommand(WPARAM wParam, LPARAM lParam);
    void onKeyDown(WPARAM key);
    void onChar(WCHAR character);
    void onButtonDown(LPARAM point);
    void onFocus(bool gained);
    void keepFieldHeight(WINDOWPOS& pos);
    void fitRows();
    RECT dropPlace(const RECT& field) const;
    void showDropDown(bool show);
    void picked(int index, bool accept);
    void step(int delta);
    void updateEditFromSelection();
    void layout();
    int currentIndex() const;
    std::u16string itemText(int index) const;
    RECT buttonRect() const;
    RECT fieldRect() const;

    HWND m_edit = nullptr;
    HWND m_list = nullptr;
    int m_fieldHeight = 20;
    int m_dropHeight = 100;
    int m_droppedWidth = 0;
    bool m_dropped = false;
    bool m_extendedUi = false;
    int m_selectionWhenDropped = -1;
    // The selection the parent last heard of in CBN_SELCHANGE.
    int m_reported = -1;
    bool m_settingEdit = false;
};
