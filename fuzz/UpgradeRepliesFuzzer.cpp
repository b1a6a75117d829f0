// libFuzzer entry for a firmware upgrade against a boot loader whose every reply comes from the input:
// the upgrade must end (success, failure or stop) with its device closed, whatever the replies say.

#include "Link/DeviceModel.h"
#include "Maintenance/Model/FirmwareReports.h"
#include "Maintenance/Model/FirmwareUpgrade.h"
#include "juce_hid/hid/Backend.h"
#include "juce_hid/hid/juce_hid.h"
#include "public/utils/DebugOutput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
// One controller: in normal mode until an enter-boot report is written, then its boot loader. Every
// read takes the next bytes of the input; once the input is used up the device leaves the bus.
class FuzzedBus final : public hid::Backend
{
public:
    FuzzedBus (const uint8_t* d, size_t n) : data (d), size (n) {}

    bool initialise() override { return true; }
    void exit() override {}
    std::vector<hid::DeviceInfo> enumerate (juce::uint16 vendorId, juce::uint16 productId) override
    {
        std::vector<hid::DeviceInfo> found;
        if (gone())
            return found;
        hid::DeviceInfo normal{"/n", 0x6DCC, 0x6DAB, "QJV8M1", 0x100, "KORVALIS", "Kestrel C"};
        hid::DeviceInfo boot{"/b", 0x6DCC, 0x6DA8, "QJV8M1", 0x100, "KORVALIS", "Kestrel Update"};
        const auto& d = inBoot ? boot : normal;
        if ((vendorId == 0 && productId == 0) || (vendorId == d.getVendorId() && productId == d.getProductId()))
            found.push_back (d);
        return found;
    }
    // The layer only hands the pointer back; it never looks inside.
    Device* open (const juce::String&) override { return gone() ? nullptr : reinterpret_cast<Device*> (&token); }
    void close (Device*) override { ++closes; }
    int getFeatureReport (Device*, juce::uint8* buffer, size_t length) override
    {
        if (gone())
            return -1;
        const auto n = std::min (length, size - used);
        // The report id stays as the host set it; the rest is the input's.
        for (size_t i = 1; i < n; ++i)
            buffer[i] = data[used + i];
        used += std::max<size_t> (n, 1);
        return (int)length;
    }
    int sendFeatureReport (Device*, const juce::uint8* report, size_t length) override
    {
        if (gone())
            return -1;
        if (length >= 6 && report[1] == FirmwareReports::enterBoot && report[5] == 0)
            inBoot = true;
        return (int)length;
    }
    bool setNonBlocking (Device*, bool) override { return true; }
    juce::String errorText (Device*) override { return "fuzzed"; }

    int closes = 0;

private:
    bool gone() const { return used >= size; }

    const uint8_t* data;
    size_t size, used = 0;
    bool inBoot = false;
    int token = 0;
};

struct NoWaits final : FirmwareUpgrade::Waiter
{
    bool wait (int) override { return ++waits < 1000; }
    int waits = 0;
};

struct NoProgress final : FirmwareUpgrade::Observer
{
    void blockAccepted (int part, int block, int blockCount) override
    {
        if (part < 0 || part >= FirmwareReports::maxParts || block < 0 || block >= blockCount)
            std::abort();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The trace lines of every attempt stay out of the fuzzer's output.
    ScopedDebugCapture quiet;

    // The reply parsers on the first report's worth of input.
    FirmwareReports::Report reply (FirmwareReports::commandReportSize, 0);
    std::copy_n (data, std::min (size, reply.size()), reply.begin());
    (void)FirmwareReports::startStatus (reply);
    (void)FirmwareReports::blockDoneStatus (reply);
    (void)FirmwareReports::finishStatus (reply);
    (void)FirmwareReports::enterBootDone (reply);

    FuzzedBus bus (data, size);
    hid::Backend::install (&bus);

    FirmwareUpgrade::Plan plan;
    plan.modelId = DeviceModel::kestrel;
    plan.bootVendorId = 0x6DCC;
    plan.bootProductId = 0x6DA8;
    plan.partCount = 2;
    for (int p = 0; p < plan.partCount; ++p)
    {
        plan.images.add (juce::String::repeatedString ("A5", (int)FirmwareReports::blockSize * 2));
        plan.alternateImages.add ({});
        plan.partCodes.add ((juce::uint16) (0x1230 + p));
    }
    plan.firstBlockWaitDone = true;

    NoWaits waits;
    NoProgress progress;
    // Waits are not made; a reply that never changes ends at the input's end, not at a time limit.
    FirmwareUpgrade upgrade (plan, FirmwareUpgrade::Timing{0.0, 60000, 60000, 0}, waits, progress);
    (void)upgrade.run();

    const bool leftOpen = hid::isConnected();
    hid::Backend::install (nullptr);
    if (leftOpen)
        std::abort();
    return 0;
}
