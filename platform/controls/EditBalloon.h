#pragma once
// The balloon an edit shows for EM_SHOWBALLOONTIP: a tracked tip under the edit's caret (above
// the edit when the screen has no room below), on top of every window and passing taps through,
// until the edit hides it or its time is up.

#include "platform/controls/ControlTypes.h"

class EditBalloon {
public:
    // How long a balloon stays when nothing hides it sooner.
    static constexpr UINT kShownFor = 6000;
    static constexpr UINT_PTR kTimer = 0xBA11;

    EditBalloon() = default;
    ~EditBalloon();
    EditBalloon(const EditBalloon&) = delete;
    EditBalloon& operator=(const EditBalloon&) = delete;

    // `caret` is the caret's point in the edit's client area.
    bool show(HWND edit, POINT caret, HFONT font, const EDITBALLOONTIP& tip);
    void hide();

private:
    bool create(HWND edit);

    HWND m_edit = nullptr;
    HWND m_tip = nullptr;
    bool m_shown = false;
};
