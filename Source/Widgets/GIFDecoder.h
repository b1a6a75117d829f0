#pragma once

#include "DecodedGIF.h"

#include <array>
#include <cstdint>
#include <vector>

// Decodes every image of a GIF87a or GIF89a stream in its constructor. Each image becomes a frame
// of its own size; the colour table, transparent index and delay carry over from frame to frame.
// Anything malformed ends the decode: the frames completed before it are the result, and the
// broken image itself is dropped.
class GIFDecoder
{
public:
    explicit GIFDecoder (juce::InputStream& input);

    DecodedGIF result;

    // Limits that keep a hostile file from exhausting memory.
    static constexpr int maxImageSide = 4096;
    static constexpr int64_t maxTotalPixels = (int64_t) 1 << 26;
    static constexpr int maxFrames = 4096;

private:
    juce::InputStream& stream;

    std::array<juce::PixelARGB, 256> colourTable{};
    int definedColours = 0; // entries that some colour table of the file has set
    int transparentIndex = -1;
    int currentDelayMs = 0;
    int64_t pixelsDecoded = 0;

    // LZW state of the image being decoded.
    std::array<uint8_t, 256> block{};
    int blockSize = 0, blockPos = 0;
    bool dataTerminated = false; // the zero-length sub-block has been read
    uint32_t bitBuffer = 0;
    int bitCount = 0;
    std::array<uint16_t, 4096> prefix{};
    std::array<uint8_t, 4096> suffix{};
    std::array<uint16_t, 4096> length{}; // length of each code's string
    std::vector<uint8_t> indexes;        // the image's colour indexes in stored row order

    bool readBytes (void* dest, int n);
    int readByte();
    void readColourTable (int entries);
    bool readExtension();
    bool readImage();
    bool decodePixels (juce::Image& image, bool interlaced);
    int readCode (int bits);
    bool skipSubBlocks();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GIFDecoder)
};
