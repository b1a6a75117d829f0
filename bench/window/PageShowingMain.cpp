// One model's page shown for the first time in a fresh process: the editor's own window and main
// component, started and idle, then the model chosen and the message loop run on until the window
// has gone quiet. The paints timed are the ones the window system's peer really makes: one it holds
// back while the X server has not taken the previous frame counts when it happens. Reports on
// stdout, read by bench/page_showing_bench.py:
//   "first-showing <ms> choosing <ms> waiting <ms> painting <ms> settled <ms> paints <n>
//    drawn <pixels> shown <pixels> rss <kB>"
// first-showing is the time from choosing the model to the end of the first paint after it (the page
// on screen): choosing (the selection itself) + waiting (until the peer began to paint) + painting
// (that paint). settled is the end of the last paint before the window went quiet (the switches'
// thumbs slide in after the first paint), paints their number; drawn is what the picture library
// holds drawn afterwards and shown the area of the pictures on show. With --tour it then shows
// every other model in turn the same way, comes back and reports
//   "tour rss-alone <kB> rss-after <kB>".
// Usage: korvalis_page_showing <model id 1-12> [--tour]

#include "Application/Application.h"
#include "FrameTestAccess.h"
#include "Main/MainComponent.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/DiskFiles.h"

#include <cstdio>

namespace
{
juce::int64 residentKb()
{
    for (auto& line : juce::StringArray::fromLines (juce::File ("/proc/self/status").loadFileAsString()))
        if (line.startsWith ("VmRSS:"))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    return 0;
}

juce::int64 shownPicturePixels (juce::Component& c)
{
    juce::int64 total = 0;
    if (auto* image = dynamic_cast<juce::ImageComponent*> (&c))
        if (c.isShowing() && Pictures::nameOf (image->getImage()).isNotEmpty())
            total += (juce::int64)c.getWidth() * c.getHeight();
    if (auto* button = dynamic_cast<juce::ImageButton*> (&c))
        if (c.isShowing() && Pictures::nameOf (button->getNormalImage()).isNotEmpty())
            total += (juce::int64)c.getWidth() * c.getHeight();
    for (auto* child : c.getChildren())
        total += shownPicturePixels (*child);
    return total;
}

double now()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// When the peer's paints begin and end. The peer paints on its vertical-blank tick, right after
// telling its listeners, and the probe, a see-through child on top of the whole window, is the last
// component any paint of the window reaches: the tick marks a paint's start, the probe its end.
struct PaintLog final : juce::ComponentPeer::VBlankListener
{
    struct Paint
    {
        double began, ended;
    };
    std::vector<Paint> paints;
    double lastTick = 0, chosen = 0;

    void onVBlank() override { lastTick = now(); }
};

class PaintProbe final : public juce::Component
{
public:
    explicit PaintProbe (PaintLog& l) : log (l)
    {
        setInterceptsMouseClicks (false, false);
        setOpaque (false);
    }

    // A paint made outside the tick began no earlier than the paint before it ended.
    void paint (juce::Graphics&) override
    {
        const auto previous = log.paints.empty() ? log.chosen : log.paints.back().ended;
        log.paints.push_back ({juce::jmax (log.lastTick, previous), now()});
    }

private:
    PaintLog& log;
};

struct Showing
{
    double choosing = 0, waiting = 0, painting = 0, settled = 0;
    int paints = 0;

    double firstShowing() const { return choosing + waiting + painting; }
};

class PageShowingApplication final : public juce::JUCEApplication, private juce::Timer
{
public:
    const juce::String getApplicationName() override { return "KORVALIS Mapdeck"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override
    {
        model = commandLine.upToFirstOccurrenceOf (" ", false, false).getIntValue();
        tour = commandLine.contains ("--tour");
        if (model < 1 || model > 12)
        {
            std::printf ("usage: korvalis_page_showing <model id 1-12> [--tour]\n");
            setApplicationReturnValue (1);
            quit();
            return;
        }
        installEmbeddedTypeface();
        UserPrompts::install (&prompts);
        window = std::make_unique<MainWindow> (getApplicationName());
        window->setResizable (true, true);
        window->setSize (1050, 580);
        window->addAndMakeVisible (probe);
        probe.setAlwaysOnTop (true);
        startTimer (10);
    }

    void shutdown() override
    {
        stopTimer();
        if (auto* peer = window != nullptr ? window->getPeer() : nullptr; peer == listenedTo && peer != nullptr)
            peer->removeVBlankListener (&log);
        window = nullptr;
        UserPrompts::install (nullptr);
    }

    void systemRequestedQuit() override { quit(); }

private:
    // One model at a time: chosen, then the loop runs on (this timer only watches) until a paint that
    // began after the choice has ended and no paint has followed for quietMs, or until the bound, for
    // a window that never goes quiet.
    static constexpr double quietMs = 300, boundMs = 5000;

    void choose (MainComponent& main, int id)
    {
        log.paints.clear();
        current = {};
        started = now();
        main.chooseModel (id, true);
        log.chosen = now();
        current.choosing = log.chosen - started;
    }

    bool settled()
    {
        const auto t = now();
        if (t - started <= boundMs && (log.paints.empty() || t - log.paints.back().ended <= quietMs))
            return false;
        current.paints = (int)log.paints.size();
        if (current.paints > 0)
        {
            const auto& first = log.paints.front();
            current.waiting = first.began - started - current.choosing;
            current.painting = first.ended - first.began;
            current.settled = log.paints.back().ended - started;
        }
        return true;
    }

    void timerCallback() override
    {
        auto* main = dynamic_cast<MainComponent*> (window->getContentComponent());
        auto* peer = window->getPeer();
        if (main == nullptr || peer == nullptr)
            return;
        probe.setBounds (window->getLocalBounds());
        // The framework makes the native window anew when its style changes.
        if (peer != listenedTo)
        {
            peer->addVBlankListener (&log);
            listenedTo = peer;
        }
        if (queue.empty())
        {
            // Started and idle: the status animation plays and the window has settled for a while.
            if (insideOf (*main).noDeviceAnimationShown() == 0 || ++idleTicks < 100)
                return;
            queue.push_back (model);
            if (tour)
            {
                for (int id = 1; id <= 12; ++id)
                    if (id != model)
                        queue.push_back (id);
                queue.push_back (model);
            }
            choose (*main, queue.front());
            return;
        }
        if (!settled())
            return;

        if (shown++ == 0)
        {
            alone = residentKb();
            std::printf (
                "first-showing %.2f choosing %.2f waiting %.2f painting %.2f settled %.2f paints %d drawn %lld "
                "shown %lld rss %lld\n",
                current.firstShowing(), current.choosing, current.waiting, current.painting, current.settled,
                current.paints, (long long)Pictures::drawnPixelCount(), (long long)shownPicturePixels (*main),
                (long long)alone);
        }
        queue.erase (queue.begin());
        if (!queue.empty())
        {
            choose (*main, queue.front());
            return;
        }
        if (tour)
            std::printf ("tour rss-alone %lld rss-after %lld\n", (long long)alone, (long long)residentKb());
        std::fflush (stdout);
        stopTimer();
        quit();
    }

    PaintLog log;
    PaintProbe probe{log};
    WindowedPrompts prompts;
    std::unique_ptr<MainWindow> window;
    int model = 0, idleTicks = 0, shown = 0;
    bool tour = false;
    juce::ComponentPeer* listenedTo = nullptr;
    std::vector<int> queue;
    double started = 0;
    Showing current;
    juce::int64 alone = 0;
};
} // namespace

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wmissing-prototypes")
JUCE_CREATE_APPLICATION_DEFINE (PageShowingApplication)

extern "C" JUCE_MAIN_FUNCTION
{
    // As the editor's own start does.
    DiskFiles::keepRunningPastSizeLimits();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (JUCE_MAIN_FUNCTION_ARGS);
}
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
