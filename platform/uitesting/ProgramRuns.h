#pragma once

// Runs of this build's own programs from tests, and what their screenshots show. Header only:
// the tests that use it link Qt already.

#include "platform/testing/HangLimit.h"
#include "platform/testing/TestPaths.h"
#include "platform/testing/ThreadStack.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>

#include <cstdio>

namespace duve::testing {

// The program's exit status, or -1 when it crashed or was still running after the time given;
// what it writes to its error output goes to the test's, and a hang's log tells where the
// program's main thread waits.
inline int runProgram(const char* name, const QStringList& arguments, int timeoutMs = kHangLimitMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QString::fromStdString((binDir() / name).string()), arguments);
    if (!process.waitForFinished(timeoutMs)) {
        std::fprintf(stderr, "%s still runs after %d s; its main thread:\n%s", name, timeoutMs / 1000,
            mainThreadStack(int(process.processId())).c_str());
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// How many pixels of an area of a picture have a colour.
inline int countColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

// How many pixels of an area are darker than a grey level: text or a curve on a light face.
inline int darkPixels(const QImage& image, const QRect& area, int greyBelow = 60)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < greyBelow ? 1 : 0;
    }
    return count;
}

} // namespace duve::testing
