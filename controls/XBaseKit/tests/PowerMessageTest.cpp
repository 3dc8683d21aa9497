// The power warning: its box as shown, on a fresh object and after the texts were replaced.

#include "controls/XBaseKit/CPowerMessage.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ShownBox {
    std::u16string text;
    std::u16string caption;
    UINT type = 0;
};
ShownBox g_shown;

int recordBox(HWND, std::u16string_view text, std::u16string_view caption, UINT type)
{
    g_shown = ShownBox{std::u16string(text), std::u16string(caption), type};
    return IDOK;
}

struct PowerCase {
    const char* why;
    const char16_t* caption;
    const char16_t* info;
    std::u16string shownCaption;
    std::u16string shownText;
};

TEST(PowerMessage, ShowsItsTextsInAStopBoxWithOk)
{
    const PowerCase cases[] = {
        {"a fresh object", nullptr, nullptr, u"Power Management",
         u"There is not enough power available to execute the command.\r\n"
         u"Close a module application that is currently not in use and try again."},
        {"texts put before", u"Battery", u"Close the OTDR first.", u"Battery", u"Close the OTDR first."},
    };
    const MessageBoxHook old = SetMessageBoxHook(&recordBox);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto message = ComObject<CPowerMessage>::make();
        if (c.caption)
            message->put_Caption(Bstr(c.caption).get());
        if (c.info)
            message->put_Info(Bstr(c.info).get());
        BSTR caption = nullptr;
        message->get_Caption(&caption);
        EXPECT_EQ(std::u16string(caption), c.shownCaption) << "reads back as put";
        SysFreeString(caption);
        g_shown = {};
        EXPECT_EQ(message->Show(), S_OK);
        EXPECT_EQ(g_shown.caption, c.shownCaption);
        EXPECT_EQ(g_shown.text, c.shownText);
        EXPECT_EQ(g_shown.type, static_cast<UINT>(MB_OK | MB_ICONHAND));
    }
    SetMessageBoxHook(old);
}

} // namespace
