/*
 * Drives the hid wrapper over hidapi against an emulated bus that supplies the plugged devices. It
 * checks how device records are built and enumerated, how initialise and shutdown pair with the
 * library's init and exit, and the results and debug lines of connect, read, write and disconnect.
 * One device is connected at a time through global state: connecting again closes the previous
 * device, and copies of an old handle no longer reach any device. A full upgrade exchange with the
 * emulated boot loader and the scanner's change broadcast are covered too. The fixture's TearDown
 * resets the global state between tests.
 */
#include "EmulatedHidBus.h"
#include "MessagePump.h"
#include "juce_hid/hid/juce_hid.h"
#include "public/utils/DebugOutput.h"

#include <gtest/gtest.h>
#include <hidapi.h>

namespace
{
using Bytes = EmulatedHidDevice::Bytes;

// The path can vary so several devices with the same ids can be plugged at once.
hid::DeviceInfo bootDevice (const juce::String& path = "/dev/hidraw-boot")
{
    return {path, 0x6DCC, 0x6DA8, "QJV8M0001", 0x0100, "KORVALIS", "Kestrel Update"};
}

// Builds a 64-byte report with the report id at byte 0, the command at byte 1 and a restart flag
// at byte 5. Block index and count go little-endian into bytes 10-11 and 12-13, so index 0x0123
// stores 0x23 then 0x01. The rest of bytes 1 to 16 is zero and bytes 17 to 62 hold 0x0A.
Bytes commandReport (int reportId, int command, int blockIndex = 0, int blockCount = 0, int restartFlag = 0)
{
    Bytes report (64, 0x0A);
    std::fill (report.begin() + 1, report.begin() + 17, 0);
    report[0] = (juce::uint8)reportId;
    report[1] = (juce::uint8)command;
    report[2] = 0x0F;
    report[3] = 0x40;
    report[5] = (juce::uint8)restartFlag;
    report[10] = (juce::uint8) (blockIndex & 0xFF);
    report[11] = (juce::uint8) (blockIndex >> 8);
    report[12] = (juce::uint8) (blockCount & 0xFF);
    report[13] = (juce::uint8) (blockCount >> 8);

    // Byte 63 is the low byte of the plain sum of bytes 0 to 62: for report id 0x60, command 2 and
    // block count 200 the sum is 96+2+15+64+200+46×10 = 837, stored as 0x45.
    int sum = 0;
    for (size_t i = 0; i < 63; ++i)
        sum += report[i];
    report[63] = (juce::uint8)sum;
    return report;
}

class HidLayer : public ::testing::Test
{
protected:
    // The connection lives in the hid layer, not the fixture, so each test ends by disconnecting
    // anything still open and calling connectedFlag, keeping one test's connection from reaching
    // the next.
    void TearDown() override
    {
        if (hid::isConnected())
            hid::getConnectedDevice().disconnect();

        hid::connectedFlag (true, false);
    }

    // Resizing to 64 keeps the caller's leading bytes, so buffer[0] still names the report to
    // read.
    juce::Result readReport (hid::DeviceIO io, Bytes& buffer)
    {
        buffer.resize (64);
        return io.read (buffer.data());
    }

    // Each test gets its own bus, so devices plugged in one test are absent in the next.
    EmulatedHidBus bus;
    // Collects debug output so tests can count exact lines.
    ScopedDebugCapture debug;
};
} // namespace

TEST (HidDeviceInfo, TextFormIsManufacturerBlankProduct)
{
    // Text form is manufacturer, one space, product, so an empty record gives a single space.
    EXPECT_EQ (hid::DeviceInfo ("p", 1, 2, "s", 0, "A", "B").toString(), "A B");
    EXPECT_EQ (hid::DeviceInfo().toString(), " ");
    EXPECT_EQ (hid::MutableDeviceInfo (hid::DeviceInfo ("p", 1, 2, "s", 0, "KORVALIS", "bootloader")).toString(),
               "KORVALIS bootloader");
}

TEST (HidDeviceInfo, EnumerationEntryWithAbsentOrOverlongStrings)
{
    // A 5000-character product name is cut to 256 characters in the record; serial and
    // manufacturer stay null in the entry and come out empty.
    std::wstring longName (5000, L'x');
    char path[] = "/dev/hidraw3";
    hid_device_info entry{};
    entry.path = path;
    entry.vendor_id = 0x6DCC;
    entry.product_id = 0x6D84;
    entry.product_string = longName.data();
    entry.interface_number = 2;

    const hid::DeviceInfo info (entry);
    EXPECT_EQ (info.getPath(), "/dev/hidraw3");
    EXPECT_EQ (info.getVendorId(), 0x6DCC);
    EXPECT_EQ (info.getProductId(), 0x6D84);
    EXPECT_TRUE (info.getSerialNumber().isEmpty());
    EXPECT_TRUE (info.getManufacturer().isEmpty());
    EXPECT_EQ (info.getProduct().length(), 256);
    EXPECT_EQ (info.getInterfaceNumber(), 2);
}

TEST_F (HidLayer, EnumerationListsPluggedDevicesInOrder)
{
    EXPECT_TRUE (hid::getDeviceList().isEmpty());
    EXPECT_FALSE (hid::isDevicePresent (0x6DCC, 0x6DA8));

    // Devices are listed in plug order, and getDeviceInfo returns the first match, /dev/b, of two
    // with the same ids.
    bus.plug ({"/dev/a", 0x1234, 0x0001, "", 0, "Other", "Mouse"});
    bus.plug (bootDevice ("/dev/b"));
    bus.plug (bootDevice ("/dev/c"));

    const auto list = hid::getDeviceList();
    ASSERT_EQ (list.size(), 3);
    EXPECT_EQ (list[0].getPath(), "/dev/a");
    EXPECT_EQ (list[2].getPath(), "/dev/c");

    EXPECT_TRUE (hid::isDevicePresent (0x6DCC, 0x6DA8));
    EXPECT_FALSE (hid::isDevicePresent (0x6DCC, 0x6DA9));
    EXPECT_EQ (hid::getDeviceInfo (0x6DCC, 0x6DA8).getPath(), "/dev/b");

    // A product id of 0 still finds the mouse whose id is 1; once exhausted, next returns a record
    // with an empty path.
    hid::DeviceIterator it (0x1234, 0);
    ASSERT_TRUE (it.hasNext());
    EXPECT_EQ (it.next().getProduct(), "Mouse");
    EXPECT_FALSE (it.hasNext());
    EXPECT_TRUE (it.next().getPath().isEmpty());
}

TEST_F (HidLayer, InitialiseFailsAndShutdownReleases)
{
    bus.setInitialiseFails (true);
    // A failed initialise still calls exit once and reports its own text.
    const auto failed = hid::initialise();
    EXPECT_EQ (failed.getErrorMessage(), "could not initialize hidapi");
    EXPECT_EQ (bus.exitCalls(), 1);

    bus.setInitialiseFails (false);
    EXPECT_TRUE (hid::initialise().wasOk());
    // Two initialises call init twice, yet one shutdown releases with a single exit.
    EXPECT_TRUE (hid::initialise().wasOk());
    EXPECT_EQ (bus.initialiseCalls(), 2);

    // Every shutdown releases the library, also one that follows a second initialise; the next
    // enumeration initialises it again.
    EXPECT_TRUE (hid::shutdown().wasOk());
    EXPECT_EQ (bus.exitCalls(), 2);
    EXPECT_TRUE (hid::initialise().wasOk());
    EXPECT_EQ (bus.initialiseCalls(), 3);

    // Not while a device is open: its handle would go with it.
    auto device = bus.plug (bootDevice());
    auto io = hid::connect (device->getInfo());
    ASSERT_TRUE (io.hasDevice());
    // With a device open, shutdown still reports success but leaves exit uncalled until the device
    // is disconnected.
    EXPECT_TRUE (hid::shutdown().wasOk());
    EXPECT_EQ (bus.exitCalls(), 2);
    io.disconnect();
    EXPECT_TRUE (hid::shutdown().wasOk());
    EXPECT_EQ (bus.exitCalls(), 3);
}

TEST_F (HidLayer, ConnectReportsSuccessAndFailure)
{
    auto device = bus.plug (bootDevice());

    device->setFailOpen (true);
    // A failed open yields an io without a device, no global connection, and one debug line naming
    // manufacturer and product.
    auto failed = hid::connect (device->getInfo());
    EXPECT_FALSE (failed.hasDevice());
    EXPECT_FALSE (hid::isConnected());
    EXPECT_EQ (debug.count ("    HID Device Failed To Connect: KORVALIS Kestrel Update"), 1);

    device->setFailOpen (false);
    auto io = hid::connect (device->getInfo());
    EXPECT_TRUE (io.hasDevice());
    EXPECT_TRUE (hid::isConnected());
    EXPECT_TRUE (device->isOpen());
    // The connected record is global, readable without the io.
    EXPECT_EQ (hid::getConnectedDeviceInfo().serialNumber, "QJV8M0001");
    EXPECT_EQ (debug.count ("    HID Device Connected: KORVALIS Kestrel Update"), 1);
}

TEST_F (HidLayer, ResultTextsOfReadAndWrite)
{
    using Failure = EmulatedHidDevice::Failure;

    struct Case
    {
        const char* what;
        Failure readFailure, writeFailure;
        const char* readResult;  // empty: ok
        const char* writeResult; // empty: ok
    };

    // An error and a transfer of nothing give distinct texts for read and for write; an empty text
    // means the call succeeded.
    const Case cases[] = {
        {"both work", Failure::none, Failure::none, "", ""},
        {"device errors", Failure::error, Failure::error, "read failed", "write failed"},
        {"nothing moves", Failure::nothingTransferred, Failure::nothingTransferred, "no bytes read",
         "no bytes written"},
    };

    auto device = bus.plug (bootDevice());
    hid::connect (device->getInfo());

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        device->setReadFailure (c.readFailure);
        device->setWriteFailure (c.writeFailure);

        Bytes buffer{0x60};
        const auto read = readReport (hid::getConnectedDevice(), buffer);
        EXPECT_EQ (read.wasOk(), juce::String (c.readResult).isEmpty());
        EXPECT_EQ (read.getErrorMessage(), c.readResult);

        const auto report = commandReport (0x60, 2);
        const auto write = hid::getConnectedDevice().write (report.data(), report.size());
        EXPECT_EQ (write.wasOk(), juce::String (c.writeResult).isEmpty());
        EXPECT_EQ (write.getErrorMessage(), c.writeResult);
    }
}

TEST_F (HidLayer, ReadOfOnlyTheReportIdFailsButOneByteWriteSucceeds)
{
    auto device = bus.plug (bootDevice());
    hid::connect (device->getInfo());

    // A reply holding only the report id counts as nothing read and leaves the buffer as it was;
    // one more byte makes it succeed.
    device->queueReply ({0x61});
    Bytes buffer{0x61, 0x55};
    EXPECT_EQ (readReport (hid::getConnectedDevice(), buffer).getErrorMessage(), "no bytes read");
    EXPECT_EQ (buffer[1], 0x55) << "a failed read leaves the caller's bytes";

    device->queueReply ({0x61, 0x02});
    EXPECT_TRUE (readReport (hid::getConnectedDevice(), buffer).wasOk());
    EXPECT_EQ (buffer[1], 0x02);

    const juce::uint8 one[] = {0x60};
    // A write needs at least one byte: the report id alone is accepted, zero bytes is not.
    EXPECT_TRUE (hid::getConnectedDevice().write (one, 1).wasOk());
    EXPECT_EQ (hid::getConnectedDevice().write (one, 0).getErrorMessage(), "no bytes written");
}

TEST_F (HidLayer, CallsWithoutADeviceFailAndTouchNothing)
{
    auto device = bus.plug (bootDevice());
    device->setFailOpen (true);
    auto io = hid::connect (device->getInfo());

    // An io from a failed connect answers each call here with a failure text and never reaches the
    // device, which stays blocking with no reads or writes.
    EXPECT_EQ (io.setNonBlocking().getErrorMessage(), "Unknown Error");
    EXPECT_FALSE (device->isNonBlocking());

    Bytes buffer{0x60};
    EXPECT_EQ (readReport (io, buffer).getErrorMessage(), "no bytes read");
    const auto report = commandReport (0x60, 1);
    EXPECT_EQ (io.write (report.data(), report.size()).getErrorMessage(), "no bytes written");
    EXPECT_EQ (device->readCount(), 0);
    EXPECT_TRUE (device->writtenReports().empty());
}

TEST_F (HidLayer, DisconnectTwiceWarnsAndClosesOnce)
{
    auto device = bus.plug (bootDevice());
    auto io = hid::connect (device->getInfo());
    // A copy taken while connected, used below to show that it is cut off.
    const auto earlierCopy = hid::getConnectedDevice();

    io.disconnect();
    EXPECT_FALSE (device->isOpen());
    EXPECT_EQ (debug.count ("    Warning: disconnecting device when none are connected."), 0);

    // The second disconnect finds nothing connected and logs one warning; the device was already
    // closed by the first.
    io.disconnect();
    EXPECT_EQ (debug.count ("    Warning: disconnecting device when none are connected."), 1);
    EXPECT_FALSE (io.hasDevice());

    // A copy taken before the disconnect must not reach the closed device.
    auto stale = earlierCopy;
    const auto report = commandReport (0x60, 2);
    // The old copy's write fails without reaching the closed device or reconnecting.
    EXPECT_FALSE (stale.write (report.data(), report.size()).wasOk());
    EXPECT_FALSE (hid::isConnected());
    EXPECT_TRUE (device->writtenReports().empty());
}

TEST_F (HidLayer, ConnectingAgainClosesTheDeviceStillOpen)
{
    // The upgrade's first stage leaves its device open; the second connects to the boot loader.
    auto normal = bus.plug ({"/dev/normal", 0x6DCC, 0x6DAB, "QJV8M1", 0, "KORVALIS", "Kestrel C"});
    auto boot = bus.plug (bootDevice());

    auto first = hid::connect (normal->getInfo());
    // The second connect closes the first device; the first handle then cannot write, and its
    // disconnect leaves the new connection alone.
    auto second = hid::connect (boot->getInfo());

    EXPECT_FALSE (normal->isOpen());
    EXPECT_TRUE (boot->isOpen());

    const auto report = commandReport (0x60, 2);
    EXPECT_FALSE (first.write (report.data(), report.size()).wasOk());
    first.disconnect();
    EXPECT_TRUE (boot->isOpen()) << "an old handle must not close the new device";
    EXPECT_TRUE (hid::isConnected());
}

TEST_F (HidLayer, FirmwareRoundTripWithBootLoader)
{
    auto device = bus.plug (bootDevice());
    device->answerLikeBootLoader();

    ASSERT_TRUE (hid::isDevicePresent (0x6DCC, 0x6DA8));
    auto io = hid::connect (hid::getDeviceInfo (0x6DCC, 0x6DA8));
    ASSERT_TRUE (io.setNonBlocking().wasOk());
    EXPECT_TRUE (device->isNonBlocking());

    // Command 2 with one block opens the transfer; the boot loader answers 2 in bytes 1 and 2.
    const auto start = commandReport (0x60, 2, 0, 1);
    ASSERT_TRUE (hid::getConnectedDevice().write (start.data(), start.size()).wasOk());

    Bytes reply{0x60};
    ASSERT_TRUE (readReport (hid::getConnectedDevice(), reply).wasOk());
    EXPECT_EQ (reply[1], 2);
    EXPECT_EQ (reply[2], 2);

    // A data report is 1088 bytes: a 64-byte header with report id 0x70, command 3 and block count
    // 1 at byte 12, then 1024 payload bytes whose values wrap, so i = 40 stores 280 - 256 = 24.
    Bytes data (1088, 0);
    data[0] = 0x70;
    data[1] = 3;
    data[12] = 1;
    for (size_t i = 0; i < 1024; ++i)
        data[64 + i] = (juce::uint8) (i * 7);
    // The data report's checksum comes from the emulator's own rule, not commandReport's sum.
    data[63] = EmulatedHidDevice::expectedChecksum (data);
    ASSERT_TRUE (hid::getConnectedDevice().write (data.data(), data.size()).wasOk());

    // Command 4 closes the transfer; command 1 with the restart flag then asks for a restart,
    // making four writes in all.
    const auto done = commandReport (0x60, 4, 0, 1);
    ASSERT_TRUE (hid::getConnectedDevice().write (done.data(), done.size()).wasOk());
    ASSERT_TRUE (readReport (hid::getConnectedDevice(), reply).wasOk());
    EXPECT_EQ (reply[2], 2);

    const auto restart = commandReport (0x60, 1, 0, 0, 1);
    ASSERT_TRUE (hid::getConnectedDevice().write (restart.data(), restart.size()).wasOk());
    io.disconnect();

    EXPECT_EQ (device->badChecksumCount(), 0);
    EXPECT_TRUE (device->restartReceived());
    // Only the payload, without its header, becomes block 0's image.
    EXPECT_EQ (device->receivedImage (0), Bytes (data.begin() + 64, data.end()));
    EXPECT_EQ (device->writtenReports().size(), 4u);
    EXPECT_FALSE (device->isOpen());
}

TEST_F (HidLayer, ScannerBroadcastsWhenTheCountChanges)
{
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
        int changes = 0;
    } counter;

    hid::DeviceScanner scanner;
    scanner.addChangeListener (&counter);

    auto device = bus.plug (bootDevice());
    // The broadcast arrives asynchronously, so messages are pumped until the listener has counted
    // it.
    scanner.scan();
    EXPECT_TRUE (pumpUntil ([&] { return counter.changes == 1; }));

    // Same count, another device: not noticed.
    bus.unplug (device);
    bus.plug (bootDevice ("/dev/other"));
    scanner.scan();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (counter.changes, 1);
    // With the count unchanged the scanner keeps its earlier list, still showing the unplugged
    // device's path.
    EXPECT_EQ (scanner.getDevices()[0].getPath(), "/dev/hidraw-boot");

    bus.unplugAll();
    scanner.scan();
    // Dropping to zero devices changes the count and is broadcast.
    EXPECT_TRUE (pumpUntil ([&] { return counter.changes == 2; }));
    EXPECT_TRUE (scanner.getDevices().isEmpty());
    scanner.removeChangeListener (&counter);
}

TEST (EmulatedBootLoader, ChecksumsOfTheUpgradeReports)
{
    auto start = commandReport (0x60, 2, 0, 200);
    // Matches the byte commandReport stored for these arguments, 0x45.
    EXPECT_EQ (EmulatedHidDevice::expectedChecksum (start), 0x45);

    EXPECT_EQ (EmulatedHidDevice::expectedChecksum (commandReport (0x60, 1)), 0x86);
    EXPECT_EQ (EmulatedHidDevice::expectedChecksum (commandReport (0x60, 1, 0, 0, 1)), 0x7D);

    // End-around sum: a running total above 255 drops by 255.
    Bytes data (1088, 0);
    data[0] = 0xFF;
    data[1] = 0x02;
    data[63] = 0x99;
    // 0xFF plus 0x02 is 257, which drops by 255 to 2; byte 63, holding 0x99, is not counted.
    EXPECT_EQ (EmulatedHidDevice::expectedChecksum (data), 0x02);

    EmulatedHidDevice device ({"/dev/boot", 0x6DCC, 0x6DDF, "", 0, "KORVALIS", "JPQ BOOT"});
    device.answerLikeBootLoader();
    // Flipping the lowest bit of the stored checksum makes the emulator reject the start report,
    // so its reply shows 0 in byte 2 instead of 2.
    start[63] ^= 1;
    device.sendFeatureReport (start.data(), start.size());
    EXPECT_EQ (device.badChecksumCount(), 1);

    Bytes reply{0x60};
    reply.resize (64);
    device.getFeatureReport (reply.data(), reply.size());
    EXPECT_EQ (reply[2], 0) << "a report with a bad checksum is not accepted";
}

TEST (EmulatedHidBusLifetime, ABusGoingAwayClosesItsConnectedDevice)
{
    std::shared_ptr<EmulatedHidDevice> device;
    {
        // The bus goes out of scope while its device is connected.
        EmulatedHidBus bus;
        device = bus.plug (bootDevice());
        hid::connect (device->getInfo());
        ASSERT_TRUE (device->isOpen());
    }

    // Its end closed the device and cleared the global connection, so a later bus can connect
    // fresh.
    EXPECT_FALSE (device->isOpen());
    EXPECT_FALSE (hid::isConnected());

    EmulatedHidBus next;
    auto other = next.plug (bootDevice ("/dev/next"));
    EXPECT_TRUE (hid::connect (other->getInfo()).hasDevice());
    // This test has no fixture TearDown, so it disconnects itself to keep the connection from
    // outliving it.
    hid::getConnectedDevice().disconnect();
}
