#include <gtest/gtest.h>

#include "EmulatedUpgradeTarget.h"
#include "FirmwareSamples.h"
#include "Maintenance/Model/FirmwareUpgrade.h"
#include "public/utils/DebugOutput.h"

using namespace FirmwareSamples;
using Step = EmulatedUpgradeTarget::Step;
using Fault = EmulatedUpgradeTarget::Fault;
using Kind = FirmwareUpgrade::Outcome::Kind;

namespace
{
// Counts the waits the boot loaders ask for instead of sleeping them.
struct CountingWaiter final : FirmwareUpgrade::Waiter
{
    bool wait (int ms) override
    {
        waits.push_back (ms);
        if (onWait)
            onWait (ms);
        return true;
    }
    std::vector<int> waits;
    // What happens on the bus while the upgrade waits.
    std::function<void (int ms)> onWait;
};

struct Progress final : FirmwareUpgrade::Observer
{
    void blockAccepted (int part, int block, int blockCount) override
    {
        steps.push_back (part * 1000 + block);
        lastCount = blockCount;
    }
    std::vector<int> steps;
    int lastCount = 0;
};

class FirmwareUpgradeRun : public ::testing::Test
{
protected:
    FirmwareUpgrade::Outcome upgrade (const FirmwareTables& tables, int modelId, bool firstBlockWaitDone = false)
    {
        FirmwareUpgrade::Plan plan;
        const auto planned = FirmwareUpgrade::Plan::make (tables, modelId, plan);
        EXPECT_TRUE (planned.wasOk()) << planned.getErrorMessage();
        plan.firstBlockWaitDone = firstBlockWaitDone;
        FirmwareUpgrade run (plan, timing, waiter, progress);
        return run.run();
    }

    EmulatedHidBus bus;
    ScopedDebugCapture trace;
    CountingWaiter waiter;
    Progress progress;
    // The waits are counted, not slept; the limits are real time.
    FirmwareUpgrade::Timing timing{1.0, 300, 300, 10};
};
} // namespace

// The image each model's boot loader takes for part p: its own, or the first part's for every part.
bool sendsImagePerPart (int modelId)
{
    using M = DeviceModel;
    switch (modelId)
    {
    case M::wrenB:
    case M::wrenA:
    case M::heronD:
    case M::midge:
    case M::midgeTwo:
        return false;
    default:
        return true;
    }
}

TEST_F (FirmwareUpgradeRun, EveryModelWithFirmwareIsUpgradedAndRestarts)
{
    // Boot loaders are found by the listed ids whatever they are named.
    const char* bootNames[] = {nullptr, "bootloader", "KORVALIS DFU Device", "Some Loader"};
    for (auto c : controllers())
        for (auto* name : bootNames)
        {
            if (name != nullptr)
                c.boot = hidDevice (c.boot.getPath().toRawUTF8(), c.boot.getProductId(), name);
            SCOPED_TRACE (DeviceModel::keyOf (c.modelId) + " boot loader " + c.boot.getProduct());
            bus.unplugAll();
            progress = {};
            // Two parts everywhere, so that a model taking the first image for every part shows.
            c.parts = 2;
            EmulatedUpgradeTarget target (bus, c.normal, c.boot);
            target.setNotYetReplies (2);
            // A Heron boot loader of another name is taken at the listed id alone.
            const bool heronABC = c.modelId >= DeviceModel::heronA && c.modelId <= DeviceModel::heronC;
            const bool namedHeronDfu =
                heronABC && c.boot.getProductId() == 0x6D67 && c.boot.getProduct() != "Some Loader";
            if (heronABC && !namedHeronDfu)
                c.bootPid = c.boot.getProductId();
            const auto tables = tablesFor (c, 3);
            const int partsSent = heronABC ? 1 : c.parts;

            const auto outcome = upgrade (tables, c.modelId);

            ASSERT_EQ (outcome.kind, Kind::success) << outcome.reason;
            EXPECT_EQ (target.enterBootReports(), 1);
            EXPECT_TRUE (target.restarted());
            EXPECT_FALSE (target.isInBootMode());
            EXPECT_EQ (target.badChecksums(), 0);
            EXPECT_FALSE (hid::isConnected());

            // A Heron A, B or C boot loader found by name at 0x6D67 takes the alternate image and the
            // second part code.
            std::vector<int> codes;
            for (int p = 0; p < partsSent; ++p)
            {
                const int seed = namedHeronDfu ? 7 : sendsImagePerPart (c.modelId) ? p : 0;
                EXPECT_EQ (target.receivedImage (p), imageBytes (3, seed)) << "part " << p;
                codes.push_back (namedHeronDfu ? 0x1231 : 0x1230 + p);
            }
            EXPECT_EQ (target.finishCodes(), codes);
            EXPECT_EQ (progress.steps.size(), (size_t)(3 * partsSent));
            EXPECT_EQ (progress.steps.back(), (partsSent - 1) * 1000 + 2);
        }
}

TEST_F (FirmwareUpgradeRun, ABootLoaderAtAHeronBootIdIsTakenThereByNameOnlyForAHeronAOrBOrC)
{
    // The controller comes back at 0x6D67 or 0x6D84. Only a Heron A, B or C boot loader found by a known
    // name is taken there whatever id the list gives (at 0x6D67 with the alternate image and the second
    // part code); a nameless one, or another model's, is sought at the listed id alone.
    struct Case
    {
        int modelId;
        int bootPid;
        const char* name;
        int listedPid;
        bool succeeds, alternate;
    };
    using M = DeviceModel;
    const Case cases[] = {
        {M::heronB, 0x6D67, "Some Loader", 0x6D84, false, false},
        {M::heronB, 0x6D67, "Some Loader", 0x6D67, true, false},
        {M::heronB, 0x6D67, "KORVALIS DFU Device", 0x6D84, true, true},
        {M::heronA, 0x6D84, "bootloader", 0x6D67, true, false},
        {M::heronD, 0x6D67, "bootloader", 0x6D84, false, false},
        {M::wrenB, 0x6D84, "Wren B", 0x6D67, false, false},
    };
    // The boot loader is back at once when it comes back at all.
    timing.bootDeviceLimit = 50;
    for (auto& k : cases)
    {
        SCOPED_TRACE (DeviceModel::keyOf (k.modelId) + " " + k.name + " at " + juce::String::toHexString (k.bootPid));
        bus.unplugAll();
        auto c = controllerOf (k.modelId);
        c.boot = hidDevice ("/b/boot", k.bootPid, k.name);
        c.bootPid = k.listedPid;
        EmulatedUpgradeTarget target (bus, c.normal, c.boot);

        const auto outcome = upgrade (tablesFor (c, 1), c.modelId);

        EXPECT_EQ (outcome.kind == Kind::success, k.succeeds) << outcome.reason;
        EXPECT_EQ (target.restarted(), k.succeeds);
        if (k.succeeds)
        {
            EXPECT_EQ (target.receivedImage (0), imageBytes (1, k.alternate ? 7 : 0));
            EXPECT_EQ (target.finishCodes(), std::vector<int> ({k.alternate ? 0x1231 : 0x1230}));
        }
        else
        {
            EXPECT_EQ (outcome.reason, "the boot loader did not appear");
            EXPECT_EQ (target.startReports(), 0);
        }
    }
}

TEST_F (FirmwareUpgradeRun, EachFailureEndsTheUpgradeWithTheDeviceClosed)
{
    struct Case
    {
        const char* what;
        Step step;
        Fault fault;
        int block;
        bool warning;
    };
    const Case cases[] = {
        {"controller gone at enter boot", Step::enterBoot, Fault::gone, 0, true},
        {"enter boot never done", Step::enterBoot, Fault::silent, 0, true},
        {"boot loader never comes back", Step::comeBack, Fault::gone, 0, true},
        {"gone at start", Step::start, Fault::gone, 0, true},
        {"start refused", Step::start, Fault::badChecksum, 0, true},
        {"start never answered", Step::start, Fault::silent, 0, true},
        {"gone after a data report", Step::data, Fault::gone, 1, true},
        {"bad checksum reply to a block", Step::data, Fault::badChecksum, 1, false},
        {"gone at block done", Step::blockDone, Fault::gone, 1, false},
        {"block done refused", Step::blockDone, Fault::badChecksum, 1, false},
        {"block done never answered", Step::blockDone, Fault::silent, 1, false},
        {"gone at finish", Step::finish, Fault::gone, 0, true},
        {"finish refused", Step::finish, Fault::badChecksum, 0, true},
        {"finish never answered", Step::finish, Fault::silent, 0, true},
    };
    const auto kestrel = controllerOf (DeviceModel::kestrel);
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        bus.unplugAll();
        EmulatedUpgradeTarget target (bus, kestrel.normal, kestrel.boot);
        target.failAt (c.step, c.fault, c.block);

        const auto outcome = upgrade (tablesFor (kestrel, 3), DeviceModel::kestrel);

        EXPECT_EQ (outcome.kind, Kind::failed);
        EXPECT_EQ (outcome.warning, c.warning);
        EXPECT_FALSE (outcome.reason.isEmpty());
        EXPECT_FALSE (target.restarted());
        EXPECT_FALSE (hid::isConnected());
    }
}

TEST_F (FirmwareUpgradeRun, StartsOnlyWithExactlyOneControllerOfTheModel)
{
    // Beside the Kestrel, another device that would take an upgrade: a foreign one of the same name,
    // a second Kestrel running or in its boot loader, or a Pipit alone. The user is told "Upgrade
    // failed" with the warning icon, and nothing goes to either device.
    auto kestrel = controllerOf (DeviceModel::kestrel);
    kestrel.normal = hidDevice ("/n/kestrel", 0x6DAB, "Kestrel C", "QJV6M1");
    const auto secondBoot = hidDevice ("/b/kestrel2", 0x6DA8, "Kestrel Update", "QJV6M2");
    const auto pipit = controllerOf (DeviceModel::pipit);
    const char* const moreThanOne = "more than one controller found";

    struct Case
    {
        const char* what;
        hid::DeviceInfo otherNormal, otherBoot;
        bool otherInBootMode, kestrelPlugged;
        const char* refusal; // none: the Kestrel is upgraded
    };
    const Case cases[] = {
        {"one Kestrel and a foreign device of the same name",
         {"/n/foreign", 0x1234, 0x6DAB, "", 0, "Other", "Kestrel C"},
         {"/b/foreign", 0x1234, 0x6DA8, "", 0, "Other", "Kestrel Update"},
         false,
         true,
         nullptr},
        {"two Kestrels of two models", hidDevice ("/n/kestrel2", 0x6DAA, "Kestrel B", "QJV6M2"), secondBoot, false,
         true, moreThanOne},
        {"two Kestrels of one model with other serials", hidDevice ("/n/kestrel2", 0x6DAB, "Kestrel C", "QJV6M2"),
         secondBoot, false, true, moreThanOne},
        {"a Kestrel beside a Kestrel in its boot loader", hidDevice ("/n/kestrel2", 0x6DAB, "Kestrel C", "QJV6M2"),
         secondBoot, true, true, moreThanOne},
        {"no Kestrel but a Pipit", pipit.normal, pipit.boot, false, false, "no controller found"},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        bus.unplugAll();
        trace.clear();
        EmulatedUpgradeTarget target (bus, kestrel.normal, kestrel.boot);
        if (!c.kestrelPlugged)
            bus.unplugAll();
        EmulatedUpgradeTarget other (bus, c.otherNormal, c.otherBoot, c.otherInBootMode);

        const auto outcome = upgrade (tablesFor (kestrel, 1), DeviceModel::kestrel);

        const bool starts = c.refusal == nullptr;
        EXPECT_EQ (outcome.kind == Kind::success, starts) << outcome.reason;
        EXPECT_EQ (target.restarted(), starts);
        EXPECT_EQ (target.enterBootReports(), starts ? 1 : 0);
        EXPECT_EQ (target.writtenReports().empty(), !starts);
        EXPECT_TRUE (other.writtenReports().empty());
        EXPECT_FALSE (other.restarted());
        EXPECT_FALSE (hid::isConnected());
        if (!starts)
        {
            EXPECT_EQ (outcome.reason, juce::String (c.refusal));
            EXPECT_TRUE (outcome.warning);
            EXPECT_EQ (trace.count ("Upgrade failed: " + juce::String (c.refusal)), 1);
        }
    }
}

TEST_F (FirmwareUpgradeRun, AControllerAlreadyInBootModeIsNotToldToEnterIt)
{
    const auto pipit = controllerOf (DeviceModel::pipit);
    EmulatedUpgradeTarget target (bus, pipit.normal, pipit.boot, true);
    ASSERT_EQ (upgrade (tablesFor (pipit, 1), DeviceModel::pipit).kind, Kind::success);
    EXPECT_EQ (target.enterBootReports(), 0);
    EXPECT_TRUE (target.restarted());
}

TEST_F (FirmwareUpgradeRun, ABootNameAtAHeronBootIdMeansBootModeOnlyForAHeronAOrBOrC)
{
    // A device of the model with a boot loader's name at 0x6D67 or 0x6D84, which is not the listed boot
    // id: a Heron A, B or C is in boot mode there; any other model's device is told to enter it.
    struct Case
    {
        int modelId;
        int productId;
        const char* name;
        bool inBootMode;
    };
    const Case cases[] = {
        {DeviceModel::wrenA, 0x6D84, "bootloader", false},
        {DeviceModel::wrenB, 0x6D84, "KORVALIS DFU Device", false},
        {DeviceModel::heronD, 0x6D67, "bootloader", false},
        {DeviceModel::kestrel, 0x6D67, "Kestrel Update", false},
        {DeviceModel::pipit, 0x6D84, "JPQ BOOT", false},
        {DeviceModel::heronA, 0x6D67, "bootloader", true},
        {DeviceModel::heronC, 0x6D67, "KORVALIS DFU Device", true},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.modelId) + " " + c.name);
        bus.unplugAll();
        auto controller = controllerOf (c.modelId);
        controller.parts = 1;
        ASSERT_NE (controller.bootPid, c.productId);
        const auto device = hidDevice ("/x/device", c.productId, c.name);
        EmulatedUpgradeTarget target (bus, c.inBootMode ? controller.normal : device,
                                      c.inBootMode ? device : controller.boot, c.inBootMode);

        const auto outcome = upgrade (tablesFor (controller, 1), c.modelId);

        EXPECT_EQ (outcome.kind, Kind::success) << outcome.reason;
        EXPECT_EQ (target.enterBootReports(), c.inBootMode ? 0 : 1);
        EXPECT_TRUE (target.restarted());
    }
}

TEST_F (FirmwareUpgradeRun, OfDevicesAtTheListedIdsTheNamedBootLoaderOrElseTheFirstListedIsTaken)
{
    // Beside the Kestrel's boot loader, a device that takes no firmware shows the listed ids: another
    // interface of the same device (same serial) or another device, nameless or named as a boot loader,
    // listed before the boot loader or after it, plugged before the upgrade starts when the controller
    // is in boot mode already. A known name chooses; among equals the first listed is opened.
    struct Case
    {
        const char* what;
        const char* bootName;
        const char* otherName;
        const char* otherSerial;
        bool otherFirst;
        bool inBootMode;
        bool succeeds;
    };
    const Case cases[] = {
        {"named, then a nameless interface", "Kestrel Update", "Some Loader", "QJV6M5", false, false, true},
        {"a nameless interface, then named", "Kestrel Update", "Some Loader", "QJV6M5", true, false, true},
        {"named, then a nameless device", "Kestrel Update", "Some Loader", "QJV6M9", false, false, true},
        {"a nameless device, then named", "Kestrel Update", "Some Loader", "QJV6M9", true, false, true},
        {"nameless, then a nameless interface", "Some Loader", "Some Loader", "QJV6M5", false, false, true},
        {"a nameless interface, then nameless", "Some Loader", "Some Loader", "QJV6M5", true, false, false},
        {"named, then a named device", "Kestrel Update", "Kestrel Update", "QJV6M9", false, false, true},
        {"nameless, then a nameless device", "Some Loader", "Some Loader", "QJV6M9", false, false, true},
        {"a nameless device, then nameless", "Some Loader", "Some Loader", "QJV6M9", true, false, false},
        {"already in boot mode: named, then a named device", "Kestrel Update", "Kestrel Update", "QJV6M9", false, true,
         true},
        {"already in boot mode: a named device, then named", "Kestrel Update", "Kestrel Update", "QJV6M9", true, true,
         false},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        bus.unplugAll();
        auto kestrel = controllerOf (DeviceModel::kestrel);
        kestrel.boot = hidDevice ("/b/kestrel", kestrel.bootPid, c.bootName, "QJV6M5");
        const auto other = hidDevice ("/b/other", kestrel.bootPid, c.otherName, c.otherSerial);
        std::shared_ptr<EmulatedHidDevice> otherDevice;
        if (c.otherFirst)
            otherDevice = bus.plug (other);
        EmulatedUpgradeTarget target (bus, kestrel.normal, kestrel.boot, c.inBootMode);
        if (c.inBootMode && otherDevice == nullptr)
            otherDevice = bus.plug (other);
        // Listed after the boot loader: it appears while the upgrade waits for the boot loader to settle.
        waiter.onWait = [&] (int ms)
        {
            if (ms == FirmwareUpgrade::bootDeviceWait && otherDevice == nullptr)
                otherDevice = bus.plug (other);
        };

        const auto outcome = upgrade (tablesFor (kestrel, 1), DeviceModel::kestrel);
        waiter.onWait = nullptr;

        ASSERT_NE (otherDevice, nullptr);
        EXPECT_EQ (outcome.kind == Kind::success, c.succeeds) << outcome.reason;
        EXPECT_EQ (target.enterBootReports(), c.inBootMode ? 0 : 1);
        EXPECT_EQ (target.restarted(), c.succeeds);
        EXPECT_EQ (target.isInBootMode(), !c.succeeds);
        EXPECT_EQ (otherDevice->writtenReports().empty(), c.succeeds);
    }
}

TEST_F (FirmwareUpgradeRun, AnotherVendorsBootLoaderIsNeverTaken)
{
    // The controller enters boot mode but its boot loader does not come back; another vendor's device
    // with the same ids and name, able to take an upgrade, is on the bus.
    const auto kestrel = controllerOf (DeviceModel::kestrel);
    EmulatedUpgradeTarget target (bus, kestrel.normal, kestrel.boot);
    target.failAt (Step::comeBack, Fault::gone);
    const hid::DeviceInfo foreignBoot{"/b/foreign", 0x1234,     kestrel.boot.getProductId(), "",
                                      0x100,        "KORVALIS", kestrel.boot.getProduct()};
    const hid::DeviceInfo foreignNormal{"/n/foreign", 0x1234, 0x1111, "", 0x100, "KORVALIS", "Other"};
    EmulatedUpgradeTarget foreign (bus, foreignNormal, foreignBoot, true);

    const auto outcome = upgrade (tablesFor (kestrel, 1), DeviceModel::kestrel);

    EXPECT_EQ (outcome.kind, Kind::failed);
    EXPECT_EQ (target.enterBootReports(), 1);
    EXPECT_TRUE (foreign.writtenReports().empty());
}

TEST_F (FirmwareUpgradeRun, WaitsAreThoseTheModelsBootLoaderAsksFor)
{
    struct Case
    {
        int modelId;
        bool firstBlockWaitDone;
        std::vector<int> waits; // after enter boot, before stage 2, after start, then per block
    };
    const Case cases[] = {
        // block done wait, poll interval; the last block adds the finish wait
        {DeviceModel::kestrel, false, {500, 2000, 200, 7000, 100, 50, 100, 600}},
        {DeviceModel::kestrel, true, {500, 2000, 200, 50, 100, 50, 100, 600}},
        {DeviceModel::pipit, false, {500, 2000, 200, 7000, 10, 50, 10, 600}},
        {DeviceModel::ibisSeries, false, {500, 2000, 200, 30, 100, 30, 100, 100}},
        {DeviceModel::wrenA, false, {500, 2000, 200, 150, 100, 150, 100, 600}},
        {DeviceModel::midge, false, {500, 2000, 200, 50, 100, 50, 100, 600}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.modelId));
        bus.unplugAll();
        waiter.waits.clear();
        auto controller = controllerOf (c.modelId);
        controller.parts = 1;
        EmulatedUpgradeTarget target (bus, controller.normal, controller.boot);

        const auto outcome = upgrade (tablesFor (controller, 2), c.modelId, c.firstBlockWaitDone);

        ASSERT_EQ (outcome.kind, Kind::success) << outcome.reason;
        EXPECT_EQ (waiter.waits, c.waits);
        EXPECT_EQ (outcome.firstBlockWaitMade, c.waits[3] == 7000);
    }
}

TEST_F (FirmwareUpgradeRun, BlockDoneStatusZeroPollsAgainOnlyWhereTheModelSaysSo)
{
    struct Case
    {
        int modelId;
        bool succeeds;
    };
    const Case cases[] = {
        {DeviceModel::pipit, true},  {DeviceModel::heronD, true},   {DeviceModel::midge, true},
        {DeviceModel::wrenB, false}, {DeviceModel::kestrel, false},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.modelId));
        bus.unplugAll();
        auto controller = controllerOf (c.modelId);
        controller.parts = 1;
        EmulatedUpgradeTarget target (bus, controller.normal, controller.boot);
        target.setNotYetReplies (1);
        target.setBlockDoneNotYetStatus (0);

        const auto outcome = upgrade (tablesFor (controller, 1), c.modelId);

        EXPECT_EQ (outcome.kind == Kind::success, c.succeeds) << outcome.reason;
        EXPECT_EQ (target.restarted(), c.succeeds);
    }
}

TEST (FirmwareUpgradePlan, IsRefusedWhenItWouldSendNothingOrGoElsewhere)
{
    const auto kestrel = controllerOf (DeviceModel::kestrel);
    // A list whose last entry has no part: its images are stored, its part count is 0.
    auto noPartLast = [&]
    {
        auto tables = tablesFor (kestrel, 1);
        FirmwareTables::ListEntry empty;
        empty.idText = "9";
        juce::String why;
        EXPECT_TRUE (tables.add (empty, FirmwareTables::parseDescription (description (0x6DCC, 0x6DA8, {}, {})), why));
        return tables;
    };
    struct Case
    {
        const char* what;
        FirmwareTables tables;
        int selectedModelId;
        bool planned;
    };
    const Case cases[] = {
        {"a whole firmware", tablesFor (kestrel, 1), DeviceModel::kestrel, true},
        {"a last entry of no part", noPartLast(), DeviceModel::kestrel, false},
        {"another model's firmware", tablesFor (kestrel, 1), DeviceModel::pipit, false},
        {"no model selected", tablesFor (kestrel, 1), 0, false},
        {"no list", FirmwareTables (DeviceModel::kestrel, "6dab"), DeviceModel::kestrel, false},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        FirmwareUpgrade::Plan plan;
        EXPECT_EQ (FirmwareUpgrade::Plan::make (c.tables, c.selectedModelId, plan).wasOk(), c.planned);
    }
}
