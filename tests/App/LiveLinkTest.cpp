#include "LiveFixture.h"

#include "EmulatedHidBus.h"
#include "Link/DeviceModel.h"
#include "Pages/Heron/Model/HeronBlock.h"
#include "Pages/WrenB/WrenB_MainControl.h"
#include "Widgets/AnimatedGIFComponent.h"

namespace
{
using Bytes = std::vector<juce::uint8>;
using Family = EmulatedController::Family;

const Bytes identityRequest{0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7};
const Bytes ibisQuery{0xf0, 0x00, 0x01, 0x71, 0x7f, 0xf7};

Bytes familyQuery (juce::uint8 m)
{
    return {0xf0, 0x00, 0x00, 0x5d, m, 0x4e, 0x43, 0x01, 0x00, 0x05, 0x01, 0x00, 0x09, 0xf7};
}

int indexOf (const std::vector<VirtualMidiPorts::SentMessage>& trace, const Bytes& bytes)
{
    for (size_t i = 0; i < trace.size(); ++i)
        if (trace[i].bytes == bytes)
            return (int)i;
    return -1;
}

using LiveLinkTest = LiveFixture;
} // namespace

TEST_F (LiveLinkTest, PluggingEachModelConnectsItAndRunsTheHandshake)
{
    struct Case
    {
        Family family;
        const char* input;
        const char* output;
        juce::String identifier;
        int id;
        const char* pid;   // "" when the model keeps no product id text
        Bytes familyQuery; // sent second, whatever the model
        Bytes ownQuery;    // the family's own query, empty when it has none
        Bytes read;        // the read request that the silent read sends first
    };
    const Case cases[] = {
        {Family::wrenB,
         "Wren B",
         "Wren B",
         {},
         1,
         "",
         familyQuery (0x03),
         {},
         {0xf0, 0, 0, 0x5d, 3, 0x4e, 0x43, 1, 0, 2, 0, 0, 0xf7}},
        {Family::wrenA,
         "ROAMER KEYSLAB 25",
         "ROAMER KEYSLAB 25",
         {},
         2,
         "",
         familyQuery (0x04),
         {},
         {0xf0, 0, 0, 0x5d, 4, 0x4e, 0x43, 1, 0, 2, 0, 0, 0xf7}},
        {Family::heron,
         "HeronC",
         "HeronC MidiOut",
         {},
         5,
         "",
         familyQuery (0x01),
         {},
         {0xf0, 0, 0, 0x5d, 1, 0x4e, 0x43, 1, 0, 2, 0, 0, 0xf7}},
        {Family::midge,
         "Midge",
         "Midge",
         {},
         8,
         "",
         familyQuery (0),
         ibisQuery,
         {0xf0, 0x15, 0x35, 0, 1, 0, 0, 0, 0xf7}},
        {Family::midgeTwo,
         "Midge+",
         "Midge+",
         {},
         9,
         "",
         familyQuery (0),
         ibisQuery,
         {0xf0, 0x17, 0x35, 0, 1, 0, 0, 0, 0xf7}},
        {Family::osprey,
         "Osprey B IN1",
         "Osprey B OUT1",
         {},
         11,
         "6dcb",
         familyQuery (0),
         ibisQuery,
         {0xf0, 1, 0, 2, 0, 0, 0, 0, 0xf7}},
        {Family::pipit,
         "Pipit B MIDI In1",
         "Pipit B MIDI Out1",
         {},
         12,
         "6de1",
         familyQuery (0),
         ibisQuery,
         {0xf0, 1, 0, 4, 0, 0, 0, 0, 0xf7}},
        {Family::kestrel,
         "Kestrel B MIDI In",
         "Kestrel B MIDI Out",
         {},
         10,
         "6daa",
         familyQuery (0),
         {0xf0, 0x2a, 0x35, 0, 2, 0, 0, 0, 0xf7},
         {0xf0, 0x2a, 0x35, 0, 0x0f, 0, 0, 0, 0xf7}},
        {Family::ibis,
         "Ibis+",
         "Ibis+",
         VirtualMidiPorts::usbIdentifier (0x6dcc, 0x6d3c),
         7,
         "6d3c",
         familyQuery (0),
         ibisQuery,
         {0xf0, 0, 0, 0x5d, 1, 0, 0, 0, 0xf7}},
    };

    makeLiveMain();
    main->setDropoutGrace (0); // an unplugged controller counts as gone at the next tick
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.input);
        ports.clearTrace();
        {
            LiveController controller (ports, c.family, c.input, c.output, c.identifier,
                                       c.family == Family::osprey    ? 2
                                       : c.family == Family::pipit   ? 4
                                       : c.family == Family::kestrel ? 0x2a
                                                                     : -1);
            ASSERT_TRUE (tickToConnect());
            ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), c.id);

            EXPECT_EQ (main->getModelKey(), insideOf (*main).deviceSelector().getItemText (c.id - 1));
            if (juce::String (c.pid).isNotEmpty())
            {
                EXPECT_EQ (insideOf (*main).devicePidText(), c.pid);
            }

            const auto trace = ports.sentTrace();
            ASSERT_FALSE (trace.empty());
            EXPECT_EQ (trace.front().bytes, identityRequest);
            // The identity request, the family query once, the family's own query, then the read.
            ASSERT_GE (trace.size(), 2u);
            EXPECT_EQ (trace[1].bytes, c.familyQuery);
            int familyQueries = 0;
            for (auto& m : trace)
                familyQueries += m.bytes.size() > 4 && m.bytes == familyQuery (m.bytes[4]) ? 1 : 0;
            EXPECT_EQ (familyQueries, 1);
            const int own = c.ownQuery.empty() ? 1 : indexOf (trace, c.ownQuery);
            if (!c.ownQuery.empty())
            {
                EXPECT_GE (own, 2);
            }
            EXPECT_GT (indexOf (trace, c.read), own);
            // The silent read fills the page without a message.
            EXPECT_EQ (RecordingPrompts::instance().countText ("Read from device successfully"), 0);
        }
        tick(); // the ports are gone
        tick(); // and so is the grace period
        ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 0);
        RecordingPrompts::instance().clear();
    }
}

TEST_F (LiveLinkTest, IbisIsPolledUntilItsModelCodeArrives)
{
    makeLiveMain();
    LiveController ibis (ports, Family::ibis, "Ibis", "Ibis");
    ibis.setMuted (true);
    ASSERT_TRUE (tickToConnect());
    auto count = [&]
    {
        int n = 0;
        for (auto& m : ports.sentTrace())
            n += m.bytes == ibisQuery ? 1 : 0;
        return n;
    };
    for (int ticks = 0; ticks < 3; ++ticks)
        tick();
    EXPECT_EQ (count(), 1 + 3); // once at connection, then every tick
    EXPECT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 0);

    ibis.setMuted (false);
    tick();
    ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 7);
    const int afterReply = count();
    tick();
    tick();
    EXPECT_EQ (count(), afterReply);
    EXPECT_FALSE (insideOf (*main).ibisReplyPending());
}

TEST_F (LiveLinkTest, UnknownPortNamesAreNeverOpened)
{
    makeLiveMain();
    LiveController stranger (ports, Family::wrenB, "Wren B ", "Wren B ");
    tick();
    tick();
    EXPECT_EQ (ports.openInputCount(), 0);
    EXPECT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 0);
    EXPECT_TRUE (ports.sentTrace().empty());
}

TEST_F (LiveLinkTest, UnpluggingReturnsToNotConnectedEvenWhenAForeignPortTakesTheOldIndex)
{
    makeLiveMain();
    main->setDropoutGrace (0);
    auto foreignLater = std::make_unique<LiveController> (ports, Family::wrenB, "Some Synth", "Some Synth");
    {
        LiveController wrenB (ports, Family::wrenB, "Wren B", "Wren B");
        ASSERT_TRUE (tickToConnect());
        ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 1);
        foreignLater = nullptr;
        foreignLater = std::make_unique<LiveController> (ports, Family::wrenB, "Other Synth", "Other Synth");
    }
    // The controller is gone; the foreign port now sits where it was in the list.
    tick();
    tick();
    EXPECT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 0);
    EXPECT_EQ (insideOf (*main).deviceInput(), nullptr);
    EXPECT_EQ (insideOf (*main).deviceOutput(), nullptr);
    EXPECT_EQ (main->pageOf (DeviceModel::wrenB), nullptr);
}

TEST_F (LiveLinkTest, AShortDropOutKeepsThePageAndItsUnsentEdits)
{
    makeLiveMain();
    main->setDropoutGrace (60 * 1000); // far longer than the ticks below take
    LiveController wrenB (ports, Family::wrenB, "Wren B", "Wren B");
    ASSERT_TRUE (tickToConnect());
    ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 1);
    auto* page = dynamic_cast<WrenB_MainControl*> (main->pageOf (DeviceModel::wrenB));
    ASSERT_NE (page, nullptr);
    page->block[3] = 77; // an edit not sent yet

    wrenB.unplug();
    tick();
    tick();
    EXPECT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 1);
    ports.clearTrace();
    wrenB.plugAgain();
    ASSERT_TRUE (tickToConnect()); // the handshake goes out again, but no read

    EXPECT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 1);
    EXPECT_EQ (main->pageOf (DeviceModel::wrenB), page);
    EXPECT_EQ (page->block[3], 77);
    EXPECT_NE (insideOf (*main).deviceInput(), nullptr);
    for (auto& m : ports.sentTrace()) // no read overwrote the edit
        EXPECT_NE (m.bytes, (Bytes{0xf0, 0, 0, 0x5d, 3, 0x4e, 0x43, 1, 0, 2, 0, 0, 0xf7}));

    // Gone for longer than the grace period: now it is not connected.
    main->setDropoutGrace (0);
    wrenB.unplug();
    tick();
    tick();
    EXPECT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 0);
    EXPECT_EQ (main->pageOf (DeviceModel::wrenB), nullptr);
}

TEST_F (LiveLinkTest, TheStatusAnimationIsHeldOnlyWhileItShows)
{
    const auto gif =
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("DeviceStatus.gif");
    ASSERT_TRUE (gif.copyFileTo (program.folder.getChildFile (gif.getFileName())));
    const auto holdsFrames = [this]
    {
        return insideOf (*main).noDeviceAnimation() != nullptr &&
               !insideOf (*main).noDeviceAnimation()->getGIF().isEmpty();
    };

    // Plugged in before the program starts: its port is open before the animation would arrive.
    LiveController wrenB (ports, Family::wrenB, "Wren B", "Wren B");
    main = std::make_unique<MainComponent>();
    insideOf (*main).timer().stopTimer();
    ASSERT_TRUE (pumpUntil ([this] { return insideOf (*main).noDeviceAnimationShown() == 1; }));
    ASSERT_NE (insideOf (*main).deviceOutput(), nullptr);
    EXPECT_FALSE (holdsFrames());
    settle();
    ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 1);

    // Gone: the animation is loaded and runs where the page was; back: it is let go.
    main->setDropoutGrace (0);
    for (int round = 0; round < 2; ++round)
    {
        wrenB.unplug();
        tick();
        tick();
        ASSERT_TRUE (pumpUntil (holdsFrames)) << round;
        EXPECT_TRUE (insideOf (*main).noDeviceAnimation()->isVisible()) << round;
        EXPECT_TRUE (insideOf (*main).noDeviceAnimation()->isPlaying()) << round;
        EXPECT_FALSE (insideOf (*main).noDevicePicture().isVisible()) << round;

        wrenB.plugAgain();
        ASSERT_TRUE (tickToConnect()) << round;
        ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 1) << round;
        tick();
        EXPECT_EQ (insideOf (*main).noDeviceAnimation(), nullptr) << round;
    }
}

TEST_F (LiveLinkTest, ABurstIsParsedOnTheMessageThreadInArrivalOrder)
{
    makeLiveMain();
    LiveController wrenB (ports, Family::wrenB, "Wren B", "Wren B");
    ASSERT_TRUE (tickToConnect());
    ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 1);

    // Identity replies carrying versions 0.0.0.1 … 0.0.0.40 in one burst: each is parsed, in order,
    // so the last one is the version that stays; each also leaves one log line.
    const auto logLinesBefore = insideOf (*main).monitorLog().getTotalLinesAppended();
    for (int v = 1; v <= 40; ++v)
        wrenB.sendToHost ({0xf0, 0x7e, 0x00, 0x06, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, (juce::uint8)v, 0xf7});
    ASSERT_TRUE (ports.waitUntilDelivered());
    // Nothing reaches the page from the MIDI thread: until the message loop runs, nothing changed.
    EXPECT_NE (insideOf (*main).firmwareVersionText(), "0.0.0.40");
    // The lines are written in the parser's batch, not posted apart: the one step that parses the burst
    // has logged it too.
    insideOf (*main).takeIncomingBatch();
    EXPECT_EQ (insideOf (*main).firmwareVersionText(), "0.0.0.40");
    EXPECT_EQ (insideOf (*main).monitorLog().getTotalLinesAppended(), logLinesBefore + 40);
    settle();
    EXPECT_EQ (insideOf (*main).firmwareVersionText(), "0.0.0.40");
    EXPECT_EQ (insideOf (*main).monitorLog().getTotalLinesAppended(), logLinesBefore + 40);
    // The monitor is never shown, so no text box holds the lines: the log alone keeps them.
    for (auto* child : main->getChildren())
        EXPECT_EQ (dynamic_cast<juce::TextEditor*> (child), nullptr);
}

// A stream wakes the message thread once per batch, not once per message: the first message after a
// quiet spell is taken at once, what follows while the batch is open waits for it, and a batch that
// takes nothing closes so the next message is taken at once again.
TEST_F (LiveLinkTest, AStreamWakesTheMessageThreadOncePerBatch)
{
    makeLiveMain();
    LiveController wrenB (ports, Family::wrenB, "Wren B", "Wren B");
    ASSERT_TRUE (tickToConnect());
    auto& updater = insideOf (*main).asyncUpdater();
    const auto& log = insideOf (*main).monitorLog();

    ASSERT_TRUE (pumpUntil ([&] { return !insideOf (*main).incomingBatchOpen(); }));
    auto lines = log.getTotalLinesAppended();
    wrenB.sendToHost ({0x90, 0x40, 0x64});
    ASSERT_TRUE (ports.waitUntilDelivered());
    EXPECT_TRUE (updater.isUpdatePending());
    ASSERT_TRUE (pumpUntil ([&] { return log.getTotalLinesAppended() == lines + 1; }));
    EXPECT_TRUE (insideOf (*main).incomingBatchOpen());

    for (int i = 0; i < 3; ++i)
        wrenB.sendToHost ({0x80, 0x40, 0x00});
    ASSERT_TRUE (ports.waitUntilDelivered());
    EXPECT_FALSE (updater.isUpdatePending());
    ASSERT_TRUE (pumpUntil ([&] { return log.getTotalLinesAppended() == lines + 4; }));

    ASSERT_TRUE (pumpUntil ([&] { return !insideOf (*main).incomingBatchOpen(); }));
    lines = log.getTotalLinesAppended();
    wrenB.sendToHost ({0x90, 0x41, 0x64});
    ASSERT_TRUE (ports.waitUntilDelivered());
    EXPECT_TRUE (updater.isUpdatePending());
    ASSERT_TRUE (pumpUntil ([&] { return log.getTotalLinesAppended() == lines + 1; }));
}

// A dump as a USB link brings it, in packets of three bytes with clock bytes between them and notes
// played on the on-screen keyboard meanwhile, is taken as the whole dump is. One that never ends, or runs
// on to 10,000 bytes, changes nothing and announces nothing, and the dump after it is taken.
TEST_F (LiveLinkTest, ADumpInUsbPacketsIsTakenWholeAndOneThatNeverEndsOrRunsOnIsNot)
{
    makeLiveMain();
    LiveController heron (ports, Family::heron, "HeronC", "HeronC MidiOut");
    ASSERT_TRUE (tickToConnect());
    ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), (int)DeviceModel::heronC);
    auto& store = insideOf (*main).stores().get<HeronBlock> (DeviceModel::heronC);
    auto& keyboard = insideOf (*main).midiKeyboardState();
    auto& prompts = RecordingPrompts::instance();
    const auto reads = [&] { return prompts.countText ("Read from device successfully"); };
    const auto connected = store;

    auto& data = heron.controller().settingsData();
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (juce::uint8) ((i * 37 + 11) % 128);
    const auto dump = heron.controller().settingsDump();
    prompts.clear();
    heron.sendToHost (dump);
    settle();
    const auto whole = store;
    ASSERT_NE (whole, connected);
    ASSERT_EQ (reads(), 1);

    const auto inPackets = [&]
    {
        for (size_t i = 0; i < dump.size(); i += 3)
        {
            heron.sendBytesToHost (
                Bytes (dump.begin() + (std::ptrdiff_t)i, dump.begin() + (std::ptrdiff_t)std::min (dump.size(), i + 3)));
            if (i % 2 == 0)
                heron.sendBytesToHost ({0xF8});
            ASSERT_TRUE (ports.waitUntilDelivered());
            if (i % 2 == 0)
                keyboard.noteOn (1, 60, 0.8f);
            else
                keyboard.noteOff (1, 60, 0.0f);
        }
        settle();
    };

    store = connected;
    prompts.clear();
    inPackets();
    EXPECT_EQ (store, whole);
    EXPECT_EQ (reads(), 1);

    store = connected;
    prompts.clear();
    const Bytes withoutEnd (dump.begin(), dump.end() - 1);
    auto runningOn = withoutEnd;
    runningOn.resize (9999, 0x00);
    runningOn.push_back (0xF7);
    heron.sendBytesToHost (withoutEnd);
    heron.sendBytesToHost ({0x90, 0x3C, 0x64}); // a key on the controller ends it
    for (size_t i = 0; i < runningOn.size(); i += 512)
        heron.sendBytesToHost (Bytes (runningOn.begin() + (std::ptrdiff_t)i,
                                      runningOn.begin() + (std::ptrdiff_t)std::min (runningOn.size(), i + 512)));
    settle();
    EXPECT_EQ (store, connected);
    EXPECT_EQ (reads(), 0);

    inPackets();
    EXPECT_EQ (store, whole);
    EXPECT_EQ (reads(), 1);
}

TEST_F (LiveLinkTest, AUsersReadAfterAReconnectIsAnnouncedOnce)
{
    enum class Event
    {
        dropOut,
        foreignPortAppears,
        foreignPortAppearsWhileAway
    };
    struct Case
    {
        const char* what;
        Event event;
        bool firstReadCutShort; // the controller leaves before it answers the connection's read
    };
    const Case cases[] = {
        {"drop-out", Event::dropOut, false},
        {"foreign port appears", Event::foreignPortAppears, false},
        {"foreign port appears while away", Event::foreignPortAppearsWhileAway, false},
        {"drop-out during the first read", Event::dropOut, true},
    };
    const Bytes wrenBRead{0xf0, 0, 0, 0x5d, 3, 0x4e, 0x43, 1, 0, 2, 0, 0, 0xf7};
    auto& prompts = RecordingPrompts::instance();
    auto announced = [&] { return prompts.countText ("Read from device successfully"); };
    auto sent = [&] (const Bytes& bytes)
    {
        int n = 0;
        for (auto& m : ports.sentTrace())
            n += m.bytes == bytes ? 1 : 0;
        return n;
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ports.clearTrace();
        prompts.clear();
        makeLiveMain();
        main->setDropoutGrace (60 * 1000);
        LiveController wrenB (ports, Family::wrenB, "Wren B", "Wren B");
        wrenB.setMuted (c.firstReadCutShort);
        std::unique_ptr<LiveController> foreign;
        ASSERT_TRUE (tickToConnect());
        ASSERT_EQ (sent (wrenBRead), 1);
        auto* page = main->pageOf (DeviceModel::wrenB);
        ASSERT_NE (page, nullptr);

        if (c.event == Event::foreignPortAppears)
        {
            foreign = std::make_unique<LiveController> (ports, Family::wrenB, "Some Synth", "Some Synth");
        }
        else
        {
            wrenB.unplug();
            tick();
            if (c.event == Event::foreignPortAppearsWhileAway)
            {
                foreign = std::make_unique<LiveController> (ports, Family::wrenB, "Some Synth", "Some Synth");
                tick();
            }
            wrenB.setMuted (false);
            wrenB.plugAgain();
        }
        // Reconnected: the handshake runs again (and a first read cut short is made again, silently).
        ASSERT_TRUE (tickToConnect());
        EXPECT_EQ (sent (identityRequest), 2);
        EXPECT_EQ (sent (wrenBRead), c.firstReadCutShort ? 2 : 1);
        EXPECT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 1);
        EXPECT_EQ (main->pageOf (DeviceModel::wrenB), page);
        EXPECT_EQ (announced(), 0);

        for (int reads = 1; reads <= 2; ++reads)
        {
            insideOf (*main).readButton().triggerClick();
            settle();
            EXPECT_EQ (announced(), reads);
        }
    }
}

TEST_F (LiveLinkTest, AnIbisSpacePortWithoutAnOutputIsReadLikeAnyOtherPort)
{
    makeLiveMain();
    // "Ibis " counts as an Ibis only while an output is open: alone, its input gets the silent read,
    // which finds no output.
    LiveController inputOnly (ports, Family::ibis, "Ibis ", "");
    tick();
    const juce::String readFailed ("Cannot read from device, please check the connectivity of your device");
    EXPECT_TRUE (pumpUntil ([&] { return RecordingPrompts::instance().countText (readFailed) > 0; }));
    settle();
    EXPECT_EQ (RecordingPrompts::instance().countText (readFailed), 1);
    EXPECT_EQ (insideOf (*main).link().transferState, 1);
}

TEST_F (LiveLinkTest, ABootModeControllerFoundOverHidIsSelectedUntilItLeaves)
{
    EmulatedHidBus bus;
    makeLiveMain();
    auto device = bus.plug ({"/dev/hidraw-boot", 0x6dcc, 0x6da8, "", 0, "KORVALIS", "Kestrel Update"});
    tick();
    EXPECT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 10);
    bus.unplug (device);
    tick();
    EXPECT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 0);
}

// A controller of the model already chosen that shows up in its boot mode is that model again: its page
// stays, with the edits not yet sent.
TEST_F (LiveLinkTest, ABootModeControllerOfTheChosenModelKeepsThePageAndItsUnsentEdits)
{
    struct Case
    {
        const char* name;
        int id;
        hid::DeviceInfo device;
        std::function<juce::uint8&(SettingsStores&)> edited; // a byte the user changed and has not sent
    };
    const Case cases[] = {
        {"Wren B",
         DeviceModel::wrenB,
         {"/n/boot", 0x6dcc, 0x6d67, "", 0, "KORVALIS", "Wren B"},
         [] (SettingsStores& s) -> juce::uint8& { return s.get<WrenBBlock>().bytes[17]; }},
        {"Wren A",
         DeviceModel::wrenA,
         {"/n/boot", 0x6dcc, 0x6d67, "", 0, "KORVALIS", "bootloader"},
         [] (SettingsStores& s) -> juce::uint8& { return s.get<WrenABlock>().bytes[11]; }},
        {"HeronB",
         DeviceModel::heronB,
         {"/n/boot", 0x6dcc, 0x6d84, "QJV6M1", 0, "KORVALIS", "bootloader"},
         [] (SettingsStores& s) -> juce::uint8& { return s.get<HeronBlock> (DeviceModel::heronB).bytes[8]; }},
        {"Midge",
         DeviceModel::midge,
         {"/n/boot", 0x6dcc, 0x6d94, "VHZ321", 0, "KORVALIS", "Midge DFU"},
         [] (SettingsStores& s) -> juce::uint8& { return s.get<MidgeBlock>().bytes[5]; }},
        {"Midge+",
         DeviceModel::midgeTwo,
         {"/n/boot", 0x6dcc, 0x6d94, "QZ321", 0, "KORVALIS", "Midge DFU"},
         [] (SettingsStores& s) -> juce::uint8& { return s.get<MidgeTwoBlock>().bytes[5]; }},
        {"Osprey",
         DeviceModel::osprey,
         {"/n/boot", 0x6dcc, 0x6dc9, "", 0, "KORVALIS", "Osprey DFU"},
         [] (SettingsStores& s) -> juce::uint8& { return s.get<OspreyBlock>().bytes[10]; }},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EmulatedHidBus bus;
        makeLiveMain();
        choose (c.id);
        auto* page = main->pageOf (c.id);
        ASSERT_NE (page, nullptr);
        auto& byte = c.edited (insideOf (*main).stores());
        ASSERT_NE (byte, 99);
        byte = 99;

        bus.plug (c.device);
        tick();
        EXPECT_EQ (insideOf (*main).deviceSelector().getSelectedId(), c.id);
        EXPECT_EQ (main->pageOf (c.id), page);
        EXPECT_EQ (c.edited (insideOf (*main).stores()), 99);
        main = nullptr;
        settle();
    }
}
