#pragma once
// The drawing rules the buttons share, in pixels: the caption's lines and access key, and the
// face layout that places the picture and the caption on a face of w x h, pressed by d.

#include "platform/activex/CControlSurface.h"

#include <optional>
#include <string>
#include <vector>

struct ButtonFaceLayout {
    // The picture's top left, when there is a picture.
    std::optional<int> pictureX;
    std::optional<int> pictureY;
    // The caption's top, when a caption is printed.
    std::optional<int> captionTop;

    // pictureWidth, pictureHeight: none for no picture; captionEmpty: nothing to print.
    static ButtonFaceLayout compute(double w, double h, int d, double captionHeight, bool captionEmpty,
        std::optional<double> pictureWidth, std::optional<double> pictureHeight);
};

// The caption's lines: every CR LF becomes CR, then the text splits at CR; none for an empty caption.
std::vector<std::u16string> CaptionLines(const std::u16string& caption);
// The character after the first "&" when one follows it (also a second "&"); else empty.
std::u16string AccessKeyOf(const std::u16string& caption);
// The line with every "&" removed, as its width is measured.
std::u16string WithoutAmpersands(const std::u16string& line);

// Draws the picture at (x, y) on the surface's DC: bitmaps and icons through DrawStateA, in the
// disabled look when the surface is disabled, other kinds painted by the surface.
HRESULT DrawButtonPicture(CControlSurface& surface, IPictureDisp* picture, int x, int y);
// The kind of a picture; PICTYPE_NONE for none.
SHORT ButtonPictureType(IPictureDisp* picture);
// The layout of the picture and the caption on a face of w x h pressed by d, with the picture (if
// any) drawn at its place; hr says whether it could be.
ButtonFaceLayout PlaceButtonFace(CControlSurface& surface, IPictureDisp* picture, const std::u16string& caption,
    double w, double h, int d, HRESULT& hr);
