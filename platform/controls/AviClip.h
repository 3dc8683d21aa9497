#pragma once
// A clip of an AVI file as the animation control plays it: the frames of its first video stream,
// uncompressed (8-bit with the stream's palette, 24- or 32-bit) or run-length encoded (8-bit,
// each frame drawn over the one before), and the time between frames. Any other stream format,
// or a file cut short or out of bounds, is no clip, with the reason.

#include <QImage>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct AviClip {
    std::vector<QImage> frames;
    int frameMilliseconds = 100;
};

// Whether the bytes begin as an AVI file does ("RIFF", a size, "AVI ").
bool LooksLikeAvi(std::span<const std::uint8_t> bytes);

std::optional<AviClip> ReadAviClip(std::span<const std::uint8_t> bytes, std::string& reason);
