/*
 * Tests the GIF decoder by building files with the test-side GifEncoder::Writer or singleImage,
 * decoding them, and checking each frame's pixels, format, delay and palette against the indexes
 * and colour tables that were written. Pixel checks go through imageShows and hasColour, which
 * compare a frame against a colour table. Later tests cover the blocks the decoder passes over,
 * input it refuses, loading from files, folders and streams, and copying the result. The last test
 * decodes the status animation file found beside the test program.
 */
#include "GifTestSupport.h"
#include "MessagePump.h"
#include "public/utils/AppPaths.h"

#include <gtest/gtest.h>

using namespace GifTest;

TEST (GIFDecoder, HandWrittenOnePixelFile)
{
    // GIF89a, 1 x 1, two-entry table (red, blue), transparent index 1, one pixel of index 0.
    const Bytes bytes = {'G', 'I', 'F', '8', '9', 'a',  1, 0, 1, 0, 0x80, 0, 0, 255, 0, 0, 0, 0,    255,  0x21, 0xf9, 4,
                         1,   7,   0,   1,   0,   0x2c, 0, 0, 0, 0, 1,    0, 1, 0,   0, 2, 2, 0x44, 0x01, 0,    0x3b};
    const auto gif = decode (bytes);
    ASSERT_EQ (gif.getNumFrames(), 1);
    // The control block's delay field of 7 comes back as 70, so frameDelays holds milliseconds,
    // ten per unit of the file's field.
    EXPECT_EQ (gif.frameDelays[0], 70);
    EXPECT_EQ (gif.frames[0].getFormat(), juce::Image::ARGB);
    // A transparent index alone makes the frame ARGB and marks it as having had alpha, even though
    // its one pixel uses the opaque red entry.
    EXPECT_TRUE ((bool)gif.frames[0].getProperties()->getWithDefault ("originalImageHadAlpha", false));
    EXPECT_EQ (gif.frames[0].getPixelAt (0, 0), juce::Colour (0xffff0000));
    ASSERT_NE (gif.getPalette (0), nullptr);
    EXPECT_EQ ((*gif.getPalette (0))[1].getNativeARGB(), 0u); // the transparent entry is cleared
}

TEST (GIFDecoder, BothVersionsWithoutControlBlockGiveOpaqueFrames)
{
    for (bool version89a : {false, true})
    {
        const std::vector<std::uint8_t> indexes = {0, 1, 2, 3};
        // Each version is written with no graphic control block, so neither may produce
        // transparency or a delay.
        const auto gif = decode (singleImage (2, 2, indexes, 4, 2, version89a));
        ASSERT_EQ (gif.getNumFrames(), 1) << version89a;
        EXPECT_EQ (gif.frames[0].getFormat(), juce::Image::RGB);
        EXPECT_FALSE ((bool)gif.frames[0].getProperties()->getWithDefault ("originalImageHadAlpha", true));
        EXPECT_EQ (gif.frameDelays[0], 0);
        // rampTable(4) is the table singleImage wrote, so each pixel must show the colour of its
        // own index.
        EXPECT_TRUE (imageShows (gif.frames[0], indexes, rampTable (4)));
        ASSERT_EQ (gif.palettes.size(), 1u);
        // The palette holds 256 entries even though the file's table has only four.
        EXPECT_EQ (gif.palettes[0].size(), 256u);
    }
}

TEST (GIFDecoder, RoundTripsImagesOfEveryCodeSize)
{
    // Sizes and runs chosen so that the code table fills and is cleared again, and odd widths. Minimum
    // code sizes below 2 and above 8 are outside what encoders usually write, but within what the
    // 12-bit code table can hold.
    std::mt19937 rng (1234);
    struct Case
    {
        int width, height, minCodeSize, colours, runLength;
    };
    // Each case gives width, height, minimum code size, colour count and run length; sizes 0 and 1
    // go with one and two colours, and sizes 9 to 11 with 256 colours.
    const Case cases[] = {{1, 1, 2, 4, 1},        {3, 5, 2, 2, 1},        {17, 9, 2, 4, 2},      {64, 64, 3, 8, 1},
                          {255, 3, 4, 16, 3},     {120, 90, 5, 32, 1},    {300, 200, 6, 64, 4},  {97, 211, 7, 128, 1},
                          {256, 256, 8, 256, 1},  {400, 300, 8, 256, 40}, {1, 1, 0, 1, 1},       {70, 50, 0, 1, 1},
                          {1, 1, 1, 2, 1},        {90, 70, 1, 2, 1},      {160, 120, 9, 256, 1}, {160, 120, 10, 256, 2},
                          {160, 120, 11, 256, 1}, {33, 1, 11, 256, 1}};
    for (const auto& c : cases)
    {
        // The seeded generator gives the same indexes on every run, so a failing case repeats.
        const auto indexes = randomIndexes (rng, c.width * c.height, c.colours, c.runLength);
        const auto gif = decode (singleImage (c.width, c.height, indexes, c.colours, c.minCodeSize));
        ASSERT_EQ (gif.getNumFrames(), 1) << c.width << "x" << c.height << " s=" << c.minCodeSize;
        EXPECT_EQ (gif.frames[0].getWidth(), c.width);
        EXPECT_EQ (gif.frames[0].getHeight(), c.height);
        EXPECT_TRUE (imageShows (gif.frames[0], indexes, rampTable (c.colours)))
            << c.width << "x" << c.height << " s=" << c.minCodeSize;
    }
}

// Only the area (and the area of all frames) is bounded, not either side alone.
TEST (GIFDecoder, LongThinImagesDecode)
{
    std::mt19937 rng (5000);
    // 65535 is the largest value the descriptor's 16-bit width field can hold; 5000 x 1 and 1 x
    // 5000 stretch each side alone.
    for (auto [width, height] : {std::pair{5000, 1}, std::pair{1, 5000}, std::pair{65535, 2}})
    {
        const auto indexes = randomIndexes (rng, width * height, 4, 7);
        const auto gif = decode (singleImage (width, height, indexes));
        ASSERT_EQ (gif.getNumFrames(), 1) << width << "x" << height;
        EXPECT_TRUE (imageShows (gif.frames[0], indexes, rampTable (4))) << width << "x" << height;
    }
}

TEST (GIFDecoder, InterlacedImagesMatchTheirRowOrder)
{
    std::mt19937 rng (99);
    // Interlaced GIF rows are stored as rows 0, 8, 16… then 4, 12… then 2, 6… then the odd rows.
    // Heights 1 to 17 include passes that are empty or hold a single row: height 3, for example,
    // stores rows 0, 2, 1 and leaves the second pass empty.
    for (int height = 1; height <= 17; ++height)
    {
        const int width = 3;
        const auto indexes = randomIndexes (rng, width * height, 16);
        GifEncoder::Writer w;
        w.header (true, width, height, rampTable (16));
        // Minimum code size 4 suits 16 colours, and the last argument asks for interlaced rows.
        // imageShows compares in display order, so rows left in file order would fail.
        w.image (width, height, indexes, 4, {}, true);
        w.trailer();
        const auto gif = decode (w.bytes);
        ASSERT_EQ (gif.getNumFrames(), 1) << height;
        EXPECT_TRUE (imageShows (gif.frames[0], indexes, rampTable (16))) << "height " << height;
    }
}

TEST (GIFDecoder, DelaysTransparencyAndTablesCarryOverBetweenFrames)
{
    const auto global = rampTable (4);
    const std::vector<Colour> local = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {1, 2, 3}};
    GifEncoder::Writer w;
    w.header (true, 2, 1, global);
    // graphicControl takes the delay in file units (7 gives 70 ms), then optionally a transparent
    // index and a disposal, with -1 where no index is set.
    w.graphicControl (7);
    w.image (2, 1, {0, 1}, 2);        // frame 0: global table, opaque, 70 ms
    w.image (2, 1, {2, 3}, 2, local); // frame 1: local table, inherits 70 ms
    w.image (2, 1, {0, 3}, 2);        // frame 2: no table of its own: still the local colours
    // This block sets the delay to 0 and makes index 1 transparent; frames 3 and 4 both take it.
    w.graphicControl (0, 1);
    w.image (2, 1, {1, 2}, 2); // frame 3: 0 ms, index 1 transparent
    w.image (2, 1, {1, 0}, 2); // frame 4: inherits transparency
    w.graphicControl (12, 2);
    w.image (2, 1, {1, 2}, 2); // frame 5: index 2 transparent now; entry 1 stays cleared
    w.trailer();

    const auto gif = decode (w.bytes);
    ASSERT_EQ (gif.getNumFrames(), 6);
    // Frames 1 and 2 have no control block of their own and keep 70 ms; frame 5's block gives 12
    // units, that is 120 ms.
    const int delays[] = {70, 70, 70, 0, 0, 120};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (gif.frameDelays[i], delays[i]) << i;

    EXPECT_TRUE (hasColour (gif.frames[0], 1, 0, global[1]));
    EXPECT_TRUE (hasColour (gif.frames[1], 0, 0, local[2]));
    EXPECT_TRUE (hasColour (gif.frames[2], 0, 0, local[0]));
    EXPECT_TRUE (hasColour (gif.frames[2], 1, 0, local[3]));

    // Frames turn ARGB at the first control block that sets a transparent index, and stay ARGB
    // afterwards.
    const juce::Image::PixelFormat formats[] = {juce::Image::RGB,  juce::Image::RGB,  juce::Image::RGB,
                                                juce::Image::ARGB, juce::Image::ARGB, juce::Image::ARGB};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (gif.frames[i].getFormat(), formats[i]) << i;
    EXPECT_EQ (gif.frames[3].getPixelAt (0, 0).getAlpha(), 0);
    // Frame 3 has no table of its own either, so index 2 still takes its colour from the local
    // table frame 1 brought.
    EXPECT_TRUE (hasColour (gif.frames[3], 1, 0, local[2]));
    EXPECT_EQ (gif.frames[4].getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (gif.frames[5].getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (gif.frames[5].getPixelAt (1, 0).getAlpha(), 0);

    // There is one palette per frame, each being the table that frame was drawn with.
    ASSERT_EQ (gif.palettes.size(), 6u);
    EXPECT_EQ (gif.palettes[0][2].getRed(), global[2].r);
    EXPECT_EQ (gif.palettes[1][2].getRed(), local[2].r);
    EXPECT_EQ (gif.palettes[3][1].getNativeARGB(), 0u);
    // Indexes outside 0 to getNumFrames() - 1 give nullptr.
    EXPECT_EQ (gif.getPalette (6), nullptr);
    EXPECT_EQ (gif.getPalette (-1), nullptr);
}

TEST (GIFDecoder, FramesKeepTheirOwnSizeWhateverTheDisposal)
{
    GifEncoder::Writer w;
    w.header (true, 8, 8, rampTable (4));
    w.graphicControl (5, -1, 2); // restore to background
    w.image (8, 8, std::vector<std::uint8_t> (64, 1), 2);
    w.graphicControl (5, -1, 3); // restore to previous
    // This 3 x 2 image sits at (4, 5) on the 8 x 8 screen, and the next one at (1, 1).
    w.image (3, 2, std::vector<std::uint8_t> (6, 2), 2, {}, false, 4, 5);
    w.graphicControl (5, -1, 1);
    w.image (2, 2, std::vector<std::uint8_t> (4, 3), 2, {}, false, 1, 1);
    w.trailer();

    const auto gif = decode (w.bytes);
    ASSERT_EQ (gif.getNumFrames(), 3);
    // Each frame is only its own image rectangle, placed at the origin, whatever disposal the
    // frame before asked for.
    EXPECT_EQ (gif.frames[1].getBounds(), juce::Rectangle<int> (0, 0, 3, 2));
    EXPECT_EQ (gif.frames[2].getBounds(), juce::Rectangle<int> (0, 0, 2, 2));
    // Pixel (0, 0) of frame 1 is the image's own first pixel (index 2), not what the screen holds
    // at (0, 0).
    EXPECT_TRUE (hasColour (gif.frames[1], 0, 0, rampTable (4)[2]));
    EXPECT_TRUE (hasColour (gif.frames[2], 1, 1, rampTable (4)[3]));
}

// A graphic control block's first four bytes are its fields and any bytes past them are skipped; a
// shorter block sets nothing. Either way the images after it decode.
TEST (GIFDecoder, GraphicControlBlocksOfAnySize)
{
    struct Case
    {
        const char* what;
        Bytes block; // after 0x21 0xf9
        int delayMs;
        bool transparent;
    };
    // A 255-byte sub-block is built from the size byte, the four fields and filler up to 256 bytes
    // in all, followed by a terminator.
    Bytes longest = {255, 1, 10, 0, 2};
    longest.resize (256, 0xaa);
    longest.push_back (0);
    // In the four-byte form, flags 1 turns transparency on, delay 10 gives 100 ms and index 2 is
    // transparent. The last three cases end before those fields are complete.
    const Case cases[] = {
        {"four bytes", {4, 1, 10, 0, 2, 0}, 100, true},
        {"five bytes", {5, 1, 10, 0, 2, 99, 0}, 100, true},
        {"255 bytes", longest, 100, true},
        {"a second sub-block", {4, 1, 10, 0, 2, 3, 7, 7, 7, 0}, 100, true},
        {"three bytes", {3, 1, 10, 0, 0}, 0, false},
        {"one byte", {1, 1, 0}, 0, false},
        {"empty", {0}, 0, false},
    };
    for (const auto& c : cases)
    {
        GifEncoder::Writer w;
        w.header (true, 4, 1, rampTable (4));
        // These are the extension introducer and the graphic control label; the block bytes after
        // them are inserted by hand so that their size can be anything.
        w.raw ({0x21, 0xf9});
        w.bytes.insert (w.bytes.end(), c.block.begin(), c.block.end());
        w.image (4, 1, {0, 1, 2, 3}, 2);
        w.image (4, 1, {3, 3, 3, 3}, 2);
        w.trailer();

        const auto gif = decode (w.bytes);
        ASSERT_EQ (gif.getNumFrames(), 2) << c.what;
        EXPECT_EQ (gif.frameDelays[0], c.delayMs) << c.what;
        EXPECT_EQ (gif.frames[0].getFormat(), c.transparent ? juce::Image::ARGB : juce::Image::RGB) << c.what;
        // Pixel 2 holds index 2, which is transparent whenever the block's fields were read.
        EXPECT_EQ (gif.frames[0].getPixelAt (2, 0).getAlpha(), c.transparent ? 0 : 255) << c.what;
        EXPECT_TRUE (hasColour (gif.frames[0], 1, 0, rampTable (4)[1])) << c.what;
        // The second image has no control block and must still decode after the first.
        EXPECT_TRUE (hasColour (gif.frames[1], 3, 0, rampTable (4)[3])) << c.what;
    }
}

// Frames of one size and format are slices of one pixel buffer, so a long animation does not cost an
// allocation per frame.
TEST (GIFDecoder, FramesOfOneShapeShareOneBuffer)
{
    GifEncoder::Writer w;
    w.header (true, 4, 3, rampTable (4));
    w.image (4, 3, std::vector<std::uint8_t> (12, 0), 2);
    w.image (4, 3, std::vector<std::uint8_t> (12, 1), 2);
    // This 2 x 2 frame has another shape and gets its own buffer, so frame 3 follows frame 1
    // directly.
    w.image (2, 2, std::vector<std::uint8_t> (4, 2), 2);
    w.image (4, 3, std::vector<std::uint8_t> (12, 3), 2);
    // The transparent index makes frame 4 ARGB, a different format, so it too stays out of the
    // shared buffer.
    w.graphicControl (0, 0);
    w.image (4, 3, std::vector<std::uint8_t> (12, 1), 2);
    w.trailer();

    const auto gif = decode (w.bytes);
    ASSERT_EQ (gif.getNumFrames(), 5);
    auto start = [&] (int frame)
    {
        // Read-only bitmap data shows where a frame's pixels start and how far apart its rows are.
        const juce::Image::BitmapData data (gif.frames[frame], juce::Image::BitmapData::readOnly);
        return std::pair{data.data, data.lineStride};
    };
    const auto [first, lineStride] = start (0);
    // Frame 1 starts right after frame 0's three rows, and frame 3 after frame 1's, six rows in.
    EXPECT_EQ (start (1).first, first + 3 * lineStride);
    EXPECT_EQ (start (3).first, first + 6 * lineStride);
    // The shared buffer spans nine rows (three 4 x 3 frames); frames 2 and 4 must start outside
    // it.
    for (int other : {2, 4})
        EXPECT_TRUE (start (other).first < first || start (other).first >= first + 9 * lineStride) << other;

    const int shown[] = {0, 1, 2, 3};
    for (int frame : {0, 1, 2, 3})
        EXPECT_TRUE (hasColour (gif.frames[frame], 1, 1, rampTable (4)[(size_t)shown[frame]])) << frame;
    // Frame 4's pixels use index 1, not the transparent index 0, so they still show colour 1.
    EXPECT_TRUE (hasColour (gif.frames[4], 3, 2, rampTable (4)[1]));
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ (gif.frames[frame].getBounds(),
                   frame == 2 ? juce::Rectangle<int> (2, 2) : juce::Rectangle<int> (4, 3));
}

TEST (GIFDecoder, SkipsExtensionsAndStrayBytesBetweenBlocks)
{
    GifEncoder::Writer w;
    w.header (true, 2, 2, rampTable (4));
    w.loopForever();
    // 600 bytes need three sub-blocks: 255, 255 and 90.
    w.comment (std::string (600, 'x')); // three sub-blocks
    // Bytes that begin no known block are passed over between blocks.
    w.raw ({0x00, 0x17, 0xff});
    // The plain text extension, with its 12-byte header sub-block and one data sub-block, is
    // skipped whole.
    w.raw ({0x21, 0x01, 0x0c, 0, 0, 0, 0, 2, 0, 2, 0, 8, 8, 0, 1, 0x02, 'h', 'i', 0x00}); // plain text extension
    w.image (2, 2, {3, 2, 1, 0}, 2);
    w.raw ({0x42});
    w.image (2, 2, {0, 0, 1, 1}, 2);
    w.trailer();
    w.image (2, 2, {0, 0, 1, 1}, 2); // after the trailer: not read

    const auto gif = decode (w.bytes);
    // The image written after the trailer makes no third frame.
    ASSERT_EQ (gif.getNumFrames(), 2);
    EXPECT_TRUE (imageShows (gif.frames[0], {3, 2, 1, 0}, rampTable (4)));
}

TEST (GIFDecoder, NonGifInputGivesNoFrames)
{
    // The inputs are empty input, a cut signature, an unknown version, plain text, a PNG header, a
    // zero screen width and a screen descriptor cut short.
    const std::vector<Bytes> inputs = {
        {},
        {'G', 'I', 'F'},
        {'G', 'I', 'F', '8', '8', 'a', 1, 0, 1, 0, 0, 0, 0},
        {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'},
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'},
        {'G', 'I', 'F', '8', '9', 'a', 0, 0, 1, 0, 0, 0, 0}, // zero screen width
        {'G', 'I', 'F', '8', '9', 'a', 1, 0},                // short screen descriptor
    };
    for (const auto& bytes : inputs)
        EXPECT_TRUE (decode (bytes).isEmpty());
    // A null pointer with a non-zero size also gives an empty result.
    EXPECT_TRUE (decodeGIFMemory (nullptr, 10).isEmpty());
}

TEST (GIFDecoder, LoadsFilesAndRefusesEverythingElse)
{
    TempFolder temp;
    const auto bytes = singleImage (2, 2, {0, 1, 2, 3});
    const auto file = temp.folder.getChildFile ("status.gif");
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));

    EXPECT_EQ (loadGIFFile (file.getFullPathName()).getNumFrames(), 1);
    // An empty path, a folder, a missing file and an endless device of zero bytes all give no
    // frames.
    EXPECT_TRUE (loadGIFFile ({}).isEmpty());
    EXPECT_TRUE (loadGIFFile (temp.folder.getFullPathName()).isEmpty());
    EXPECT_TRUE (loadGIFFile (temp.folder.getChildFile ("missing.gif").getFullPathName()).isEmpty());
    EXPECT_TRUE (loadGIFFile ("/dev/zero").isEmpty());

    // The status animation comes from the program folder.
    AppPaths::setProgramFolderForTesting (temp.folder);
    // The temporary folder does not yet hold the animation file, so nothing loads.
    EXPECT_TRUE (loadStatusAnimation().isEmpty());
    ASSERT_TRUE (file.copyFileTo (temp.folder.getChildFile (statusAnimationFileName)));
    EXPECT_EQ (loadStatusAnimation().getNumFrames(), 1);
    AppPaths::setProgramFolderForTesting ({});

    // A stream is read from where it stands.
    Bytes prefixed = {1, 2, 3};
    prefixed.insert (prefixed.end(), bytes.begin(), bytes.end());
    juce::MemoryInputStream stream (prefixed.data(), prefixed.size(), false);
    // Positioned past the three leading bytes, the stream is decoded from there rather than from
    // its start.
    stream.setPosition (3);
    EXPECT_EQ (decodeGIFStream (stream).getNumFrames(), 1);
}

TEST (GIFDecoder, DecodedGIFIsACopyableValue)
{
    auto gif = decode (singleImage (2, 2, {0, 1, 2, 3}));
    DecodedGIF copy = gif;
    DecodedGIF assigned;
    assigned = copy;
    // Resetting the source must leave the assigned copy's frame and palette intact.
    gif = {};
    EXPECT_EQ (assigned.getNumFrames(), 1);
    EXPECT_EQ (assigned.palettes.size(), 1u);
    EXPECT_TRUE (gif.isEmpty());
    // getFirst on an empty array gives a default Image, which is not valid.
    EXPECT_FALSE (gif.frames.getFirst().isValid());
}

TEST (GIFDecoder, TheStatusAnimationNextToTheProgramDecodes)
{
    const auto file =
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile (statusAnimationFileName);
    // Without the file beside the executable, the test is skipped rather than failed.
    if (!file.existsAsFile())
        GTEST_SKIP() << "no " << statusAnimationFileName << " beside the test program";

    const auto gif = loadGIFFile (file.getFullPathName());
    ASSERT_EQ (gif.getNumFrames(), 8);
    constexpr int side = 400;
    for (int i = 0; i < gif.getNumFrames(); ++i)
    {
        const auto& frame = gif.frames[i];
        ASSERT_EQ (frame.getBounds(), juce::Rectangle<int> (side, side));
        // The rings fade out before they reach the edges: a band along every edge is background.
        int lit = 0;
        // For each a, the inner loop visits four rows at the top and four at the bottom, and with
        // a and b swapped, four columns at each side. A four-pixel band around the frame must
        // therefore be all black.
        for (int a = 0; a < side; ++a)
            for (int b : {0, 1, 2, 3, side - 4, side - 3, side - 2, side - 1})
                lit += (frame.getPixelAt (a, b) != juce::Colours::black) +
                       (frame.getPixelAt (b, a) != juce::Colours::black);
        EXPECT_EQ (lit, 0) << "frame " << i;
    }

    // For a person to look at: all frames, and the first as the main window shows it at its start size
    // and maximised on a full-HD screen.
    juce::Image sheet (juce::Image::RGB, side * 4, side * ((gif.getNumFrames() + 3) / 4), true);
    {
        // The sheet holds four frames per row in (frames + 3) / 4 rows, so eight frames give 1600
        // x 800 pixels.
        juce::Graphics g (sheet);
        for (int i = 0; i < gif.getNumFrames(); ++i)
            g.drawImageAt (gif.frames[i], side * (i % 4), side * (i / 4));
    }
    saveTestPng (sheet, "DeviceStatus-frames.png");
    // drawImage scales the 400-pixel frame to each of the two sizes.
    for (int shown : {300, 548})
    {
        juce::Image view (juce::Image::RGB, shown, shown, true);
        juce::Graphics g (view);
        g.drawImage (gif.frames[0], 0, 0, shown, shown, 0, 0, side, side);
        saveTestPng (view, "DeviceStatus-shown-" + juce::String (shown) + ".png");
    }
}
