// One model's page shown for the first time in a fresh process: the editor's own window and main
// component, started and idle, then the model chosen and the window painted at once. Reports on
// stdout, read by bench/page_showing_bench.py:
//   "first-showing <ms> choosing <ms> painting <ms> drawn <pixels> shown <pixels> rss <kB>"
// where drawn is what the picture library holds drawn afterwards and shown the area of the pictures
// on show. With --tour it then shows every other model in turn, comes back and reports
//   "tour rss-alone <kB> rss-after <kB>".
// Usage: korvalis_page_showing <model id 1-12> [--tour]

#include "Application/Application.h"
#include "FrameTestAccess.h"
#include "Main/MainComponent.h"
#include "Pictures/PictureLibrary.h"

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
        startTimer (100);
    }

    void shutdown() override
    {
        stopTimer();
        window = nullptr;
        UserPrompts::install (nullptr);
    }

    void systemRequestedQuit() override { quit(); }

private:
    void timerCallback() override
    {
        auto* main = dynamic_cast<MainComponent*> (window->getContentComponent());
        auto* peer = window->getPeer();
        // Started and idle: the status animation plays and the window has settled for a while.
        if (main == nullptr || peer == nullptr || insideOf (*main).noDeviceAnimationShown() == 0 || ++idleTicks < 10)
            return;
        stopTimer();

        const auto show = [&] (int id)
        {
            main->selectDevice (id, juce::sendNotificationSync);
            peer->performAnyPendingRepaintsNow();
        };
        const auto started = juce::Time::getMillisecondCounterHiRes();
        main->selectDevice (model, juce::sendNotificationSync);
        const auto chosen = juce::Time::getMillisecondCounterHiRes();
        peer->performAnyPendingRepaintsNow();
        const auto painted = juce::Time::getMillisecondCounterHiRes();
        const auto alone = residentKb();
        std::printf ("first-showing %.2f choosing %.2f painting %.2f drawn %lld shown %lld rss %lld\n",
                     painted - started, chosen - started, painted - chosen, (long long)Pictures::drawnPixelCount(),
                     (long long)shownPicturePixels (*main), (long long)alone);

        if (tour)
        {
            for (int id = 1; id <= 12; ++id)
                if (id != model)
                    show (id);
            show (model);
            std::printf ("tour rss-alone %lld rss-after %lld\n", (long long)alone, (long long)residentKb());
        }
        std::fflush (stdout);
        quit();
    }

    WindowedPrompts prompts;
    std::unique_ptr<MainWindow> window;
    int model = 0, idleTicks = 0;
    bool tour = false;
};
} // namespace

START_JUCE_APPLICATION (PageShowingApplication)
