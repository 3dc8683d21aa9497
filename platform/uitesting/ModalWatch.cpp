// Linked whole into every test program that links the window layer: a modal loop that the test
// does not expect fails the test running at once, naming the window's caption, and ends (its
// window destroyed), instead of waiting for an answer nobody gives until the test's time limit.
// What answers a modal window says so with win::ExpectedModalLoops: this library's steps, taps and
// loop calls do, and so does a message box while a hook answers the boxes.

#include "platform/com/Utf8.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

namespace {

void failUnexpected(HWND window)
{
    char16_t caption[256] = {};
    ::GetWindowTextW(window, caption, 256);
    ADD_FAILURE() << "a modal window the test does not expect, which nothing would answer: \"" << utf16ToUtf8(caption)
                  << "\"";
    ::DestroyWindow(window);
}

const bool g_watching = (win::setModalLoopWatch(&failUnexpected), true);

} // namespace
