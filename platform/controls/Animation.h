#pragma once
// The animation control ("SysAnimate32"): plays a clip frame by frame on a timer, with ACN_START
// and ACN_STOP to its parent. A clip is an AVI of uncompressed or run-length encoded frames (see
// AviClip), or an animated GIF: an RCDATA resource of a module, or a file.

#include "platform/controls/ControlWindow.h"

#include <QImage>

#include <vector>

class Animation : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    struct Frame {
        QImage m_image;
        int m_delay = 100;
    };

    bool open(HINSTANCE instance, LPCWSTR name);
    bool play(int repeat, int from, int to);
    void stop();
    void step();

    std::vector<Frame> m_frames;
    int m_frame = 0;
    int m_from = 0;
    int m_to = 0;
    // Plays left (-1: for ever).
    int m_repeat = 0;
    bool m_playing = false;
};
