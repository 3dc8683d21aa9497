// CDC's two contexts: drawing goes to the output context, measuring and attribute queries read
// the attribute context, settings go to both; and the output members are virtual, so that a
// derived context (a print preview, a page adapter) takes them over.

#include "platform/framework/CDC.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr char16_t kAttributes[] = u"Attribute Recorder";

// A white 100 x 60 bitmap in a memory context.
struct Page {
    Page()
    {
        memory = ::CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 100;
        // A negative height makes the bitmap top-down, with row 0 at the top: -60 means 60 rows.
        info.bmiHeader.biHeight = -60;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        // The former bitmap is kept because one that is still selected cannot be deleted; the
        // destructor puts it back before it deletes this one.
        old = ::SelectObject(memory, bitmap);
        // A new DIB section starts out as zeros, which is black. Without the white fill inked()
        // would be true before anything is drawn.
        RECT all{0, 0, 100, 60};
        ::FillSolidRect(memory, &all, RGB(255, 255, 255));
    }
    ~Page()
    {
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
    }
    bool inked() const
    {
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (::GetPixel(memory, x, y) != RGB(255, 255, 255))
                    return true;
            }
        }
        return false;
    }

    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

class SplitContexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        PageFormat format;
        format.m_dpi = 300;
        // The printer must be installed before CreateICW can find it by name. Its 300 dpi lets a
        // test tell the printer's answers from the screen's.
        PrintSpooler::instance().install(std::make_shared<RecordingPrinter>(kAttributes, format));
        m_information = ::CreateICW(u"WINSPOOL", kAttributes, nullptr, nullptr);
        ASSERT_TRUE(m_information);
        m_dc.SetOutputDC(m_page.memory);
        m_dc.SetAttribDC(m_information);
    }
    void TearDown() override
    {
        // m_dc must let go of both handles first: a CDC deletes the context it still holds when it
        // is destroyed, and these two belong to m_page and to the fixture.
        m_dc.ReleaseOutputDC();
        m_dc.ReleaseAttribDC();
        ::DeleteDC(m_information);
        PrintSpooler::instance().uninstall(kAttributes);
    }

    Page m_page;
    HDC m_information = nullptr;
    CDC m_dc;
};

TEST_F(SplitContexts, QueriesReadTheAttributeContextAndDrawingGoesToTheOutputOne)
{
    EXPECT_EQ(m_dc.GetDeviceCaps(LOGPIXELSX), 300) << "the printer's, not the screen's";
    EXPECT_EQ(m_dc.GetSafeHdc(), m_page.memory);
    m_dc.Rectangle(10, 10, 50, 40);
    EXPECT_TRUE(m_page.inked());
    EXPECT_EQ(m_dc.GetClipBox(nullptr), ::GetClipBox(m_page.memory, nullptr));
}

TEST_F(SplitContexts, SettingsGoToBothAndAnswerTheAttributeContextsOldValue)
{
    ::SetTextColor(m_page.memory, RGB(1, 2, 3));
    ::SetTextColor(m_information, RGB(4, 5, 6));
    // The two contexts start with different colours so that the answer shows its source: (4, 5, 6)
    // can only come from the attribute context, while the new colour arrives in both.
    EXPECT_EQ(m_dc.SetTextColor(RGB(9, 9, 9)), RGB(4, 5, 6));
    EXPECT_EQ(::GetTextColor(m_page.memory), RGB(9, 9, 9));
    EXPECT_EQ(m_dc.GetTextColor(), RGB(9, 9, 9));
    m_dc.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(::GetMapMode(m_page.memory), MM_LOMETRIC);
    EXPECT_EQ(::GetMapMode(m_information), MM_LOMETRIC);
    m_dc.MoveTo(5, -5);
    m_dc.LineTo(40, -40);
    POINT output{};
    POINT attributes{};
    ::GetCurrentPositionEx(m_page.memory, &output);
    ::GetCurrentPositionEx(m_information, &attributes);
    EXPECT_EQ(output.x, 40);
    EXPECT_EQ(attributes.x, 40) << "the position follows on both";
    // Each context keeps its own stack of saved states, so a level number from one need not fit
    // the other. -1 means the latest state on whichever stack it is applied to.
    EXPECT_EQ(m_dc.SaveDC(), -1) << "with two contexts only -1 restores both";
    m_dc.SetMapMode(MM_TEXT);
    EXPECT_TRUE(m_dc.RestoreDC(-1));
    EXPECT_EQ(::GetMapMode(m_page.memory), MM_LOMETRIC);
}

TEST_F(SplitContexts, TextIsMeasuredOnTheAttributeContextWithTheFontSelectedIntoBoth)
{
    CFont font;
    font.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    auto* old = m_dc.SelectObject(&font);
    // Only the attribute context measures in tenths of a millimetre.
    ::SetMapMode(m_information, MM_LOMETRIC);
    SIZE onAttributes{};
    SIZE onOutput{};
    ::GetTextExtentPoint32A(m_information, "span loss", 9, &onAttributes);
    ::GetTextExtentPoint32A(m_page.memory, "span loss", 9, &onOutput);
    // Makes sure that the two contexts really measure differently at this point; with equal widths
    // the next check could not tell which one m_dc asked. The map mode was set through the raw
    // handle because m_dc.SetMapMode would have changed both.
    ASSERT_NE(onAttributes.cx, onOutput.cx);
    EXPECT_EQ(m_dc.GetTextExtent("span loss").cx, onAttributes.cx);
    TEXTMETRICW metrics{};
    m_dc.GetTextMetrics(&metrics);
    TEXTMETRICW expected{};
    ::GetTextMetricsW(m_information, &expected);
    EXPECT_EQ(metrics.tmHeight, expected.tmHeight);
    m_dc.SelectObject(old);
}

TEST_F(SplitContexts, ReleasingOneContextLeavesTheOther)
{
    m_dc.ReleaseAttribDC();
    EXPECT_EQ(m_dc.m_hAttribDC, nullptr);
    EXPECT_EQ(m_dc.m_hDC, m_page.memory);
    m_dc.ReleaseOutputDC();
    EXPECT_EQ(m_dc.m_hDC, nullptr);
    // m_dc has released the page by now, so a second wrapper can take it. Detach hands it back
    // before attached is destroyed, as its destructor would otherwise delete the page's context.
    CDC attached;
    attached.Attach(m_page.memory);
    EXPECT_EQ(attached.m_hAttribDC, m_page.memory) << "Attach sets both";
    EXPECT_EQ(attached.Detach(), m_page.memory);
    EXPECT_EQ(attached.m_hAttribDC, nullptr);
}

// A page adapter's kind of context: it notes each output call and passes it on.
class NotingDC : public CDC {
public:
    // Names of the overridden members in the order they ran. Each override adds its name before it
    // calls CDC, so a CDC member that went through another of these virtual functions would leave
    // a second entry and fail the comparison.
    std::vector<std::string> m_calls;

    BOOL TextOut(int x, int y, LPCTSTR text, int count) override
    {
        m_calls.push_back("TextOut");
        return CDC::TextOut(x, y, text, count);
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const INT* dx) override
    {
        m_calls.push_back("ExtTextOut");
        return CDC::ExtTextOut(x, y, options, rect, text, count, dx);
    }
    CSize TabbedTextOut(int x, int y, LPCTSTR text, int count, int stopCount, const INT* stops, int origin) override
    {
        m_calls.push_back("TabbedTextOut");
        return CDC::TabbedTextOut(x, y, text, count, stopCount, stops, origin);
    }
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) override
    {
        m_calls.push_back("DrawText");
        return CDC::DrawText(text, count, rect, format);
    }
    BOOL GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
        int height) override
    {
        m_calls.push_back("GrayString");
        return CDC::GrayString(brush, output, data, count, x, y, width, height);
    }
    int Escape(int escape, int inputSize, LPCSTR input, LPVOID output) override
    {
        m_calls.push_back("Escape");
        return CDC::Escape(escape, inputSize, input, output);
    }
    BOOL PtVisible(int x, int y) const override
    {
        const_cast<NotingDC*>(this)->m_calls.push_back("PtVisible");
        return CDC::PtVisible(x, y);
    }
    BOOL RectVisible(LPCRECT rect) const override
    {
        const_cast<NotingDC*>(this)->m_calls.push_back("RectVisible");
        return CDC::RectVisible(rect);
    }
};

struct OutputCase {
    // Serves as the case's printed name and as the one log entry expected, so it must be spelt
    // exactly like the string the override pushes.
    const char* m_member;
    void (*m_call)(CDC& dc);
};

void PrintTo(const OutputCase& c, std::ostream* out)
{
    *out << c.m_member;
}

class OutputMembers : public ::testing::TestWithParam<OutputCase> { };

TEST_P(OutputMembers, ADerivedContextTakesOverTheCallThroughABaseReference)
{
    const auto& c = GetParam();
    Page page;
    NotingDC derived;
    derived.Attach(page.memory);
    // Called as a CDC, the lambdas can use its CString and CPoint overloads, which NotingDC's own
    // overrides hide by name. The virtual call must still end up in NotingDC.
    CDC& base = derived;
    c.m_call(base);
    EXPECT_EQ(derived.m_calls, std::vector<std::string>{c.m_member});
    derived.Detach();
}

// Several cases call a convenience overload, not the overridden signature: TextOut with a CString
// has to forward to the four-argument virtual, or the log stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputMembers,
    ::testing::Values(
        OutputCase{"TextOut", [](CDC& dc) { dc.TextOut(1, 1, CString("text")); }},
        OutputCase{"ExtTextOut", [](CDC& dc) {
                       CRect box(0, 0, 20, 20);
                       dc.ExtTextOut(1, 1, ETO_CLIPPED, &box, CString("text"), nullptr);
                   }},
        OutputCase{"TabbedTextOut", [](CDC& dc) { dc.TabbedTextOut(1, 1, CString("a\tb"), 0, nullptr, 0); }},
        OutputCase{"DrawText", [](CDC& dc) {
                       CRect box(0, 0, 50, 20);
                       dc.DrawText(CString("text"), &box, DT_LEFT);
                   }},
        OutputCase{"GrayString",
                   [](CDC& dc) { dc.GrayString(nullptr, nullptr, reinterpret_cast<LPARAM>("g"), 1, 1, 1, 0, 0); }},
        OutputCase{"Escape", [](CDC& dc) { dc.Escape(GETPHYSPAGESIZE, 0, nullptr, nullptr); }},
        OutputCase{"PtVisible", [](CDC& dc) { dc.PtVisible(CPoint(1, 1)); }},
        OutputCase{"RectVisible", [](CDC& dc) {
                       CRect box(0, 0, 5, 5);
                       dc.RectVisible(&box);
                   }}));

TEST(TabbedTextOut, TheSizeSplitsTheWidthAndTheHeight)
{
    Page page;
    CDC dc;
    dc.Attach(page.memory);
    // With no stops given, the default tab spacing applies here and in GetTabbedTextExtent below,
    // so both must agree. GDI packs width and height into one number; a single line is one
    // tmHeight high, a check that fails if the halves are swapped or left joined.
    auto size = dc.TabbedTextOut(0, 0, CString("a\tb"), 0, nullptr, 0);
    auto measured = dc.GetTabbedTextExtent("a\tb", 3, 0, nullptr);
    EXPECT_EQ(size.cx, measured.cx);
    EXPECT_EQ(size.cy, measured.cy);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    EXPECT_EQ(size.cy, metrics.tmHeight);
    dc.Detach();
}

} // namespace
