// libFuzzer entry for the GIF decoder: any input must decode to a bounded, consistent result.

#include "Widgets/DecodedGIF.h"
#include "Widgets/GIFDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto gif = decodeGIFMemory (data, size);
    const bool consistent = gif.getNumFrames() <= GIFDecoder::maxFrames &&
                            gif.frameDelays.size() == gif.getNumFrames() &&
                            (int) gif.palettes.size() == gif.getNumFrames();
    if (! consistent)
        std::abort();
    return 0;
}
