// Writes small GIFs of our own as starting inputs for the GIF fuzz harness: a still picture, an
// animation with transparency and each way of disposing a frame, an interlaced picture with a table of
// its own, and noise whose codes fill the compression table, so that the fuzzer starts inside the
// decoder instead of on the header.
// Usage: make_gif_seeds <folder>   (the committed seeds are in fuzz/seeds/gif_fuzzer)

#include "GifEncoder.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using GifEncoder::Colour;

bool save (const std::string& path, const GifEncoder::Bytes& bytes)
{
    auto* file = std::fopen (path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite (bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose (file) == 0 && written;
}

std::vector<Colour> greys (int count)
{
    std::vector<Colour> table;
    for (int i = 0; i < count; ++i)
    {
        const auto v = (std::uint8_t) (i * 255 / (count - 1));
        table.push_back ({v, v, v});
    }
    return table;
}

// A ring around the middle of a size-by-size picture, colour 1 on 0.
std::vector<std::uint8_t> ring (int size, double radius)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const double d = std::hypot (x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
            pixels.push_back (std::abs (d - radius) < 1.5 ? 1 : 0);
        }
    return pixels;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: make_gif_seeds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;

    {
        // GIF87a, one picture, a four-colour global table.
        GifEncoder::Writer w;
        w.header (false, 16, 16, greys (4));
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.push_back ((std::uint8_t) ((x / 4 + y / 4) % 4));
        w.image (16, 16, pixels, 2);
        w.trailer();
        ok = save (folder + "/still.gif", w.bytes) && ok;
    }
    {
        // Rings pulsing out, looping forever; later frames are smaller and offset, transparent, and
        // disposed of in each of the ways a frame can be.
        const std::vector<Colour> colours{{0, 0, 0}, {0, 234, 255}, {255, 255, 255}, {40, 40, 40}};
        GifEncoder::Writer w;
        w.header (true, 24, 24, colours);
        w.loopForever();
        w.graphicControl (5, -1, 1);
        w.image (24, 24, ring (24, 4), 2);
        w.graphicControl (5, 0, 2);
        w.image (16, 16, ring (16, 6), 2, {}, false, 4, 4);
        w.graphicControl (5, 0, 3);
        w.image (8, 8, ring (8, 3), 2, {}, false, 8, 8);
        w.graphicControl (10);
        w.image (24, 24, ring (24, 10), 2);
        w.trailer();
        ok = save (folder + "/rings.gif", w.bytes) && ok;
    }
    {
        // Interlaced rows with a local eight-colour table and no global one, after a comment.
        GifEncoder::Writer w;
        w.header (true, 12, 10);
        w.comment ("our own");
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
                pixels.push_back ((std::uint8_t) ((x + y) % 8));
        w.image (12, 10, pixels, 3, greys (8), true);
        w.trailer();
        ok = save (folder + "/interlaced.gif", w.bytes) && ok;
    }
    {
        // Noise in 256 colours: the compression table fills and is cleared on the way.
        GifEncoder::Writer w;
        w.header (true, 96, 96, greys (256));
        std::vector<std::uint8_t> pixels;
        std::uint32_t state = 20261215;
        for (int i = 0; i < 96 * 96; ++i)
        {
            state = state * 1664525u + 1013904223u;
            pixels.push_back ((std::uint8_t) (state >> 24));
        }
        w.image (96, 96, pixels, 8);
        w.trailer();
        ok = save (folder + "/noise.gif", w.bytes) && ok;
    }

    if (!ok)
        std::fprintf (stderr, "make_gif_seeds: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
