#include "LiveFixture.h"

#include "Link/DeviceModel.h"
#include "Pages/Kestrel/Kestrel_MainControl.h"
#include "Pictures/KestrelPictures.h"
#include "WidgetSettling.h"

namespace
{
using Section = Kestrel_MainControl::Section;

// A Kestrel on virtual ports behind the real main component.
class KestrelEndToEnd : public LiveFixture
{
protected:
    std::unique_ptr<LiveController> kestrel;

    // Plugs the controller in, holding what `hold` gives it, and lets the handshake and the silent read finish.
    void connect (const std::function<void (EmulatedController&)>& hold = {})
    {
        makeLiveMain();
        kestrel = std::make_unique<LiveController> (ports, EmulatedController::Family::kestrel, "Kestrel B MIDI In",
                                                    "Kestrel B MIDI Out", juce::String(), 0x2a);
        if (hold != nullptr)
            hold (kestrel->controller());
        ASSERT_TRUE (tickToConnect());
        ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 10);
    }

    Kestrel_MainControl& kestrelPage()
    {
        return dynamic_cast<Kestrel_MainControl&> (*main->pageOf (DeviceModel::kestrel));
    }

    juce::Slider& slider (Section s, int row) { return *kestrelPage().rows (s).sliders[row]; }

    void tearDownController()
    {
        kestrel = nullptr;
        settle();
    }
};
} // namespace

TEST_F (KestrelEndToEnd, EditSendReadRoundTrip)
{
    connect();
    auto& prompts = RecordingPrompts::instance();
    // The silent read at connection filled the page without a message.
    EXPECT_EQ (prompts.countText ("Read from device successfully"), 0);
    EXPECT_EQ (insideOf (*main).devicePidText(), "6daa");

    // Edit: the modulation wheel's controller number, a setting of every scene.
    slider (Section::modulation, 0).setValue (77, juce::sendNotificationAsync);
    settle();
    EXPECT_EQ (kestrelPage().settings.settingsBuffer[11], 77);

    const int writesBefore = kestrel->controller().writesReceived();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    EXPECT_EQ (prompts.countText ("Data has been sent to device successfully"), 1);
    EXPECT_GT (kestrel->controller().writesReceived(), writesBefore);
    EXPECT_EQ (kestrel->controller().settingsData()[11], 77); // the controller holds the edit

    // The controller's settings change on its side; Read brings them to the page with a message.
    kestrel->controller().settingsData()[11] = 33;
    insideOf (*main).readButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Read from device successfully") == 1; }));
    settle();
    EXPECT_EQ (kestrelPage().settings.settingsBuffer[11], 33);
    EXPECT_EQ (slider (Section::modulation, 0).getValue(), 33.0);
    tearDownController();
}

// The pitch-bend ranges answer the silent read before the dump that chooses the Kestrel; they are kept,
// so a Send with no Read before it gives the controller back what it held.
TEST_F (KestrelEndToEnd, ConnectingKeepsThePitchBendRangesThroughTheFirstSend)
{
    ASSERT_NO_FATAL_FAILURE (connect());
    const EmulatedController::Bytes held{3, 4, 5, 6, 7};
    ASSERT_EQ (kestrel->controller().kestrelPitchBend(), held);
    const auto& ranges = kestrelPage().settings.pitchBendRange;
    EXPECT_EQ (EmulatedController::Bytes (ranges.begin(), ranges.end()), held);

    auto& prompts = RecordingPrompts::instance();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    EXPECT_EQ (kestrel->controller().kestrelPitchBend(), held);
    tearDownController();
}

// Values the Kestrel B's knobs cannot show, held by the controller: the page shows them in range, and
// Send gives the controller what the page shows.
TEST_F (KestrelEndToEnd, AnOutOfRangeDumpShowsWhatSendCarries)
{
    ASSERT_NO_FATAL_FAILURE (connect (
        [] (EmulatedController& c)
        {
            auto& d = c.settingsData();
            d[42] = 80; // split point past the Kestrel B's keys
            d[1] = 20;  // modulation channel
            d[6] = 0;   // keyboard channel
        }));
    struct Case
    {
        Section section;
        int row, index, value;
    };
    const Case cases[] = {
        {Section::splitRightPart, 0, 42, 75}, {Section::modulation, 1, 1, 16}, {Section::keyboard, 0, 6, 1}};
    for (const auto& c : cases)
        EXPECT_EQ (slider (c.section, c.row).getValue(), c.value) << c.index;

    auto& prompts = RecordingPrompts::instance();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    for (const auto& c : cases)
        EXPECT_EQ ((int)kestrel->controller().settingsData()[(size_t)c.index], c.value) << c.index;
    tearDownController();
}

TEST_F (KestrelEndToEnd, OldFirmwareBlocksSendAndRead)
{
    ASSERT_NO_FATAL_FAILURE (connect());
    auto& prompts = RecordingPrompts::instance();
    const juce::String tooOld = "The firmware version is too old.Please upgrade to the latest firmware";
    struct Case
    {
        std::array<int, 4> version; // all -1: no identity reply yet
        bool blocked;
    };
    // The gate reads the fifth character of the version text (the third part of "a.b.c.d"): it must be 4
    // or more. A two-digit third part reads its first digit; an unknown version reads 0.
    const Case cases[] = {{{0, 0, 3, 9}, true},  {{0, 0, 4, 0}, false}, {{0, 0, 9, 9}, false},
                          {{0, 0, 12, 0}, true}, {{0, 1, 0, 0}, true},  {{-1, -1, -1, -1}, true}};
    for (auto& c : cases)
    {
        if (c.version[0] < 0)
        {
            insideOf (*main).firmwareVersionText() = {};
        }
        else
        {
            // The controller reports its version over the link, as in the handshake.
            kestrel->controller().setFirmwareVersion (c.version);
            kestrel->sendToHost (kestrel->controller().identityReply());
            settle();
        }
        SCOPED_TRACE (insideOf (*main).firmwareVersionText().isEmpty() ? "unknown"
                                                                       : insideOf (*main).firmwareVersionText());
        prompts.clear();

        ports.clearTrace();
        const int writesBefore = kestrel->controller().writesReceived();
        insideOf (*main).sendButton().triggerClick();
        settle();
        EXPECT_EQ (ports.sentTrace().empty(), c.blocked) << "Send";
        EXPECT_EQ (kestrel->controller().writesReceived() == writesBefore, c.blocked);

        ports.clearTrace();
        insideOf (*main).readButton().triggerClick();
        settle();
        EXPECT_EQ (ports.sentTrace().empty(), c.blocked) << "Read";

        EXPECT_EQ (prompts.countText (tooOld), c.blocked ? 2 : 0);
    }
    tearDownController();
}

TEST_F (KestrelEndToEnd, OutlinesHoverAndSelectTheirSection)
{
    connect();
    auto* outline = main->findFrameChild ("Kestrel_PadLine");
    ASSERT_NE (outline, nullptr);
    auto padGlows = [&]
    {
        int n = 0;
        for (auto* p : insideOf (*main).sectionPictures())
            n += p->getName() == "Kestrel__Pad100" && p->isVisible() ? 1 : 0;
        return n;
    };
    auto knobGlows = [&]
    {
        int n = 0;
        for (auto* p : insideOf (*main).sectionPictures())
            n += p->getName() == "Kestrel__Knobs100" && p->isVisible() ? 1 : 0;
        return n;
    };

    const auto now = juce::Time::getCurrentTime();
    auto eventOn = [&] (juce::Component* c)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, c, c, now, {2.0f, 2.0f}, now, 1, false);
    };

    main->mouseEnter (eventOn (outline));
    EXPECT_EQ (padGlows(), 8);
    main->mouseExit (eventOn (outline));
    EXPECT_EQ (padGlows(), 0); // not selected: hidden again

    main->mouseDown (eventOn (outline));
    EXPECT_EQ (padGlows(), 8);
    EXPECT_TRUE (kestrelPage().pictures (KestrelPictures::Panel::pad).highlighted.isVisible());
    main->mouseExit (eventOn (outline));
    EXPECT_EQ (padGlows(), 8); // the selected section stays lit

    auto* knobs = main->findFrameChild ("Kestrel_KnobsLine");
    main->mouseDown (eventOn (knobs));
    EXPECT_EQ (knobGlows(), 8);
    EXPECT_EQ (padGlows(), 0);
    tearDownController();
}

TEST_F (KestrelEndToEnd, LanguageSwitchRecaptionsAndSwitchesBack)
{
    connect();
    // The switches animate their thumbs from the first paint on, so the second paint is the settled one.
    auto snapshot = [&]
    {
        const auto area = kestrelPage().getLocalBounds().withHeight (400);
        kestrelPage().createComponentSnapshot (area);
        EXPECT_TRUE (pumpUntil ([&] { return switchesAtRest (kestrelPage(), area); }));
        return kestrelPage().createComponentSnapshot (area);
    };
    auto sameImage = [] (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;
        for (int y = 0; y < a.getHeight(); y += 3)
            for (int x = 0; x < a.getWidth(); x += 3)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    main->setLanguageFile (program.folder.getChildFile ("translate_ES.zelt"));
    settle();
    const auto english = snapshot();
    main->setLanguageFile (program.folder.getChildFile ("translate.zelt"));
    settle();
    EXPECT_FALSE (sameImage (snapshot(), english));
    main->setLanguageFile (program.folder.getChildFile ("translate_ES.zelt"));
    settle();
    const auto back = snapshot();
    EXPECT_TRUE (sameImage (back, english));
    if (!sameImage (back, english))
    {
        saveTestPng (english, "kestrel-lang-first.png");
        saveTestPng (back, "kestrel-lang-back.png");
    }

    // A person can look at the page on its frame.
    saveTestPng (main->createComponentSnapshot (main->getLocalBounds()), "frame-kestrel-connected.png");
    tearDownController();
}
