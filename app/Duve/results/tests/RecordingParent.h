/*
 * Stores the watched messages in order of arrival and then passes them to the base window
 * procedure, so normal handling goes on and a test can compare whole records.
 */
#pragma once
// A top-level window that records the messages its children send it, for the window tests.

#include "platform/framework/CWnd.h"

#include <set>
#include <vector>

namespace results_test {

struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Sent&) const = default;
};

class RecordingParent : public CWnd {
public:
    // With an empty set nothing is recorded and the window merely serves as a parent.
    explicit RecordingParent(std::set<UINT> watched) : m_watched(std::move(watched)) { }
    bool create(int width = 500, int height = 400)
    {
        return CreateEx(0, nullptr, "parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr)
            != FALSE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_watched.contains(message))
            sent.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<Sent> sent;

private:
    std::set<UINT> m_watched;
};

} // namespace results_test
