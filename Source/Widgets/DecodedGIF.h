#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// Every image of a GIF file as a value: safe to make on a worker and copy to the message thread.
struct DecodedGIF
{
    juce::Array<juce::Image> frames;
    // Display delay of each frame in milliseconds (0 when the file gives none).
    juce::Array<int> frameDelays;
    // The 256-entry colour table as it stood after each frame was decoded.
    std::vector<std::vector<juce::PixelARGB>> palettes;

    int getNumFrames() const { return frames.size(); }
    bool isEmpty() const { return frames.isEmpty(); }

    // Null for an index outside the list.
    const std::vector<juce::PixelARGB>* getPalette (int index) const;
};

// The status animation that plays while no controller is connected, in the program folder.
inline constexpr const char* statusAnimationFileName = "DeviceStatus.gif";

// An empty path, a folder, anything but a regular file, or a file that cannot be read gives an
// empty result; never throws. Safe to call on any thread.
DecodedGIF loadGIFFile (const juce::String& path);
// The status animation from the program folder (empty, with one debug line, when it is missing).
DecodedGIF loadStatusAnimation();
// Reads from the stream's position to the end of the GIF; the stream must be able to go back to that
// position (memory, file and buffered streams can).
DecodedGIF decodeGIFStream (juce::InputStream& stream);
DecodedGIF decodeGIFMemory (const void* data, size_t numBytes);
