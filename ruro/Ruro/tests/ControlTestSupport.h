#pragma once
// A parent window that records what Ruro's controls tell it, and drawing into a memory bitmap
// whose pixels a test can read.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CWnd.h"

#include <set>
#include <vector>

namespace ruro::testing {

struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Notice&) const = default;
};

class NoticeLog : public CWnd {
public:
    explicit NoticeLog(std::set<UINT> watched) : m_watched(std::move(watched)) { }
    bool create(int width = 400, int height = 300);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::vector<Notice> notices;

private:
    std::set<UINT> m_watched;
};

// A 32-bit memory bitmap selected in a memory DC, white at first.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CDC* dc() { return &m_dc; }
    COLORREF pixel(int x, int y) const { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_previous = nullptr;
};

} // namespace ruro::testing
