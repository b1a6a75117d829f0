// The floor the editor's start-up and idle costs are measured against: a bare window of the editor's
// size that does the least the editor must do while it waits. It plays the status animation at its
// shown size (300 x 300), repainting at each step only where that step changes the picture, lists
// the MIDI ports and the USB HID devices every 600 ms, and asks the version service once at start, as
// the editor does, through the same request path. With --connected an emulated controller sits on
// virtual ports: its two ports are opened and nothing plays, as in the editor once a controller is
// connected.
//
// Reports on stdout, read by bench/startup_bench.py: "first-paint <ms since the epoch>" once the
// window has painted and, in a connected run, "ready" once the controller's ports are open.

#include "BenchController.h"

#include "Link/DeviceModel.h"
#include "Link/MidiPorts.h"
#include "Maintenance/Model/MaintenanceServices.h"
#include "Widgets/DecodedGIF.h"
#include "juce_hid/hid/juce_hid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

namespace
{
void report (const char* line)
{
    std::printf ("%s\n", line);
    std::fflush (stdout);
}

// Where two frames of one size differ, in their own pixels; all of both when their sizes differ.
juce::Rectangle<int> changedArea (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return a.getBounds().getUnion (b.getBounds());
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    int left = da.width, top = da.height, right = -1, bottom = -1;
    for (int y = 0; y < da.height; ++y)
        for (int x = 0; x < da.width; ++x)
            if (std::memcmp (da.getPixelPointer (x, y), db.getPixelPointer (x, y), (size_t)da.pixelStride) != 0)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = y;
            }
    return right < 0 ? juce::Rectangle<int>()
                     : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

// The plainest player: a frame is scaled to the shown size the first time it shows, then copied; a
// step repaints only where it changes the picture (widened by the scaling's smoothing).
class PlainAnimation final : public juce::Component, private juce::Timer
{
public:
    PlainAnimation() { setOpaque (true); }

    // Per frame: where the next one differs from it (worked out off the message thread).
    static juce::Array<juce::Rectangle<int>> stepsOf (const DecodedGIF& gif)
    {
        juce::Array<juce::Rectangle<int>> areas;
        for (int i = 0; i < gif.frames.size(); ++i)
            areas.add (
                changedArea (gif.frames.getReference (i), gif.frames.getReference ((i + 1) % gif.frames.size())));
        return areas;
    }

    void setFrames (const DecodedGIF& gif, const juce::Array<juce::Rectangle<int>>& changes)
    {
        source = gif.frames;
        scaled.clear();
        scaled.insertMultiple (0, {}, source.size());
        steps = changes;
        current = 0;
        startTimer (50);
        repaint();
    }

    void paint (juce::Graphics& g) override
    {
        if (source.isEmpty())
        {
            g.fillAll (juce::Colours::black);
            return;
        }
        auto& frame = scaled.getReference (current);
        if (!frame.isValid())
        {
            frame = juce::Image (juce::Image::RGB, getWidth(), getHeight(), true);
            juce::Graphics fg (frame);
            fg.drawImage (source.getReference (current), getLocalBounds().toFloat(),
                          juce::RectanglePlacement::stretchToFit);
        }
        g.drawImageAt (frame, 0, 0);
    }

private:
    void timerCallback() override
    {
        const auto changed = steps.isEmpty() ? juce::Rectangle<int>() : steps[current];
        current = (current + 1) % juce::jmax (1, source.size());
        if (!changed.isEmpty())
            repaint (shown (changed));
    }

    juce::Rectangle<int> shown (juce::Rectangle<int> area) const
    {
        const auto& first = source.getReference (0);
        const auto sx = (float)getWidth() / (float)first.getWidth(), sy = (float)getHeight() / (float)first.getHeight();
        return area.toFloat()
            .transformedBy (juce::AffineTransform::scale (sx, sy))
            .getSmallestIntegerContainer()
            .expanded ((int)std::ceil (sx) + 1, (int)std::ceil (sy) + 1)
            .getIntersection (getLocalBounds());
    }

    juce::Array<juce::Image> source, scaled;
    juce::Array<juce::Rectangle<int>> steps;
    int current = 0;
};

class FloorContent final : public juce::Component, private juce::Timer, private juce::MidiInputCallback
{
public:
    explicit FloorContent (bool connectedRun) : connected (connectedRun)
    {
        setOpaque (true);
        if (!connected)
        {
            addAndMakeVisible (animation);
            juce::Component::SafePointer<FloorContent> safeThis (this);
            juce::Thread::launch (
                [safeThis]
                {
                    auto gif = loadStatusAnimation();
                    auto steps = PlainAnimation::stepsOf (gif);
                    juce::MessageManager::callAsync (
                        [safeThis, gif, steps]
                        {
                            if (safeThis != nullptr)
                                safeThis->animation.setFrames (gif, steps);
                        });
                });
        }
        setSize (1050, 580);
        startTimer (600);
        versionQuery = std::thread (
            []
            {
                MaintenanceServices::fetchText (juce::URL::createWithoutParsing (
                    MaintenanceServices::versionServiceRoot() +
                    "/api/v2/app-version?name=" + DeviceModel::applicationVersionKey ({})));
            });
    }

    ~FloorContent() override
    {
        stopTimer();
        if (input != nullptr)
            input->stop();
        versionQuery.join();
    }

    void resized() override { animation.setBounds (375, 100, 300, 300); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        if (!painted)
        {
            painted = true;
            if (juce::SystemStats::getEnvironmentVariable ("KORVALIS_REPORT_FIRST_PAINT", {}).isNotEmpty())
                report (("first-paint " + juce::String (juce::Time::currentTimeMillis())).toRawUTF8());
        }
    }

private:
    void timerCallback() override
    {
        const auto inputs = MidiPorts::getAvailableInputs();
        if (input == nullptr)
            hid::getDeviceList();
        if (!connected || input != nullptr || inputs.isEmpty())
            return;

        const auto outputs = MidiPorts::getAvailableOutputs();
        input = MidiPorts::openInput (inputs.getFirst().identifier, this);
        if (!outputs.isEmpty())
            output = MidiPorts::openOutput (outputs.getFirst().identifier);
        if (input != nullptr)
        {
            input->start();
            report ("ready");
        }
    }

    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override {}

    const bool connected;
    bool painted = false;
    PlainAnimation animation;
    std::unique_ptr<MidiPorts::Input> input;
    std::unique_ptr<MidiPorts::Output> output;
    std::thread versionQuery;
};

class FloorWindow final : public juce::DocumentWindow
{
public:
    explicit FloorWindow (bool connected) : DocumentWindow ("Floor", juce::Colours::black, DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (true);
        setContentOwned (new FloorContent (connected), true);
        setResizable (true, true);
        centreWithSize (getWidth(), getHeight());
        setVisible (true);
    }

    void closeButtonPressed() override { juce::JUCEApplication::quit(); }
};

class FloorApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Floor"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override
    {
        const bool connected = commandLine.contains ("--connected");
        if (connected)
            controller = std::make_unique<BenchController>();
        window = std::make_unique<FloorWindow> (connected);
    }

    void shutdown() override
    {
        window = nullptr;
        controller = nullptr;
    }

private:
    std::unique_ptr<BenchController> controller;
    std::unique_ptr<FloorWindow> window;
};
} // namespace

START_JUCE_APPLICATION (FloorApplication)
