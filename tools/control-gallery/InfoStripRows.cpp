// The gallery's panel status bars: one in its standard mode with a battery moved into its battery
// panel, and one whose host built its own row (an auto-fit file name, a picture, two auto-size
// values, one of them hidden).

#include "tools/control-gallery/GalleryWindow.h"

#include "controls/XInfoStrip/XInfoStrip.h"
#include "platform/activex/CControlHost.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/DispatchSink.h"

#include <QColor>
#include <QImage>

namespace {

constexpr int kStripLeft = 480;
constexpr int kStripWidth = 320;
constexpr int kStandardTop = 900;
constexpr int kOwnTop = 944;
constexpr int kStripHeight = 22;

ComPtr<xinfostrip::_CPanel> addPanel(xinfostrip::_XInfoStrip* bar, const char16_t* key, const char16_t* text, float width)
{
    const Variant value = text ? Variant(text) : Variant::missing();
    ComPtr<xinfostrip::_CPanel> panel;
    bar->PanelAdd(Bstr(key).get(), *value.get(), width, *Variant::missing().get(), panel.put());
    return panel;
}

// The standard row removed and the host's own built in its place.
void buildOwnRow(xinfostrip::_XInfoStrip* bar)
{
    for (const char16_t* key : {u"Time", u"Date", u"Lockout", u"ReraBattery1", u"Default"}) {
        bar->PanelRemove(*Variant(key).get());
    }
    addPanel(bar, u"File", u"trace-0042.sor", 0);
    QImage image(14, 14, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    if (auto picture = addPanel(bar, u"Picture", nullptr, static_cast<float>(PixelsToTwips(22, Axis::Horizontal))))
        picture->putref_Picture(PictureFromImage(image).get());
    for (const char16_t* key : {u"Range", u"Pulse"}) {
        auto panel = addPanel(bar, key, key == std::u16string_view(u"Range") ? u"25 km" : u"100 ns", 0);
        panel->put_AutoSize(VARIANT_TRUE);
        panel->put_TextAlign(xinfostrip::DT_HVCENTER);
    }
    if (auto hidden = addPanel(bar, u"Hidden", u"not shown", 0))
        hidden->put_Visible(VARIANT_FALSE);
    bar->Refresh();
}

} // namespace

// The form's battery comes after the bars, so that it stands in front of the one whose battery panel
// it is moved into and the other bar, whose standard panels are gone by then, leaves it alone.
void GalleryWindow::addInfoStrips()
{
    const CRect own(kStripLeft, kOwnTop, kStripLeft + kStripWidth, kOwnTop + kStripHeight);
    if (auto bar = comQuery<xinfostrip::_XInfoStrip>(place("XInfoStripLib.XInfoStrip", own, "Panel status bar, own panels")))
        buildOwnRow(bar.get());
    const CRect standard(kStripLeft, kStandardTop, kStripLeft + kStripWidth, kStandardTop + kStripHeight);
    if (auto bar = comQuery<xinfostrip::_XInfoStrip>(place("XInfoStripLib.XInfoStrip", standard,
            "Panel status bar, standard panels"))) {
        // The battery panel's place is the bar's own; the form's battery stands where the bar does.
        auto sink = DispatchSink<xinfostrip::__XInfoStrip>::create();
        const auto left = static_cast<float>(PixelsToTwips(standard.left, Axis::Horizontal));
        const auto top = static_cast<float>(PixelsToTwips(standard.top, Axis::Vertical));
        sink->on(3, [left, top](const EventArgs& args) {
            *args[1].pfltVal += left;
            *args[2].pfltVal += top;
        });
        m_stripSink = static_cast<xinfostrip::__XInfoStrip*>(sink.get());
        m_stripEvents = EventConnection(bar.get(), xinfostrip::IID___XInfoStrip, m_stripSink.get());
        ComPtr<xinfostrip::_CPanel> panel;
        bar->get_Item(*Variant(u"ReraBattery1").get(), panel.put());
        if (!panel)
            return;
        panel->put_Width(static_cast<float>(PixelsToTwips(120, Axis::Horizontal)));
        HWND battery = CControlHost::CreateControl("prjReraBattery.ReraBattery", this, CRect(0, 0, 10, 10), m_nextId++);
        if (battery) {
            CControlHost::GetSite(battery)->SetExtenderName("ReraBattery1");
            late_bound::Put(comQuery<IDispatch>(CControlHost::GetControlUnknown(battery)).get(), u"Value", *Variant(80).get());
        }
        // The bar looks for the panel's control again when the panel is bounded anew.
        panel->put_Bounded(VARIANT_TRUE);
    }
}
