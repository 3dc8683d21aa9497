/*
 * Checks loading of image files into GDI bitmaps by writing files to a scratch folder and reading
 * them back through LoadBitmapFile. One test saves a small image in several formats and compares
 * each pixel; the other feeds in broken, empty and absent files and expects a null handle.
 */
#include "platform/gdi/BitmapFile.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/QtImages.h"
#include "platform/testing/TestFiles.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

// Three pixels of distinct colours over a grey one, saved in each format Qt writes losslessly.
QImage sample()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(2, 1, qRgb(0, 0, 255));
    return image;
}

// The image is taken from the bitmap before the handle is deleted, so callers have no handle to
// free.
QImage loaded(const std::filesystem::path& path)
{
    HBITMAP bitmap = LoadBitmapFile(path.u16string());
    QImage image = imageOfBitmap(bitmap);
    DeleteObject(bitmap);
    return image;
}

TEST(BitmapFile, EachLosslessFormatGivesItsPixels)
{
    duve::testing::ScratchFolder folder("duve-bitmapfile");
    for (const char* format : {"bmp", "png", "ico"}) {
        const auto path = folder.file(std::string("sample.") + format);
        // The format name serves as both file extension and Qt writer name, and a failed save
        // stops the test before loading is blamed.
        ASSERT_TRUE(sample().save(QString::fromStdString(path.string()), format)) << format;
        const QImage image = loaded(path);
        ASSERT_EQ(image.size(), QSize(3, 2)) << format;
        // The top byte is masked off because alpha may differ between formats while the colours
        // must not.
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.pixel(x, y) & 0xFFFFFFu, sample().pixel(x, y) & 0xFFFFFFu) << format << " " << x << "," << y;
        }
    }
}

TEST(BitmapFile, WhatDoesNotDecodeGivesNoBitmap)
{
    duve::testing::ScratchFolder folder("duve-bitmapfile");
    // The file begins with the BMP signature but ends long before a full header, so checking the
    // signature alone would not reject it.
    duve::testing::writeWholeFile(folder.file("garbage.bmp"), {'B', 'M', 0x10, 0x00, 0xFF});
    duve::testing::writeWholeFile(folder.file("empty.png"), {});
    for (const char* name : {"garbage.bmp", "empty.png", "missing.jpg"})
        EXPECT_EQ(LoadBitmapFile(folder.file(name).u16string()), nullptr) << name;
    EXPECT_EQ(LoadBitmapFile(u""), nullptr);
}

} // namespace
