#pragma once

#include "juce_hid/hid/DeviceInfo.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

// One USB HID device as the HID layer sees it through EmulatedHidBus: its description, the feature
// reports it receives and the replies it gives. Replies are scripted per report id; a handler for
// 64-byte command reports and one for 1088-byte data reports can answer like a boot loader.
class EmulatedHidDevice
{
public:
    using Bytes = std::vector<juce::uint8>;
    using ReportHandler = std::function<void (EmulatedHidDevice&, const Bytes& report)>;

    static constexpr size_t commandReportSize = 64;
    static constexpr size_t dataReportSize = 1088;

    explicit EmulatedHidDevice (hid::DeviceInfo info);

    const hid::DeviceInfo& getInfo() const noexcept { return info; }

    // Replies: a read of report id r takes the next queued reply whose byte 0 is r, else the standing
    // reply set for r, else r followed by 63 zeros. A reply shorter than 64 bytes is returned as is.
    void queueReply (Bytes reply);
    void setStandingReply (Bytes reply);

    // Called for each written report of that size (other sizes are only recorded).
    void onCommandReport (ReportHandler handler);
    void onDataReport (ReportHandler handler);

    // Answers like a controller's boot loader: enter boot is done at once; start, block done and finish
    // are accepted (byte 2 = 2); the blocks of each data report are kept per part. Reports whose
    // checksum is wrong are counted and otherwise ignored.
    void answerLikeBootLoader();
    int badChecksumCount() const;

    // The checksum a report should carry in byte 63: the 8-bit sum of bytes 0..62 for a command (the
    // enter-boot report carries 0x86), the end-around sum of every byte but 63 for a data report.
    static juce::uint8 expectedChecksum (const Bytes& report);

    // Failures. An error returns -1 with the given text; nothingTransferred returns 0 bytes written, or
    // only the report id for a read.
    enum class Failure
    {
        none,
        error,
        nothingTransferred
    };

    void setFailOpen (bool shouldFail);
    void setReadFailure (Failure failure, juce::String errorText = "read failed");
    void setWriteFailure (Failure failure, juce::String errorText = "write failed");

    // What the host did.
    std::vector<Bytes> writtenReports() const;
    int readCount() const;
    int openCount() const;
    bool isOpen() const;
    bool isNonBlocking() const;
    // The firmware received for one part (data blocks placed by their index), and the restart flag.
    Bytes receivedImage (int part) const;
    bool restartReceived() const;

    // For EmulatedHidBus.
    bool open();
    void close();
    int getFeatureReport (juce::uint8* buffer, size_t length);
    int sendFeatureReport (const juce::uint8* data, size_t length);
    void setNonBlocking (bool);
    juce::String lastError() const;

private:
    void storeDataBlock (const Bytes& report);
    void answerCommand (const Bytes& report);

    const hid::DeviceInfo info;

    mutable std::recursive_mutex lock;
    std::map<int, std::deque<Bytes>> queuedReplies;
    std::map<int, Bytes> standingReplies;
    ReportHandler commandHandler, dataHandler;
    bool failOpen = false;
    Failure readFailure = Failure::none, writeFailure = Failure::none;
    juce::String readErrorText, writeErrorText, errorText;
    std::vector<Bytes> written;
    std::map<int, Bytes> images;
    bool restarted = false;
    int reads = 0, opens = 0, badChecksums = 0;
    bool opened = false, nonBlocking = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmulatedHidDevice)
};
