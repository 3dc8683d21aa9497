// The event pictures: which frame, symbol and mark an event gets, one cached picture per
// combination, and the cache shared by every table.

#include "app/Duve/results/CEventBitmap.h"
#include "app/Duve/results/CMergedDib.h"
#include "app/Duve/results/tests/ResultFixtures.h"

#include "platform/framework/CDC.h"
#include "platform/server/ComApi.h"
#include "platform/testing/TestPaths.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace results_test;
using P = CEventBitmap;

class EventBitmap : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The helpers and tests create their objects by
    // class id, so the registration has to come first.
    static void SetUpTestSuite() { RegisterDataModel(); }

    // Builds an event with just the properties that decide its picture. The checks inside are
    // non-fatal, so a failed creation is reported but does not stop the helper.
    static ComPtr<IPhysicalEvent> Event(EEventType type, LONG status, int subEvents = 0, bool changed = false)
    {
        ComPtr<IPhysicalEvent> event;
        EXPECT_EQ(createInstance(CLSID_PhysicalEvent, event), S_OK);
        event->put_Type(type);
        event->put_Status(status);
        // With a count of 0 the event gets no sub-event collection at all, not an empty one. The
        // cases with 0 therefore describe an ordinary, unmerged event.
        if (subEvents > 0) {
            ComPtr<ISubEventCollection> list;
            EXPECT_EQ(createInstance(CLSID_SubEventCollection, list), S_OK);
            for (int i = 0; i < subEvents; ++i) {
                ComPtr<ISubEvent> sub;
                EXPECT_EQ(createInstance(CLSID_SubEvent, sub), S_OK);
                list->Add(sub.get());
            }
            event->put_SubEvents(list.get());
        }
        // The changed flag belongs to a second interface of the same object, so it is set through
        // IEventState and not through IPhysicalEvent.
        event.as<IEventState>()->put_EventChanged(changed ? VARIANT_TRUE : VARIANT_FALSE);
        return event;
    }
};

struct PartsCase {
    const char* what;
    EEventType type;
    LONG status;
    int subEvents;
    bool changed;
    P::Parts parts;
};

// Several cases set competing bits to fix the order of precedence: merged, then launch level, then
// echo, then possible echo, and only then the plain symbol of the type. The first "beats" case,
// for example, has two sub-events as well as Echo and LaunchLevel, and still gets the merged
// symbol. The frame depends on the span bits alone, and the mark on the changed flag alone.
const PartsCase kSingleCases[] = {
    {"splice in the span", NegativeSplice, 0, 0, false, {P::NoSpan, P::NegativeSpliceSymbol, P::Unmodified}},
    {"span start and end together", PositiveSplice, SpanStart | SpanEnd, 0, false,
        {P::SpanBothFrame, P::PositiveSpliceSymbol, P::Unmodified}},
    {"span end", Reflection, SpanEnd, 0, false, {P::SpanEndFrame, P::ReflectionSymbol, P::Unmodified}},
    {"merged beats echo and launch level", Reflection, Echo | LaunchLevel, 2, false,
        {P::NoSpan, P::MergedSymbol, P::Unmodified}},
    {"launch level beats echo", Reflection, LaunchLevel | Echo, 0, false,
        {P::NoSpan, P::LaunchLevelSymbol, P::Unmodified}},
    {"echo beats possible echo", Reflection, Echo | PossibleEcho, 0, false, {P::NoSpan, P::EchoSymbol, P::Unmodified}},
    {"possible echo", Reflection, PossibleEcho, 0, false, {P::NoSpan, P::PossibleEchoSymbol, P::Unmodified}},
    {"changed end of analysis", EndOfAnalysis, SpanStart, 0, true,
        {P::SpanStartFrame, P::EndOfAnalysisSymbol, P::Modified}},
    {"continuous fibre", ContinuousFiber, 0, 0, false, {P::NoSpan, P::ContinuousFiberSymbol, P::Unmodified}},
};

TEST_F(EventBitmap, AnEventGetsItsFrameSymbolAndMark)
{
    for (const auto& c : kSingleCases) {
        auto event = Event(c.type, c.status, c.subEvents, c.changed);
        EXPECT_EQ(P::ChooseParts(event.get()), c.parts) << c.what;
    }
}

TEST_F(EventBitmap, AChangedSectionGetsTheSectionSymbolAndTheMark)
{
    ComPtr<IFiberSection> section;
    ASSERT_EQ(createInstance(CLSID_FiberSection, section), S_OK);
    // No type or status is set: being a fibre section is enough to choose the symbol, while the
    // mark still follows the changed flag.
    section.as<IEventState>()->put_EventChanged(VARIANT_TRUE);
    EXPECT_EQ(P::ChooseParts(section.get()), (P::Parts{P::NoSpan, P::FiberSectionSymbol, P::Modified}));
}

TEST_F(EventBitmap, ABidirectionalEventHasNoCombinedFrame)
{
    ComPtr<IBidirectionalPhysicalEvent> event;
    ASSERT_EQ(createInstance(CLSID_BidirectionalPhysicalEvent, event), S_OK);
    event->put_Type(Reflection);
    // Both span bits are set, yet the start frame is expected. The same two bits on a single-trace
    // event give SpanBothFrame, so the two choosers must not be merged without keeping this
    // difference.
    event->put_Status(SpanStart | SpanEnd | PossibleEcho);
    EXPECT_EQ(P::ChooseBidirParts(event.get()), (P::Parts{P::SpanStartFrame, P::PossibleEchoSymbol, P::Unmodified}));
}

TEST_F(EventBitmap, OnePictureIsBuiltPerCombinationWhateverTheLaterBackground)
{
    // A cache of its own and not the shared one, so that the count checked at the end starts from
    // nothing.
    CEventBitmap pictures;
    pictures.SetBackgroundColor(RGB(255, 255, 255));
    auto first = Event(Reflection, SpanEnd);
    // A different object with the same type and status. Getting the same picture for it shows that
    // the cache goes by the combination of parts and not by the event.
    auto second = Event(Reflection, SpanEnd);
    CBitmap* picture = pictures.GetEventBitmap(first.get());
    ASSERT_NE(picture, nullptr);
    BITMAP info{};
    ASSERT_TRUE(picture->GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 42);
    EXPECT_EQ(info.bmHeight, 20);
    // The new colour must not lead to a second picture: the pointer stays the same and the count
    // stays 1, so the background is no part of the cache key. A caller has to set the colour
    // before a combination is first asked for.
    pictures.SetBackgroundColor(RGB(255, 0, 0));
    EXPECT_EQ(pictures.GetEventBitmap(second.get()), picture);
    EXPECT_EQ(pictures.GetCachedCount(), 1u);
}

TEST_F(EventBitmap, TheBackgroundReplacesThePicturesWhite)
{
    CEventBitmap pictures;
    pictures.SetBackgroundColor(RGB(255, 255, 0));
    // The event is a temporary that is released when this statement ends. The picture stays usable
    // because it belongs to the cache, and the test must not delete it.
    CBitmap* picture = pictures.GetEventBitmap(Event(NegativeSplice, 0).get());
    ASSERT_NE(picture, nullptr);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // The former bitmap is kept so that it can be selected back; GDI does not delete a bitmap that
    // is still selected into a device context.
    CBitmap* old = memory.SelectObject(picture);
    EXPECT_EQ(memory.GetPixel(0, 0), RGB(255, 255, 0)) << "the empty frame is all background";
    memory.SelectObject(old);
}

// The picture of three bitmap resources side by side, each with its last palette entry (its
// background) in the table's colour: every pixel against the bitmap files read on their own.
TEST_F(EventBitmap, TheMergedPictureIsTheThreeBitmapsSideBySideOnTheBackground)
{
    // Three different channel values, so a mix-up of red and blue would show in the comparison.
    const COLORREF background = RGB(200, 120, 40);
    // The order matches the frame, symbol and mark arguments of MakeBitmap below, which is also
    // the order from left to right in the picture.
    const char* files[] = {"frame-span-start.bmp", "symbol-reflective.bmp", "overlay-modified.bmp"};
    std::vector<QImage> parts;
    for (const char* file : files) {
        QImage part(QString::fromStdString(duve::testing::inSource(std::string("app/Duve/results/pictures/") + file).string()));
        ASSERT_FALSE(part.isNull()) << file;
        // The palette can only be changed on an indexed image, so the format is checked before
        // setColor.
        ASSERT_EQ(part.format(), QImage::Format_Indexed8) << file;
        // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the colour is split
        // and rebuilt channel by channel.
        part.setColor(part.colorCount() - 1, qRgb(GetRValue(background), GetGValue(background), GetBValue(background)));
        parts.push_back(part);
    }
    CDC display;
    display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CMergedDib merged;
    // The caller owns this bitmap, unlike a picture from the cache, hence the unique_ptr.
    std::unique_ptr<CBitmap> picture(merged.MakeBitmap(&display, P::SpanStartFrame, P::ReflectionSymbol, P::Modified, background));
    ASSERT_NE(picture, nullptr);
    const int width = parts[0].width() + parts[1].width() + parts[2].width();
    EXPECT_EQ(merged.GetWidth(), width);
    EXPECT_EQ(merged.GetHeight(), parts[0].height());
    CDC memory;
    memory.CreateCompatibleDC(&display);
    CBitmap* old = memory.SelectObject(picture.get());
    // Left edge of the current part within the merged picture. It grows by the width of each part,
    // so px stays relative to the part while x + px addresses the merged picture.
    int x = 0;
    int wrong = 0;
    for (const QImage& part : parts) {
        for (int px = 0; px < part.width(); ++px) {
            for (int py = 0; py < part.height(); ++py) {
                const QRgb expected = part.pixel(px, py);
                const COLORREF shown = memory.GetPixel(x + px, py);
                // The increment sits behind the comparison, so each differing pixel is counted but
                // only the first five are reported. With 100 wrong pixels the log shows five, and
                // the final check still reports 100.
                if (shown != RGB(qRed(expected), qGreen(expected), qBlue(expected)) && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x + px << "," << py;
            }
        }
        x += part.width();
    }
    // Deselects the picture before the unique_ptr deletes it at the end of the test.
    memory.SelectObject(old);
    EXPECT_EQ(wrong, 0);
}

} // namespace
