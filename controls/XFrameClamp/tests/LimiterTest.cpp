#include "controls/XFrameClamp/CXLimiter.h"
#include "controls/XFrameClamp/ServerClasses.h"
#include "controls/XFrameClamp/modSubClassing.h"

#include "controls/testing/ControlTesting.h"

#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

namespace {

using duve::testing::MemoryBag;

constexpr POINT kSystemMin{112, 27};
constexpr POINT kSystemMax{1930, 1090};

// The form's answer to a sizing query that starts from the system's values.
MINMAXINFO askSizes(HWND form)
{
    MINMAXINFO info{};
    info.ptMinTrackSize = kSystemMin;
    info.ptMaxTrackSize = kSystemMax;
    ::SendMessageW(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

class Limiter : public ::testing::Test {
protected:
    // Served from this program: the records the test reads are this copy's.
    static void SetUpTestSuite()
    {
        ASSERT_EQ(server::registerInProcess(xframeclamp::serverClasses(), xframeclamp::serverTypeLib()), S_OK);
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_form.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override { m_form.DestroyWindow(); }

    ComPtr<_XLimiter> place(IPropertyBag* bag = nullptr, CWnd* parent = nullptr, LPCTSTR name = "XFrameClamp.XLimiter")
    {
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl(name, parent ? parent : &m_form, CRect(5, 5, 100, 100), 4, bag, nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        if (!m_window)
            return nullptr;
        IUnknown* control = CControlHost::GetControlUnknown(m_window);
        m_limiter = static_cast<CXLimiter*>(comQuery<IHostedControl>(control).get());
        return comQuery<_XLimiter>(control);
    }
    ComPtr<MemoryBag> bagWith(std::initializer_list<std::pair<const char16_t*, LONG>> values)
    {
        auto bag = ComObject<MemoryBag>::make();
        for (const auto& [name, value] : values)
            bag->putLong(name, value);
        return bag;
    }
    LONG recordField(HRESULT (_CSpec::*getter)(LONG*)) const
    {
        auto record = subclassing::Record(m_limiter->Key());
        LONG value = -1;
        if (record)
            (record.get()->*getter)(&value);
        return value;
    }

    CWnd m_form;
    HWND m_window = nullptr;
    CXLimiter* m_limiter = nullptr;
};

TEST_F(Limiter, SizesAreTwipsOutsideAndPixelsInTheRecord)
{
    for (LPCTSTR name : {"XFrameClamp.XLimiter", "{AF4FA847-073B-4062-A31D-98607690D03D}"}) {
        auto limiter = place(nullptr, nullptr, name);
        ASSERT_TRUE(limiter) << name;
        struct Case {
            LONG twips;
            LONG pixels;
            LONG readBack;
        };
        const Case cases[] = {{3000, 200, 3000}, {7, 0, 0}, {22, 1, 15}, {23, 2, 30}};
        for (const auto& c : cases) {
            ASSERT_EQ(limiter->put_MinWidth(c.twips), S_OK);
            EXPECT_EQ(recordField(&_CSpec::get_MinWidth), c.pixels) << c.twips << " twips";
            LONG read = -1;
            limiter->get_MinWidth(&read);
            EXPECT_EQ(read, c.readBack) << c.twips << " twips";
        }
        ::DestroyWindow(m_window);
    }
}

TEST_F(Limiter, TheRecordIsKeyedByTheLimitersOwnWindow)
{
    auto limiter = place();
    EXPECT_EQ(m_limiter->Key(), subclassing::KeyOf(m_window));
    EXPECT_EQ(m_limiter->Key().substr(0, 1), u"k");
    EXPECT_EQ(recordField(&_CSpec::get_hWnd), static_cast<LONG>(reinterpret_cast<LONG_PTR>(m_window)))
        << "a new limiter serves only itself";
    VARIANT key;
    ASSERT_EQ(subclassing::Specs()->GetKey(999999, &key), S_OK);
    EXPECT_EQ(key.vt, VT_EMPTY) << "no record serves that window";
    RECT client{};
    ::GetClientRect(m_window, &client);
    EXPECT_EQ(client.right, 48) << "the face keeps its picture's size";
    EXPECT_EQ(client.bottom, 48);
}

TEST_F(Limiter, TheBagHoldsPixels)
{
    auto limiter = place(bagWith({{u"MinWidth", 200}, {u"MaxHeight", 30}}).get());
    LONG width = 0;
    limiter->get_MinWidth(&width);
    EXPECT_EQ(width, 3000);
    LONG height = 0;
    limiter->get_MaxHeight(&height);
    EXPECT_EQ(height, 450);
    limiter->put_MaxWidth(1500);
    auto saved = ComObject<MemoryBag>::make();
    ASSERT_EQ(comQuery<IPersistPropertyBag>(limiter.get())->Save(saved.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(saved->m_values.at(u"MaxWidth").lVal, 100);
    EXPECT_EQ(saved->m_values.at(u"MinWidth").lVal, 200);
    EXPECT_EQ(saved->m_values.count(u"MinHeight"), 0u) << "0 is the default";
    EXPECT_EQ(saved->m_values.count(u"LimitMinSize"), 0u);
}

TEST_F(Limiter, ALoadedLimiterAnswersTheFormsSizingQuery)
{
    auto limiter = place(bagWith({{u"MinWidth", 200}, {u"MinHeight", 150}}).get());
    EXPECT_EQ(recordField(&_CSpec::get_hWnd), static_cast<LONG>(reinterpret_cast<LONG_PTR>(m_form.m_hWnd)));
    EXPECT_NE(recordField(&_CSpec::get_PrevHwnd), 0);
    MINMAXINFO info = askSizes(m_form.m_hWnd);
    EXPECT_EQ(info.ptMinTrackSize.x, kSystemMin.x) << "stored but not applied while LimitMinSize is off";
    limiter->put_LimitMinSize(VARIANT_TRUE);
    info = askSizes(m_form.m_hWnd);
    EXPECT_EQ(info.ptMinTrackSize.x, 200);
    EXPECT_EQ(info.ptMinTrackSize.y, 150);
    EXPECT_EQ(info.ptMaxTrackSize.x, kSystemMax.x);
    limiter->put_LimitMaxSize(VARIANT_TRUE);
    info = askSizes(m_form.m_hWnd);
    EXPECT_EQ(info.ptMaxTrackSize.x, 0) << "a maximum of 0 x 0 pixels";
    EXPECT_EQ(info.ptMaxTrackSize.y, 0);
}

TEST_F(Limiter, OtherMessagesReachTheFormsOwnProcedure)
{
    auto limiter = place(bagWith({{u"LimitMinSize", 1}}).get());
    ::SetWindowTextW(m_form.m_hWnd, u"Setup");
    char16_t text[16] = {};
    ::GetWindowTextW(m_form.m_hWnd, text, 16);
    EXPECT_EQ(std::u16string(text), u"Setup");
}

TEST_F(Limiter, OnlyALoadedLimiterOnAFormSubclasses)
{
    struct Case {
        const char* what;
        bool loaded;
        bool insideChild;
    };
    const Case cases[] = {{"a limiter made new", false, false}, {"a limiter inside a child window", true, true}};
    for (const auto& c : cases) {
        CWnd child;
        ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &m_form, 50));
        auto bag = bagWith({{u"MinWidth", 300}, {u"LimitMinSize", 1}});
        auto limiter = place(c.loaded ? bag.get() : nullptr, c.insideChild ? &child : nullptr);
        limiter->put_MinWidth(4500);
        limiter->put_LimitMinSize(VARIANT_TRUE);
        EXPECT_EQ(recordField(&_CSpec::get_PrevHwnd), 0) << c.what;
        EXPECT_EQ(askSizes(m_form.m_hWnd).ptMinTrackSize.x, kSystemMin.x) << c.what;
        child.DestroyWindow();
        ::DestroyWindow(m_window);
    }
}

TEST_F(Limiter, TwoLimitersOnOneFormShareOneSubclass)
{
    auto first = place(bagWith({{u"MinWidth", 200}, {u"LimitMinSize", 1}}).get());
    const LONG token = recordField(&_CSpec::get_PrevHwnd);
    HWND firstWindow = m_window;
    auto second = place(bagWith({{u"MinWidth", 250}, {u"LimitMinSize", 1}}).get());
    EXPECT_EQ(recordField(&_CSpec::get_PrevHwnd), token);
    EXPECT_NE(m_window, firstWindow);
    EXPECT_EQ(askSizes(m_form.m_hWnd).ptMinTrackSize.x, 250) << "the last record serving the form answers";
    ::SetWindowTextW(m_form.m_hWnd, u"Both");
    char16_t text[16] = {};
    ::GetWindowTextW(m_form.m_hWnd, text, 16);
    EXPECT_EQ(std::u16string(text), u"Both") << "no endless call through the limiter's own procedure";
}

} // namespace
