/*
 * Turns a face's size, picture and caption into pixel positions, and draws the picture.
 * PlaceButtonFace measures both parts, lets ButtonFaceLayout::compute place them and draws the
 * picture at once; the caption is left to the caller, who splits it with CaptionLines and starts
 * at captionTop. No state is kept between calls.
 */
#include "controls/Rera3DCtrl/ButtonFace.h"

#include "platform/activex/ControlApi.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/ScaleUnits.h"

#include <algorithm>

namespace {

long nearest(double v) { return RoundHalfEven(v); }

} // namespace

ButtonFaceLayout ButtonFaceLayout::compute(double w, double h, int d, double captionHeight, bool captionEmpty,
    std::optional<double> pictureWidth, std::optional<double> pictureHeight)
{
    ButtonFaceLayout layout;
    // Sizes are rounded to whole pixels before they are halved, and the integer halves drop their
    // remainder: with h = 30, a caption 13 high, no picture and d = 0, captionTop is 15 - 6 - 1 =
    // 8.
    const long th = nearest(captionHeight);
    if (!pictureWidth || !pictureHeight) {
        layout.captionTop = static_cast<int>(nearest(h) / 2 - th / 2 - 1 + d);
        return layout;
    }
    layout.pictureX = static_cast<int>(nearest(w) / 2 - nearest(*pictureWidth) / 2 - 1 + d);
    if (captionEmpty) {
        layout.pictureY = static_cast<int>(nearest(h) / 2 - nearest(*pictureHeight) / 2 + d);
        return layout;
    }
    // With both parts present, the picture is centred in the upper 65 percent of the face: h = 40
    // and a picture 16 high give 13 - 8 = 5.
    layout.pictureY = static_cast<int>(nearest(0.65 * h) / 2 - nearest(*pictureHeight) / 2 + d);
    long top = nearest(h - (0.35 * h - static_cast<double>(th / 2)) - 1 + d);
    // Limits the top so that a tall caption on a low face still ends 3 pixels above the lower
    // edge, before d is added. For h = 40 and a caption 13 high, the formula above gives 31 and
    // this one 24, so 24 is used.
    const double floorTop = h - captionHeight - 3 + d;
    if (floorTop < top)
        top = nearest(floorTop);
    layout.captionTop = static_cast<int>(top);
    return layout;
}

std::vector<std::u16string> CaptionLines(const std::u16string& caption)
{
    std::vector<std::u16string> lines;
    if (caption.empty())
        return lines;
    std::u16string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        text += caption[i];
        if (caption[i] == u'\r' && i + 1 < caption.size() && caption[i + 1] == u'\n')
            ++i;
    }
    std::size_t start = 0;
    // Runs one step past the last character so that the final piece is stored too, even an empty
    // one: "A" CR LF yields "A" and "". A lone LF is no break and stays in its line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\r') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

std::u16string AccessKeyOf(const std::u16string& caption)
{
    const auto p = caption.find(u'&');
    if (p == std::u16string::npos || p + 1 >= caption.size())
        return {};
    return caption.substr(p + 1, 1);
}

std::u16string WithoutAmpersands(const std::u16string& line)
{
    std::u16string result = line;
    result.erase(std::remove(result.begin(), result.end(), u'&'), result.end());
    return result;
}

SHORT ButtonPictureType(IPictureDisp* picture)
{
    SHORT type = PICTYPE_NONE;
    if (picture)
        picture->get_Type(&type);
    return type;
}

ButtonFaceLayout PlaceButtonFace(CControlSurface& surface, IPictureDisp* picture, const std::u16string& caption,
    double w, double h, int d, HRESULT& hr)
{
    const bool hasPicture = ButtonPictureType(picture) != PICTYPE_NONE;
    const SIZE pictureSize = PictureSizeInPixels(picture);
    const auto layout = ButtonFaceLayout::compute(w, h, d, surface.TextHeight(caption), caption.empty(),
        hasPicture ? std::optional<double>(pictureSize.cx) : std::nullopt,
        hasPicture ? std::optional<double>(pictureSize.cy) : std::nullopt);
    // Both positions can be dereferenced here because compute sets pictureX and pictureY whenever
    // it gets both picture sizes.
    hr = hasPicture ? DrawButtonPicture(surface, picture, *layout.pictureX, *layout.pictureY) : S_OK;
    return layout;
}

HRESULT DrawButtonPicture(CControlSurface& surface, IPictureDisp* picture, int x, int y)
{
    const UINT disabled = surface.m_enabled ? 0 : DSS_DISABLED;
    const SHORT type = ButtonPictureType(picture);
    auto drawable = comQuery<IPicture>(picture);
    HANDLE handle = nullptr;
    // The handle still belongs to the picture, so it is drawn but not deleted here.
    if ((type == PICTYPE_BITMAP || type == PICTYPE_ICON) && drawable && SUCCEEDED(drawable->get_Handle(&handle))) {
        const UINT kind = type == PICTYPE_BITMAP ? DST_BITMAP : DST_ICON;
        DrawStateA(surface.Dc(), nullptr, nullptr, reinterpret_cast<LPARAM>(handle), 0, x, y, 0, 0, kind | disabled);
        return S_OK;
    }
    return surface.PaintPicture(picture, x, y);
}
