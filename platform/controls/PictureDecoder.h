#pragma once
// Decodes the picture formats of resources and files into images. Every size and offset is
// checked against the bytes that are there; what does not decode gives a null image.

#include <QImage>
#include <QSize>

#include <cstdint>
#include <span>

class PictureDecoder {
public:
    // A packed DIB (header, colour table, pixels), a BMP file, or a PNG.
    static QImage bitmap(std::span<const std::uint8_t> bytes);
    // An ".ico" file (the entry nearest `wanted`) or a PNG; alpha carries the icon's mask.
    static QImage icon(std::span<const std::uint8_t> bytes, QSize wanted);

private:
    static QImage packedDib(std::span<const std::uint8_t> bytes, bool withMask);
    static bool isPng(std::span<const std::uint8_t> bytes);
};
