#pragma once

// A small GIF writer: block by block, so the status-animation tool can write whole files and the
// tests can also build deliberately broken ones. Standard C++ only, no JUCE.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace GifEncoder
{
using Bytes = std::vector<std::uint8_t>;

// LZW-compresses colour indexes (each below 256 and below 1 << minCodeSize, minCodeSize 0 to 11)
// into the code stream of one image, without the sub-block framing. Emits a clear code first, an end code last, and a
// clear code whenever the 4096-entry table fills up.
inline Bytes compress (const std::uint8_t* indexes, std::size_t count, int minCodeSize)
{
    Bytes out;
    std::uint32_t bitBuffer = 0;
    int bitCount = 0;
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minCodeSize + 1;
    int nextCode = clearCode + 2;

    auto emit = [&] (int code)
    {
        bitBuffer |= (std::uint32_t)code << bitCount;
        bitCount += codeSize;
        while (bitCount >= 8)
        {
            out.push_back ((std::uint8_t) (bitBuffer & 0xff));
            bitBuffer >>= 8;
            bitCount -= 8;
        }
    };

    // Children of each code, one slot per possible next index: table[code * 256 + index].
    std::vector<std::int16_t> table ((std::size_t)4096 * 256, -1);
    std::vector<std::size_t> usedSlots;
    auto resetTable = [&]
    {
        for (auto slot : usedSlots)
            table[slot] = -1;
        usedSlots.clear();
        codeSize = minCodeSize + 1;
        nextCode = clearCode + 2;
    };

    emit (clearCode);
    if (count == 0)
    {
        emit (endCode);
        if (bitCount > 0)
            out.push_back ((std::uint8_t) (bitBuffer & 0xff));
        return out;
    }

    int current = indexes[0];
    for (std::size_t i = 1; i < count; ++i)
    {
        const int next = indexes[i];
        const int child = table[(std::size_t)current * 256 + (std::size_t)next];
        if (child >= 0)
        {
            current = child;
            continue;
        }

        emit (current);
        const auto slot = (std::size_t)current * 256 + (std::size_t)next;
        table[slot] = (std::int16_t)nextCode;
        usedSlots.push_back (slot);
        ++nextCode;
        // The reader learns each entry one code later, so it widens its codes one code later too.
        if (nextCode > (1 << codeSize) && codeSize < 12)
            ++codeSize;
        if (nextCode == 4096)
        {
            emit (clearCode);
            resetTable();
        }
        current = next;
    }

    emit (current);
    // The reader widens after this last code as after any other (with a minimum size of 2 or more
    // that cannot happen right after a clear).
    if (nextCode >= (1 << codeSize) && codeSize < 12)
        ++codeSize;
    emit (endCode);
    if (bitCount > 0)
        out.push_back ((std::uint8_t) (bitBuffer & 0xff));
    return out;
}

struct Colour
{
    std::uint8_t r = 0, g = 0, b = 0;
};

// Appends the pieces of a GIF file in order; the caller decides which pieces and in which order.
class Writer
{
public:
    Bytes bytes;

    void header (bool version89a, int width, int height, const std::vector<Colour>& globalTable = {})
    {
        text (version89a ? "GIF89a" : "GIF87a");
        word (width);
        word (height);
        bytes.push_back (globalTable.empty() ? 0 : (std::uint8_t) (0x80 | tableSizeBits (globalTable)));
        bytes.push_back (0); // background colour index
        bytes.push_back (0); // aspect ratio
        colourTable (globalTable);
    }

    // Graphic control extension: delay in hundredths of a second, disposal 0 to 7.
    void graphicControl (int delayCs, int transparentIndex = -1, int disposal = 0)
    {
        bytes.insert (bytes.end(), {0x21, 0xf9, 0x04});
        bytes.push_back ((std::uint8_t) (((disposal & 7) << 2) | (transparentIndex >= 0 ? 1 : 0)));
        word (delayCs);
        bytes.push_back ((std::uint8_t) (transparentIndex >= 0 ? transparentIndex : 0));
        bytes.push_back (0);
    }

    // Application extension that asks players to loop forever.
    void loopForever()
    {
        bytes.insert (bytes.end(), {0x21, 0xff, 0x0b});
        text ("NETSCAPE2.0");
        bytes.insert (bytes.end(), {0x03, 0x01, 0x00, 0x00, 0x00});
    }

    void comment (const std::string& s)
    {
        bytes.insert (bytes.end(), {0x21, 0xfe});
        subBlocks (Bytes (s.begin(), s.end()));
    }

    // Image descriptor, optional local table, then the compressed pixels. Indexes are in row order;
    // an interlaced image is stored in the four-pass row order here.
    void image (int width, int height, const std::vector<std::uint8_t>& indexes, int minCodeSize = 8,
                const std::vector<Colour>& localTable = {}, bool interlaced = false, int left = 0, int top = 0)
    {
        imageDescriptor (width, height, localTable, interlaced, left, top);
        colourTable (localTable);
        bytes.push_back ((std::uint8_t)minCodeSize);
        const auto stored = interlaced ? interlace (indexes, width, height) : indexes;
        subBlocks (compress (stored.data(), stored.size(), minCodeSize));
    }

    void imageDescriptor (int width, int height, const std::vector<Colour>& localTable = {}, bool interlaced = false,
                          int left = 0, int top = 0)
    {
        bytes.push_back (0x2c);
        word (left);
        word (top);
        word (width);
        word (height);
        std::uint8_t flags = interlaced ? 0x40 : 0;
        if (!localTable.empty())
            flags = (std::uint8_t) (flags | 0x80 | tableSizeBits (localTable));
        bytes.push_back (flags);
    }

    void colourTable (const std::vector<Colour>& table)
    {
        if (table.empty())
            return;
        const int entries = 2 << tableSizeBits (table);
        for (int i = 0; i < entries; ++i)
        {
            const Colour c = i < (int)table.size() ? table[(std::size_t)i] : Colour{};
            bytes.insert (bytes.end(), {c.r, c.g, c.b});
        }
    }

    // Splits data into sub-blocks of at most 255 bytes and ends them with a zero-length block.
    void subBlocks (const Bytes& data)
    {
        for (std::size_t pos = 0; pos < data.size(); pos += 255)
        {
            const std::size_t n = std::min<std::size_t> (255, data.size() - pos);
            bytes.push_back ((std::uint8_t)n);
            bytes.insert (bytes.end(), data.begin() + (std::ptrdiff_t)pos, data.begin() + (std::ptrdiff_t) (pos + n));
        }
        bytes.push_back (0);
    }

    void trailer() { bytes.push_back (0x3b); }

    void raw (std::initializer_list<int> values)
    {
        for (auto v : values)
            bytes.push_back ((std::uint8_t)v);
    }

    void word (int v)
    {
        bytes.push_back ((std::uint8_t) (v & 0xff));
        bytes.push_back ((std::uint8_t) ((v >> 8) & 0xff));
    }

    void text (const char* s)
    {
        while (*s != 0)
            bytes.push_back ((std::uint8_t)*s++);
    }

    // The size field of a table: entries = 2 << bits.
    static int tableSizeBits (const std::vector<Colour>& table)
    {
        int bits = 0;
        while ((2 << bits) < (int)table.size() && bits < 7)
            ++bits;
        return bits;
    }

    static std::vector<std::uint8_t> interlace (const std::vector<std::uint8_t>& rows, int width, int height)
    {
        std::vector<std::uint8_t> out;
        out.reserve (rows.size());
        const int starts[] = {0, 4, 2, 1};
        const int steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = starts[pass]; y < height; y += steps[pass])
                out.insert (out.end(), rows.begin() + (std::ptrdiff_t)y * width,
                            rows.begin() + (std::ptrdiff_t) (y + 1) * width);
        return out;
    }
};
} // namespace GifEncoder
