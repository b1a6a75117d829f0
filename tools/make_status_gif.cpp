// Draws DeviceStatus.gif: a keyboard controller with its USB plug while a search ring pulses out
// from the plug. Usage: make_status_gif <output file>

#include "GifEncoder.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr int size = 200;
constexpr int frameCount = 16;
constexpr int frameDelayCs = 6;

enum Ink : std::uint8_t
{
    background,
    bodyEdge,
    body,
    whiteKey,
    blackKey,
    knob,
    knobMark,
    cable,
    plugMetal,
    plugInner,
    ledOff,
    ledOn,
    ringFirst // ringFirst .. ringFirst + ringLevels - 1: the search ring from faint to bright
};
constexpr int ringLevels = 16;

std::vector<GifEncoder::Colour> palette()
{
    std::vector<GifEncoder::Colour> table = {
        {0, 0, 0},     {74, 74, 74},    {38, 38, 40},    {232, 232, 232}, {18, 18, 18}, {128, 128, 128},
        {0, 234, 255}, {150, 150, 150}, {196, 196, 200}, {60, 60, 64},    {70, 40, 10}, {222, 114, 0},
    };
    for (int i = 0; i < ringLevels; ++i)
    {
        const double t = (i + 1) / (double) ringLevels;
        table.push_back ({0, (std::uint8_t) std::lround (234 * t), (std::uint8_t) std::lround (255 * t)});
    }
    return table;
}

struct Canvas
{
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t> ((std::size_t) size * size, background);

    void put (int x, int y, std::uint8_t ink)
    {
        if (x >= 0 && y >= 0 && x < size && y < size)
            pixels[(std::size_t) (y * size + x)] = ink;
    }

    void fillRect (int x0, int y0, int x1, int y1, std::uint8_t ink)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                put (x, y, ink);
    }

    void fillRoundRect (int x0, int y0, int x1, int y1, int radius, std::uint8_t ink)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const int dx = x < x0 + radius ? x0 + radius - x : (x >= x1 - radius ? x - (x1 - radius - 1) : 0);
                const int dy = y < y0 + radius ? y0 + radius - y : (y >= y1 - radius ? y - (y1 - radius - 1) : 0);
                if (dx * dx + dy * dy <= radius * radius)
                    put (x, y, ink);
            }
    }

    void fillCircle (double cx, double cy, double radius, std::uint8_t ink)
    {
        for (int y = (int) (cy - radius) - 1; y <= (int) (cy + radius) + 1; ++y)
            for (int x = (int) (cx - radius) - 1; x <= (int) (cx + radius) + 1; ++x)
                if (std::hypot (x + 0.5 - cx, y + 0.5 - cy) <= radius)
                    put (x, y, ink);
    }

    // A soft ring: brightest on its radius, fading over halfWidth to each side, scaled by strength.
    void ring (double cx, double cy, double radius, double halfWidth, double strength)
    {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const double d = std::fabs (std::hypot (x + 0.5 - cx, y + 0.5 - cy) - radius);
                if (d >= halfWidth)
                    continue;
                const int level = (int) std::lround ((1.0 - d / halfWidth) * strength * (ringLevels - 1));
                if (level <= 0)
                    continue;
                auto& p = pixels[(std::size_t) (y * size + x)];
                const std::uint8_t ink = (std::uint8_t) (ringFirst + level - 1);
                if (p == background || (p >= ringFirst && p < ink))
                    p = ink;
            }
    }
};

void drawController (Canvas& c, bool ledLit)
{
    // Cable from the plug down into the controller's back edge.
    c.fillRect (97, 66, 103, 104, cable);
    c.fillRoundRect (86, 38, 114, 68, 3, plugMetal);
    c.fillRect (91, 30, 109, 40, plugMetal);
    c.fillRect (94, 32, 106, 37, plugInner);

    c.fillRoundRect (24, 100, 176, 164, 9, bodyEdge);
    c.fillRoundRect (26, 102, 174, 162, 8, body);

    for (int i = 0; i < 4; ++i)
    {
        const double x = 44 + i * 22;
        c.fillCircle (x, 116, 6.5, knob);
        c.fillRect ((int) x, 110, (int) x + 1, 115, knobMark);
    }
    c.fillRoundRect (136, 109, 166, 123, 2, ledOff);
    if (ledLit)
        c.fillCircle (151, 116, 4.0, ledOn);

    // Fourteen white keys with the black keys of two octaves.
    const int keysLeft = 32, keysTop = 128, keysBottom = 157, keyWidth = 9;
    for (int k = 0; k < 15; ++k)
        c.fillRect (keysLeft + k * keyWidth + 1, keysTop, keysLeft + (k + 1) * keyWidth, keysBottom, whiteKey);
    const bool hasBlackAfter[] = {true, true, false, true, true, true, false};
    for (int k = 0; k < 14; ++k)
        if (hasBlackAfter[k % 7])
        {
            const int x = keysLeft + (k + 1) * keyWidth - 3;
            c.fillRect (x, keysTop, x + 6, keysTop + 18, blackKey);
        }
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: make_status_gif <output.gif>\n");
        return 2;
    }

    GifEncoder::Writer gif;
    gif.header (true, size, size, palette());
    gif.loopForever();
    gif.comment ("KORVALIS Mapdeck: looking for a controller");

    for (int frame = 0; frame < frameCount; ++frame)
    {
        Canvas canvas;
        const double phase = frame / (double) frameCount;
        // Two rings half a cycle apart grow from the plug and fade as they widen.
        for (double offset : {0.0, 0.5})
        {
            const double t = std::fmod (phase + offset, 1.0);
            canvas.ring (100.0, 52.0, 16.0 + t * 84.0, 3.0 + t * 3.0, 1.0 - t * 0.85);
        }
        drawController (canvas, frame % 8 < 4);
        gif.graphicControl (frameDelayCs);
        gif.image (size, size, canvas.pixels, 5);
    }
    gif.trailer();

    std::FILE* out = std::fopen (argv[1], "wb");
    if (out == nullptr)
    {
        std::fprintf (stderr, "make_status_gif: cannot write %s\n", argv[1]);
        return 1;
    }
    const bool written = std::fwrite (gif.bytes.data(), 1, gif.bytes.size(), out) == gif.bytes.size();
    const bool closed = std::fclose (out) == 0;
    return written && closed ? 0 : 1;
}
