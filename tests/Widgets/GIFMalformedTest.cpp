/*
 * Feeds the GIF decoder broken, cut, oversized and randomly mutated files and checks that the
 * result still keeps its rules. expectSane holds those rules: at most maxFrames frames, one delay
 * and one palette per frame, and every frame valid and within maxImagePixels. All frames together
 * must also stay within maxTotalPixels. Hand-packed LZW codes make images that fail at a chosen
 * code, and each is followed by a good image that must still decode. The fuzz test mutates a
 * seeded corpus with a fixed generator, so a failure repeats.
 */
#include "GifTestSupport.h"
#include "Widgets/GIFDecoder.h"

#include <gtest/gtest.h>

using namespace GifTest;

namespace
{
// Packs codes of the given widths least-significant bit first, as an image's data sub-blocks.
Bytes packCodes (const std::vector<std::pair<int, int>>& codesAndWidths)
{
    // Example: codes 4 and 1 at 3 bits each leave buffer 4 | 1 << 3 = 12 after 6 bits, which is
    // flushed at the end as the single byte 12.
    Bytes out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (auto [code, width] : codesAndWidths)
    {
        // The buffer holds at most 7 leftover bits plus one code, so the 13-bit codes used below
        // still fit in 32 bits.
        buffer |= (std::uint32_t)code << bits;
        bits += width;
        while (bits >= 8)
        {
            out.push_back ((std::uint8_t)buffer);
            buffer >>= 8;
            bits -= 8;
        }
    }
    // A final partial byte keeps its unused high bits zero.
    if (bits > 0)
        out.push_back ((std::uint8_t)buffer);
    return out;
}

// A valid first frame followed by whatever the test appends.
GifEncoder::Writer validStart()
{
    GifEncoder::Writer w;
    w.header (true, 4, 4, rampTable (4));
    // Sixteen pixels of index 1 make the good first frame that the afterValid runs put before each
    // broken image.
    w.image (4, 4, std::vector<std::uint8_t> (16, 1), 2);
    return w;
}

void expectSane (const DecodedGIF& gif)
{
    ASSERT_LE (gif.getNumFrames(), GIFDecoder::maxFrames);
    ASSERT_EQ (gif.frameDelays.size(), gif.getNumFrames());
    ASSERT_EQ ((int)gif.palettes.size(), gif.getNumFrames());
    int64_t pixels = 0;
    for (const auto& frame : gif.frames)
    {
        ASSERT_TRUE (frame.isValid());
        // Widened to 64 bits before multiplying, since two 16-bit sides can exceed the range of
        // int.
        ASSERT_LE ((int64_t)frame.getWidth() * frame.getHeight(), GIFDecoder::maxImagePixels);
        pixels += (int64_t)frame.getWidth() * frame.getHeight();
    }
    ASSERT_LE (pixels, GIFDecoder::maxTotalPixels);
}

// A 4 x 1 image whose data, after the minimum code size byte, is the given codes.
void codedImage (GifEncoder::Writer& w, int minCodeSize, const std::vector<std::pair<int, int>>& codes)
{
    w.imageDescriptor (4, 1);
    // The minimum code size byte is written raw, so sizes such as 12 or 255 can be tried.
    w.raw ({minCodeSize});
    w.subBlocks (packCodes (codes));
}
} // namespace

// A broken image keeps the pixels decoded before the fault (the rest black) and the blocks after it are
// still read; an image that cannot make a frame at all is skipped.
TEST (GIFMalformed, BrokenImagesKeepTheirPixelsAndLaterFramesDecode)
{
    constexpr int B = -1; // black: no pixel decoded there
    struct Case
    {
        const char* what;
        std::function<void (GifEncoder::Writer&)> append;
        std::vector<int> shown; // empty: the image makes no frame
    };
    // Minimum code size 2: clear 4, end 5, first free code 6, codes 3 bits wide at first.
    const Case cases[] = {
        {"sound data",
         [] (auto& w) {
             // After the clear comes 1, then 6 while 6 is the next free code. That means the
             // previous string plus its own first index, 1 1, which becomes entry 6. With the last
             // 1, all four pixels are index 1.
             codedImage (w, 2, {{4, 3}, {1, 3}, {6, 3}, {1, 3}, {5, 3}});
         },
         {1, 1, 1, 1}},
        {"data ends before the image is full",
         [] (auto& w) {
             // Pixels 2 and 3 decode, then the end code leaves the last two black.
             codedImage (w, 2, {{4, 3}, {2, 3}, {3, 3}, {5, 3}});
         },
         {2, 3, B, B}},
        {"end code first",
         [] (auto& w) {
             codedImage (w, 2, {{4, 3}, {5, 3}});
         },
         {B, B, B, B}},
        {"first code is a table code",
         [] (auto& w) {
             // Right after a clear the table has no entries, so code 6 cannot decode and nothing
             // is drawn, not even the 1 that follows.
             codedImage (w, 2, {{4, 3}, {6, 3}, {1, 3}, {5, 3}});
         },
         {B, B, B, B}},
        {"code beyond the next free one",
         [] (auto& w) {
             // No entry is added for the first code after a clear, so the next free code is still
             // 6 and code 7 stops decoding after pixel 1.
             codedImage (w, 2, {{4, 3}, {1, 3}, {7, 3}, {5, 3}});
         },
         {1, B, B, B}},
        {"table code right after a clear",
         [] (auto& w) {
             // The second clear empties the table again, so the 6 after it is undefined and only
             // the first pixel, index 0, remains.
             codedImage (w, 2, {{4, 3}, {0, 3}, {4, 3}, {6, 3}, {6, 3}, {5, 3}});
         },
         {0, B, B, B}},
        {"trailer bytes after the fault",
         [] (auto& w)
         {
             w.imageDescriptor (4, 1);
             const auto codes = packCodes ({{4, 3}, {1, 3}, {7, 3}});
             // The bytes are code size 2, a 2-byte sub-block of packed codes, then a 3-byte
             // sub-block holding trailer and separator values, then a terminator. These must be
             // skipped as data, not read as blocks.
             w.raw ({2, 2, codes[0], codes[1], 3, 0x3b, 0x2c, 0x3b, 0});
         },
         {1, B, B, B}},
        {"no codes at all", [] (auto& w) { codedImage (w, 2, {}); }, {B, B, B, B}},
        {"index past 255 (code size 9)",
         [] (auto& w) {
             // With code size 9 the clear code is 512 and codes are 10 bits wide. 2 decodes; after
             // the next clear, 257 is an index past 255, which ends the image.
             codedImage (w, 9, {{512, 10}, {2, 10}, {512, 10}, {257, 10}, {1, 10}});
         },
         {2, B, B, B}},
        {"code size 12",
         [] (auto& w) {
             // Code size 12 puts the clear code at 4096 with 13-bit codes, beyond a 12-bit table,
             // so the frame has no pixels.
             codedImage (w, 12, {{4096, 13}, {1, 13}});
         },
         {B, B, B, B}},
        {"code size 255",
         [] (auto& w) {
             codedImage (w, 255, {{1, 8}, {1, 8}});
         },
         {B, B, B, B}},
        {"zero width", [] (auto& w) { w.image (0, 2, {}, 2); }, {}},
        {"zero height", [] (auto& w) { w.image (2, 0, {}, 2); }, {}},
        {"area one row past the limit",
         [] (auto& w)
         {
             // This image is one row past the per-image area limit, so it makes no frame, but the
             // data after it is skipped and the last image still decodes.
             w.imageDescriptor (4096, 4097);
             w.raw ({2, 2, 0x44, 0x01, 0});
         },
         {}},
        {"huge",
         [] (auto& w)
         {
             w.imageDescriptor (65535, 65535);
             w.raw ({2, 2, 0x44, 0x01, 0});
         },
         {}},
    };
    const std::vector<std::uint8_t> last = {3, 2, 1, 0};
    for (const auto& c : cases)
    {
        for (bool afterValid : {false, true})
        {
            // Each case runs once right after the header and once after a good frame.
            auto w = afterValid ? validStart() : GifEncoder::Writer{};
            if (!afterValid)
                w.header (true, 4, 4, rampTable (4));
            c.append (w);
            w.image (4, 1, last, 2);
            w.trailer();

            const auto gif = decode (w.bytes);
            expectSane (gif);
            const int first = afterValid ? 1 : 0;
            // The expected count is the optional good frame, the broken image's frame if it makes
            // one, and the last frame.
            ASSERT_EQ (gif.getNumFrames(), first + (c.shown.empty() ? 0 : 1) + 1) << c.what;
            if (!c.shown.empty())
            {
                EXPECT_EQ (shownIndexes (gif.frames[first], rampTable (4)), c.shown) << c.what;
            }
            EXPECT_TRUE (imageShows (gif.frames.getLast(), last, rampTable (4))) << c.what;
        }
    }
}

TEST (GIFMalformed, StreamsThatEndInsideAnImage)
{
    struct Case
    {
        const char* what;
        GifEncoder::Bytes tail;
        int frames;
    };
    const Case cases[] = {
        {"inside a sub-block", {0x2c, 0, 0, 0, 0, 4, 0, 1, 0, 0, 2, 9, 0x44}, 2},
        {"after the descriptor", {0x2c, 0, 0, 0, 0, 4, 0, 1, 0, 0}, 2},
        {"inside the descriptor", {0x2c, 0, 0, 0}, 1},
    };
    for (const auto& c : cases)
    {
        auto w = validStart();
        w.bytes.insert (w.bytes.end(), c.tail.begin(), c.tail.end());
        const auto gif = decode (w.bytes);
        expectSane (gif);
        // A complete descriptor still makes an all-black frame; a cut descriptor makes none.
        ASSERT_EQ (gif.getNumFrames(), c.frames) << c.what;
        if (c.frames == 2)
        {
            EXPECT_EQ (shownIndexes (gif.frames[1], rampTable (4)), (std::vector<int>{-1, -1, -1, -1})) << c.what;
        }
    }
}

// Colours that no table defined are black (transparent where the frame has alpha).
TEST (GIFMalformed, IndexesNoTableDefinedShowBlack)
{
    GifEncoder::Writer w;
    // No colour table is written for the screen, so the first frame has no colours to look up.
    w.header (true, 2, 1);
    w.image (2, 1, {0, 1}, 2);
    // Flags 0x80 with size field 0 give a local table of 2 entries; its six bytes follow, then
    // minimum code size 3.
    w.raw ({0x2c, 0, 0, 0, 0, 2, 0, 1, 0, 0x80}); // a local table of 2 entries
    w.raw ({10, 20, 30, 40, 50, 60, 3});
    // Index 5 lies past the two entries, so that pixel is black.
    w.subBlocks (GifEncoder::compress (std::vector<std::uint8_t>{1, 5}.data(), 2, 3));
    w.trailer();
    const auto gif = decode (w.bytes);
    ASSERT_EQ (gif.getNumFrames(), 2);
    EXPECT_EQ (shownIndexes (gif.frames[0], {}), (std::vector<int>{-1, -1}));
    EXPECT_EQ (shownIndexes (gif.frames[1], {{10, 20, 30}, {40, 50, 60}}), (std::vector<int>{1, -1}));
}

TEST (GIFMalformed, FrameCountIsCapped)
{
    GifEncoder::Writer w;
    w.header (true, 1, 1, rampTable (2));
    GifEncoder::Writer frame;
    frame.image (1, 1, {1}, 2);
    // Writes 500 frames beyond the cap; decoding keeps only maxFrames of them.
    for (int i = 0; i < GIFDecoder::maxFrames + 500; ++i)
        w.bytes.insert (w.bytes.end(), frame.bytes.begin(), frame.bytes.end());
    w.trailer();
    const auto gif = decode (w.bytes);
    EXPECT_EQ (gif.getNumFrames(), GIFDecoder::maxFrames);
    expectSane (gif);
}

TEST (GIFMalformed, EveryTruncationIsSafe)
{
    GifEncoder::Writer w;
    w.header (true, 6, 5, rampTable (8));
    w.graphicControl (3, 2);
    w.image (6, 5, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5}, 3);
    // The second image is interlaced and has its own table, so the cuts fall inside both kinds of
    // image.
    w.image (6, 5, std::vector<std::uint8_t> (30, 3), 3, rampTable (8), true);
    w.trailer();
    const auto& full = w.bytes;
    ASSERT_EQ (decode (full).getNumFrames(), 2);
    // Every prefix, from empty to one byte short, must decode to a sane result with at most two
    // frames.
    for (size_t n = 0; n < full.size(); ++n)
    {
        const auto gif = decode (Bytes (full.begin(), full.begin() + (std::ptrdiff_t)n));
        expectSane (gif);
        EXPECT_LE (gif.getNumFrames(), 2);
    }
}

namespace
{
Bytes mutate (Bytes bytes, std::mt19937& rng)
{
    std::uniform_int_distribution<int> byte (0, 255);
    const int edits = std::uniform_int_distribution<int> (1, 8) (rng);
    // Editing stops if a deletion or cut empties the input, since drawing a position needs at
    // least one byte.
    for (int e = 0; e < edits && !bytes.empty(); ++e)
    {
        const size_t at = std::uniform_int_distribution<size_t> (0, bytes.size() - 1) (rng);
        switch (std::uniform_int_distribution<int> (0, 5) (rng))
        {
        case 0:
            // Flips one randomly chosen bit.
            bytes[at] = (std::uint8_t) (bytes[at] ^ (1 << (byte (rng) & 7)));
            break;
        case 1:
            bytes[at] = (std::uint8_t)byte (rng);
            break;
        case 2:
            bytes.insert (bytes.begin() + (std::ptrdiff_t)at, (std::uint8_t)byte (rng));
            break;
        case 3:
            bytes.erase (bytes.begin() + (std::ptrdiff_t)at);
            break;
        case 4:
            // Cuts the input at the chosen position.
            bytes.resize (at);
            break;
        default:
        {
            // Copy a run of the file over another place: duplicated blocks and headers.
            const size_t from = std::uniform_int_distribution<size_t> (0, bytes.size() - 1) (rng);
            // The length is kept below 256 and to what fits after both positions, so the copy
            // stays inside the buffer.
            const size_t len = std::min<size_t> ({(size_t)byte (rng), bytes.size() - from, bytes.size() - at});
            std::copy_n (bytes.begin() + (std::ptrdiff_t)from, len, bytes.begin() + (std::ptrdiff_t)at);
        }
        }
    }
    return bytes;
}

std::vector<Bytes> seedCorpus()
{
    std::mt19937 rng (7);
    std::vector<Bytes> corpus;
    // A GIF87a single image with no control block.
    corpus.push_back (singleImage (5, 4, randomIndexes (rng, 20, 4), 4, 2, false));

    // A looping file with a control block, an interlaced image with a local table, a comment and a
    // 256-colour image of code size 8.
    GifEncoder::Writer w;
    w.header (true, 16, 12, rampTable (16));
    w.loopForever();
    w.graphicControl (4, 3, 2);
    w.image (16, 12, randomIndexes (rng, 192, 16, 3), 4);
    w.image (7, 9, randomIndexes (rng, 63, 32), 5, rampTable (32), true);
    w.comment ("seed");
    w.graphicControl (0);
    w.image (40, 30, randomIndexes (rng, 1200, 256, 2), 8, rampTable (256));
    w.trailer();
    corpus.push_back (w.bytes);

    corpus.push_back (singleImage (90, 70, randomIndexes (rng, 6300, 2), 2, 2));
    return corpus;
}

int fuzzInputCount()
{
    const auto text = juce::SystemStats::getEnvironmentVariable ("KORVALIS_GIF_FUZZ_INPUTS", {});
    // When the variable is unset the count is 30000; a value below 1 or one that is not a number
    // becomes 1.
    return text.isNotEmpty() ? juce::jmax (1, text.getIntValue()) : 30000;
}
} // namespace

// Seeded, so a failure repeats. KORVALIS_GIF_FUZZ_INPUTS sets the count (the sanitizer run uses more).
TEST (GIFMalformed, RandomMutationsNeverCrash)
{
    const auto corpus = seedCorpus();
    // Each seed must decode, otherwise the mutations would start from files the decoder already
    // refuses.
    for (const auto& seed : corpus)
        ASSERT_FALSE (decode (seed).isEmpty());

    std::mt19937 rng (20261214);
    const int count = fuzzInputCount();
    int withFrames = 0;
    for (int i = 0; i < count; ++i)
    {
        Bytes input;
        // One input in six is random bytes. One in twelve puts them after a 9 x 9 screen whose
        // flags 0xf7 announce a 256-entry global table, so up to the first 768 random bytes become
        // colours.
        if (i % 6 == 5)
        {
            // Random bytes after a valid signature and screen, and sometimes after nothing at all.
            input = i % 12 == 5 ? Bytes{'G', 'I', 'F', '8', '9', 'a', 9, 0, 9, 0, 0xf7, 0, 0} : Bytes{};
            const int length = std::uniform_int_distribution<int> (0, 2000) (rng);
            for (int n = 0; n < length; ++n)
                input.push_back ((std::uint8_t)std::uniform_int_distribution<int> (0, 255) (rng));
        }
        else
        {
            // The other five inputs in six cycle through the corpus, mutating a fresh copy each
            // time.
            input = mutate (corpus[(size_t)i % corpus.size()], rng);
        }
        const auto gif = decode (input);
        expectSane (gif);
        // Counted for the check below, which needs more than one input in twenty to still decode.
        if (!gif.isEmpty())
            ++withFrames;
    }
    // The mutations must leave enough files decodable to reach deep into the decoder.
    EXPECT_GT (withFrames, count / 20);
}
