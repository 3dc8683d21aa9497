#include "print/qvtpr16/CQvtResizableDialog.h"

#include "platform/win/GuiThread.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

namespace qvtp {
namespace {

// A template of the UI library's: its keypad.
constexpr UINT kKeypadTemplate = 6234;

int desktopWidth()
{
    RECT desktop {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    return desktop.right - desktop.left;
}

TEST(ResizableDialog, TheScreenWidthComesFromTheCommandLineElseTheDesktop)
{
    GuiThread::ensureApplication();
    struct Case {
        const char* m_commandLine;
        int m_width;
    };
    const Case cases[] = {
        { "host.exe WIDTH:800", 800 },
        { "host.exe WIDTH:1024 HEIGHT:768", 1024 },
        { "host.exe WIDTH:", 0 },
        { "host.exe WIDTH:wide", 0 },
        { "host.exe", desktopWidth() },
        { nullptr, desktopWidth() },
    };
    for (const auto& test : cases)
        EXPECT_EQ(CQvtResizableDialog::ScreenWidth(test.m_commandLine), test.m_width)
            << (test.m_commandLine ? test.m_commandLine : "(none)");
}

TEST(ResizableDialog, TheDialogIsScaledToTheScreenAndCentredOnItsFourByThreeArea)
{
    GuiThread::ensureApplication();
    CResizeableDialog designed(kKeypadTemplate, nullptr);
    ASSERT_TRUE(designed.Create(kKeypadTemplate, nullptr));
    RECT design {};
    GetWindowRect(designed.GetSafeHwnd(), &design);
    designed.DestroyWindow();

    CQvtResizableDialog dialog(kKeypadTemplate, nullptr);
    ASSERT_TRUE(dialog.Create(kKeypadTemplate, nullptr));
    RECT placed {};
    GetWindowRect(dialog.GetSafeHwnd(), &placed);
    dialog.DestroyWindow();
    const int screen = desktopWidth();
    const double scale = screen * 0.0015625;
    const int width = static_cast<int>((design.right - design.left) * scale);
    const int height = static_cast<int>((design.bottom - design.top) * scale);
    EXPECT_EQ(placed.right - placed.left, width);
    EXPECT_EQ(placed.bottom - placed.top, height);
    EXPECT_EQ(placed.left, (screen - width) / 2);
    EXPECT_EQ(placed.top, (screen * 480 / 640 - height) / 2);
}

} // namespace
} // namespace qvtp
