#pragma once

#include "Widgets/DecodedGIF.h"
#include "tools/GifEncoder.h"

#include <random>

// Small helpers for building GIFs in the tests and decoding them.
namespace GifTest
{
using GifEncoder::Bytes;
using GifEncoder::Colour;

inline DecodedGIF decode (const Bytes& bytes)
{
    return decodeGIFMemory (bytes.data(), bytes.size());
}

// A table of n distinct colours: entry i = (i, 255 - i, 7 * i).
inline std::vector<Colour> rampTable (int n)
{
    std::vector<Colour> table;
    for (int i = 0; i < n; ++i)
        table.push_back ({(std::uint8_t)i, (std::uint8_t) (255 - i), (std::uint8_t) (7 * i)});
    return table;
}

inline std::vector<std::uint8_t> randomIndexes (std::mt19937& rng, int count, int numColours, int runLength = 1)
{
    std::vector<std::uint8_t> out;
    std::uniform_int_distribution<int> colour (0, numColours - 1);
    std::uniform_int_distribution<int> run (1, runLength);
    while ((int)out.size() < count)
    {
        const auto c = (std::uint8_t)colour (rng);
        for (int n = run (rng); n > 0 && (int)out.size() < count; --n)
            out.push_back (c);
    }
    return out;
}

// One image with a global table; the common case of many tests.
inline Bytes singleImage (int width, int height, const std::vector<std::uint8_t>& indexes, int tableSize = 4,
                          int minCodeSize = 2, bool version89a = true)
{
    GifEncoder::Writer w;
    w.header (version89a, width, height, rampTable (tableSize));
    w.image (width, height, indexes, minCodeSize);
    w.trailer();
    return w.bytes;
}

inline juce::PixelARGB pixelAt (const juce::Image& image, int x, int y)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    return data.getPixelColour (x, y).getPixelARGB();
}

inline bool hasColour (const juce::Image& image, int x, int y, const Colour& c)
{
    const auto p = image.getPixelAt (x, y);
    return p.getAlpha() == 255 && p.getRed() == c.r && p.getGreen() == c.g && p.getBlue() == c.b;
}

// Per pixel in row order: the index of the table colour it shows, -1 for black, -2 for anything else.
inline std::vector<int> shownIndexes (const juce::Image& image, const std::vector<Colour>& table)
{
    std::vector<int> out;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            int shown = image.getPixelAt (x, y) == juce::Colours::black ? -1 : -2;
            for (size_t i = 0; i < table.size() && shown == -2; ++i)
                if (hasColour (image, x, y, table[i]))
                    shown = (int)i;
            out.push_back (shown);
        }
    return out;
}

// True when every pixel shows the table colour of its index.
inline bool imageShows (const juce::Image& image, const std::vector<std::uint8_t>& indexes,
                        const std::vector<Colour>& table)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (!hasColour (image, x, y, table[indexes[(size_t)(y * image.getWidth() + x)]]))
                return false;
    return true;
}
} // namespace GifTest
