// Cost of the Kestrel page: building it, painting its first frame, and the memory its pictures hold.
#include <benchmark/benchmark.h>

#include "Pages/Kestrel/Kestrel_MainControl.h"

#include <set>

namespace
{
// Walks the whole component tree and adds up the pixel memory of ImageComponent pictures and
// ImageButton normal images. The bytes are line stride times height, so row padding counts too.
void collectImages (juce::Component& c, std::set<const void*>& seen, juce::int64& bytes)
{
    juce::Image image;
    if (auto* ic = dynamic_cast<juce::ImageComponent*> (&c))
        image = ic->getImage();
    else if (auto* ib = dynamic_cast<juce::ImageButton*> (&c))
        image = ib->getNormalImage();

    if (image.isValid())
    {
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        // The set keys on the pixel buffer's address, so a picture shared by several components is
        // counted once.
        if (seen.insert (data.data).second)
            bytes += (juce::int64)data.lineStride * image.getHeight();
    }
    for (auto* child : c.getChildren())
        collectImages (*child, seen, bytes);
}

// The page stands alone on a context with fixed answers.
SimplePageContext& context()
{
    // One context shared by every benchmark here, made on first use.
    static SimplePageContext c;
    return c;
}

void BM_KestrelPageBuild (benchmark::State& state)
{
    for (auto _ : state)
    {
        Kestrel_MainControl page (context());
        // Setting the size lays out the children, so the build benchmark includes layout.
        page.setSize (1260, 1311);
        benchmark::DoNotOptimize (page.getNumChildComponents());
    }
}

// Build, lay out and paint the first frame; cold draws every shown picture anew.
void firstFrame (benchmark::State& state, bool coldPictures)
{
    for (auto _ : state)
    {
        if (coldPictures)
        {
            state.PauseTiming();
            // Drops cached images that nothing else holds, so the page must load them again.
            // Timing is paused so that freeing them is not counted.
            juce::ImageCache::releaseUnusedImages();
            state.ResumeTiming();
        }
        Kestrel_MainControl page (context());
        page.setSize (1260, 1311);
        // Paints the whole page, children included, into an image at scale 1, as a first frame
        // would.
        auto image = page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);
        benchmark::DoNotOptimize (image.getWidth());
    }
}

void BM_KestrelPageFirstFrameCold (benchmark::State& state)
{
    firstFrame (state, true);
}
void BM_KestrelPageFirstFrameWarm (benchmark::State& state)
{
    firstFrame (state, false);
}

double pictureMiB (Kestrel_MainControl& page)
{
    std::set<const void*> seen;
    juce::int64 bytes = 0;
    collectImages (page, seen, bytes);
    return (double)bytes / (1024.0 * 1024.0);
}

void BM_KestrelPagePictureMemory (benchmark::State& state)
{
    double notShown = 0, shown = 0;
    for (auto _ : state)
    {
        Kestrel_MainControl page (context());
        page.setSize (1260, 1311);
        // Measured before and after the first paint, so the difference shows the picture memory
        // that painting brings in.
        notShown = pictureMiB (page);
        page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);
        shown = pictureMiB (page);
    }
    state.counters["notShownMiB"] = notShown;
    state.counters["shownMiB"] = shown;
}
} // namespace

BENCHMARK (BM_KestrelPageFirstFrameCold)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_KestrelPageFirstFrameWarm)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_KestrelPageBuild)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_KestrelPagePictureMemory)->Unit (benchmark::kMillisecond)->Iterations (3);
