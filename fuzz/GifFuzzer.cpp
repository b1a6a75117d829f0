// libFuzzer entry for the GIF decoder: any input must decode to a bounded, consistent result.

#include "Widgets/DecodedGIF.h"
#include "Widgets/GIFDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto gif = decodeGIFMemory (data, size);
    // The frame count must stay within the decoder's limit, with exactly one delay and one palette
    // per frame.
    bool consistent = gif.getNumFrames() <= GIFDecoder::maxFrames && gif.frameDelays.size() == gif.getNumFrames() &&
                      (int)gif.palettes.size() == gif.getNumFrames();
    int64_t pixels = 0;
    for (const auto& frame : gif.frames)
    {
        // Widened to 64 bits before multiplying, so a large width times height cannot overflow
        // int.
        const auto area = (int64_t)frame.getWidth() * frame.getHeight();
        consistent = consistent && frame.isValid() && area <= GIFDecoder::maxImagePixels;
        pixels += area;
    }
    // Aborting makes libFuzzer keep this input as a finding.
    if (!consistent || pixels > GIFDecoder::maxTotalPixels)
        std::abort();
    return 0;
}
