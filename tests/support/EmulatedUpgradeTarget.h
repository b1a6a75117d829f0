#pragma once

#include "EmulatedHidBus.h"

#include <memory>

// A controller on the emulated HID bus that takes a firmware upgrade. In normal mode it answers the
// enter-boot report, leaves the bus and comes back as its boot loader, with the boot product id and
// string. The boot loader checks the checksum of every report, takes the start, data, block-done and
// finish reports, keeps the blocks per part, and on the restart report comes back in normal mode.
// It can be made to fail at any step.
class EmulatedUpgradeTarget
{
public:
    using Bytes = EmulatedHidDevice::Bytes;

    enum class Step
    {
        enterBoot,
        comeBack, // the boot loader appearing after enter boot
        start,
        data,
        blockDone,
        finish,
        restart
    };

    enum class Fault
    {
        none,
        gone,        // the device leaves the bus at this step: reads and writes fail from then on
        badChecksum, // the device answers as if the report's checksum were wrong
        silent       // the device says "not yet" for ever
    };

    EmulatedUpgradeTarget (EmulatedHidBus& bus, hid::DeviceInfo normalMode, hid::DeviceInfo bootMode,
                           bool startsInBootMode = false);
    // Lets a held upgrade go.
    ~EmulatedUpgradeTarget();

    // The fault at a step; for data and block done, at that block of that part.
    void failAt (Step step, Fault fault, int block = 0, int part = 0);
    // Every start, block-done and finish report is first answered "not yet" this often.
    void setNotYetReplies (int count);
    // The status byte of a block-done "not yet" (1; some boot loaders say 0).
    void setBlockDoneNotYetStatus (int status);
    // The boot loader leaves the bus now: reads and writes on its open handle fail from then on.
    void leaveBus();
    // The next enter-boot report is taken only once letGo() is called, so that the upgrade cannot end
    // before a test has seen it running. The writer waits holding the HID connection's lock; after 10 s
    // it goes on alone, and heldTooLong() says so.
    void holdEnterBoot();
    void letGo();
    bool heldTooLong() const;

    bool isInBootMode() const;
    bool restarted() const;
    Bytes receivedImage (int part) const;
    // Part codes of the finish reports, in order.
    std::vector<int> finishCodes() const;
    int badChecksums() const;
    int startReports() const;
    // Enter-boot reports written to either face.
    int enterBootReports() const;
    // Every report written to either face of the controller, in order.
    std::vector<Bytes> writtenReports() const;

private:
    struct State;
    std::shared_ptr<State> state;
};
