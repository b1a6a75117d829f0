/*
 * Plays one HID device for the bus: it records every feature report written to it and answers
 * reads from per-report-id scripts. Reads take a queued reply for the requested id first, then
 * that id's standing reply, then a zeroed 64-byte report. A write is recorded, and a command-sized
 * or data-sized write then goes to the matching handler. `answerLikeBootLoader` installs handlers
 * that check byte 63. Valid commands set standing replies, and valid data reports are assembled
 * into per-part images. All state sits behind a recursive mutex, because a handler holding the
 * lock calls `setStandingReply`, which locks again.
 */
#include "EmulatedHidDevice.h"

EmulatedHidDevice::EmulatedHidDevice (hid::DeviceInfo info_) : info (std::move (info_)) {}

void EmulatedHidDevice::queueReply (Bytes reply)
{
    // An empty reply has no byte 0 to key it by, so it is dropped.
    if (reply.empty())
        return;

    const std::lock_guard<std::recursive_mutex> sl (lock);
    queuedReplies[reply[0]].push_back (std::move (reply));
}

void EmulatedHidDevice::setStandingReply (Bytes reply)
{
    if (reply.empty())
        return;

    const std::lock_guard<std::recursive_mutex> sl (lock);
    standingReplies[reply[0]] = std::move (reply);
}

void EmulatedHidDevice::onCommandReport (ReportHandler handler)
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    commandHandler = std::move (handler);
}

void EmulatedHidDevice::onDataReport (ReportHandler handler)
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    dataHandler = std::move (handler);
}

void EmulatedHidDevice::answerLikeBootLoader()
{
    // Wraps a member handler in a checksum test. The handlers are only called for 64- or 1088-byte
    // reports, so byte 63 always exists.
    auto checked = [] (void (EmulatedHidDevice::*handle) (const Bytes&))
    {
        return [handle] (EmulatedHidDevice& device, const Bytes& report)
        {
            const std::lock_guard<std::recursive_mutex> sl (device.lock);

            if (report[63] != expectedChecksum (report))
                ++device.badChecksums;
            else
                (device.*handle) (report);
        };
    };

    onCommandReport (checked (&EmulatedHidDevice::answerCommand));
    onDataReport (checked (&EmulatedHidDevice::storeDataBlock));
}

int EmulatedHidDevice::badChecksumCount() const
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    return badChecksums;
}

juce::uint8 EmulatedHidDevice::expectedChecksum (const Bytes& report)
{
    // A data report uses an end-around sum that skips byte 63. For example, a running 200 plus a
    // byte of 100 gives 300, which becomes 45.
    if (report.size() == dataReportSize)
    {
        int sum = 0;

        for (size_t i = 0; i < report.size(); ++i)
        {
            sum += i == 63 ? 0 : report[i];

            if (sum > 255)
                sum -= 255;
        }

        return (juce::uint8)sum;
    }

    // A report shorter than a command has no byte 63 and expects 0.
    if (report.size() < commandReportSize)
        return 0;

    // An enter-boot command with byte 5 equal to 0 has a fixed checksum and is not summed.
    if (report[1] == 1 && report[5] == 0)
        return 0x86;

    int sum = 0;

    // Any other report of at least 64 bytes sums bytes 0 to 62 and keeps the low 8 bits.
    for (size_t i = 0; i < 63; ++i)
        sum += report[i];

    return (juce::uint8) (sum & 0xFF);
}

namespace
{
int readLittleEndian16 (const EmulatedHidDevice::Bytes& report, size_t offset)
{
    return report[offset] | (report[offset + 1] << 8);
}

EmulatedHidDevice::Bytes replyWith (int reportId, std::initializer_list<std::pair<size_t, juce::uint8>> bytes)
{
    // Replies are always command-sized, with the report id in byte 0 and the listed bytes set over
    // zeros.
    EmulatedHidDevice::Bytes reply (EmulatedHidDevice::commandReportSize, 0);
    reply[0] = (juce::uint8)reportId;

    for (auto& [offset, value] : bytes)
        reply[offset] = value;

    return reply;
}
} // namespace

void EmulatedHidDevice::answerCommand (const Bytes& report)
{
    enum Command
    {
        enterBoot = 1,
        start = 2,
        blockDone = 4,
        finish = 5
    };

    const int reportId = report[0];

    switch (report[1])
    {
    case enterBoot:
        // Byte 5 equal to 1 marks the enter-boot request as one that asks for a restart.
        if (report[5] == 1)
            restarted = true;
        setStandingReply (replyWith (reportId, {}));
        break;
    case start:
        // Command report id 0x60 plus n clears part n; a data report with id 0x70 plus n fills the
        // same part n.
        images.erase (reportId - 0x60);
        setStandingReply (replyWith (reportId, {{1, 2}, {2, 2}}));
        break;
    case blockDone:
    case finish:
        setStandingReply (replyWith (reportId, {{2, 2}}));
        break;
    default:
        break;
    }
}

void EmulatedHidDevice::storeDataBlock (const Bytes& report)
{
    constexpr size_t blockSize = 1024;
    const int part = report[0] - 0x70;
    // The block index is read little-endian from bytes 10 and 11. For example, bytes 02 01 give
    // 258, so the block lands at byte 258 × 1024 of the image.
    const auto index = (size_t)readLittleEndian16 (report, 10);
    auto& image = images[part];

    // The image grows so that it reaches the end of this block, with zeros filling any blocks not
    // yet received.
    if (image.size() < (index + 1) * blockSize)
        image.resize ((index + 1) * blockSize, 0);

    // Bytes 64 to 1087 of a 1088-byte report are exactly one 1024-byte block.
    std::copy (report.begin() + 64, report.end(), image.begin() + (std::ptrdiff_t) (index * blockSize));
}

void EmulatedHidDevice::setFailOpen (bool shouldFail)
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    failOpen = shouldFail;
}

void EmulatedHidDevice::setReadFailure (Failure failure, juce::String text)
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    readFailure = failure;
    readErrorText = std::move (text);
}

void EmulatedHidDevice::setWriteFailure (Failure failure, juce::String text)
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    writeFailure = failure;
    writeErrorText = std::move (text);
}

std::vector<EmulatedHidDevice::Bytes> EmulatedHidDevice::writtenReports() const
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    return written;
}

int EmulatedHidDevice::readCount() const
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    return reads;
}

int EmulatedHidDevice::openCount() const
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    return opens;
}

bool EmulatedHidDevice::isOpen() const
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    return opened;
}

bool EmulatedHidDevice::isNonBlocking() const
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    return nonBlocking;
}

EmulatedHidDevice::Bytes EmulatedHidDevice::receivedImage (int part) const
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    auto found = images.find (part);
    return found != images.end() ? found->second : Bytes{};
}

bool EmulatedHidDevice::restartReceived() const
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    return restarted;
}

bool EmulatedHidDevice::open()
{
    const std::lock_guard<std::recursive_mutex> sl (lock);

    if (failOpen)
        return false;

    ++opens;
    opened = true;
    // Each open starts in blocking mode until `setNonBlocking` is called.
    nonBlocking = false;
    return true;
}

void EmulatedHidDevice::close()
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    opened = false;
}

int EmulatedHidDevice::getFeatureReport (juce::uint8* buffer, size_t length)
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    // Failed reads are counted too.
    ++reads;

    if (readFailure == Failure::error)
    {
        errorText = readErrorText;
        return -1;
    }

    if (readFailure == Failure::nothingTransferred)
        return 1;

    // The caller puts the requested report id in byte 0, as a hidapi feature read expects.
    const int reportId = buffer[0];
    Bytes reply;

    if (auto& queue = queuedReplies[reportId]; !queue.empty())
    {
        reply = std::move (queue.front());
        queue.pop_front();
    }
    else if (auto standing = standingReplies.find (reportId); standing != standingReplies.end())
    {
        reply = standing->second;
    }
    else
    {
        reply = replyWith (reportId, {});
    }

    // A reply is cut to the buffer length, and a shorter reply returns its own length.
    const auto n = std::min (reply.size(), length);
    std::copy (reply.begin(), reply.begin() + (std::ptrdiff_t)n, buffer);
    return (int)n;
}

int EmulatedHidDevice::sendFeatureReport (const juce::uint8* data, size_t length)
{
    // The handler is copied under the lock and called after the lock is released. It still locks
    // again itself, so its reply is in place before this write returns.
    ReportHandler handler;
    Bytes report (data, data + length);

    {
        const std::lock_guard<std::recursive_mutex> sl (lock);

        if (writeFailure == Failure::error)
        {
            errorText = writeErrorText;
            return -1;
        }

        // Nothing is recorded and no handler runs.
        if (writeFailure == Failure::nothingTransferred)
            return 0;

        written.push_back (report);

        // A write of any other length is recorded but gets no handler.
        if (length == commandReportSize)
            handler = commandHandler;
        else if (length == dataReportSize)
            handler = dataHandler;
    }

    if (handler)
        handler (*this, report);

    return (int)length;
}

void EmulatedHidDevice::setNonBlocking (bool shouldBeNonBlocking)
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    nonBlocking = shouldBeNonBlocking;
}

juce::String EmulatedHidDevice::lastError() const
{
    const std::lock_guard<std::recursive_mutex> sl (lock);
    return errorText;
}
