// Decoding speed of the status animation, of a 56-frame animation and of a large full-HD animation,
// made in memory by our own encoder. The peak resident set is reported as a counter (it includes the
// inputs); minor page faults per decoded frame show how much fresh memory each frame costs.

#include "Widgets/DecodedGIF.h"
#include "tools/GifEncoder.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>

namespace
{
// getrusage reports ru_maxrss in kilobytes on Linux, so dividing by 1024 gives MiB. It is the
// process's peak since start, so it never falls and carries over memory from benchmarks run
// earlier.
double peakResidentMiB()
{
    rusage usage{};
    getrusage (RUSAGE_SELF, &usage);
    return (double)usage.ru_maxrss / 1024.0;
}

// A running count for the whole process since start; callers read it before and after their loop
// and take the difference.
long minorPageFaults()
{
    rusage usage{};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Entry i is (i, 3i wrapped to a byte, 255 - i); for example i = 100 gives (100, 44, 155), since
// 300 wraps to 44.
std::vector<GifEncoder::Colour> palette256()
{
    std::vector<GifEncoder::Colour> table;
    for (int i = 0; i < 256; ++i)
        table.push_back ({(std::uint8_t)i, (std::uint8_t) (i * 3), (std::uint8_t) (255 - i)});
    return table;
}

// 1920 x 1080, 30 frames of moving gradients with noise, so the LZW table fills and clears often.
const GifEncoder::Bytes& largeGif()
{
    // The static encodes the animation once, on first use; later runs and repetitions reuse the
    // same bytes, and the caller fetches them before its timed loop.
    static const GifEncoder::Bytes bytes = []
    {
        constexpr int w = 1920, h = 1080, frames = 30;
        // A fixed seed makes the noise, and so the encoded bytes and their size, the same on every
        // run.
        std::mt19937 rng (42);
        std::uniform_int_distribution<int> noise (0, 3);
        GifEncoder::Writer writer;
        writer.header (true, w, h, palette256());
        writer.loopForever();
        // One palette index per pixel, 1920 × 1080 = 2,073,600 bytes, refilled for each frame.
        std::vector<std::uint8_t> pixels ((size_t)w * h);
        for (int f = 0; f < frames; ++f)
        {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels[(size_t)(y * w + x)] = (std::uint8_t) (((x + f * 16) / 8 + y / 32 + noise (rng)) & 0xff);
            writer.graphicControl (4);
            writer.image (w, h, pixels, 8);
        }
        writer.trailer();
        return writer.bytes;
    }();
    return bytes;
}

// 56 frames of 480 x 270 with a moving pattern: a typical short clip.
const GifEncoder::Bytes& clipGif()
{
    static const GifEncoder::Bytes bytes = []
    {
        constexpr int w = 480, h = 270, frames = 56;
        // A different fixed seed from the full-HD animation, still the same on every run.
        std::mt19937 rng (56);
        std::uniform_int_distribution<int> noise (0, 1);
        GifEncoder::Writer writer;
        writer.header (true, w, h, palette256());
        writer.loopForever();
        std::vector<std::uint8_t> pixels ((size_t)w * h);
        for (int f = 0; f < frames; ++f)
        {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels[(size_t)(y * w + x)] =
                        (std::uint8_t) (((x + 3 * f) / 6 + (y + f) / 10 + noise (rng)) & 0xff);
            writer.graphicControl (4);
            writer.image (w, h, pixels, 8);
        }
        writer.trailer();
        return writer.bytes;
    }();
    return bytes;
}

// The file is looked for next to the running executable. If it is absent or unreadable, the block
// stays empty, which decodeStatusAnimation checks before timing.
const juce::MemoryBlock& statusGif()
{
    static const juce::MemoryBlock bytes = []
    {
        juce::MemoryBlock block;
        const auto file =
            juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile (statusAnimationFileName);
        file.loadFileAsData (block);
        return block;
    }();
    return bytes;
}

void decodeStatusAnimation (benchmark::State& state)
{
    const auto& bytes = statusGif();
    if (bytes.isEmpty())
    {
        state.SkipWithError ("DeviceStatus.gif is not beside the benchmark program");
        return;
    }
    int frames = 0;
    // Read just before the loop, so the difference counts only faults during the decodes, plus
    // whatever else the process did meanwhile.
    const auto faultsBefore = minorPageFaults();
    for (auto _ : state)
    {
        auto gif = decodeGIFMemory (bytes.getData(), bytes.getSize());
        frames = gif.getNumFrames();
        benchmark::DoNotOptimize (gif);
    }
    const auto faults = minorPageFaults() - faultsBefore;
    state.counters["frames"] = frames;
    // The jmax keeps the division away from zero when a decode yields no frames. For example,
    // 5,600 faults over 100 iterations of 56 frames gives 1 fault per frame.
    state.counters["faultsPerFrame"] = (double)faults / ((double)state.iterations() * juce::jmax (1, frames));
    state.counters["fileKiB"] = (double)bytes.getSize() / 1024.0;
    state.counters["peakRSS_MiB"] = peakResidentMiB();
    // With this call the library reports input bytes decoded per second.
    state.SetBytesProcessed ((int64_t)state.iterations() * (int64_t)bytes.getSize());
}

void decodeClipAnimation (benchmark::State& state)
{
    const auto& bytes = clipGif();
    int frames = 0;
    const auto faultsBefore = minorPageFaults();
    for (auto _ : state)
    {
        auto gif = decodeGIFMemory (bytes.data(), bytes.size());
        frames = gif.getNumFrames();
        benchmark::DoNotOptimize (gif);
    }
    const auto faults = minorPageFaults() - faultsBefore;
    state.counters["frames"] = frames;
    state.counters["faultsPerFrame"] = (double)faults / ((double)state.iterations() * juce::jmax (1, frames));
    state.counters["peakRSS_MiB"] = peakResidentMiB();
}

void decodeFullHdAnimation (benchmark::State& state)
{
    const auto& bytes = largeGif();
    int frames = 0;
    // This benchmark takes no fault count, so only the speed and memory counters are reported for
    // the full-HD animation.
    for (auto _ : state)
    {
        auto gif = decodeGIFMemory (bytes.data(), bytes.size());
        frames = gif.getNumFrames();
        benchmark::DoNotOptimize (gif);
    }
    state.counters["frames"] = frames;
    state.counters["fileMiB"] = (double)bytes.size() / (1024.0 * 1024.0);
    // kIsRate divides by elapsed seconds. For example, 30 frames give 62.208 Mpixel per decode; 3
    // decodes in 2 s report about 93.3 Mpixel/s.
    state.counters["Mpixel/s"] =
        benchmark::Counter (1920.0 * 1080.0 * frames / 1.0e6 * (double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peakRSS_MiB"] = peakResidentMiB();
}
} // namespace

BENCHMARK (decodeStatusAnimation)->Unit (benchmark::kMillisecond);
BENCHMARK (decodeClipAnimation)->Unit (benchmark::kMillisecond);
// The run is held to three iterations, since each one decodes 30 full-HD frames.
BENCHMARK (decodeFullHdAnimation)->Unit (benchmark::kMillisecond)->Iterations (3);
