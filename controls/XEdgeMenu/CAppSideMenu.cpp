#include "controls/XEdgeMenu/CAppSideMenu.h"

#include "controls/Rera3DCtrl/Rera3DCtrlDispids.h"
#include "controls/ReraTabCtrl/ReraTabCtrlDispids.h"
#include "controls/XEdgeMenu/CTabs.h"
#include "controls/XEdgeMenu/SideMenuArt.h"
#include "controls/XEdgeMenu/SideMenuGeometry.h"
#include "controls/XEdgeMenu/XEdgeMenuDispids.h"
#include "controls/common/ChildControls.h"
#include "controls/common/NavigatorGeometry.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace xedgemenu {

namespace {

constexpr UINT kFrameId = 1;
constexpr UINT kHelpId = 2;
constexpr UINT kExitId = 3;
constexpr UINT kFirstTabId = 100;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr double kFirstTabTop = 49;
constexpr LONG kFrameWidth = 12;
constexpr LONG kLogoWidth = 110;
// Design places in twips: left, top, width, height.
constexpr RECT kFrame{0, 0, 180, 8070};
constexpr RECT kFirstTab{0, 735, 1890, 825};
constexpr RECT kHelp{285, 7080, 750, 915};
constexpr RECT kExit{1125, 7080, 750, 915};

RECT pixelsOf(const RECT& twips)
{
    const int left = TwipsToPixels(twips.left, Axis::Horizontal);
    const int top = TwipsToPixels(twips.top, Axis::Vertical);
    return RECT{left, top, left + TwipsToPixels(twips.right, Axis::Horizontal),
        top + TwipsToPixels(twips.bottom, Axis::Vertical)};
}

ComPtr<IFontDisp> designFont()
{
    std::u16string face = u"MS Sans Serif";
    FONTDESC description;
    description.lpstrName = face.c_str();
    description.cySize.int64 = 82500;
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    return font;
}

RECT rectInParent(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void moveTo(HWND window, const RECT& place)
{
    ::MoveWindow(window, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
}

LONG heightOf(HWND window)
{
    const RECT rect = rectInParent(window);
    return rect.bottom - rect.top;
}

VARIANT_BOOL flagOf(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// The key as the text a tab element's tag holds; a key without a text form gives none.
Bstr keyText(_CTab* item)
{
    Variant key;
    item->get_Key(key.put());
    if (FAILED(key.changeType(VT_BSTR)))
        return Bstr(u"");
    return Bstr(std::u16string_view(key.bstrValue() ? key.bstrValue() : u"", SysStringLen(key.bstrValue())));
}

// "Tabs0003Caption": the position in four digits, then what the entry holds.
std::string tabName(LONG position, const char* suffix)
{
    char name[32];
    std::snprintf(name, sizeof name, "Tabs%04ld%s", static_cast<long>(position), suffix);
    return name;
}

// The key a tab's entries name when they hold none: "K" and the position.
Variant defaultKey(LONG position)
{
    const std::string text = "K" + std::to_string(position);
    return Variant(Bstr(std::u16string(text.begin(), text.end())));
}

} // namespace

CAppSideMenu::CAppSideMenu()
{
    for (std::size_t theme = 0; theme < m_logoList.size(); ++theme)
        m_logoList[theme] = ThemeLogo(static_cast<long>(theme));
    m_surface.m_backColor = 0x00F0A675;
    m_help.caption = u"Help";
    m_help.picture = HelpIconPicture();
    m_exit.caption = u"Exit";
    m_exit.picture = ExitIconPicture();
    auto tabs = ComObject<CTabs>::make();
    listenTo(tabs ? static_cast<_CTabs*>(tabs.get()) : nullptr);
}

CAppSideMenu::~CAppSideMenu() { m_tabsConnection.Disconnect(); }

void CAppSideMenu::listenTo(_CTabs* tabs)
{
    m_tabsConnection.Disconnect();
    m_tabs = tabs;
    if (!tabs)
        return;
    auto sink = DispatchSink<__CTabs>::create();
    sink->on(xedgemenu::dispid::__CTabs::TabsChanged, [this](const EventArgs&) { runRefresh(); });
    m_tabsSink = static_cast<__CTabs*>(sink.get());
    m_tabsConnection = EventConnection(tabs, IID___CTabs, m_tabsSink.get());
}

HWND CAppSideMenu::TabWindow(int index) const
{
    if (index < 0 || index >= TabElementCount())
        return nullptr;
    return windowOf(m_elements[static_cast<std::size_t>(index)].site);
}

std::vector<CLSID> CAppSideMenu::PropertyPages() const { return {CLSID_General, CLSID_Tabs, CLSID_StockFontPage}; }

// ---------------------------------------------------------------- properties

// The tabs and buttons take the state or font before the container hears of it.
HRESULT CAppSideMenu::StockPropertyChanged(StockProperty property)
{
    if (property == StockProperty::Enabled)
        applyEnabled();
    else if (property == StockProperty::Font)
        applyFont();
    PropertyChanged(StockPropertyName(property));
    return S_OK;
}

HRESULT CAppSideMenu::Refresh() { return runRefresh(); }

HRESULT CAppSideMenu::get_Color(LONG* pVal) { return valueOut(m_color, pVal); }

HRESULT CAppSideMenu::put_Color(LONG newVal)
{
    m_color = newVal;
    if (HRESULT hr = applyColor(); FAILED(hr))
        return hr;
    PropertyChanged("Color");
    return S_OK;
}

HRESULT CAppSideMenu::get_HelpCaption(BSTR* pVal) { return textOut(m_help.caption, pVal); }

HRESULT CAppSideMenu::put_HelpCaption(BSTR newVal)
{
    if (HRESULT hr = setCaption(m_help, newVal); FAILED(hr))
        return hr;
    PropertyChanged("HelpCaption");
    return S_OK;
}

HRESULT CAppSideMenu::get_HelpIcon(IPictureDisp** pVal) { return objectOut(m_help.picture, pVal); }

HRESULT CAppSideMenu::putref_HelpIcon(IPictureDisp* newVal)
{
    if (HRESULT hr = setPicture(m_help, newVal); FAILED(hr))
        return hr;
    PropertyChanged("HelpIcon");
    return S_OK;
}

HRESULT CAppSideMenu::get_ExitCaption(BSTR* pVal) { return textOut(m_exit.caption, pVal); }

HRESULT CAppSideMenu::put_ExitCaption(BSTR newVal)
{
    if (HRESULT hr = setCaption(m_exit, newVal); FAILED(hr))
        return hr;
    PropertyChanged("ExitCaption");
    return S_OK;
}

HRESULT CAppSideMenu::get_ExitIcon(IPictureDisp** pVal) { return objectOut(m_exit.picture, pVal); }

HRESULT CAppSideMenu::putref_ExitIcon(IPictureDisp* newVal)
{
    if (HRESULT hr = setPicture(m_exit, newVal); FAILED(hr))
        return hr;
    PropertyChanged("ExitIcon");
    return S_OK;
}

HRESULT CAppSideMenu::get_Tabs(_CTabs** pVal) { return objectOut(m_tabs, pVal); }

HRESULT CAppSideMenu::putref_Tabs(_CTabs* newVal)
{
    listenTo(newVal);
    if (HRESULT hr = buildTabs(); FAILED(hr))
        return hr;
    PropertyChanged("Tabs");
    return S_OK;
}

HRESULT CAppSideMenu::get_HelpEnabled(VARIANT_BOOL* pVal) { return flagOut(m_help.enabled, pVal); }

HRESULT CAppSideMenu::put_HelpEnabled(VARIANT_BOOL newVal)
{
    if (HRESULT hr = setEnabled(m_help, newVal != VARIANT_FALSE); FAILED(hr))
        return hr;
    PropertyChanged("HelpEnabled");
    return S_OK;
}

HRESULT CAppSideMenu::setCaption(ButtonPart& part, BSTR caption)
{
    part.caption.assign(caption ? caption : u"", SysStringLen(caption));
    return part.button ? part.button->put_Caption(Bstr(std::u16string_view(part.caption)).get()) : S_OK;
}

HRESULT CAppSideMenu::setPicture(ButtonPart& part, IPictureDisp* picture)
{
    part.picture = picture;
    return part.button ? part.button->putref_Picture(picture) : S_OK;
}

HRESULT CAppSideMenu::setEnabled(ButtonPart& part, bool enabled)
{
    part.enabled = enabled;
    return part.button ? part.button->put_Enabled(flagOf(enabled)) : S_OK;
}

// ---------------------------------------------------------------- persistence

HRESULT CAppSideMenu::InitNew()
{
    m_surface.m_font = AmbientFontObject();
    m_color = 0;
    m_logoToDisplay = nullptr;
    m_tabMargin = 3;
    m_tabSpacing = 3;
    m_helpVisible = true;
    m_tabHeight = 55;
    m_selectedTab = 1;
    setEnabled(m_help, true);
    if (!m_tabs)
        listenTo(ComObject<CTabs>::make().get());
    applyColor();
    arrangeTabs();
    applyFont();
    SetModifiedFlag(false);
    return S_OK;
}

// One order for reading and writing, so that a stream holds what a bag holds: the tab count
// follows HelpVisible, directly before the tabs.
void CAppSideMenu::DoPropExchange(CPropExchange* px)
{
    StoredMenu stored{m_surface.m_enabled, CString(m_help.caption), m_help.picture, CString(m_exit.caption),
        m_exit.picture, m_help.enabled, m_helpVisible, 0};
    if (!px->IsLoading() && m_tabs)
        m_tabs->get_Count(&stored.tabCount);
    exchangeMenu(px, stored);
    if (px->IsLoading()) {
        loadMenu(px, stored);
        return;
    }
    for (LONG position = 1; position <= stored.tabCount; ++position) {
        Variant index(position);
        ComPtr<_CTab> item;
        if (FAILED(m_tabs->get_Item(index.get(), item.put())))
            continue;
        StoredTab tab = storedTabOf(item.get(), position);
        exchangeTab(px, position, tab);
    }
}

void CAppSideMenu::exchangeMenu(CPropExchange* px, StoredMenu& stored)
{
    PX_Bool(px, "Enabled", stored.enabled, TRUE);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_Long(px, "Color", m_color, 0);
    PX_Picture(px, "LogoToDisplay", m_logoToDisplay);
    PX_Float(px, "TabHeight", m_tabHeight, 55);
    PX_Float(px, "TabMargin", m_tabMargin, 3);
    PX_Float(px, "TabSpacing", m_tabSpacing, 3);
    PX_String(px, "HelpCaption", stored.helpCaption, "Help");
    PX_Picture(px, "HelpIcon", stored.helpIcon);
    PX_String(px, "ExitCaption", stored.exitCaption, "Exit");
    PX_Picture(px, "ExitIcon", stored.exitIcon);
    PX_Bool(px, "HelpEnabled", stored.helpEnabled, TRUE);
    PX_Bool(px, "HelpVisible", stored.helpVisible, TRUE);
    if (px->IsLoading()) {
        PX_Long(px, "TabsCount", stored.tabCount, 0);
        return;
    }
    // Written always: an empty default matches no count.
    Variant count(stored.tabCount);
    px->ExchangeProp("TabsCount", VT_I4, *count.get(), VARIANT{});
}

void CAppSideMenu::exchangeTab(CPropExchange* px, LONG position, StoredTab& tab)
{
    const Variant keyDefault = defaultKey(position);
    PX_String(px, tabName(position, "Caption").c_str(), tab.caption, "-");
    PX_Bool(px, tabName(position, "Enabled").c_str(), tab.enabled, TRUE);
    PX_Picture(px, tabName(position, "Icon").c_str(), tab.icon);
    px->ExchangeProp(tabName(position, "Key").c_str(), VT_BSTR, *tab.key.get(), *keyDefault.get());
    PX_Bool(px, tabName(position, "Visible").c_str(), tab.visible, TRUE);
}

// A key object has no stored form: it is stored as the default key, and reads back as that.
CAppSideMenu::StoredTab CAppSideMenu::storedTabOf(_CTab* item, LONG position)
{
    StoredTab tab;
    Bstr caption;
    item->get_Caption(caption.put());
    tab.caption = CString(std::u16string(caption.view()));
    VARIANT_BOOL enabled = VARIANT_TRUE;
    VARIANT_BOOL visible = VARIANT_TRUE;
    item->get_Enabled(&enabled);
    item->get_Visible(&visible);
    tab.enabled = enabled != VARIANT_FALSE;
    tab.visible = visible != VARIANT_FALSE;
    item->get_Icon(tab.icon.put());
    item->get_Key(tab.key.put());
    if (FAILED(tab.key.changeType(VT_BSTR)))
        tab.key = defaultKey(position);
    return tab;
}

// The buttons take their captions, pictures and Help state; the tabs come one Add at a time into
// a new list, each Add rebuilding the menu; the first tab ends selected.
void CAppSideMenu::loadMenu(CPropExchange* px, const StoredMenu& stored)
{
    m_surface.m_enabled = stored.enabled != FALSE;
    ApplyEnabledToWindow();
    setCaption(m_help, Bstr(std::u16string_view(stored.helpCaption.toUtf16())).get());
    setPicture(m_help, stored.helpIcon.get());
    setCaption(m_exit, Bstr(std::u16string_view(stored.exitCaption.toUtf16())).get());
    setPicture(m_exit, stored.exitIcon.get());
    setEnabled(m_help, stored.helpEnabled != FALSE);
    m_helpVisible = stored.helpVisible != FALSE;
    listenTo(ComObject<CTabs>::make().get());
    for (LONG position = 1; position <= stored.tabCount; ++position) {
        StoredTab tab;
        tab.key = defaultKey(position);
        exchangeTab(px, position, tab);
        if (FAILED(addStoredTab(tab)))
            break;
    }
    m_selectedTab = 1;
    arrangeTabs();
    applyColor();
    applyFont();
    buildTabs();
    applySelection();
    arrangeButtons();
}

HRESULT CAppSideMenu::addStoredTab(StoredTab& tab)
{
    Variant caption(Bstr(std::u16string_view(tab.caption.toUtf16())));
    Variant icon(static_cast<IDispatch*>(tab.icon.get()));
    Variant enabled(tab.enabled != FALSE);
    Variant visible(tab.visible != FALSE);
    Variant noListKey(u"");
    ComPtr<_CTab> added;
    return m_tabs->Add(caption.get(), tab.key.get(), icon.get(), enabled.get(), visible.get(), noListKey.get(),
        added.put());
}

// ---------------------------------------------------------------- windows

void CAppSideMenu::OnCreateControlWindow()
{
    if (!createParts())
        return;
    m_window.EnableWindow(m_surface.m_enabled);
    m_elementCount = 1;
    if (m_built)
        buildTabs();
    applyColor();
    arrangeTabs();
    applyFont();
}

bool CAppSideMenu::createParts()
{
    auto frameSite = CreateChildControl(CLSID_VertTabFrame, m_window.m_hWnd, pixelsOf(kFrame), kFrameId, true);
    if (!frameSite)
        return false;
    m_frameSite = frameSite.get();
    m_frame = comQuery<_VertTabFrame>(frameSite->GetControlUnknown());
    auto tabSite = CreateChildControl(CLSID_ColorTab, m_window.m_hWnd, pixelsOf(kFirstTab), kFirstTabId, true);
    if (!tabSite)
        return false;
    TabElement& first = m_elements.emplace_back();
    first.site = tabSite.get();
    first.tab = comQuery<_ColorTab>(tabSite->GetControlUnknown());
    first.tab->put_Caption(Bstr(u"Tab1").get());
    first.tab->put_ForeColor(kWhite);
    first.tab->putref_Font(designFont().get());
    first.site->SetExtenderName("ctabMenu", 0);
    connectElement(0);
    return m_frame && createButton(m_help, kHelp, kHelpId, 1) && createButton(m_exit, kExit, kExitId, 2);
}

bool CAppSideMenu::createButton(ButtonPart& part, const RECT& twips, UINT id, DISPID event)
{
    auto site = CreateChildControl(rera3d::CLSID_PushButton, m_window.m_hWnd, pixelsOf(twips), id, true);
    if (!site)
        return false;
    part.site = site.get();
    part.button = comQuery<rera3d::_PushButton>(site->GetControlUnknown());
    if (!part.button)
        return false;
    part.button->putref_Font(designFont().get());
    part.button->put_Caption(Bstr(std::u16string_view(part.caption)).get());
    part.button->putref_Picture(part.picture.get());
    part.button->put_Enabled(flagOf(part.enabled));
    auto sink = DispatchSink<rera3d::__PushButton>::create();
    sink->on(rera3d::dispid::__PushButton::Click, [this, event](const EventArgs&) {
        if (event == 1)
            Fire_OnHelp();
        else
            Fire_OnExit();
    });
    part.sink = static_cast<rera3d::__PushButton*>(sink.get());
    part.connection = EventConnection(part.button.get(), rera3d::IID___PushButton, part.sink.get());
    return true;
}

void CAppSideMenu::connectElement(std::size_t index)
{
    TabElement& element = m_elements[index];
    auto sink = DispatchSink<__ColorTab>::create();
    sink->on(::dispid::__ColorTab::Click, [this, index](const EventArgs&) { onTabSelected(index); });
    sink->on(::dispid::__ColorTab::KeyUp, [this, index](const EventArgs& args) {
        const LONG key = args.toLong(0);
        if (key == 13 || key == 32)
            onTabSelected(index);
    });
    element.sink = static_cast<__ColorTab*>(sink.get());
    element.connection = EventConnection(element.tab.get(), IID___ColorTab, element.sink.get());
}

// A new element copies element 0's size, font, colour theme and text colour, and starts hidden.
HRESULT CAppSideMenu::addElement()
{
    if (m_elements.empty()) {
        ++m_elementCount;
        return S_OK;
    }
    const std::size_t index = m_elements.size();
    _ColorTab* first = m_elements.front().tab.get();
    ComPtr<IFontDisp> font;
    first->get_Font(font.put());
    RERA_TAB_COLOR2 colour{};
    first->get_Color(&colour);
    ULONG foreColor = 0;
    first->get_ForeColor(&foreColor);
    HRESULT hr = S_OK;
    auto site = CreateChildControl(CLSID_ColorTab, m_window.m_hWnd, rectInParent(TabWindow(0)),
        kFirstTabId + static_cast<UINT>(index), false, &hr);
    if (!site)
        return hr;
    TabElement& element = m_elements.emplace_back();
    element.site = site.get();
    element.site->SetExtenderName("ctabMenu", static_cast<SHORT>(index));
    element.tab = comQuery<_ColorTab>(site->GetControlUnknown());
    element.tab->putref_Font(CloneFont(font.get()).get());
    element.tab->put_Color(colour);
    element.tab->put_ForeColor(foreColor);
    connectElement(index);
    ++m_elementCount;
    return S_OK;
}

// Elements go from the highest index down.
void CAppSideMenu::removeElementsAbove(std::size_t keep)
{
    while (m_elements.size() > keep) {
        TabElement& last = m_elements.back();
        last.connection.Disconnect();
        HWND window = windowOf(last.site);
        m_elements.pop_back();
        if (window)
            ::DestroyWindow(window);
    }
    m_elementCount = std::min(m_elementCount, keep);
}

// ---------------------------------------------------------------- routines

HRESULT CAppSideMenu::runRefresh()
{
    if (HRESULT hr = buildTabs(); FAILED(hr))
        return hr;
    if (HRESULT hr = applyColor(); FAILED(hr))
        return hr;
    arrangeTabs();
    applyFont();
    return S_OK;
}

void CAppSideMenu::arrangeTabs()
{
    if (m_elements.empty())
        return;
    CRect client;
    m_window.GetClientRect(&client);
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const TabSlot slot = TabSlotOf(static_cast<int>(i), kFirstTabTop, client.Width(), m_tabHeight, m_tabMargin,
            m_tabSpacing);
        const auto top = static_cast<LONG>(RoundHalfEven(slot.top));
        moveTo(TabWindow(static_cast<int>(i)), RECT{0, top, static_cast<LONG>(RoundHalfEven(slot.width)),
                                                   top + static_cast<LONG>(RoundHalfEven(slot.height))});
    }
    RECT frame = rectInParent(FrameWindow());
    frame.bottom = frame.top + client.Height();
    moveTo(FrameWindow(), frame);
    arrangeButtons();
    m_logoLeft = LogoLeft(client.Width(), kFrameWidth, kLogoWidth);
    InvalidateControl();
}

void CAppSideMenu::arrangeButtons()
{
    if (!HelpWindow())
        return;
    ::ShowWindow(HelpWindow(), m_helpVisible ? SW_SHOW : SW_HIDE);
    CRect client;
    m_window.GetClientRect(&client);
    const ButtonPlaces places = PlaceButtons(client.Width(), client.Height(), kFrameWidth, heightOf(HelpWindow()),
        heightOf(ExitWindow()), m_helpVisible);
    if (m_helpVisible)
        moveTo(HelpWindow(), places.help);
    moveTo(ExitWindow(), places.exit);
}

// A theme outside 0 to 6 keeps the background and reaches the frame and the tabs, but there is
// no logo for it.
HRESULT CAppSideMenu::applyColor()
{
    unsigned long colour = 0;
    if (xyqnavbar::ThemeColour(m_color, colour))
        m_surface.m_backColor = colour;
    if (m_frame)
        m_frame->put_Color(static_cast<RERA_TAB_COLOR>(m_color));
    for (const TabElement& element : m_elements) {
        VARIANT_BOOL selected = VARIANT_FALSE;
        element.tab->put_Color(static_cast<RERA_TAB_COLOR2>(m_color));
        element.tab->get_Selected(&selected);
        element.tab->put_ForeColor(selected ? kWhite : TranslateColor(m_surface.m_backColor));
    }
    InvalidateControl();
    if (m_color < 0 || m_color >= static_cast<LONG>(m_logoList.size()))
        return CTL_E_ELEMENTNOTFOUND;
    m_shownLogo = static_cast<int>(m_color);
    return S_OK;
}

void CAppSideMenu::applyFont()
{
    if (!m_surface.m_font)
        return;
    for (const TabElement& element : m_elements)
        element.tab->putref_Font(m_surface.m_font.get());
    for (ButtonPart* part : {&m_help, &m_exit}) {
        if (part->button)
            part->button->putref_Font(m_surface.m_font.get());
    }
}

HRESULT CAppSideMenu::buildTabs()
{
    LONG count = 0;
    if (m_tabs)
        m_tabs->get_Count(&count);
    const auto n = static_cast<std::size_t>(std::max<LONG>(count, 0));
    if (m_tabs) {
        m_built = true;
        if (m_elementCount > n) {
            removeElementsAbove(1);
            if (n == 0 && !m_elements.empty())
                ::ShowWindow(TabWindow(0), SW_HIDE);
        }
        bool ignoreErrors = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && i >= m_elementCount) {
                ignoreErrors = true;
                if (FAILED(addElement()))
                    continue;
            }
            Variant position(static_cast<LONG>(i + 1));
            ComPtr<_CTab> item;
            HRESULT hr = m_tabs->get_Item(position.get(), item.put());
            if (SUCCEEDED(hr))
                hr = fillElement(i, item.get());
            if (FAILED(hr) && !ignoreErrors)
                return hr;
        }
    }
    orderWindows(n);
    arrangeTabs();
    return S_OK;
}

HRESULT CAppSideMenu::fillElement(std::size_t index, _CTab* item)
{
    if (index >= m_elements.size())
        return S_OK;
    const TabElement& element = m_elements[index];
    Bstr caption;
    ComPtr<IPictureDisp> icon;
    VARIANT_BOOL enabled = VARIANT_TRUE;
    VARIANT_BOOL visible = VARIANT_TRUE;
    item->get_Caption(caption.put());
    item->get_Icon(icon.put());
    item->get_Enabled(&enabled);
    item->get_Visible(&visible);
    for (HRESULT hr : {element.tab->put_Caption(caption.get()), element.tab->putref_Picture(icon.get()),
             element.tab->put_Enabled(enabled), element.site->put_Tag(keyText(item).get()),
             element.site->put_Visible(visible),
             element.tab->put_Selected(flagOf(static_cast<LONG>(index) == m_selectedTab - 1))}) {
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// The tabs are reached in position order, then Help, then Exit; the frame lies below them all.
void CAppSideMenu::orderWindows(std::size_t itemCount)
{
    if (m_elements.empty())
        return;
    HWND previous = HWND_TOP;
    for (std::size_t i = 0; i < std::min(itemCount, m_elements.size()); ++i) {
        HWND window = TabWindow(static_cast<int>(i));
        ::SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    }
    for (HWND window : {HelpWindow(), ExitWindow()}) {
        ::SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    }
    ::SetWindowPos(FrameWindow(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// A shown element is enabled when the control is and its item is; the design tab, which shows no
// item, follows the control alone. The buttons follow the control, whatever HelpEnabled said.
void CAppSideMenu::applyEnabled()
{
    const bool enabled = m_surface.m_enabled;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        VARIANT_BOOL shown = VARIANT_FALSE;
        m_elements[i].site->get_Visible(&shown);
        if (!shown)
            continue;
        VARIANT_BOOL itemEnabled = VARIANT_TRUE;
        Variant position(static_cast<LONG>(i + 1));
        ComPtr<_CTab> item;
        if (m_tabs && SUCCEEDED(m_tabs->get_Item(position.get(), item.put())))
            item->get_Enabled(&itemEnabled);
        m_elements[i].tab->put_Enabled(flagOf(enabled && itemEnabled != VARIANT_FALSE));
    }
    setEnabled(m_help, enabled);
    setEnabled(m_exit, enabled);
}

void CAppSideMenu::applySelection()
{
    bool matched = false;
    for (std::size_t i = 0; i < m_elementCount; ++i) {
        const bool selected = static_cast<LONG>(i) == m_selectedTab - 1;
        selectElement(i, selected);
        matched = matched || selected;
    }
    if (!matched) {
        m_selectedTab = 1;
        selectElement(0, true);
    }
    Fire_OnSelectionChanged(m_selectedTab);
}

void CAppSideMenu::selectElement(std::size_t index, bool selected)
{
    if (index >= m_elements.size())
        return;
    m_elements[index].tab->put_Selected(flagOf(selected));
    m_elements[index].tab->put_ForeColor(selected ? kWhite : TranslateColor(m_surface.m_backColor));
}

void CAppSideMenu::onTabSelected(std::size_t index)
{
    m_selectedTab = static_cast<LONG>(index + 1);
    applySelection();
}

// ---------------------------------------------------------------- drawing and messages

void CAppSideMenu::OnDraw(CDC* dc, const CRect& bounds)
{
    HDC hdc = dc->GetSafeHdc();
    FillSolidRect(hdc, &bounds, TranslateColor(m_surface.m_backColor));
    CControlSurface::Drawing drawing(m_surface, hdc, SIZE{bounds.Width(), bounds.Height()});
    m_surface.m_scaleMode = ScaleMode::Pixels;
    m_surface.PaintPicture(m_logoList[static_cast<std::size_t>(m_shownLogo)].get(), static_cast<double>(m_logoLeft),
        kLogoTop);
}

bool CAppSideMenu::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SIZE:
        arrangeTabs();
        return false;
    case WM_DESTROY:
        for (TabElement& element : m_elements)
            element.connection.Disconnect();
        m_help.connection.Disconnect();
        m_exit.connection.Disconnect();
        return false;
    default:
        return false;
    }
}

} // namespace xedgemenu
