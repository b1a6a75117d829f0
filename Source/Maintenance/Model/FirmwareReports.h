#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// The feature reports of a firmware upgrade over USB HID, and how a part's hexadecimal image becomes
// blocks. Every multi-byte field is little-endian; the part index travels in the report id.
namespace FirmwareReports
{
using Report = std::vector<juce::uint8>;

constexpr size_t commandReportSize = 64;
constexpr size_t dataReportSize = 1088;
constexpr size_t blockSize = 1024;
// Hexadecimal characters of one block.
constexpr int chunkLength = 2048;
// Report ids 0x60 + part and 0x70 + part must not run into each other.
constexpr int maxParts = 16;

enum Command
{
    enterBoot = 1,
    start = 2,
    data = 3,
    blockDone = 4,
    finish = 5
};

Report enterBootReport();
Report restartReport();
Report startReport (int part, int blockCount);
Report blockDoneReport (int part, int block, int blockCount);
Report finishReport (int part, int block, int blockCount, juce::uint16 partCode);
Report dataReport (int part, int block, int blockCount, const juce::uint8* blockData);

// The 8-bit sum of bytes 0..62, and the end-around sum of a data report (byte 63 counted as 0).
juce::uint8 commandChecksum (const Report&);
juce::uint8 dataChecksum (const Report&);

// A reply buffer as the host sets it before a read: the report id, then zeros.
Report replyBuffer (int part);

// `splitFirmwareChunks`: chunk j is the 2048 characters from 2048 * j (the last takes what is left).
juce::StringArray splitFirmwareChunks (const juce::String& text, int count);
// The data bytes of a chunk: pairs of characters read as hexadecimal, other characters skipped; a
// missing pair gives 0.
std::array<juce::uint8, blockSize> blockBytes (const juce::String& chunk);
// The bytes of a whole image, in one pass: what blockBytes gives chunk by chunk for an image that
// isWholeBlockImage accepts.
std::vector<juce::uint8> imageBytes (const juce::String& image);
// Whole blocks of hexadecimal text only; anything else is refused rather than cut.
bool isWholeBlockImage (const juce::String& image);

// What the replies say.
enum class Status
{
    accepted,
    notYet,
    startAgain, // start only: send the part's start report again
    zero,       // block done only: status 0, "not yet" or a failure by model
    refused
};

Status startStatus (const Report& reply);
Status blockDoneStatus (const Report& reply);
Status finishStatus (const Report& reply);
// Enter boot is done when byte 5 is 0.
bool enterBootDone (const Report& reply);
} // namespace FirmwareReports
