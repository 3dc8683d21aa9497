// The file browsers' gallery run headless in each mode: the picture is written, with the folder
// tree's rows and, for the open browser, the demonstration trace's curve in the preview.

#include "platform/uitesting/ProgramRuns.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using duve::testing::darkPixels;

QImage shot(const char* mode, const QTemporaryDir& dir)
{
    const auto path = QDir(dir.path()).filePath(QString(mode) + ".png");
    EXPECT_EQ(duve::testing::runProgram("file-browsers-gallery", {mode, "--screenshot", path, "--exit"}), 0);
    return QImage(path);
}

TEST(FileBrowsersGallery, TheOpenBrowserShowsTheTreeTheInformationAndTheCurve)
{
    QTemporaryDir dir;
    const QImage image = shot("open", dir);
    ASSERT_FALSE(image.isNull());
    ASSERT_GE(image.width(), 600);
    EXPECT_GT(darkPixels(image, QRect(20, 60, 270, 150)), 100) << "the rows of the tree";
    EXPECT_GT(darkPixels(image, QRect(330, 40, 280, 110)), 150) << "the file's information";
    EXPECT_GT(darkPixels(image, QRect(332, 182, 276, 95)), 100) << "the curve of the preview";
}

TEST(FileBrowsersGallery, TheSaveBrowserAndTheBidirectionalDialogAreDrawn)
{
    QTemporaryDir dir;
    for (const char* mode : {"save", "bidir"}) {
        const QImage image = shot(mode, dir);
        ASSERT_FALSE(image.isNull()) << mode;
        EXPECT_GT(darkPixels(image, QRect(10, 40, image.width() - 20, image.height() - 80)), 200) << mode;
    }
}

// The print configuration's tabs (the report page's section list and options, the options page's
// check boxes) and the "About" dialog's contacts and module block.
TEST(FileBrowsersGallery, ThePrintConfigurationAndTheAboutDialogAreDrawn)
{
    QTemporaryDir dir;
    for (const char* mode : {"print", "print-options", "print-bidir", "about"}) {
        const QImage image = shot(mode, dir);
        ASSERT_FALSE(image.isNull()) << mode;
        EXPECT_GT(darkPixels(image, QRect(10, 100, image.width() - 20, image.height() - 160)), 300) << mode;
    }
}

// Print takes the page's options and keeps them in the gallery's home folder, never in the folder
// the gallery was started from.
TEST(FileBrowsersGallery, PrintKeepsTheOptionsInTheHomeFolder)
{
    QTemporaryDir started;
    QTemporaryDir home;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    qputenv("DUVE_GALLERY_HOME", home.path().toUtf8());
    const int status = duve::testing::runProgram("file-browsers-gallery", {"print", "--input", "control:2858"});
    qunsetenv("DUVE_GALLERY_HOME");
    QDir::setCurrent(before);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(QDir(started.path()).isEmpty()) << "the folder it was started from";
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath("OTDRPRINT.CFG")));
}

TEST(FileBrowsersGallery, AnUnknownModeIsRefused)
{
    EXPECT_EQ(duve::testing::runProgram("file-browsers-gallery", {"paper"}), 2);
}

} // namespace
