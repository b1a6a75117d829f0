/*
 * Emulates a controller with two HID faces on an EmulatedHidBus: a normal face and a boot-loader
 * face. It records every report an upgrader writes to either face. State is shared through a
 * shared_ptr and owns both faces, the recorded reports, each part's received image and the fault
 * settings. Device handlers reach State through weak pointers and take its lock, as do the test's
 * setters and queries. An enter-boot report to the normal face swaps in the boot face, whose
 * start, data, block-done and finish reports build per-part images; a restart report brings the
 * normal face back. One Fault at a time is armed, matched by step, block and part.
 */
#include "EmulatedUpgradeTarget.h"

#include <chrono>
#include <condition_variable>

namespace
{
using Bytes = EmulatedHidDevice::Bytes;

// Builds a command-sized reply of zeros with the report id in byte 0 and each listed offset set;
// replyWith (0x60, {{5, 1}}) has byte 0 set to 0x60, byte 5 set to 1 and every other byte 0.
Bytes replyWith (int reportId, std::initializer_list<std::pair<size_t, juce::uint8>> bytes)
{
    Bytes reply (EmulatedHidDevice::commandReportSize, 0);
    reply[0] = (juce::uint8)reportId;
    for (auto& [offset, value] : bytes)
        reply[offset] = value;
    return reply;
}

// Reads a little-endian 16-bit value: bytes 0x34 then 0x12 at the offset give 0x1234.
int read16 (const Bytes& r, size_t offset)
{
    return r[offset] | (r[offset + 1] << 8);
}
} // namespace

// Derives from enable_shared_from_this so the plug methods can give weak pointers to the device
// handlers; State must already be owned by a shared_ptr before either plug method runs, which the
// constructor below ensures.
struct EmulatedUpgradeTarget::State : std::enable_shared_from_this<State>
{
    EmulatedHidBus& bus;
    const hid::DeviceInfo normalInfo, bootInfo;

    // Guards every field below up to holdLock; the report handlers and the public setters and
    // queries, apart from the hold ones, take it.
    mutable std::mutex lock;
    std::shared_ptr<EmulatedHidDevice> normal, boot;
    Step faultStep = Step::enterBoot;
    Fault fault = Fault::none;
    int faultBlock = 0, faultPart = 0;
    int notYetReplies = 0;
    juce::uint8 blockDoneNotYet = 1;
    bool inBootMode = false, hasRestarted = false;
    // Keyed by part; each image grows in 1024-byte steps as blocks arrive and is erased by that
    // part's next start report.
    std::map<int, Bytes> images;
    std::vector<int> codes;
    std::vector<Bytes> written;
    int badChecksums = 0, starts = 0, enterBoots = 0;
    // A data report that was refused: its block-done answers the same.
    Fault pendingBlockFault = Fault::none;

    // Apart from the lock above, which the test's queries take while the writer is held.
    std::mutex holdLock;
    std::condition_variable holdChanged;
    bool holding = false, heldTooLong = false;

    // Blocks the writer of an enter-boot report for at most 10 seconds while a hold is set,
    // marking heldTooLong on timeout; either way it clears holding, so a hold covers one
    // enter-boot report only.
    void waitWhileHeld()
    {
        std::unique_lock<std::mutex> guard (holdLock);
        if (holding && !holdChanged.wait_for (guard, std::chrono::seconds (10), [this] { return !holding; }))
            heldTooLong = true;
        holding = false;
    }

    void letGo()
    {
        {
            const std::lock_guard<std::mutex> guard (holdLock);
            holding = false;
        }
        holdChanged.notify_all();
    }

    State (EmulatedHidBus& b, hid::DeviceInfo n, hid::DeviceInfo bt) : bus (b), normalInfo (n), bootInfo (bt) {}

    // Matches only when a Fault is armed and step, block and part all equal the armed ones;
    // callers that pass no block or part match only a fault armed with block 0 and part 0, so
    // failAt for start or finish must keep block at 0.
    bool faultHere (Step step, int block = 0, int part = 0) const
    {
        return fault != Fault::none && faultStep == step && block == faultBlock && part == faultPart;
    }

    // Makes later reads and writes on the face fail before unplugging it, so a handle the host
    // still holds sees errors rather than old replies.
    static void leave (EmulatedHidBus& bus, const std::shared_ptr<EmulatedHidDevice>& device)
    {
        device->setReadFailure (EmulatedHidDevice::Failure::error, "device gone");
        device->setWriteFailure (EmulatedHidDevice::Failure::error, "device gone");
        bus.unplug (device);
    }

    void plugNormal()
    {
        normal = bus.plug (normalInfo);
        inBootMode = false;
        // The handler keeps only a weak pointer: a report arriving after the target is gone is
        // ignored, and the bus does not keep State alive.
        std::weak_ptr<State> weak = shared_from_this();
        normal->onCommandReport (
            [weak] (EmulatedHidDevice& d, const Bytes& r)
            {
                if (auto s = weak.lock())
                    s->normalCommand (d, r);
            });
    }

    void plugBoot()
    {
        boot = bus.plug (bootInfo);
        inBootMode = true;
        std::weak_ptr<State> weak = shared_from_this();
        // One handler serves both command and data reports; bootReport tells them apart by report
        // size.
        auto handler = [weak] (EmulatedHidDevice& d, const Bytes& r)
        {
            if (auto s = weak.lock())
                s->bootReport (d, r);
        };
        boot->onCommandReport (handler);
        boot->onDataReport (handler);
    }

    // Records every report to the normal face, but only an enter-boot report, with byte 1 equal to
    // 1 and byte 5 equal to 0, changes anything.
    void normalCommand (EmulatedHidDevice& device, const Bytes& r)
    {
        // The hold wait runs before lock is taken, so test queries made while the writer is held
        // are not blocked.
        if (r[1] == 1 && r[5] == 0)
            waitWhileHeld();
        const std::lock_guard<std::mutex> sl (lock);
        written.push_back (r);
        if (r[1] != 1 || r[5] != 0)
            return;
        ++enterBoots;
        // A bad checksum or any Fault armed at enterBoot refuses the request; only gone makes the
        // face leave, and otherwise a refusal reply is left standing.
        if (r[63] != EmulatedHidDevice::expectedChecksum (r) || faultHere (Step::enterBoot))
        {
            if (fault == Fault::gone && faultHere (Step::enterBoot))
                leave (bus, normal);
            else
                device.setStandingReply (replyWith (0x60, {{5, 1}}));
            return;
        }
        // The controller restarts into its boot loader: the normal face leaves the bus at once.
        leave (bus, normal);
        // With a comeBack fault armed, neither face is on the bus afterwards and inBootMode stays
        // false.
        if (!faultHere (Step::comeBack))
            plugBoot();
    }

    // Queues notYetReplies copies of the not-yet reply ahead of the standing final one; with a
    // count of 2 the upgrader reads not yet twice, then the final reply from then on.
    void answer (EmulatedHidDevice& device, const Bytes& notYet, Bytes final)
    {
        for (int i = 0; i < notYetReplies; ++i)
            device.queueReply (notYet);
        device.setStandingReply (std::move (final));
    }

    // Applies a fault to a command's answer; false when there is none.
    bool faulted (EmulatedHidDevice& device, Fault f, Bytes refused, Bytes notYet)
    {
        switch (f)
        {
        case Fault::gone:
            // Every caller handles boot-face reports, so gone always removes the boot face.
            leave (bus, boot);
            return true;
        case Fault::badChecksum:
            device.setStandingReply (std::move (refused));
            return true;
        case Fault::silent:
            // The not-yet reply stays standing, so polling never sees a final answer.
            device.setStandingReply (std::move (notYet));
            return true;
        case Fault::none:
            break;
        }
        return false;
    }

    void bootReport (EmulatedHidDevice& device, const Bytes& r)
    {
        const std::lock_guard<std::mutex> sl (lock);
        written.push_back (r);
        const bool checksumOk = r[63] == EmulatedHidDevice::expectedChecksum (r);
        badChecksums += checksumOk ? 0 : 1;

        if (r.size() == EmulatedHidDevice::dataReportSize)
        {
            // A data report's part is its report id minus 0x70 and its block number is at byte 10;
            // id 0x71 carrying block 3 is part 1, block 3.
            const int part = r[0] - 0x70, block = read16 (r, 10);
            const bool here = faultHere (Step::data, block, part);
            // Kept for the block-done report that follows; each data report overwrites it, so only
            // the latest one before a block-done decides that answer.
            pendingBlockFault = !checksumOk ? Fault::badChecksum : here ? fault : Fault::none;
            if (here && fault == Fault::gone)
                leave (bus, boot);
            if (pendingBlockFault != Fault::none)
                return;
            auto& image = images[part];
            // Block 3 lands at offset 3072 and the image grows, zero-filled, to at least 4096
            // bytes, so blocks may arrive in any order; the payload starts at byte 64 of the
            // report.
            const auto at = (size_t)block * 1024;
            if (image.size() < at + 1024)
                image.resize (at + 1024, 0);
            std::copy (r.begin() + 64, r.end(), image.begin() + (std::ptrdiff_t)at);
            return;
        }

        // A command report carries its part as report id minus 0x60, its command at byte 1 and its
        // block at byte 10.
        const int id = r[0], part = id - 0x60, block = read16 (r, 10);
        const auto refused = replyWith (id, {{1, 2}, {2, 3}});
        switch (r[1])
        {
        case 1:
            // An enter-boot report reaching the boot loader counts too: it was sent to the wrong face.
            if (r[5] == 0)
                ++enterBoots;
            // A restart report with a good checksum swaps back to the normal face; with any Fault
            // armed at restart it is ignored and no reply is set.
            if (r[5] == 1 && checksumOk && !faultHere (Step::restart))
            {
                hasRestarted = true;
                leave (bus, boot);
                plugNormal();
            }
            break;
        case 2:
            ++starts;
            // A start's refusal reply differs in byte 1 from the shared refused reply used by
            // block-done and finish.
            if (faulted (device,
                         checksumOk ? (faultHere (Step::start, 0, part) ? fault : Fault::none) : Fault::badChecksum,
                         replyWith (id, {{1, 3}, {2, 3}}), replyWith (id, {{1, 1}, {2, 2}})))
                return;
            // Erasing the part's image means a repeated start for the same part begins from an
            // empty image.
            images.erase (part);
            answer (device, replyWith (id, {{1, 1}, {2, 2}}), replyWith (id, {{1, 2}, {2, 2}}));
            break;
        case 4:
        {
            // A bad checksum on the block-done report wins, then a Fault armed at this block and
            // part, then whatever the preceding data report left pending.
            auto f = !checksumOk                                ? Fault::badChecksum
                     : faultHere (Step::blockDone, block, part) ? fault
                                                                : pendingBlockFault;
            // Cleared so a pending outcome applies to one block-done only.
            pendingBlockFault = Fault::none;
            if (faulted (device, f, refused, replyWith (id, {{2, 1}})))
                return;
            answer (device, replyWith (id, {{2, blockDoneNotYet}}), replyWith (id, {{1, 2}, {2, 2}}));
            break;
        }
        case 5:
            if (faulted (device,
                         checksumOk ? (faultHere (Step::finish, 0, part) ? fault : Fault::none) : Fault::badChecksum,
                         refused, replyWith (id, {{2, 1}})))
                return;
            // The part code at bytes 14 and 15 is logged only for a finish that is not faulted.
            codes.push_back (read16 (r, 14));
            answer (device, replyWith (id, {{2, 1}}), replyWith (id, {{1, 2}, {2, 2}}));
            break;
        default:
            break;
        }
    }
};

// Both plug methods run under the lock that every report handler also takes, so no report is
// handled before the first face is set up.
EmulatedUpgradeTarget::EmulatedUpgradeTarget (EmulatedHidBus& bus, hid::DeviceInfo normalMode, hid::DeviceInfo bootMode,
                                              bool startsInBootMode)
    : state (std::make_shared<State> (bus, std::move (normalMode), std::move (bootMode)))
{
    const std::lock_guard<std::mutex> sl (state->lock);
    if (startsInBootMode)
        state->plugBoot();
    else
        state->plugNormal();
}

// Frees a writer waiting in waitWhileHeld so it need not wait out the 10 seconds; the strong
// pointer the handler took from its weak one keeps State alive until it returns.
EmulatedUpgradeTarget::~EmulatedUpgradeTarget()
{
    state->letGo();
}

// Only sets the flag; the next enter-boot report to the normal face waits on it, and waitWhileHeld
// clears it again.
void EmulatedUpgradeTarget::holdEnterBoot()
{
    const std::lock_guard<std::mutex> guard (state->holdLock);
    state->holding = true;
}

void EmulatedUpgradeTarget::letGo()
{
    state->letGo();
}

bool EmulatedUpgradeTarget::heldTooLong() const
{
    const std::lock_guard<std::mutex> guard (state->holdLock);
    return state->heldTooLong;
}

// Replaces any earlier setting; the fault stays armed for every later report that matches, not
// just the first.
void EmulatedUpgradeTarget::failAt (Step step, Fault fault, int block, int part)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->faultStep = step;
    state->fault = fault;
    state->faultBlock = block;
    state->faultPart = part;
}

// Applies to answers set up from now on; replies already queued on a device are left as they are.
void EmulatedUpgradeTarget::setNotYetReplies (int count)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->notYetReplies = count;
}

void EmulatedUpgradeTarget::setBlockDoneNotYetStatus (int status)
{
    const std::lock_guard<std::mutex> sl (state->lock);
    state->blockDoneNotYet = (juce::uint8)status;
}

// Removes only the boot face, and does nothing before the boot face was first plugged.
void EmulatedUpgradeTarget::leaveBus()
{
    const std::lock_guard<std::mutex> sl (state->lock);
    if (state->boot != nullptr)
        State::leave (state->bus, state->boot);
}

bool EmulatedUpgradeTarget::isInBootMode() const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    return state->inBootMode;
}

bool EmulatedUpgradeTarget::restarted() const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    return state->hasRestarted;
}

// Returns a copy, empty when no data reached the part or its latest start erased it.
EmulatedUpgradeTarget::Bytes EmulatedUpgradeTarget::receivedImage (int part) const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    auto found = state->images.find (part);
    return found != state->images.end() ? found->second : Bytes{};
}

std::vector<int> EmulatedUpgradeTarget::finishCodes() const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    return state->codes;
}

int EmulatedUpgradeTarget::badChecksums() const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    return state->badChecksums;
}

int EmulatedUpgradeTarget::startReports() const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    return state->starts;
}

int EmulatedUpgradeTarget::enterBootReports() const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    return state->enterBoots;
}

// Both faces' reports in one list, in arrival order, including refused and faulted ones.
std::vector<EmulatedUpgradeTarget::Bytes> EmulatedUpgradeTarget::writtenReports() const
{
    const std::lock_guard<std::mutex> sl (state->lock);
    return state->written;
}
