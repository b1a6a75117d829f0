/*
 * Tests of AnimatedGIFComponent that build small GIFs in memory with GifEncoder::Writer, decode
 * them and hand them to a player. They check the frame delay read from the first frame, stepping
 * on a fixed timer that wraps back to frame 0, stopping when there is nothing to animate, how
 * frames are stretched when painted, and the repaint areas. setGIF replaces the picture and resets
 * the current frame and frame delay. computeFrameDelay or start must follow setGIF before the
 * delay is known. Timing tests pump the message loop until a frame is reached rather than
 * sleeping.
 */
#include "GifTestSupport.h"
#include "MessagePump.h"
#include "Widgets/AnimatedGIFComponent.h"

#include <gtest/gtest.h>

using namespace GifTest;

namespace
{
// n frames of w x h, frame i filled with table colour i, with the given delays (hundredths).
DecodedGIF framesOf (int n, std::vector<int> delaysCs = {}, int w = 4, int h = 4)
{
    GifEncoder::Writer writer;
    writer.header (true, w, h, rampTable (8));
    for (int i = 0; i < n; ++i)
    {
        // Only frames with a listed delay get a graphic control block, so any frame past the list
        // has no delay of its own.
        if (i < (int)delaysCs.size())
            writer.graphicControl (delaysCs[(size_t)i]);
        // Every pixel of frame i holds colour index i, so each frame is one solid colour and
        // differs from its neighbours.
        writer.image (w, h, std::vector<std::uint8_t> ((size_t)(w * h), (std::uint8_t)i), 3);
    }
    writer.trailer();
    return decode (writer.bytes);
}
} // namespace

TEST (AnimatedGIFComponent, FrameDelayComesFromTheFirstFrame)
{
    struct Case
    {
        int frames;
        std::vector<int> delaysCs;
        int expectedMs;
    };
    // Delays are in hundredths of a second, so 7 gives 70 ms and 250 gives 2500 ms. No frames, no
    // delay or a zero first delay all give 100 ms. A zero first delay wins over a later 9, so only
    // the first frame is read.
    const Case cases[] = {{0, {}, 100}, {1, {}, 100}, {2, {0, 9}, 100}, {2, {7, 0}, 70}, {1, {250}, 2500}};
    for (const auto& c : cases)
    {
        AnimatedGIFComponent player;
        EXPECT_EQ (player.getFrameDelay(), -1);
        player.setGIF (framesOf (c.frames, c.delaysCs));
        // The delay stays -1 until it is computed explicitly.
        player.computeFrameDelay();
        EXPECT_EQ (player.getFrameDelay(), c.expectedMs);
    }
}

TEST (AnimatedGIFComponent, StepsThroughFramesEveryFiftyMilliseconds)
{
    AnimatedGIFComponent player;
    player.setGIF (framesOf (3, {30, 30, 30})); // the file's 300 ms are not followed
    player.start();
    // start computes the file's delay, but the timer still runs at frameIntervalMs.
    EXPECT_EQ (player.getFrameDelay(), 300);
    EXPECT_EQ (player.getTimerIntervalMs(), AnimatedGIFComponent::frameIntervalMs);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    // Frames 1, 2, 0, 1 show the step wrapping after the last frame.
    for (int expected : {1, 2, 0, 1})
        ASSERT_TRUE (pumpUntil ([&] { return player.getCurrentFrame() == expected; })) << expected;
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;
    // Four ticks pass before frame 1 comes back. The bound asks for three intervals less 10 ms, so
    // timer jitter cannot fail it.
    EXPECT_GE (elapsed, 3 * 50 - 10);
    EXPECT_TRUE (player.isPlaying());

    // A new GIF starts again at frame 0 and keeps playing.
    player.setGIF (framesOf (2));
    EXPECT_EQ (player.getCurrentFrame(), 0);
    EXPECT_EQ (player.getFrameDelay(), -1);
    EXPECT_TRUE (player.isPlaying());
    ASSERT_TRUE (pumpUntil ([&] { return player.getCurrentFrame() == 1; }));
}

TEST (AnimatedGIFComponent, StopsOnItsFirstTickWithFewerThanTwoFrames)
{
    for (int frames : {0, 1})
    {
        AnimatedGIFComponent player;
        player.setGIF (framesOf (frames));
        player.start();
        // With zero or one frame the first tick turns playing off and leaves frame 0 showing.
        ASSERT_TRUE (pumpUntil ([&] { return !player.isPlaying(); })) << frames;
        EXPECT_EQ (player.getCurrentFrame(), 0);
    }
}

TEST (AnimatedGIFComponent, PaintsTheCurrentFrameStretchedAsTheFirst)
{
    // 50 x 50 frames: left half colour 1, right half colour 2; a smaller second frame.
    std::vector<std::uint8_t> halves;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            halves.push_back (x < 25 ? 1 : 2);
    GifEncoder::Writer w;
    w.header (true, 50, 50, rampTable (4));
    w.image (50, 50, halves, 2);
    w.image (25, 25, std::vector<std::uint8_t> (625, 3), 2);
    w.trailer();

    AnimatedGIFComponent player;
    player.setSize (200, 100);
    auto empty = player.createComponentSnapshot (player.getLocalBounds());
    // With no GIF set, nothing is painted and the pixels stay transparent.
    EXPECT_EQ (empty.getPixelAt (100, 50).getAlpha(), 0);

    player.setGIF (decode (w.bytes));
    auto shot = player.createComponentSnapshot (player.getLocalBounds());
    const auto table = rampTable (4);
    // Stretched over 200 x 100, the left half of the first frame spans x below 100 at every
    // height.
    EXPECT_TRUE (hasColour (shot, 20, 50, table[1]));
    EXPECT_TRUE (hasColour (shot, 90, 90, table[1]));
    EXPECT_TRUE (hasColour (shot, 110, 10, table[2]));
    EXPECT_TRUE (hasColour (shot, 190, 90, table[2]));

    player.start();
    ASSERT_TRUE (pumpUntil ([&] { return player.getCurrentFrame() == 1; }));
    player.stop();
    // The half-size frame covers the top-left quarter at the first frame's scale.
    shot = player.createComponentSnapshot (player.getLocalBounds());
    // The 25 x 25 frame at the first frame's scale of 4 by 2 covers 0..100 by 0..50, which
    // contains (90, 40).
    EXPECT_TRUE (hasColour (shot, 90, 40, table[3]));
    // Outside the small frame nothing of the first frame remains, so the pixel is transparent.
    EXPECT_EQ (shot.getPixelAt (150, 75).getAlpha(), 0);
}

TEST (AnimatedGIFComponent, EqualFramesShareAPictureAndAStepRepaintsOnlyWhereFramesDiffer)
{
    // 10 x 10 frames A, B, A, B: B differs from A in its top three rows only.
    std::vector<std::uint8_t> a (100, 1), b (100, 1);
    std::fill (b.begin(), b.begin() + 30, (std::uint8_t)2);
    GifEncoder::Writer w;
    w.header (true, 10, 10, rampTable (4));
    for (auto* frame : {&a, &b, &a, &b})
        w.image (10, 10, *frame, 2);
    w.trailer();

    AnimatedGIFComponent player;
    player.setGIF (decode (w.bytes));
    EXPECT_EQ (player.getGIF().getNumFrames(), 4);
    // Four frames but only two distinct pictures, because A and B repeat.
    EXPECT_EQ (player.getDistinctFrameCount(), 2);
    EXPECT_TRUE (player.isOpaque());

    player.setSize (100, 100);
    const auto shot = player.createComponentSnapshot (player.getLocalBounds());
    EXPECT_TRUE (hasColour (shot, 50, 80, rampTable (4)[1]));
    // Three rows of ten make thirty of a hundred; a step repaints them and little more, never the rest.
    auto area = player.getChangingArea();
    EXPECT_EQ (area.getY(), 0);
    EXPECT_EQ (area.getWidth(), 100);
    // Scaled by 10, three rows reach y = 30; up to 45 leaves room for a margin.
    EXPECT_GE (area.getBottom(), 30);
    EXPECT_LE (area.getBottom(), 45);

    player.setSize (50, 200);
    area = player.getChangingArea();
    EXPECT_EQ (area.getWidth(), 50);
    // At 200 high each source row is 20 pixels, so three rows give 60, allowing up to 90.
    EXPECT_GE (area.getBottom(), 60);
    EXPECT_LE (area.getBottom(), 90);
}

TEST (AnimatedGIFComponent, EveryPixelThatChangesBetweenStepsLiesInTheRepaintedArea)
{
    // 37 x 53 frames with noise in a different small patch each, over a common noisy ground.
    std::mt19937 rng (7);
    const auto ground = randomIndexes (rng, 37 * 53, 8, 3);
    // The patches are given as x, y, width and height, and are chosen so no two overlap.
    const juce::Rectangle<int> patches[] = {{5, 9, 4, 3}, {20, 30, 6, 2}, {31, 11, 3, 7}};
    GifEncoder::Writer w;
    w.header (true, 37, 53, rampTable (8));
    for (auto& patch : patches)
    {
        auto pixels = ground;
        const auto noise = randomIndexes (rng, patch.getWidth() * patch.getHeight(), 8);
        for (int y = 0; y < patch.getHeight(); ++y)
            for (int x = 0; x < patch.getWidth(); ++x)
                pixels[(size_t)((patch.getY() + y) * 37 + patch.getX() + x)] =
                    noise[(size_t)(y * patch.getWidth() + x)];
        w.image (37, 53, pixels, 3);
    }
    w.trailer();

    // 300 x 300 enlarges the frames, while 20 x 19 shrinks them. Neither divides 37 x 53 evenly,
    // so edge rounding is exercised.
    for (auto size : {juce::Point<int> (300, 300), juce::Point<int> (100, 77), juce::Point<int> (20, 19)})
    {
        AnimatedGIFComponent player;
        player.setGIF (decode (w.bytes));
        player.setSize (size.x, size.y);
        const auto area = player.getChangingArea();
        // The union of all changing patches must be smaller than the whole component.
        EXPECT_LT (area.getWidth() * area.getHeight(), size.x * size.y) << size.toString();

        std::vector<juce::Image> shown;
        player.start();
        for (int frame : {1, 2, 0})
        {
            ASSERT_TRUE (pumpUntil ([&] { return player.getCurrentFrame() == frame; }));
            shown.push_back (
                player.createComponentSnapshot (player.getLocalBounds()).convertedToFormat (juce::Image::ARGB));
        }
        player.stop();
        // shown[i] is frame i + 1 (mod 3): the step from it repaints where the next one differs.
        for (size_t i = 0; i < shown.size(); ++i)
        {
            const auto& a = shown[i];
            const auto& b = shown[(i + 1) % shown.size()];
            // Frame k is the ground plus patch k, so the step from frame k to the next one changes
            // patches k and k + 1 only.
            const auto step = player.getStepArea ((int)(i + 1) % 3);
            // Each step spans two of the three patches: less than all of them.
            EXPECT_TRUE (area.contains (step)) << size.toString();
            EXPECT_LT (step.getWidth() * step.getHeight(), area.getWidth() * area.getHeight()) << size.toString();
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                {
                    // Any pixel that differs between consecutive snapshots must fall inside the
                    // step's repaint area.
                    if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    {
                        ASSERT_TRUE (step.contains (x, y))
                            << x << ", " << y << " outside " << step.toString() << " at " << size.toString();
                    }
                }
        }
    }
}
