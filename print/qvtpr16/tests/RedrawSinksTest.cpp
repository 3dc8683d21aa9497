#include "print/qvtpr16/CGraphInvalidate.h"

#include "platform/win/GuiThread.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

namespace qpg {
namespace {

// A graph object that counts the redraws asked of it.
class CountingObject : public IGraphObject {
public:
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT SetSize(long, long) override { return S_OK; }
    HRESULT SetReferencePoint(long) override { return S_OK; }
    HRESULT GetRect(RECT*) override { return S_OK; }
    HRESULT InvalidateIn(HWND, long) override
    {
        ++m_invalidations;
        return S_OK;
    }
    int m_invalidations = 0;
};

// The sinks with a window to redraw, which the container never gives them, and a flag their
// destruction raises.
template <class Sink>
class Shown : public Sink {
public:
    Shown(HWND window, bool* destroyed) : m_destroyed(destroyed) { this->m_window = window; }
    ~Shown() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

private:
    bool* m_destroyed;
};

LRESULT chartProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class RedrawSinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiThread::ensureApplication();
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = chartProcedure;
        windowClass.lpszClassName = u"ChartWindow";
        RegisterClassW(&windowClass);
        m_window = CreateWindowExW(0, u"ChartWindow", u"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_window);
        ValidateRect(m_window, nullptr);
    }
    void TearDown() override { DestroyWindow(m_window); }

    bool Invalidated() const
    {
        RECT rect {};
        return GetUpdateRect(m_window, &rect, FALSE) != FALSE;
    }

    HWND m_window = nullptr;
};

TEST_F(RedrawSinks, EachModeRedrawsItsAreaOrNothing)
{
    struct Case {
        long m_mode;
        int m_objectRedraws;
        bool m_windowRedrawn;
    };
    for (const auto& test : { Case { 1, 1, false }, Case { 2, 0, true }, Case { 3, 0, false } }) {
        ValidateRect(m_window, nullptr);
        auto* sink = new Shown<CGraphInvalidate>(m_window, nullptr);
        sink->AddRef();
        sink->SetMode(test.m_mode);
        CountingObject sender;
        EXPECT_EQ(sink->OnInvalidate(&sender), S_OK);
        EXPECT_EQ(sender.m_invalidations, test.m_objectRedraws) << "mode " << test.m_mode;
        EXPECT_EQ(Invalidated(), test.m_windowRedrawn) << "mode " << test.m_mode;
        sink->Release();
    }
}

TEST_F(RedrawSinks, WithoutAWindowEveryEventIsIgnored)
{
    auto* sink = new CGraphInvalidate();
    sink->AddRef();
    CountingObject sender;
    EXPECT_EQ(sink->OnInvalidate(&sender), S_OK);
    EXPECT_EQ(sender.m_invalidations, 0);
    sink->Release();
    auto* mapper = new CMapperEvent();
    mapper->AddRef();
    EXPECT_EQ(mapper->OnZoomChanged(1, 1), S_OK);
    mapper->Release();
    EXPECT_FALSE(Invalidated());
}

TEST_F(RedrawSinks, TheMapperSinkRedrawsTheWindowOnExtentZoomAndUnitChanges)
{
    auto* sink = new Shown<CMapperEvent>(m_window, nullptr);
    sink->AddRef();
    EXPECT_EQ(sink->OnViewChanged(1, 2, 3, 4), S_OK);
    EXPECT_EQ(sink->OnRangeChanged(31), S_OK);
    EXPECT_FALSE(Invalidated()) << "views and ranges redraw nothing";
    for (int event = 0; event < 3; ++event) {
        ValidateRect(m_window, nullptr);
        if (event == 0)
            sink->OnExtentChanged(0, 0);
        else if (event == 1)
            sink->OnZoomChanged(0, 0);
        else
            sink->OnUnitChanged(0, 0, 0);
        EXPECT_TRUE(Invalidated()) << "event " << event;
    }
    sink->Release();
}

TEST(RedrawSinkUnknown, AnswersItsEventAndIUnknownOnlyAndTheLastReleaseDestroys)
{
    bool destroyed = false;
    auto* sink = new Shown<CGraphInvalidate>(nullptr, &destroyed);
    EXPECT_EQ(sink->AddRef(), 1u);
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(sink->QueryInterface(IGraphObject::iid, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(sink->QueryInterface(IGraphInvalidateEvent::iid, &object), S_OK);
    EXPECT_EQ(object, static_cast<IGraphInvalidateEvent*>(sink));
    EXPECT_EQ(sink->QueryInterface(IID_IUnknown, &object), S_OK);
    EXPECT_EQ(sink->Release(), 2u);
    EXPECT_EQ(sink->Release(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(sink->Release(), 0u);
    EXPECT_TRUE(destroyed);
}

} // namespace
} // namespace qpg
