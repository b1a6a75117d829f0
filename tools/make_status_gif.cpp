// Draws DeviceStatus.gif: a keyboard controller with its USB plug while search rings pulse out from
// the plug. Drawn at twice the size of the old 200-pixel picture and antialiased, so that it stays
// smooth where it is shown larger than its pixels; the rings fade out before they reach the edges.
// Usage: make_status_gif <output file>

#include "GifEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int size = 400;
// Two rings half a cycle apart: after half a cycle the picture repeats, so that is all the file holds.
constexpr int frameCount = 8;
constexpr int framesPerRingCycle = 2 * frameCount;
constexpr int frameDelayCs = 5;
constexpr int subSamples = 4; // per pixel and axis

// The rings grow around the plug and end inside the frame: outer radius + half width < ringCentreY.
constexpr double ringCentreX = 200.0, ringCentreY = 150.0;
constexpr double ringStartRadius = 40.0, ringEndRadius = 126.0;
constexpr double ringStartHalfWidth = 6.0, ringEndHalfWidth = 12.0;

struct Rgb
{
    double r = 0, g = 0, b = 0;
};

const Rgb background{0, 0, 0};
const Rgb ringColour{0, 234, 255};

// An opaque shape of the controller drawing; later shapes lie on top of earlier ones.
struct Shape
{
    enum Kind
    {
        roundRect,
        circle
    } kind;
    double x0, y0, x1, y1, radius; // a circle is centred in its box
    Rgb colour;

    bool contains (double x, double y) const
    {
        if (x < x0 || x >= x1 || y < y0 || y >= y1)
            return false;
        if (kind == circle)
        {
            const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
        }
        const double dx = std::max ({x0 + radius - x, 0.0, x - (x1 - radius)});
        const double dy = std::max ({y0 + radius - y, 0.0, y - (y1 - radius)});
        return dx * dx + dy * dy <= radius * radius;
    }
};

Shape rect (double x0, double y0, double x1, double y1, Rgb c, double radius = 0)
{
    return {Shape::roundRect, x0, y0, x1, y1, radius, c};
}

Shape disc (double cx, double cy, double radius, Rgb c)
{
    return {Shape::circle, cx - radius, cy - radius, cx + radius, cy + radius, radius, c};
}

const Rgb bodyEdge{74, 74, 74}, body{38, 38, 40}, whiteKey{232, 232, 232}, blackKey{18, 18, 18}, knob{128, 128, 128},
    knobMark{0, 234, 255}, cable{150, 150, 150}, plugMetal{196, 196, 200}, plugInner{60, 60, 64}, ledPanel{70, 40, 10},
    ledOn{222, 114, 0};

// The flat colours of the picture, kept exact in the palette.
const std::vector<Rgb> solidColours = {background, bodyEdge, body,      whiteKey,  blackKey, knob,
                                       knobMark,   cable,    plugMetal, plugInner, ledPanel, ledOn};

std::vector<Shape> controller()
{
    std::vector<Shape> s;
    // Cable from the plug down into the controller's back edge, then the plug itself.
    s.push_back (rect (194, 184, 206, 252, cable));
    s.push_back (rect (172, 138, 228, 190, plugMetal, 7));
    s.push_back (rect (182, 118, 218, 142, plugMetal, 2));
    s.push_back (rect (188, 123, 212, 134, plugInner, 1));

    s.push_back (rect (48, 248, 352, 376, bodyEdge, 18));
    s.push_back (rect (52, 252, 348, 372, body, 15));
    for (int i = 0; i < 4; ++i)
    {
        const double x = 88 + i * 44;
        s.push_back (disc (x, 280, 13, knob));
        s.push_back (rect (x - 1.5, 267.5, x + 1.5, 278, knobMark, 1.5));
    }
    s.push_back (rect (272, 266, 332, 294, ledPanel, 4));

    // Fifteen white keys with the black keys of two octaves.
    const double left = 65, top = 304, bottom = 362, keyWidth = 18;
    for (int k = 0; k < 15; ++k)
        s.push_back (rect (left + k * keyWidth + 1.5, top, left + (k + 1) * keyWidth - 0.5, bottom, whiteKey, 2));
    const bool hasBlackAfter[] = {true, true, false, true, true, true, false};
    for (int k = 0; k < 14; ++k)
        if (hasBlackAfter[k % 7])
        {
            const double x = left + (k + 1) * keyWidth;
            s.push_back (rect (x - 6, top, x + 6, top + 36, blackKey, 1.5));
        }
    return s;
}

// Strength of the glow at a point for one ring at phase t (0 to 1): brightest on its radius, fading
// over its half width to each side; the ring fades in quickly and out completely as it widens.
double ringGlow (double x, double y, double t)
{
    const double radius = ringStartRadius + t * (ringEndRadius - ringStartRadius);
    const double halfWidth = ringStartHalfWidth + t * (ringEndHalfWidth - ringStartHalfWidth);
    const double d = std::fabs (std::hypot (x - ringCentreX, y - ringCentreY) - radius);
    if (d >= halfWidth)
        return 0.0;
    const double strength = std::min (1.0, t * 8.0) * (1.0 - t);
    const double across = 1.0 - d / halfWidth;
    return across * across * (3 - 2 * across) * strength;
}

struct Image
{
    std::vector<std::array<std::uint8_t, 3>> pixels = std::vector<std::array<std::uint8_t, 3>> ((size_t)size * size);
};

// For every sub-sample of the picture, the topmost shape of the controller covering it (-1: none).
std::vector<short> coverage (const std::vector<Shape>& shapes)
{
    std::vector<short> top ((size_t)size * size * subSamples * subSamples, -1);
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        const auto& s = shapes[i];
        const int x0 = std::max (0, (int)std::floor (s.x0 * subSamples));
        const int x1 = std::min (size * subSamples, (int)std::ceil (s.x1 * subSamples));
        const int y0 = std::max (0, (int)std::floor (s.y0 * subSamples));
        const int y1 = std::min (size * subSamples, (int)std::ceil (s.y1 * subSamples));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (s.contains ((x + 0.5) / subSamples, (y + 0.5) / subSamples))
                    top[(size_t)(y * size * subSamples + x)] = (short)i;
    }
    return top;
}

// Averages the sub-samples of every pixel: the controller where a shape covers the sample, the rings
// over the background elsewhere.
Image drawFrame (const std::vector<Shape>& shapes, const std::vector<short>& top, int frame)
{
    const double phase = frame / (double)framesPerRingCycle;
    const Shape led = disc (302, 280, 8, ledOn);
    const bool ledLit = frame % 8 < 4;
    Image image;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px)
        {
            Rgb sum;
            for (int sy = 0; sy < subSamples; ++sy)
                for (int sx = 0; sx < subSamples; ++sx)
                {
                    const double x = px + (sx + 0.5) / subSamples, y = py + (sy + 0.5) / subSamples;
                    const int shape = top[(size_t)((py * subSamples + sy) * size * subSamples + px * subSamples + sx)];
                    Rgb c;
                    if (ledLit && led.contains (x, y))
                        c = led.colour;
                    else if (shape >= 0)
                        c = shapes[(size_t)shape].colour;
                    else
                    {
                        double glow = 0;
                        for (double offset : {0.0, 0.5})
                            glow = std::max (glow, ringGlow (x, y, std::fmod (phase + offset, 1.0)));
                        c = {ringColour.r * glow, ringColour.g * glow, ringColour.b * glow};
                    }
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            constexpr double n = subSamples * subSamples;
            image.pixels[(size_t)(py * size + px)] = {(std::uint8_t)std::lround (sum.r / n),
                                                      (std::uint8_t)std::lround (sum.g / n),
                                                      (std::uint8_t)std::lround (sum.b / n)};
        }
    return image;
}

std::uint32_t key (const std::array<std::uint8_t, 3>& c)
{
    return (std::uint32_t) (c[0] << 16 | c[1] << 8 | c[2]);
}

// One palette of 256 colours for all frames: the flat colours exactly, the blended ones (edges and
// glow) by median cut, weighted by how many pixels use them.
struct Palette
{
    std::vector<GifEncoder::Colour> colours;
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;

    explicit Palette (const std::vector<Image>& frames)
    {
        struct Entry
        {
            std::array<std::uint8_t, 3> c;
            long count;
        };
        std::unordered_map<std::uint32_t, long> counts;
        for (const auto& f : frames)
            for (const auto& p : f.pixels)
                ++counts[key (p)];

        for (const auto& s : solidColours)
            colours.push_back ({(std::uint8_t)s.r, (std::uint8_t)s.g, (std::uint8_t)s.b});
        std::vector<Entry> blended;
        for (auto [k, n] : counts)
        {
            const std::array<std::uint8_t, 3> c{(std::uint8_t) (k >> 16), (std::uint8_t) (k >> 8), (std::uint8_t)k};
            if (std::none_of (colours.begin(), colours.end(),
                              [&] (auto& s) { return s.r == c[0] && s.g == c[1] && s.b == c[2]; }))
                blended.push_back ({c, n});
        }
        // A fixed order, so that the file is the same on every build.
        std::sort (blended.begin(), blended.end(), [] (auto& a, auto& b) { return key (a.c) < key (b.c); });

        struct Box
        {
            size_t begin, end;
        };
        auto range = [&] (const Box& b, int channel)
        {
            int lo = 255, hi = 0;
            for (size_t i = b.begin; i < b.end; ++i)
            {
                lo = std::min<int> (lo, blended[i].c[(size_t)channel]);
                hi = std::max<int> (hi, blended[i].c[(size_t)channel]);
            }
            return hi - lo;
        };
        auto weight = [&] (const Box& b)
        {
            long n = 0;
            for (size_t i = b.begin; i < b.end; ++i)
                n += blended[i].count;
            return n;
        };

        std::vector<Box> boxes;
        if (!blended.empty())
            boxes.push_back ({0, blended.size()});
        const size_t wanted = 256 - colours.size();
        while (boxes.size() < wanted)
        {
            // Split the box whose spread, times the pixels in it, is largest.
            size_t best = boxes.size();
            double bestScore = 0;
            int bestChannel = 0;
            for (size_t i = 0; i < boxes.size(); ++i)
            {
                if (boxes[i].end - boxes[i].begin < 2)
                    continue;
                for (int channel = 0; channel < 3; ++channel)
                {
                    const double score = (double)range (boxes[i], channel) * (double)weight (boxes[i]);
                    if (score > bestScore)
                    {
                        bestScore = score;
                        best = i;
                        bestChannel = channel;
                    }
                }
            }
            if (best == boxes.size())
                break;
            auto box = boxes[best];
            std::sort (blended.begin() + (std::ptrdiff_t)box.begin, blended.begin() + (std::ptrdiff_t)box.end,
                       [&] (auto& a, auto& b)
                       {
                           return a.c[(size_t)bestChannel] != b.c[(size_t)bestChannel]
                                      ? a.c[(size_t)bestChannel] < b.c[(size_t)bestChannel]
                                      : key (a.c) < key (b.c);
                       });
            // At the pixel-weighted median, keeping at least one colour on each side.
            const long half = weight (box) / 2;
            long seen = 0;
            size_t split = box.begin + 1;
            for (size_t i = box.begin; i < box.end - 1; ++i)
            {
                seen += blended[i].count;
                split = i + 1;
                if (seen >= half)
                    break;
            }
            boxes[best] = {box.begin, split};
            boxes.push_back ({split, box.end});
        }

        for (const auto& b : boxes)
        {
            double r = 0, g = 0, bl = 0;
            const double n = (double)weight (b);
            for (size_t i = b.begin; i < b.end; ++i)
            {
                r += blended[i].c[0] * (double)blended[i].count;
                g += blended[i].c[1] * (double)blended[i].count;
                bl += blended[i].c[2] * (double)blended[i].count;
            }
            colours.push_back ({(std::uint8_t)std::lround (r / n), (std::uint8_t)std::lround (g / n),
                                (std::uint8_t)std::lround (bl / n)});
        }
    }

    std::uint8_t nearest (const std::array<std::uint8_t, 3>& c)
    {
        const auto k = key (c);
        if (auto found = indexOf.find (k); found != indexOf.end())
            return found->second;
        size_t best = 0;
        long bestDistance = -1;
        for (size_t i = 0; i < colours.size(); ++i)
        {
            const long dr = colours[i].r - c[0], dg = colours[i].g - c[1], db = colours[i].b - c[2];
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance)
            {
                bestDistance = distance;
                best = i;
            }
        }
        return indexOf[k] = (std::uint8_t)best;
    }
};
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: make_status_gif <output.gif>\n");
        return 2;
    }

    const auto shapes = controller();
    const auto top = coverage (shapes);
    std::vector<Image> frames;
    for (int frame = 0; frame < frameCount; ++frame)
        frames.push_back (drawFrame (shapes, top, frame));
    Palette palette (frames);

    GifEncoder::Writer gif;
    gif.header (true, size, size, palette.colours);
    gif.loopForever();
    gif.comment ("KORVALIS Mapdeck: looking for a controller");
    for (const auto& frame : frames)
    {
        std::vector<std::uint8_t> indexes;
        indexes.reserve (frame.pixels.size());
        for (const auto& p : frame.pixels)
            indexes.push_back (palette.nearest (p));
        gif.graphicControl (frameDelayCs);
        gif.image (size, size, indexes, 8);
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
