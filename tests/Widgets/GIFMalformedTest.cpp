#include "GifTestSupport.h"
#include "Widgets/GIFDecoder.h"

#include <gtest/gtest.h>

using namespace GifTest;

namespace
{
// Packs codes of the given widths least-significant bit first, as an image's data sub-blocks.
Bytes packCodes (const std::vector<std::pair<int, int>>& codesAndWidths)
{
    Bytes out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (auto [code, width] : codesAndWidths)
    {
        buffer |= (std::uint32_t) code << bits;
        bits += width;
        while (bits >= 8)
        {
            out.push_back ((std::uint8_t) buffer);
            buffer >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        out.push_back ((std::uint8_t) buffer);
    return out;
}

// A 4 x 1 image (four-entry table, minimum code size 2) whose data is the given codes.
Bytes imageWithCodes (const std::vector<std::pair<int, int>>& codes, int width = 4)
{
    GifEncoder::Writer w;
    w.header (true, width, 1, rampTable (4));
    w.imageDescriptor (width, 1);
    w.raw ({2});
    w.subBlocks (packCodes (codes));
    w.trailer();
    return w.bytes;
}

// A valid first frame followed by whatever the test appends.
GifEncoder::Writer validStart()
{
    GifEncoder::Writer w;
    w.header (true, 4, 4, rampTable (4));
    w.image (4, 4, std::vector<std::uint8_t> (16, 1), 2);
    return w;
}

void expectSane (const DecodedGIF& gif)
{
    ASSERT_LE (gif.getNumFrames(), GIFDecoder::maxFrames);
    ASSERT_EQ (gif.frameDelays.size(), gif.getNumFrames());
    ASSERT_EQ ((int) gif.palettes.size(), gif.getNumFrames());
    for (const auto& frame : gif.frames)
    {
        ASSERT_TRUE (frame.isValid());
        ASSERT_LE (frame.getWidth(), GIFDecoder::maxImageSide);
        ASSERT_LE (frame.getHeight(), GIFDecoder::maxImageSide);
    }
}
} // namespace

TEST (GIFMalformed, BrokenImagesGiveNoFrameAndKeepEarlierOnes)
{
    struct Case
    {
        const char* what;
        std::function<void (GifEncoder::Writer&)> append;
    };
    const Case cases[] = {
        {"code size 0",
         [] (auto& w)
         {
             w.imageDescriptor (2, 2);
             w.raw ({0, 1, 0, 0});
         }},
        {"code size 1",
         [] (auto& w) {
             w.image (2, 1, {0, 1}, 1);
         }},
        {"code size 9",
         [] (auto& w)
         {
             w.imageDescriptor (2, 2);
             w.raw ({9, 1, 0, 0});
         }},
        {"code size 12",
         [] (auto& w)
         {
             w.imageDescriptor (2, 2);
             w.raw ({12, 2, 0xff, 0xff, 0});
         }},
        {"code size 255",
         [] (auto& w)
         {
             w.imageDescriptor (2, 2);
             w.raw ({255, 2, 0xff, 0xff, 0});
         }},
        {"zero width", [] (auto& w) { w.image (0, 2, {}, 2); }},
        {"zero height", [] (auto& w) { w.image (2, 0, {}, 2); }},
        {"huge",
         [] (auto& w)
         {
             w.imageDescriptor (65535, 65535);
             w.raw ({2, 2, 0x44, 0x01, 0});
         }},
        {"one past the side limit", [] (auto& w) { w.image (4097, 1, std::vector<std::uint8_t> (4097, 0), 2); }},
        {"index past the table",
         [] (auto& w) {
             w.image (2, 1, {0, 5}, 3);
         }},
        {"graphic control of 3 bytes",
         [] (auto& w)
         {
             w.raw ({0x21, 0xf9, 3, 0, 10, 0, 0});
             w.image (2, 1, {0, 1}, 2);
         }},
        {"graphic control of 5 bytes",
         [] (auto& w)
         {
             w.raw ({0x21, 0xf9, 5, 1, 10, 0, 0, 0, 0});
             w.image (2, 1, {0, 1}, 2);
         }},
        {"data ends before the image is full",
         [] (auto& w)
         {
             w.imageDescriptor (3, 3);
             w.raw ({2, 2, 0x44, 0x01, 0});
         }},
        {"stream ends inside a sub-block",
         [] (auto& w)
         {
             w.imageDescriptor (3, 3);
             w.raw ({2, 9, 0x44});
         }},
        {"stream ends after the descriptor", [] (auto& w) { w.imageDescriptor (3, 3); }},
        {"short descriptor",
         [] (auto& w) {
             w.raw ({0x2c, 0, 0, 0});
         }},
    };
    for (const auto& c : cases)
    {
        GifEncoder::Writer alone;
        alone.header (true, 4, 4, rampTable (4));
        c.append (alone);
        alone.trailer();
        EXPECT_TRUE (decode (alone.bytes).isEmpty()) << c.what;

        auto w = validStart();
        c.append (w);
        w.trailer();
        const auto gif = decode (w.bytes);
        EXPECT_EQ (gif.getNumFrames(), 1) << c.what;
        expectSane (gif);
    }
}

TEST (GIFMalformed, CorruptCodeStreamsAreRefused)
{
    // Minimum code size 2: clear 4, end 5, first free code 6, codes 3 bits wide.
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, int>> codes;
        bool decodes;
    };
    const Case cases[] = {
        {"valid", {{4, 3}, {1, 3}, {6, 3}, {1, 3}, {5, 3}}, true},
        {"end code first", {{4, 3}, {5, 3}}, false},
        {"first code is a table code", {{4, 3}, {6, 3}, {1, 3}, {5, 3}}, false},
        {"code beyond the next free one", {{4, 3}, {1, 3}, {7, 3}, {5, 3}}, false},
        {"self-referencing chain after a clear", {{4, 3}, {0, 3}, {4, 3}, {6, 3}, {6, 3}, {5, 3}}, false},
        {"no codes at all", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ (decode (imageWithCodes (c.codes)).getNumFrames(), c.decodes ? 1 : 0) << c.what;
}

TEST (GIFMalformed, NoColourTableMeansNoPixels)
{
    GifEncoder::Writer w;
    w.header (true, 2, 1);
    w.image (2, 1, {0, 1}, 2);
    w.trailer();
    EXPECT_TRUE (decode (w.bytes).isEmpty());
}

TEST (GIFMalformed, FrameCountIsCapped)
{
    GifEncoder::Writer w;
    w.header (true, 1, 1, rampTable (2));
    GifEncoder::Writer frame;
    frame.image (1, 1, {1}, 2);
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
    w.image (6, 5, std::vector<std::uint8_t> (30, 3), 3, rampTable (8), true);
    w.trailer();
    const auto& full = w.bytes;
    ASSERT_EQ (decode (full).getNumFrames(), 2);
    for (size_t n = 0; n < full.size(); ++n)
    {
        const auto gif = decode (Bytes (full.begin(), full.begin() + (std::ptrdiff_t) n));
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
    for (int e = 0; e < edits && ! bytes.empty(); ++e)
    {
        const size_t at = std::uniform_int_distribution<size_t> (0, bytes.size() - 1) (rng);
        switch (std::uniform_int_distribution<int> (0, 5) (rng))
        {
        case 0:
            bytes[at] = (std::uint8_t) (bytes[at] ^ (1 << (byte (rng) & 7)));
            break;
        case 1:
            bytes[at] = (std::uint8_t) byte (rng);
            break;
        case 2:
            bytes.insert (bytes.begin() + (std::ptrdiff_t) at, (std::uint8_t) byte (rng));
            break;
        case 3:
            bytes.erase (bytes.begin() + (std::ptrdiff_t) at);
            break;
        case 4:
            bytes.resize (at);
            break;
        default:
        {
            // Copy a run of the file over another place: duplicated blocks and headers.
            const size_t from = std::uniform_int_distribution<size_t> (0, bytes.size() - 1) (rng);
            const size_t len = std::min<size_t> ({(size_t) byte (rng), bytes.size() - from, bytes.size() - at});
            std::copy_n (bytes.begin() + (std::ptrdiff_t) from, len, bytes.begin() + (std::ptrdiff_t) at);
        }
        }
    }
    return bytes;
}

std::vector<Bytes> seedCorpus()
{
    std::mt19937 rng (7);
    std::vector<Bytes> corpus;
    corpus.push_back (singleImage (5, 4, randomIndexes (rng, 20, 4), 4, 2, false));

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
    return text.isNotEmpty() ? juce::jmax (1, text.getIntValue()) : 30000;
}
} // namespace

// Seeded, so a failure repeats. KORVALIS_GIF_FUZZ_INPUTS sets the count (the sanitizer run uses more).
TEST (GIFMalformed, RandomMutationsNeverCrash)
{
    const auto corpus = seedCorpus();
    for (const auto& seed : corpus)
        ASSERT_FALSE (decode (seed).isEmpty());

    std::mt19937 rng (20261214);
    const int count = fuzzInputCount();
    int withFrames = 0;
    for (int i = 0; i < count; ++i)
    {
        Bytes input;
        if (i % 6 == 5)
        {
            // Random bytes after a valid signature and screen, and sometimes after nothing at all.
            input = i % 12 == 5 ? Bytes{'G', 'I', 'F', '8', '9', 'a', 9, 0, 9, 0, 0xf7, 0, 0} : Bytes{};
            const int length = std::uniform_int_distribution<int> (0, 2000) (rng);
            for (int n = 0; n < length; ++n)
                input.push_back ((std::uint8_t) std::uniform_int_distribution<int> (0, 255) (rng));
        }
        else
        {
            input = mutate (corpus[(size_t) i % corpus.size()], rng);
        }
        const auto gif = decode (input);
        expectSane (gif);
        if (! gif.isEmpty())
            ++withFrames;
    }
    // The mutations must leave enough files decodable to reach deep into the decoder.
    EXPECT_GT (withFrames, count / 20);
}
