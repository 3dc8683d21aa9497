#pragma once
// Where a colour tab paints its nine pieces, its picture and its caption lines, in pixels of a
// tab W x H; nearest rounds ties to even, div truncates toward zero.

#include <array>
#include <vector>

struct TabPiecePlace {
    int piece;
    int x;
    int y;
    int width;
    int height;
};

// Pieces 1 to 9 in order: corners in their own size, edges and centre stretched between them.
std::array<TabPiecePlace, 9> TabPiecePlaces(int w, int h);

struct TabPoint {
    double x;
    double y;
};

// The picture's top left; captionHeight is the text height of the whole caption (0 for none).
TabPoint TabPicturePosition(int w, int h, double pictureWidth, double pictureHeight, double captionHeight,
    bool selected);

struct TabLine {
    double width;
    double height;
};

// Each caption line's start: centred as a block, or resting on the bottom margin below a picture.
std::vector<TabPoint> TabCaptionPositions(int w, int h, const std::vector<TabLine>& lines, bool hasPicture,
    bool selected);
