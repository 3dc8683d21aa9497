#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QString program() { return QDir(QString::fromLocal8Bit(std::getenv("DUVE_BIN_DIR"))).filePath("docview-demo"); }

int run(const QStringList& arguments)
{
    QProcess process;
    process.start(program(), arguments);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool hasColour(const QImage& image, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

TEST(DocViewDemo, HeadlessRunWritesTheScreenshotAndEnds)
{
    QTemporaryDir dir;
    auto shot = QDir(dir.path()).filePath("demo.png");
    ASSERT_EQ(run({"--screenshot", shot, "--exit"}), 0);
    QImage image(shot);
    ASSERT_EQ(image.size(), QSize(720, 420));
    EXPECT_EQ(image.pixel(90, 200), qRgb(236, 242, 250)) << "the summary pane on the left";
    EXPECT_TRUE(hasColour(image, QRect(220, 30, 480, 300), qRgb(0, 90, 200))) << "the trace in the graph";
    EXPECT_TRUE(hasColour(image, QRect(220, 30, 480, 300), qRgb(220, 0, 0))) << "the cursor in the graph";
}

struct FailingRun {
    QStringList arguments;
    const char* why;
};

TEST(DocViewDemo, BadArgumentsOrAMissingFileEndWithAnError)
{
    QTemporaryDir dir;
    const FailingRun cases[] = {
        {{"--bogus"}, "an unknown option"},
        {{"--screenshot", QDir(dir.path()).filePath("none/x.png"), "--exit"}, "a screenshot that cannot be written"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.arguments), 1) << c.why;
}

} // namespace
