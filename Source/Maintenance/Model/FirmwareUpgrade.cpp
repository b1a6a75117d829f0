/*
 * Runs one firmware upgrade over USB HID in two stages. enterBootMode finds the controller among
 * the HID devices by maker vendor id and per-model name, and sends enter boot until the reply
 * reads done. transferFirmware waits for the boot loader to appear, sends each part through
 * sendPart, then sends restart. Plan::make builds what the run needs from FirmwareTables, and
 * behaviourOf gives each model's waits and switches. Every wait goes through the Waiter. The
 * stopped flag is shared by pause, readReply and run, so a stop ends the run at its next wait or
 * read.
 */
#include "FirmwareUpgrade.h"

#include "Link/BootDeviceScan.h"
#include "Link/DeviceModel.h"
#include "public/utils/DebugOutput.h"

#include <algorithm>

using namespace FirmwareReports;

namespace
{
// A Heron A, B or C boot loader may show either id; finding it named under the first one makes the
// upgrade send the alternate images.
constexpr juce::uint16 heronDfuProductId = 0x6D67, heronBootloaderProductId = 0x6D84;

// A model's bit; OR-ed bits make the model masks below, so one name row can serve several models.
constexpr int bit (int id)
{
    return 1 << id;
}

constexpr int heronGroup = bit (DeviceModel::heronA) | bit (DeviceModel::heronB) | bit (DeviceModel::heronC);
// Boot loaders that several Wren and Heron models share; their product ids tell them apart.
constexpr int sharedBootLoader =
    bit (DeviceModel::wrenA) | bit (DeviceModel::wrenB) | heronGroup | bit (DeviceModel::heronD);

// Which text of a device a stage compares: product compares getProduct, display compares the whole
// toString, and no skips the row in that stage.
enum Compare : char
{
    no = 0,
    product = 'p',
    display = 'd'
};

struct DeviceName
{
    const char* name;
    Compare stageOne, stageTwo;
    int models;
};

// The names an upgrade looks for, which text of the device each stage compares, and whose they are.
constexpr DeviceName deviceNames[] = {
    {"Satchel Satchel JZ25", display, product, bit (DeviceModel::wrenA)},
    {"Satchel Satchel JZ49", display, no, bit (DeviceModel::wrenB)},
    {"ROAMER KEYSLAB 49", product, product, bit (DeviceModel::wrenB)},
    {"Wren B", product, product, bit (DeviceModel::wrenB)},
    {"Wern B", product, no, bit (DeviceModel::wrenB)},
    {"Wren A", product, product, bit (DeviceModel::wrenA)},
    {"HeronA", product, no, heronGroup},
    {"HeronB", product, product, heronGroup},
    {"HeronC", product, product, heronGroup},
    {"HeronD", product, product, bit (DeviceModel::heronD)},
    {"KORVALIS bootloader", display, display, sharedBootLoader},
    {"KORVALIS DFU Device", product, product, sharedBootLoader},
    {"KORVALIS HeronA", display, display, heronGroup},
    {"KORVALIS HeronB", display, display, heronGroup},
    {"KORVALIS HeronC", display, display, heronGroup},
    {"KORVALIS HeronD", display, display, bit (DeviceModel::heronD)},
    {"KORVALIS Wern B", product, display, bit (DeviceModel::wrenB)},
    {"Ibis+", product, product, bit (DeviceModel::ibisSeries)},
    {"Ibis", product, product, bit (DeviceModel::ibisSeries)},
    {"Ibis ", product, product, bit (DeviceModel::ibisSeries)},
    {"IBIS SERIES DFU", product, product, bit (DeviceModel::ibisSeries)},
    {"WBJ89 Update", product, product, bit (DeviceModel::ibisSeries)},
    {"Midge DFU", product, product, bit (DeviceModel::midge) | bit (DeviceModel::midgeTwo)},
    {"Midge", product, product, bit (DeviceModel::midge)},
    {"Midge ", product, product, bit (DeviceModel::midge)},
    {"Midge+", product, product, bit (DeviceModel::midgeTwo)},
    {"Kestrel A", product, product, bit (DeviceModel::kestrel)},
    {"Kestrel B", product, product, bit (DeviceModel::kestrel)},
    {"Kestrel C", product, product, bit (DeviceModel::kestrel)},
    {"Kestrel D", product, product, bit (DeviceModel::kestrel)},
    {"KestrelI", product, product, bit (DeviceModel::kestrel)},
    {"Kestrel Update", product, product, bit (DeviceModel::kestrel)},
    {"KORVALIS Kestrel Update", product, product, bit (DeviceModel::kestrel)},
    {"Pipit A", product, product, bit (DeviceModel::pipit)},
    {"Pipit B", product, product, bit (DeviceModel::pipit)},
    {"Pipit C", product, product, bit (DeviceModel::pipit)},
    {"JPQ BOOT", product, product, bit (DeviceModel::pipit)},
    {"Osprey A", product, product, bit (DeviceModel::osprey)},
    {"Osprey B", product, product, bit (DeviceModel::osprey)},
    {"Osprey DFU", product, product, bit (DeviceModel::osprey)},
    {"bootloader", product, product, sharedBootLoader},
};

bool isHeronABC (int modelId)
{
    return (heronGroup & bit (modelId)) != 0;
}

bool nameMatches (const hid::DeviceInfo& device, int modelId, bool stageOne)
{
    for (auto& n : deviceNames)
    {
        // Names compare exactly, so "Ibis" and "Ibis " are separate rows. A row counts only if its
        // mask holds the model and the stage compares something.
        const auto how = stageOne ? n.stageOne : n.stageTwo;
        if (how == no || (n.models & bit (modelId)) == 0)
            continue;
        if ((how == product ? device.getProduct() : device.toString()) == n.name)
            return true;
    }
    return false;
}

bool isHeronBootId (juce::uint16 productId)
{
    return productId == heronDfuProductId || productId == heronBootloaderProductId;
}

// A boot loader stage 1 may find instead of the controller: the listed ids and a known boot name.
bool isNamedBootDevice (const hid::DeviceInfo& d, const FirmwareUpgrade::Plan& plan)
{
    const auto pid = d.getProductId();
    // The product id must be the plan's boot product id, or, for Heron A, B and C, either Heron
    // boot id; the name is checked by stage-two rules.
    return d.getVendorId() == plan.bootVendorId &&
           (pid == plan.bootProductId || (isHeronABC (plan.modelId) && isHeronBootId (pid))) &&
           nameMatches (d, plan.modelId, false);
}

// One device may list several interfaces: they count once, and the first one listed is used, as a
// look-up by its ids would open it.
juce::Array<hid::DeviceInfo> distinct (const juce::Array<hid::DeviceInfo>& found)
{
    juce::Array<hid::DeviceInfo> result;
    for (auto& d : found)
    {
        // Vendor id, product id and serial number together form the key, so two units with the
        // same ids but different serial numbers both stay.
        const bool seen = std::any_of (result.begin(), result.end(),
                                       [&d] (const hid::DeviceInfo& r)
                                       {
                                           return r.getVendorId() == d.getVendorId() &&
                                                  r.getProductId() == d.getProductId() &&
                                                  r.getSerialNumber() == d.getSerialNumber();
                                       });
        if (!seen)
            result.add (d);
    }
    return result;
}

void traceDevices (const juce::Array<hid::DeviceInfo>& devices, int runs)
{
    debugOutput ("LookForDevices " + juce::String (runs));
    for (auto& d : devices)
        debugOutput (juce::String (d.getVendorId()) + " ," + juce::String (d.getProductId()) + "  " + d.getProduct());
}

// Counted over every upgrade in this process and read only by the traces.
std::atomic<int> stageOneRuns{0}, stageTwoRuns{0};
} // namespace

FirmwareUpgrade::ModelBehaviour FirmwareUpgrade::behaviourOf (int modelId)
{
    using M = DeviceModel;
    struct Row
    {
        int firstModel, lastModel;
        ModelBehaviour behaviour;
    };
    // Rows span DeviceModel ids from firstModel to lastModel inclusive, so a range such as
    // kestrel..osprey takes in every id between them. The first matching row wins, and any other
    // model gets the default below.
    static constexpr Row rows[] = {
        {M::wrenB, M::wrenB, {false, 50, 100, false, 600, false}},
        {M::wrenA, M::wrenA, {false, 150, 100, false, 600, false}},
        {M::heronA, M::heronC, {true, 150, 100, false, 600, false}},
        {M::heronD, M::heronD, {false, 150, 100, true, 600, false}},
        {M::ibisSeries, M::ibisSeries, {true, 30, 100, false, 100, false}},
        {M::midge, M::midgeTwo, {false, 50, 100, true, 600, false}},
        {M::kestrel, M::osprey, {true, 50, 100, false, 600, true}},
        {M::pipit, M::pipit, {true, 50, 10, true, 600, true}},
    };
    for (const auto& row : rows)
        if (modelId >= row.firstModel && modelId <= row.lastModel)
            return row.behaviour;
    return {true, 50, 100, false, 600, false};
}

juce::Result FirmwareUpgrade::Plan::make (const FirmwareTables& tables, int selectedModelId, Plan& plan)
{
    // A mismatch returns before plan is reset, leaving the caller's plan untouched; later failures
    // leave it partly filled.
    if (selectedModelId == 0 || tables.getModelId() != selectedModelId)
        return juce::Result::fail ("the firmware loaded is not the selected model's");

    const int first = tables.getFirstFirmwareId(), last = tables.getLastFirmwareId();
    const auto behaviour = behaviourOf (selectedModelId);
    plan = {};
    plan.modelId = selectedModelId;
    // Boot ids come from the last firmware added and images from the first. With ids 5 and 6 in
    // the tables, boot ids are read at key 5 and images from slot 4 onward.
    plan.bootVendorId = tables.bootVendorIdOf (last);
    plan.bootProductId = tables.bootProductIdOf (last);
    plan.partCount = tables.getFirmwarePartCount();

    if (!BootDeviceScan::isMakerVendorId (plan.bootVendorId))
        return juce::Result::fail ("the boot loader's vendor id is not the maker's");
    if (plan.partCount < 1 || plan.partCount > maxParts)
        return juce::Result::fail ("no part to send");

    // Heron A, B and C take a single code, part code 1 of the tables, for every part of an
    // alternate upgrade.
    if (isHeronABC (selectedModelId))
        plan.alternatePartCode = tables.partCode (1);

    for (int p = 0; p < plan.partCount; ++p)
    {
        // With imagePerPart false, every part sends the image in slot first - 1; with it true,
        // part p takes slot first - 1 + p.
        const int slotPart = behaviour.imagePerPart ? p : 0;
        plan.images.add (tables.image (first, slotPart));
        plan.alternateImages.add (tables.alternateImage (first, slotPart));
        plan.partCodes.add (tables.partCode (p));
        // A failure here leaves images, alternates and codes filled up to this part.
        if (!isWholeBlockImage (plan.images[p]))
            return juce::Result::fail ("part " + juce::String (p) + " has no whole block");
    }
    return juce::Result::ok();
}

juce::Array<hid::DeviceInfo> FirmwareUpgrade::stageOneCandidates (const juce::Array<hid::DeviceInfo>& devices,
                                                                  const Plan& plan)
{
    juce::Array<hid::DeviceInfo> found;
    for (auto& d : devices)
        if (BootDeviceScan::isMakerVendorId (d.getVendorId()) &&
            (isNamedBootDevice (d, plan) || nameMatches (d, plan.modelId, true)))
            found.add (d);
    return distinct (found);
}

FirmwareUpgrade::BootSearch FirmwareUpgrade::findBootLoader (const juce::Array<hid::DeviceInfo>& devices,
                                                             const Plan& plan)
{
    BootSearch search;
    for (auto& d : devices)
        if (BootDeviceScan::isMakerVendorId (d.getVendorId()) && nameMatches (d, plan.modelId, false))
            search.namedProductId = d.getProductId();

    // Only a Heron A, B or C name on a Heron boot id replaces the plan's product id in the search
    // below.
    const auto productId =
        isHeronABC (plan.modelId) && isHeronBootId (search.namedProductId) ? search.namedProductId : plan.bootProductId;
    juce::Array<hid::DeviceInfo> withIds, named;
    for (auto& d : devices)
        if (BootDeviceScan::isMakerVendorId (d.getVendorId()) && d.getVendorId() == plan.bootVendorId &&
            d.getProductId() == productId)
        {
            withIds.add (d);
            if (nameMatches (d, plan.modelId, false))
                named.add (d);
        }
    // The name chooses before interfaces are merged: a nameless entry listed beside the boot loader
    // must not stand in for it.
    search.candidates = distinct (named.isEmpty() ? withIds : named);
    return search;
}

FirmwareUpgrade::FirmwareUpgrade (Plan p, Timing t, Waiter& w, Observer& o)
    : plan (std::move (p)), timing (t), waiter (w), observer (o), behaviour (behaviourOf (plan.modelId))
{
}

FirmwareUpgrade::Outcome FirmwareUpgrade::run()
{
    // Stage two runs only after stage one succeeded. A stop seen anywhere turns the kind into
    // stopped, and stop failures carry empty reasons, so they log nothing.
    auto outcome = enterBootMode();
    if (outcome.kind == Outcome::Kind::success)
        outcome = transferFirmware();
    if (stopped)
        outcome.kind = Outcome::Kind::stopped;
    if (outcome.kind != Outcome::Kind::success && outcome.reason.isNotEmpty())
        debugOutput ("Upgrade failed: " + outcome.reason);
    // Reported with every outcome, including a failure after the long wait was made.
    outcome.firstBlockWaitMade = firstBlockWaitMade;
    return outcome;
}

bool FirmwareUpgrade::pause (int specifiedMilliseconds)
{
    // The wait is scaled by timing.waitScale, so 600 ms at scale 0.5 waits 300 ms. Once stopped is
    // set, later pauses return false at once without waiting.
    if (!stopped && !waiter.wait (juce::roundToInt (specifiedMilliseconds * timing.waitScale)))
        stopped = true;
    return !stopped;
}

double FirmwareUpgrade::deadlineAfter (int milliseconds) const
{
    return juce::Time::getMillisecondCounterHiRes() + milliseconds;
}

bool FirmwareUpgrade::timeIsUp (double deadline) const
{
    // Strictly later: a check at the deadline itself still counts as in time.
    return juce::Time::getMillisecondCounterHiRes() > deadline;
}

FirmwareUpgrade::Outcome FirmwareUpgrade::failure (juce::String reason, bool warning)
{
    Outcome o;
    o.warning = warning;
    o.reason = std::move (reason);
    return o;
}

FirmwareUpgrade::Outcome FirmwareUpgrade::fail (hid::DeviceIO& io, juce::String reason, bool warning)
{
    // The device is closed before the outcome is built, so no failure passing through here leaves
    // the connection open.
    io.disconnect();
    return failure (std::move (reason), warning);
}

bool FirmwareUpgrade::readReply (hid::DeviceIO& io, Report& reply)
{
    // A stop request ends the read before it is tried and marks the run stopped.
    if (stopped || waiter.stopRequested())
    {
        stopped = true;
        return false;
    }
    if (io.read (reply.data()).wasOk())
        return true;
    // A failed read is retried unless the device has gone.
    const auto& info = io.getDeviceInfo();
    // A failed read with the device still listed returns true, and the caller then judges the
    // reply buffer as it stands.
    return hid::isDevicePresent (info.vendorId, info.productId);
}

FirmwareUpgrade::Outcome FirmwareUpgrade::enterBootMode()
{
    const auto devices = hid::getDeviceList();
    traceDevices (devices, ++stageOneRuns);
    const auto candidates = stageOneCandidates (devices, plan);

    if (candidates.isEmpty())
        return failure ("no controller found");

    Outcome done;
    done.kind = Outcome::Kind::success;
    // Boot loaders only: the controller is in boot mode already, and stage 2 chooses among them.
    if (std::all_of (candidates.begin(), candidates.end(),
                     [this] (const hid::DeviceInfo& d) { return isNamedBootDevice (d, plan); }))
        return done;
    if (candidates.size() != 1)
        return failure ("more than one controller found");

    const auto& device = candidates.getReference (0);

    auto io = hid::connect (device);
    if (!io.hasDevice() || io.setNonBlocking().failed())
        return fail (io, "the controller cannot be opened");

    // One deadline covers every round of write, wait and read, not each round on its own.
    const auto deadline = deadlineAfter (timing.replyLimit);
    const auto report = enterBootReport();
    for (;;)
    {
        if (auto r = io.write (report.data(), report.size()); r.failed())
        {
            debugOutput ("Couldn't write to device: " + r.getErrorMessage());
            return fail (io, "enter boot not written");
        }
        if (!pause (enterBootWait))
            return fail (io, {});

        // A controller already restarting answers nothing: the buffer then says done.
        auto reply = replyBuffer (0);
        // The read's result is ignored; only byte 5 of the buffer decides.
        io.read (reply.data());
        if (enterBootDone (reply))
            break;
        if (timeIsUp (deadline))
            return fail (io, "the controller did not enter boot mode");
    }
    io.disconnect();
    return done;
}

FirmwareUpgrade::Outcome FirmwareUpgrade::transferFirmware()
{
    traceDevices (hid::getDeviceList(), ++stageTwoRuns);
    // The first look for the boot loader comes only after bootDeviceWait; later looks come every
    // lookInterval until bootDeviceLimit runs out.
    if (!pause (bootDeviceWait))
        return failure ({});

    const auto deadline = deadlineAfter (timing.bootDeviceLimit);
    BootSearch found;
    for (;;)
    {
        found = findBootLoader (hid::getDeviceList(), plan);
        if (!found.candidates.isEmpty())
            break;
        if (timeIsUp (deadline))
            return failure ("the boot loader did not appear");
        if (!pause (timing.lookInterval))
            return failure ({});
    }

    const auto& device = found.candidates.getReference (0);
    // The alternate images and code are used only when a Heron A, B or C boot loader was found
    // named under heronDfuProductId.
    const bool alternate = isHeronABC (plan.modelId) && found.namedProductId == heronDfuProductId;
    const auto& images = alternate ? plan.alternateImages : plan.images;
    // Every image is checked before the device is opened, because an alternate that was not whole
    // blocks was stored empty.
    for (auto& image : images)
        if (!isWholeBlockImage (image))
            return failure ("no image for this boot loader");

    auto io = hid::connect (device);
    if (!io.hasDevice() || io.setNonBlocking().failed())
        return fail (io, "the boot loader cannot be opened", false);

    for (int p = 0; p < plan.partCount; ++p)
    {
        // An alternate upgrade sends its one alternate part code with each part.
        const auto code = alternate ? plan.alternatePartCode : plan.partCodes[p];
        auto outcome = sendPart (io, p, images[p], code);
        if (outcome.kind != Outcome::Kind::success)
            return outcome;
    }

    debugOutput ("ccccccccccccccccccc");
    const auto restart = restartReport();
    // The restart write's result is not checked: success is returned either way.
    io.write (restart.data(), restart.size());
    io.disconnect();
    Outcome done;
    done.kind = Outcome::Kind::success;
    return done;
}

FirmwareUpgrade::Outcome FirmwareUpgrade::sendPart (hid::DeviceIO& io, int part, const juce::String& image,
                                                    juce::uint16 partCode)
{
    // Images are whole blocks of hexadecimal text (checked when planned), so they are read once.
    const auto bytes = imageBytes (image);
    // An 8192-character image gives 4096 bytes and so 4 blocks; a whole-block image always gives
    // at least one block.
    const int blockCount = (int)(bytes.size() / blockSize);
    // This one deadline covers the whole start exchange, resends included.
    const auto deadline = deadlineAfter (timing.replyLimit);

    for (;;)
    {
        const auto start = startReport (part, blockCount);
        if (auto r = io.write (start.data(), start.size()); r.failed())
        {
            debugOutput ("Couldn't write to device: " + r.getErrorMessage());
            return fail (io, "start not written");
        }
        if (!pause (startWait))
            return fail (io, {});

        auto reply = replyBuffer (part);
        auto status = Status::notYet;
        while (status == Status::notYet)
        {
            if (!readReply (io, reply))
                return fail (io, "the boot loader has gone");
            status = startStatus (reply);
            if (status == Status::notYet && timeIsUp (deadline))
                return fail (io, "no answer to start");
        }
        if (status == Status::accepted)
            break;
        // Start again resends the start report until the deadline passes; any other status ends
        // the part.
        if (status != Status::startAgain || timeIsUp (deadline))
            return fail (io, "start refused");
    }
    debugOutput ("aaaaaaaaaaaaaaa ");

    for (int i = 0; i < blockCount; ++i)
    {
        const auto data = dataReport (part, i, blockCount, bytes.data() + (size_t)i * blockSize);
        const auto done = blockDoneReport (part, i, blockCount);
        auto reply = replyBuffer (part);

        if (io.write (data.data(), data.size()).failed())
            return fail (io, "block not written");
        // The bytes read here are discarded, because the reply is reset to a fresh buffer before
        // polling.
        io.read (reply.data()); // the reply to a data report says nothing
        if (io.write (done.data(), done.size()).failed())
            return fail (io, "block done not written");

        // The long wait comes at most once per FirmwareUpgrade, on the first block sent, and never
        // when the plan says it was done already.
        const bool longWait = behaviour.longFirstBlock && !plan.firstBlockWaitDone && !firstBlockWaitMade;
        if (!pause (longWait ? firstBlockWait : behaviour.blockDoneWait))
            return fail (io, {});
        firstBlockWaitMade = firstBlockWaitMade || longWait;

        const auto blockDeadline = deadlineAfter (timing.replyLimit);
        // Each poll reads, then waits pollInterval, then judges the reply; each block gets its own
        // replyLimit deadline.
        for (reply = replyBuffer (part);;)
        {
            if (!readReply (io, reply))
                return fail (io, "the boot loader has gone", false);
            if (!pause (behaviour.pollInterval))
                return fail (io, {});
            const auto status = blockDoneStatus (reply);
            if (status == Status::accepted)
                break;
            // Status zero polls again only for models whose behaviour allows it; otherwise it
            // fails like a refusal.
            if (status == Status::refused || (status == Status::zero && !behaviour.zeroPollsAgain))
                return fail (io, "block " + juce::String (i) + " refused", false);
            if (timeIsUp (blockDeadline))
                return fail (io, "no answer to block " + juce::String (i), false);
        }
        debugOutput ("bbbbbbbbbbbbbb");

        // Finish follows only the last block, and that block reaches the observer only after
        // finish is accepted.
        if (i == blockCount - 1)
        {
            const auto finish = finishReport (part, i, blockCount, partCode);
            if (io.write (finish.data(), finish.size()).failed())
                return fail (io, "finish not written");
            if (!pause (behaviour.finishWait))
                return fail (io, {});

            const auto finishDeadline = deadlineAfter (timing.replyLimit);
            auto status = Status::notYet;
            for (reply = replyBuffer (part); status == Status::notYet;)
            {
                if (!readReply (io, reply))
                    return fail (io, "the boot loader has gone");
                status = finishStatus (reply);
                if (status == Status::notYet && timeIsUp (finishDeadline))
                    return fail (io, "no answer to finish");
            }
            if (status != Status::accepted)
                return fail (io, "part " + juce::String (part) + " not accepted");
        }
        observer.blockAccepted (part, i, blockCount);
    }

    Outcome done;
    done.kind = Outcome::Kind::success;
    return done;
}
