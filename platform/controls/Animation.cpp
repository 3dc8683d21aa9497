/*
 * Plays an AVI or GIF clip in a control, with a window timer that advances one frame at a time.
 * Opening decodes the whole clip into a list of images with their delays; play picks the range and
 * repeat count, and step moves on at each timer message. Painting just draws the current frame, so
 * a change of frame only has to invalidate the window. Frames may be replaced only while playback
 * is stopped, because step indexes the list without checking it.
 */
#include "platform/controls/Animation.h"

#include "platform/controls/AviClip.h"
#include "platform/gdi/QtImages.h"
#include "platform/resources/ResourceApi.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

namespace {

constexpr UINT_PTR kFrameTimer = 1;
// Faster clips are played at this pace.
constexpr int kShortestFrame = 20;

// An RCDATA resource of the module, else (for a name) a file.
QByteArray clipBytes(HINSTANCE instance, LPCWSTR name)
{
    auto found = FindResourceW(instance, name, RT_RCDATA);
    // A numeric resource id is not a pointer to text, so it must not be read as a path. A file
    // that cannot be opened gives no bytes, and open then fails for want of frames.
    if (!found && !IS_INTRESOURCE(name)) {
        std::ifstream file(QString::fromUtf16(name).toStdString(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    if (!found)
        return {};
    auto* data = static_cast<const char*>(LockResource(LoadResource(instance, found)));
    return data ? QByteArray(data, static_cast<qsizetype>(SizeofResource(instance, found))) : QByteArray();
}

} // namespace

LRESULT Animation::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case ACM_OPENW:
        return open(reinterpret_cast<HINSTANCE>(wParam), reinterpret_cast<LPCWSTR>(lParam));
    case ACM_PLAY:
        // The words are signed, so 0xFFFF as the last frame becomes -1, which play takes as the
        // end of the clip.
        return play(static_cast<int>(static_cast<UINT>(wParam)), static_cast<SHORT>(LOWORD(static_cast<ULONG_PTR>(lParam))),
                    static_cast<SHORT>(HIWORD(static_cast<ULONG_PTR>(lParam))));
    case ACM_STOP:
        stop();
        return TRUE;
    case ACM_ISPLAYING:
        return m_playing;
    case WM_TIMER:
        if (wParam == kFrameTimer)
            step();
        return 0;
    case WM_DESTROY:
        // Kills the timer and reports the stop while the window still exists.
        stop();
        return handleDefault(message, wParam, lParam);
    default:
        return handleDefault(message, wParam, lParam);
    }
}

// A null name closes the clip.
bool Animation::open(HINSTANCE instance, LPCWSTR name)
{
    // Must come before the frames are cleared, or a later timer message would index an empty list.
    stop();
    m_frames.clear();
    m_frame = 0;
    if (!name) {
        invalidate();
        return true;
    }
    auto bytes = clipBytes(instance, name);
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
        static_cast<std::size_t>(bytes.size()));
    if (LooksLikeAvi(data)) {
        std::string reason;
        if (auto clip = ReadAviClip(data, reason)) {
            for (auto& image : clip->frames)
                m_frames.push_back({std::move(image), std::max(clip->frameMilliseconds, kShortestFrame)});
        }
    } else {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "gif");
        while (reader.canRead()) {
            auto image = reader.read();
            // A damaged frame ends the reading but keeps the frames before it.
            if (image.isNull())
                break;
            m_frames.push_back(
                {image.convertToFormat(QImage::Format_ARGB32), std::max(reader.nextImageDelay(), kShortestFrame)});
        }
    }
    invalidate();
    if (m_frames.empty())
        return false;
    // No limit on the repeats, from the first frame to the last.
    if (style() & ACS_AUTOPLAY)
        play(-1, 0, -1);
    return true;
}

bool Animation::play(int repeat, int from, int to)
{
    if (m_frames.empty())
        return false;
    auto last = static_cast<int>(m_frames.size()) - 1;
    m_from = std::clamp(from, 0, last);
    // The end never lies before the start. In a clip of 10 frames, from 3 to 50 plays 3 to 9, and
    // from 3 to 1 shows frame 3 alone.
    m_to = to < 0 ? last : std::clamp(to, m_from, last);
    m_repeat = repeat;
    m_frame = m_from;
    // A restart during playback sends no second start notice.
    if (!m_playing)
        notifyCommand(ACN_START);
    m_playing = true;
    invalidate();
    // Setting a timer under the same id replaces the old one, which gives each frame its own
    // delay.
    SetTimer(hwnd(), kFrameTimer, static_cast<UINT>(m_frames[static_cast<std::size_t>(m_frame)].m_delay), nullptr);
    return true;
}

void Animation::stop()
{
    if (!m_playing)
        return;
    KillTimer(hwnd(), kFrameTimer);
    m_playing = false;
    notifyCommand(ACN_STOP);
}

void Animation::step()
{
    if (m_frame < m_to) {
        // A repeat count of 2 drops to 1 at the end of the first pass and stops at the end of the
        // second, with the last frame still showing. A count of 0 or below is never lowered and
        // loops until stopped.
        ++m_frame;
    } else if (m_repeat == 1) {
        stop();
        return;
    } else {
        if (m_repeat > 1)
            --m_repeat;
        m_frame = m_from;
    }
    invalidate();
    SetTimer(hwnd(), kFrameTimer, static_cast<UINT>(m_frames[static_cast<std::size_t>(m_frame)].m_delay), nullptr);
}

void Animation::paint(HDC dc)
{
    auto client = clientRect();
    if (!(style() & ACS_TRANSPARENT))
        FillRect(dc, &client, controlColor(dc, WM_CTLCOLORSTATIC));
    if (m_frames.empty())
        return;
    const auto& image = m_frames[static_cast<std::size_t>(m_frame)].m_image;
    // The icon is made for this one paint and has to be destroyed below, or each frame would leak
    // one.
    auto icon = iconFromImage(image);
    int x = 0;
    int y = 0;
    if (style() & ACS_CENTER) {
        // A frame larger than the control gets a negative offset and is cut evenly on both sides:
        // 140 in a width of 100 starts at -20.
        x = (client.right - image.width()) / 2;
        y = (client.bottom - image.height()) / 2;
    }
    DrawIconEx(dc, x, y, icon, image.width(), image.height(), 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
}
