#pragma once

#include "DecodedGIF.h"

#include <array>
#include <cstdint>
#include <vector>

// Decodes every image of a GIF87a or GIF89a stream in its constructor. Each image becomes a frame
// of its own size; the colour table, transparent index and delay carry over from frame to frame.
// A broken image keeps the pixels decoded before the fault, the rest of it is black (transparent
// where the frame has alpha), and the blocks after it are still read. The stream is read twice (it must be able to
// return to where it started, as memory and file streams can): a first pass finds the size of every frame so that all
// frames of one size and format share one pixel buffer.
class GIFDecoder
{
public:
    explicit GIFDecoder (juce::InputStream& input);

    DecodedGIF result;

    // Limits that keep a hostile file from exhausting memory: the area of one image, the area of all
    // frames together, and the number of frames.
    static constexpr int64_t maxImagePixels = (int64_t)1 << 24;
    static constexpr int64_t maxTotalPixels = (int64_t)1 << 26;
    static constexpr int maxFrames = 4096;

private:
    struct FrameShape
    {
        int width = 0, height = 0;
        bool alpha = false;
        bool operator== (const FrameShape& other) const
        {
            return width == other.width && height == other.height && alpha == other.alpha;
        }
    };

    // One pixel buffer holding `capacity` frames of one shape stacked vertically.
    struct SharedBuffer
    {
        FrameShape shape;
        int capacity = 0, used = 0;
        juce::Image image;
    };

    juce::InputStream& stream;
    bool scanning = false;             // the first pass: frame shapes only, no pixels
    std::vector<FrameShape> shapes;    // the shape of every frame, from the first pass
    std::vector<SharedBuffer> buffers; // one per distinct shape

    std::array<juce::PixelARGB, 256> colourTable{};
    int transparentIndex = -1;
    int currentDelayMs = 0;
    int frameCount = 0;
    int64_t pixelsTaken = 0;

    // LZW state of the image being decoded.
    std::array<uint8_t, 256> block{};
    int blockSize = 0, blockPos = 0;
    bool dataTerminated = false; // the zero-length sub-block has been read
    uint32_t bitBuffer = 0;
    int bitCount = 0;
    std::array<uint16_t, 4096> prefix{};
    std::array<uint8_t, 4096> suffix{};
    std::array<uint16_t, 4096> length{}; // length of each code's string
    std::vector<uint8_t> indexes;        // colour indexes of the current image in stored row order

    void readFile();
    bool readBytes (void* dest, int n);
    int readByte();
    void readColourTable (int entries);
    bool readExtension();
    bool readImage();
    bool skipImageData();
    juce::Image makeFrameImage (const FrameShape& shape);
    void decodePixels (juce::Image& image, bool interlaced);
    size_t decodeIndexes (int minCodeSize, size_t total);
    void writePixels (juce::Image& image, bool interlaced, size_t decoded) const;
    int readCode (int bits);
    bool skipSubBlocks();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GIFDecoder)
};
