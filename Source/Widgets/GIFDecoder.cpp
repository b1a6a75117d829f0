#include "GIFDecoder.h"

#include <algorithm>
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
    // First pass: the shape of every frame, so that each shape gets one buffer of the right size.
    const auto start = stream.getPosition();
    scanning = true;
    readFile();
    if (frameCount == 0)
        return;

    for (const auto& shape : shapes)
    {
        auto buffer = std::find_if (buffers.begin(), buffers.end(), [&] (auto& b) { return b.shape == shape; });
        if (buffer == buffers.end())
            buffers.push_back ({shape, 1, 0, {}});
        else
            ++buffer->capacity;
    }

    result.frames.ensureStorageAllocated (frameCount);
    result.frameDelays.ensureStorageAllocated (frameCount);
    result.palettes.reserve ((size_t)frameCount);

    // Second pass: the frames themselves, from the same state as the first.
    scanning = false;
    colourTable = {};
    transparentIndex = -1;
    currentDelayMs = 0;
    frameCount = 0;
    pixelsTaken = 0;
    if (stream.setPosition (start))
        readFile();
}

void GIFDecoder::readFile()
{
    uint8_t header[13];
    if (!readBytes (header, 6))
        return;
    if (memcmp (header, "GIF87a", 6) != 0 && memcmp (header, "GIF89a", 6) != 0)
        return;
    if (!readBytes (header + 6, 7))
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
            if (!readExtension())
                return;
        }
        else if (blockType == 0x2c)
        {
            if (!readImage())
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
        if (!readBytes (rgb, 3))
            return;
        colourTable[(size_t)i] = juce::PixelARGB (0xff, rgb[0], rgb[1], rgb[2]);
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
        if (!readBytes (block.data(), size))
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
        const int size = readByte();
        if (size < 0)
            return false;
        if (size == 0)
            return true; // an empty block: its size byte was the terminator
        if (!readBytes (block.data(), size))
            return false;
        // Four bytes carry the fields; bytes past them are skipped. A shorter block sets nothing,
        // as its transparent index (or delay) would come from bytes it did not supply.
        if (size >= 4)
        {
            currentDelayMs = readWord (block.data() + 1) * 10;
            if ((block[0] & 1) != 0)
                transparentIndex = block[3];
        }
        // The disposal method is not used: every image is shown on its own.
    }
    return skipSubBlocks();
}

bool GIFDecoder::skipImageData()
{
    return readByte() >= 0 && skipSubBlocks();
}

bool GIFDecoder::readImage()
{
    uint8_t descriptor[9];
    if (!readBytes (descriptor, 9))
        return false;

    const int width = readWord (descriptor + 4);
    const int height = readWord (descriptor + 6);
    const int flags = descriptor[8];
    if ((flags & 0x80) != 0)
        readColourTable (2 << (flags & 7));

    if (frameCount >= maxFrames)
        return false;
    // An image too large (or empty) makes no frame; the blocks after it are still read.
    const int64_t area = (int64_t)width * height;
    if (area == 0 || area > maxImagePixels || pixelsTaken + area > maxTotalPixels)
        return skipImageData();
    pixelsTaken += area;
    ++frameCount;

    const FrameShape shape{width, height, transparentIndex >= 0};
    if (scanning)
    {
        shapes.push_back (shape);
        return skipImageData();
    }

    auto image = makeFrameImage (shape);
    image.getProperties()->set ("originalImageHadAlpha", shape.alpha);
    result.frames.add (image);
    result.frameDelays.add (currentDelayMs);
    decodePixels (image, (flags & 0x40) != 0);
    result.palettes.emplace_back (colourTable.begin(), colourTable.end());
    return true;
}

juce::Image GIFDecoder::makeFrameImage (const FrameShape& shape)
{
    const auto format = shape.alpha ? juce::Image::ARGB : juce::Image::RGB;
    const auto index = (size_t)result.frames.size();
    if (index < shapes.size() && shapes[index] == shape)
    {
        for (auto& buffer : buffers)
        {
            if (buffer.shape == shape && buffer.used < buffer.capacity)
            {
                // Cleared, so that pixels a broken image never reaches are black; fresh memory comes
                // zeroed, so this costs nothing until a frame is written.
                if (!buffer.image.isValid())
                    buffer.image = juce::Image (format, shape.width, shape.height * buffer.capacity, true);
                return buffer.image.getClippedImage ({0, shape.height * buffer.used++, shape.width, shape.height});
            }
        }
    }
    // Only when the stream read differently the second time.
    return juce::Image (format, shape.width, shape.height, true);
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
            if (!readBytes (block.data(), size))
            {
                dataTerminated = true;
                return -1;
            }
            blockSize = size;
            blockPos = 0;
        }
        bitBuffer |= (uint32_t)block[(size_t)blockPos++] << bitCount;
        bitCount += 8;
    }
    const int code = (int)(bitBuffer & ((1u << bits) - 1));
    bitBuffer >>= bits;
    bitCount -= bits;
    return code;
}

void GIFDecoder::decodePixels (juce::Image& image, bool interlaced)
{
    size_t decoded = 0;
    const int minCodeSize = readByte();
    if (minCodeSize >= 0)
    {
        if (transparentIndex >= 0)
            colourTable[(size_t)transparentIndex] = juce::PixelARGB (0, 0, 0, 0);

        dataTerminated = false;
        // Codes have at most 12 bits: from 12 on, the clear code itself would not fit the table.
        if (minCodeSize <= 11)
            decoded = decodeIndexes (minCodeSize, (size_t)image.getWidth() * (size_t)image.getHeight());

        // The rest of the image data (normally just the terminator) belongs to this image, not to
        // the block loop.
        if (!dataTerminated)
            skipSubBlocks();
    }
    writePixels (image, interlaced, decoded);
}

size_t GIFDecoder::decodeIndexes (int minCodeSize, size_t total)
{
    blockSize = blockPos = 0;
    bitBuffer = 0;
    bitCount = 0;
    if (indexes.size() < total)
        indexes.resize (total);

    // LZW: each code's string is written straight into place, last index first, by walking its
    // chain of prefixes. Every entry's prefix is an older code, so chains end within 4096 steps.
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minCodeSize + 1;
    int nextCode = clearCode + 2;
    int previous = -1;
    uint8_t first = 0;
    for (int i = 0; i < juce::jmin (clearCode, 256); ++i)
        length[(size_t)i] = 1;

    size_t pos = 0;
    while (pos < total)
    {
        const int code = readCode (codeSize);
        if (code < 0 || code == endCode)
            break; // the data ended before the image was full
        if (code == clearCode)
        {
            codeSize = minCodeSize + 1;
            nextCode = clearCode + 2;
            previous = -1;
            continue;
        }
        // Indexes from 256 on (possible with minimum sizes above 8) have no colour.
        if (code < clearCode && code >= 256)
            break;

        if (previous < 0)
        {
            // The first code after a clear must stand for a single index.
            if (code > clearCode)
                break;
            first = (uint8_t)code;
            indexes[pos++] = first;
        }
        else
        {
            if (code > nextCode || (code == nextCode && nextCode >= 4096))
                break;

            const bool repeatsPrevious = code == nextCode;
            const size_t stringLength = repeatsPrevious ? (size_t)length[(size_t)previous] + 1 : length[(size_t)code];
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
                for (; c > clearCode; --at, c = prefix[(size_t)c])
                    indexes[at] = suffix[(size_t)c];
            }
            else
            {
                // The string runs past the image's end; only the part inside is kept.
                for (; c > clearCode; --at, c = prefix[(size_t)c])
                    if (at < total)
                        indexes[at] = suffix[(size_t)c];
            }
            first = (uint8_t)c;
            indexes[pos] = first;
            pos = juce::jmin (end, total);

            if (nextCode < 4096)
            {
                prefix[(size_t)nextCode] = (uint16_t)previous;
                suffix[(size_t)nextCode] = first;
                length[(size_t)nextCode] = (uint16_t)(length[(size_t)previous] + 1);
                ++nextCode;
            }
        }
        previous = code;
        // Checked after every code, not only after a new entry: with minimum sizes below 2 the
        // first free code already fills the initial code width.
        if (nextCode >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
    }
    return pos;
}

void GIFDecoder::writePixels (juce::Image& image, bool interlaced, size_t decoded) const
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    const int width = image.getWidth();
    const int height = image.getHeight();
    const int stride = pixels.pixelStride;
    const bool argb = image.getFormat() == juce::Image::ARGB;
    constexpr int passStart[] = {0, 4, 2, 1};
    constexpr int passStep[] = {8, 8, 4, 2};
    const int passes = interlaced ? 4 : 1;
    size_t rowStart = 0; // of the current row in decode order
    for (int pass = 0; pass < passes; ++pass)
    {
        const int step = interlaced ? passStep[pass] : 1;
        for (int y = interlaced ? passStart[pass] : 0; y < height; y += step, rowStart += (size_t)width)
        {
            // Pixels the data never reached (a broken image) stay cleared.
            if (decoded <= rowStart)
                return;
            const int count = (int)juce::jmin (decoded - rowStart, (size_t)width);
            uint8_t* dest = pixels.getLinePointer (y);
            const uint8_t* source = indexes.data() + rowStart;
            if (argb)
                for (int x = 0; x < count; ++x)
                    reinterpret_cast<juce::PixelARGB*> (dest + x * stride)->set (colourTable[source[x]]);
            else
                for (int x = 0; x < count; ++x)
                    reinterpret_cast<juce::PixelRGB*> (dest + x * stride)->set (colourTable[source[x]]);
        }
    }
}
