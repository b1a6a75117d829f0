#pragma once

#include "FirmwareReports.h"
#include "FirmwareTables.h"
#include "juce_hid/hid/juce_hid.h"

// A firmware upgrade over USB HID: the controller is told to enter boot mode, its boot loader is
// found again, and every part is sent block by block before the restart. It runs on a worker thread;
// every wait has a time limit and the waits themselves go through a Waiter, so a stop request ends it
// at once and tests can count the waits instead of sleeping them.
class FirmwareUpgrade
{
public:
    // Sleeps of the worker. False when the upgrade must stop.
    class Waiter
    {
    public:
        virtual ~Waiter() = default;
        virtual bool wait (int milliseconds) = 0;
        // Asked between replies read back to back, where no wait is made.
        virtual bool stopRequested() { return false; }
    };

    class Observer
    {
    public:
        virtual ~Observer() = default;
        // After block `block` of `blockCount` of part `part` has been accepted.
        virtual void blockAccepted (int part, int block, int blockCount) = 0;
    };

    struct Timing
    {
        // Applied to every wait the boot loaders specify (tests and the benchmark use 0).
        double waitScale = 1.0;
        // How long the boot loader may take to come back, to answer, or to leave "not yet".
        int bootDeviceLimit = 10000;
        int replyLimit = 20000;
        int lookInterval = 100;
    };

    // What one upgrade sends, taken from the firmware tables when the user confirms.
    struct Plan
    {
        int modelId = 0;
        // The boot loader's ids as the firmware list gives them.
        juce::uint16 bootVendorId = 0, bootProductId = 0;
        int partCount = 0;
        juce::StringArray images, alternateImages;
        juce::Array<juce::uint16> partCodes;
        juce::uint16 alternatePartCode = 0;
        // The long wait after a first block has been made since the last successful upgrade.
        bool firstBlockWaitDone = false;

        // Refuses to plan when the tables are not those of the selected model, hold no part, or a part
        // the model would send is not whole blocks.
        static juce::Result make (const FirmwareTables&, int selectedModelId, Plan& plan);
    };

    struct Outcome
    {
        enum class Kind
        {
            success,
            failed,
            stopped
        };
        Kind kind = Kind::failed;
        // Failures the user is told about with a warning icon (the others have none).
        bool warning = true;
        juce::String reason;
        bool firstBlockWaitMade = false;
    };

    // The waits one model's boot loader asks for.
    struct ModelBehaviour
    {
        bool imagePerPart;   // false: every part sends the first entry's first image
        int blockDoneWait;   // after each block-done report
        int pollInterval;    // between block-done replies that say "not yet"
        bool zeroPollsAgain; // block-done status 0: "not yet" (true) or a failure
        int finishWait;      // after the finish report
        bool longFirstBlock; // the first block of an upgrade waits firstBlockWait
    };
    static constexpr int enterBootWait = 500, bootDeviceWait = 2000, startWait = 200, firstBlockWait = 7000;
    static ModelBehaviour behaviourOf (int modelId);

    // Which devices an upgrade of that model would use in normal or boot mode (stage 1): only the
    // maker's vendor id with a known name or the listed boot ids count.
    static juce::Array<hid::DeviceInfo> stageOneCandidates (const juce::Array<hid::DeviceInfo>&, const Plan&);

    // The boot loader after the controller has restarted (stage 2). It is found by the listed boot ids
    // whatever it is named; a known name only chooses among several devices with those ids, and among
    // equals (devices or one device's interfaces) the first listed is taken. Heron A, B and C boot
    // loaders found by name at 0x6D67 or 0x6D84 are taken at that id instead.
    struct BootSearch
    {
        // In the order taken: the first is opened.
        juce::Array<hid::DeviceInfo> candidates;
        // The product id of the last device found by name, 0 when none: 0x6D67 picks a Heron's
        // alternate image and part code.
        juce::uint16 namedProductId = 0;
    };
    static BootSearch findBootLoader (const juce::Array<hid::DeviceInfo>&, const Plan&);

    FirmwareUpgrade (Plan, Timing, Waiter&, Observer&);

    // Both stages, on the calling (worker) thread.
    Outcome run();

private:
    Outcome enterBootMode();
    Outcome transferFirmware();
    Outcome sendPart (hid::DeviceIO&, int part, const juce::String& image, juce::uint16 partCode);
    bool pause (int specifiedMilliseconds);
    bool timeIsUp (double deadline) const;
    double deadlineAfter (int milliseconds) const;
    // Reads one reply; false when the read failed and the device is gone.
    bool readReply (hid::DeviceIO&, FirmwareReports::Report& reply);
    Outcome failure (juce::String reason, bool warning = true);
    Outcome fail (hid::DeviceIO&, juce::String reason, bool warning = true);

    Plan plan;
    Timing timing;
    Waiter& waiter;
    Observer& observer;
    ModelBehaviour behaviour;
    bool stopped = false;
    bool firstBlockWaitMade = false;

    JUCE_DECLARE_NON_COPYABLE (FirmwareUpgrade)
};
