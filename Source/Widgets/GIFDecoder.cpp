#include "GIFDecoder.h"

#include <cstring>

namespace
{
int readWord (const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}
} // namespace

GIFDecoder::GIFDecoder (juce::InputStream& input) : stream (input)
{
    uint8_t header[13];
    if (! readBytes (header, 6))
        return;
    if (memcmp (header, "GIF87a", 6) != 0 && memcmp (header, "GIF89a", 6) != 0)
        return;
    if (! readBytes (header + 6, 7))
        return;
    // The logical screen size is not used, but a zero one marks a broken file.
    if (readWord (header + 6) == 0 || readWord (header + 8) == 0)
        return;

    const int flags = header[10];
    if ((flags & 0x80) != 0)
        readColourTable (2 << (flags & 7));

    for (;;)
    {
        const int blockType = readByte();
        if (blockType < 0 || blockType == 0x3b)
            return;
        if (blockType == 0x21)
        {
            if (! readExtension())
                return;
        }
        else if (blockType == 0x2c)
        {
            if (! readImage())
                return;
        }
        // Any other byte between blocks is skipped.
    }
}

bool GIFDecoder::readBytes (void* dest, int n)
{
    return n == 0 || stream.read (dest, n) == n;
}

int GIFDecoder::readByte()
{
    uint8_t b = 0;
    return stream.read (&b, 1) == 1 ? b : -1;
}

void GIFDecoder::readColourTable (int entries)
{
    // A short table keeps the entries it got; entries beyond it keep their earlier colours.
    for (int i = 0; i < entries; ++i)
    {
        uint8_t rgb[3];
        if (! readBytes (rgb, 3))
            return;
        colourTable[(size_t) i] = juce::PixelARGB (0xff, rgb[0], rgb[1], rgb[2]);
        definedColours = juce::jmax (definedColours, i + 1);
    }
}

bool GIFDecoder::skipSubBlocks()
{
    for (;;)
    {
        const int size = readByte();
        if (size < 0)
            return false;
        if (size == 0)
            return true;
        if (! readBytes (block.data(), size))
            return false;
    }
}

bool GIFDecoder::readExtension()
{
    const int label = readByte();
    if (label < 0)
        return false;

    if (label == 0xf9)
    {
        // A graphic control block is always 4 bytes; any other size is a broken file.
        uint8_t control[4];
        if (readByte() != 4 || ! readBytes (control, 4))
            return false;
        currentDelayMs = readWord (control + 1) * 10;
        if ((control[0] & 1) != 0)
            transparentIndex = control[3];
        // The disposal method is not used: every image is shown on its own.
    }
    return skipSubBlocks();
}

bool GIFDecoder::readImage()
{
    uint8_t descriptor[9];
    if (! readBytes (descriptor, 9))
        return false;

    const int width = readWord (descriptor + 4);
    const int height = readWord (descriptor + 6);
    const int flags = descriptor[8];
    if ((flags & 0x80) != 0)
        readColourTable (2 << (flags & 7));

    if (width <= 0 || height <= 0 || width > maxImageSide || height > maxImageSide)
        return false;
    const int64_t pixels = (int64_t) width * height;
    if (result.frames.size() >= maxFrames || pixelsDecoded + pixels > maxTotalPixels)
        return false;
    pixelsDecoded += pixels;

    const bool hasAlpha = transparentIndex >= 0;
    juce::Image image (hasAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, hasAlpha);
    image.getProperties()->set ("originalImageHadAlpha", hasAlpha);

    if (! decodePixels (image, (flags & 0x40) != 0))
        return false;

    result.frames.add (image);
    result.frameDelays.add (currentDelayMs);
    result.palettes.emplace_back (colourTable.begin(), colourTable.end());
    return true;
}

int GIFDecoder::readCode (int bits)
{
    while (bitCount < bits)
    {
        if (blockPos >= blockSize)
        {
            if (dataTerminated)
                return -1;
            const int size = readByte();
            if (size <= 0)
            {
                dataTerminated = true;
                return -1;
            }
            if (! readBytes (block.data(), size))
            {
                dataTerminated = true;
                return -1;
            }
            blockSize = size;
            blockPos = 0;
        }
        bitBuffer |= (uint32_t) block[(size_t) blockPos++] << bitCount;
        bitCount += 8;
    }
    const int code = (int) (bitBuffer & ((1u << bits) - 1));
    bitBuffer >>= bits;
    bitCount -= bits;
    return code;
}

bool GIFDecoder::decodePixels (juce::Image& image, bool interlaced)
{
    const int minCodeSize = readByte();
    // The format allows 2 to 8 bits; larger sizes would address colours past the 256-entry table.
    if (minCodeSize < 2 || minCodeSize > 8)
        return false;

    blockSize = blockPos = 0;
    dataTerminated = false;
    bitBuffer = 0;
    bitCount = 0;

    if (transparentIndex >= 0)
        colourTable[(size_t) transparentIndex] = juce::PixelARGB (0, 0, 0, 0);

    const int width = image.getWidth();
    const int height = image.getHeight();
    const size_t total = (size_t) width * (size_t) height;
    indexes.resize (total);

    // LZW: each code's string is written straight into place, last index first, by walking its
    // chain of prefixes. Every entry's prefix is an older code, so chains end within 4096 steps.
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minCodeSize + 1;
    int nextCode = clearCode + 2;
    int previous = -1;
    uint8_t first = 0;
    for (int i = 0; i < clearCode; ++i)
        length[(size_t) i] = 1;

    size_t pos = 0;
    while (pos < total)
    {
        const int code = readCode (codeSize);
        if (code < 0 || code == endCode)
            return false; // the data ended before the image was full
        if (code == clearCode)
        {
            codeSize = minCodeSize + 1;
            nextCode = clearCode + 2;
            previous = -1;
            continue;
        }
        if (previous < 0)
        {
            // The first code after a clear must stand for a single index.
            if (code > clearCode)
                return false;
            first = (uint8_t) code;
            previous = code;
            indexes[pos++] = first;
            continue;
        }
        if (code > nextCode || (code == nextCode && nextCode >= 4096))
            return false;

        const bool repeatsPrevious = code == nextCode;
        const size_t stringLength = repeatsPrevious ? (size_t) length[(size_t) previous] + 1 : length[(size_t) code];
        const size_t end = pos + stringLength;
        size_t at = end - 1;
        int c = code;
        if (repeatsPrevious)
        {
            if (at < total)
                indexes[at] = first;
            --at;
            c = previous;
        }
        if (end <= total)
        {
            for (; c > clearCode; --at, c = prefix[(size_t) c])
                indexes[at] = suffix[(size_t) c];
        }
        else
        {
            // The string runs past the image's end; only the part inside is kept.
            for (; c > clearCode; --at, c = prefix[(size_t) c])
                if (at < total)
                    indexes[at] = suffix[(size_t) c];
        }
        first = (uint8_t) c;
        indexes[pos] = first;
        pos = juce::jmin (end, total);

        if (nextCode < 4096)
        {
            prefix[(size_t) nextCode] = (uint16_t) previous;
            suffix[(size_t) nextCode] = first;
            length[(size_t) nextCode] = (uint16_t) (length[(size_t) previous] + 1);
            if (++nextCode >= (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = code;
    }

    // The rest of the image data (normally just the terminator) belongs to this image, not to the
    // block loop; a stream that ends here still leaves the image complete.
    if (! dataTerminated)
        skipSubBlocks();

    // Only colours that some table of the file defined may be used (and the transparent one).
    std::array<bool, 256> usable{};
    for (int i = 0; i < 256; ++i)
        usable[(size_t) i] = i < definedColours || i == transparentIndex;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    const bool argb = image.getFormat() == juce::Image::ARGB;
    constexpr int passStart[] = {0, 4, 2, 1};
    constexpr int passStep[] = {8, 8, 4, 2};
    const int passes = interlaced ? 4 : 1;
    const uint8_t* source = indexes.data();
    for (int pass = 0; pass < passes; ++pass)
    {
        const int step = interlaced ? passStep[pass] : 1;
        for (int y = interlaced ? passStart[pass] : 0; y < height; y += step)
        {
            uint8_t* dest = pixels.getLinePointer (y);
            for (int x = 0; x < width; ++x, dest += pixels.pixelStride)
            {
                const auto index = *source++;
                if (! usable[index])
                    return false;
                if (argb)
                    reinterpret_cast<juce::PixelARGB*> (dest)->set (colourTable[index]);
                else
                    reinterpret_cast<juce::PixelRGB*> (dest)->set (colourTable[index]);
            }
        }
    }
    return true;
}
