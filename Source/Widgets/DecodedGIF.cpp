#include "DecodedGIF.h"

#include "GIFDecoder.h"
#include "public/utils/AppPaths.h"
#include "public/utils/DiskFiles.h"

#include <memory>
#include <utility>

const std::vector<juce::PixelARGB>* DecodedGIF::getPalette (int index) const
{
    if (index < 0 || index >= (int)palettes.size())
        return nullptr;
    return &palettes[(size_t)index];
}

DecodedGIF loadGIFFile (const juce::String& path)
{
    if (path.isEmpty())
        return {};

    // Folders, missing paths and device nodes or pipes (which could stream forever) are no GIF.
    const auto stream = DiskFiles::openRegular (juce::File::getCurrentWorkingDirectory().getChildFile (path));
    if (stream == nullptr)
        return {};
    // The decoder reads byte by byte, and the file twice.
    juce::BufferedInputStream buffered (*stream, 1 << 16);
    return decodeGIFStream (buffered);
}

DecodedGIF loadStatusAnimation()
{
    return loadGIFFile (AppPaths::programResource (statusAnimationFileName).getFullPathName());
}

DecodedGIF decodeGIFStream (juce::InputStream& stream)
{
    // The decoder's tables are large; they live on the heap for the one decode only.
    auto decoder = std::make_unique<GIFDecoder> (stream);
    return std::move (decoder->result);
}

DecodedGIF decodeGIFMemory (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return {};
    juce::MemoryInputStream stream (data, numBytes, false);
    return decodeGIFStream (stream);
}
