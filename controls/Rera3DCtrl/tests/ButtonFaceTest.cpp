/*
 * Checks the caption parsing and the layout arithmetic of a button face on plain values, without
 * creating a window.
 */
#include "controls/Rera3DCtrl/ButtonFace.h"

#include <gtest/gtest.h>

namespace {

TEST(ButtonCaption, LinesAndAccessKeys)
{
    using Lines = std::vector<std::u16string>;
    // An empty caption has no lines at all, unlike a single CR LF, which separates two empty ones.
    EXPECT_EQ(CaptionLines(u""), Lines{});
    EXPECT_EQ(CaptionLines(u"\r\n"), (Lines{u"", u""})) << "only CR LF: two empty lines";
    EXPECT_EQ(CaptionLines(u"One\r\nTwo\rThree"), (Lines{u"One", u"Two", u"Three"}));
    EXPECT_EQ(CaptionLines(u"A\nB"), Lines{u"A\nB"}) << "a lone LF does not break the line";

    // The first ampersand decides: one at the end gives no key, and a doubled one gives the
    // ampersand itself.
    const std::pair<std::u16string, std::u16string> keys[] = {
        {u"Sa&ve", u"v"}, {u"Save&", u""}, {u"&&Both", u"&"}, {u"None", u""}, {u"&a &b", u"a"}};
    for (const auto& [caption, key] : keys)
        EXPECT_EQ(AccessKeyOf(caption), key);
    // Doubled ampersands vanish too, which leaves two spaces before \"go\".
    EXPECT_EQ(WithoutAmpersands(u"Sa&ve && go"), u"Save  go");
}

// An empty pw and ph mean no picture; an empty x, y or top expects the layout to leave that part
// out.
struct LayoutCase {
    const char* name;
    double w;
    double h;
    int d;
    double th;
    bool captionEmpty;
    std::optional<double> pw;
    std::optional<double> ph;
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> top;
};

TEST(ButtonFace, LayoutFormulas)
{
    // Pressing adds 1 to each position, as 27, 11, 44 become 28, 12, 45. With a picture the
    // caption ends 3 pixels above the bottom: 60 - 44 - 13 and 40 - 24 - 13.
    const LayoutCase cases[] = {
        {"caption only", 72, 23, 0, 13, false, {}, {}, {}, {}, 4},
        {"caption only, pressed", 72, 23, 1, 13, false, {}, {}, {}, {}, 5},
        {"picture alone in the middle", 72, 40, 0, 13, true, 16, 16, 27, 12, {}},
        {"picture above the caption", 72, 60, 0, 13, false, 16, 16, 27, 11, 44},
        {"caption held above the bottom", 72, 40, 0, 13, false, 16, 16, 27, 5, 24},
        {"pressed picture and caption", 72, 60, 1, 13, false, 16, 16, 28, 12, 45},
    };
    for (const auto& c : cases) {
        auto layout = ButtonFaceLayout::compute(c.w, c.h, c.d, c.th, c.captionEmpty, c.pw, c.ph);
        EXPECT_EQ(layout.pictureX, c.x) << c.name;
        EXPECT_EQ(layout.pictureY, c.y) << c.name;
        EXPECT_EQ(layout.captionTop, c.top) << c.name;
    }
}

} // namespace
