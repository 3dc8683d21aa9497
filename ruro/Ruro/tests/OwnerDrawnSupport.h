#pragma once
// For the owner-drawn controls' tests: a parent that records the messages its children send, and
// a memory picture to draw a control's face into.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CWnd.h"

#include <set>
#include <vector>

namespace ruro::ownerdrawn {

struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Sent&) const = default;
};

class RecordingHost : public CWnd {
public:
    explicit RecordingHost(std::set<UINT> watched) : m_watched(std::move(watched)) { }
    bool create(int width = 400, int height = 300);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::vector<Sent> sent;

private:
    std::set<UINT> m_watched;
};

class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    CDC* dc() { return &m_dc; }
    COLORREF at(int x, int y) const { return m_dc.GetPixel(x, y); }
    // A DRAWITEMSTRUCT for drawing a control of this picture's size into it.
    DRAWITEMSTRUCT drawRequest(HWND control, UINT itemState = 0, UINT itemAction = ODA_DRAWENTIRE) const;

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_previous = nullptr;
    int m_width;
    int m_height;
};

LPARAM pointAt(int x, int y);
// Handles what is queued, through the pre-translation of the windows and their parents.
void drainQueue();

} // namespace ruro::ownerdrawn
