/*
 * Builds the byte reports of the HID firmware upgrade and reads the boot loader's replies. Every
 * outgoing report starts from header, which places the report id, command, length, block index and
 * block count. Each builder then adds its own fields and writes byte 63 last, because both
 * checksums read the bytes already set. Hexadecimal image text becomes block bytes chunk by chunk
 * (splitFirmwareChunks with blockBytes) or in one pass (imageBytes). The status functions map
 * reply bytes 1 and 2 onto Status.
 */
#include "FirmwareReports.h"

namespace FirmwareReports
{
namespace
{
constexpr int commandId = 0x60;
constexpr int dataId = 0x70;

// Low byte first: put16 (r, 3, 1088) writes 0x40 and then 0x04.
void put16 (Report& r, size_t offset, int value)
{
    r[offset] = (juce::uint8) (value & 0xFF);
    r[offset + 1] = (juce::uint8) ((value >> 8) & 0xFF);
}

// Bytes 0..62 of every report but the block, checksum left at 0.
Report header (size_t size, int reportId, int command, int block, int blockCount)
{
    // Zero-filled, so bytes 5..9 and 14..16 go out as 0 unless a builder sets them.
    Report r (size, 0);
    r[0] = (juce::uint8)reportId;
    r[1] = (juce::uint8)command;
    r[2] = 0x0F;
    put16 (r, 3, (int)size);
    put16 (r, 10, block);
    put16 (r, 12, blockCount);
    std::fill (r.begin() + 17, r.begin() + 63, (juce::uint8)0x0A);
    return r;
}

Report command (int part, int cmd, int block, int blockCount)
{
    // The part index is added to the id, so the command report of part 2 goes out with id 0x62.
    auto r = header (commandReportSize, commandId + part, cmd, block, blockCount);
    r[63] = commandChecksum (r);
    return r;
}

int hexDigit (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::getHexDigitValue (c);
}
} // namespace

Report enterBootReport()
{
    auto r = header (commandReportSize, commandId, enterBoot, 0, 0);
    // The boot loaders expect this constant, not the sum of the bytes.
    r[63] = 0x86;
    return r;
}

Report restartReport()
{
    auto r = header (commandReportSize, commandId, enterBoot, 0, 0);
    // Same command as enter boot; only byte 5 set to 1 tells the two apart, and unlike enter boot
    // this report carries the summed checksum.
    r[5] = 1;
    r[63] = commandChecksum (r);
    return r;
}

Report startReport (int part, int blockCount)
{
    return command (part, start, 0, blockCount);
}

Report blockDoneReport (int part, int block, int blockCount)
{
    return command (part, blockDone, block, blockCount);
}

Report finishReport (int part, int block, int blockCount, juce::uint16 partCode)
{
    auto r = header (commandReportSize, commandId + part, finish, block, blockCount);
    put16 (r, 14, partCode);
    r[63] = commandChecksum (r);
    return r;
}

Report dataReport (int part, int block, int blockCount, const juce::uint8* blockData)
{
    auto r = header (dataReportSize, dataId + part, data, block, blockCount);
    // Exactly blockSize bytes are read from blockData into bytes 64..1087; the checksum is taken
    // after the copy, so it counts them.
    std::copy (blockData, blockData + blockSize, r.begin() + 64);
    r[63] = dataChecksum (r);
    return r;
}

juce::uint8 commandChecksum (const Report& r)
{
    int sum = 0;
    for (size_t i = 0; i < 63 && i < r.size(); ++i)
        sum += r[i];
    return (juce::uint8) (sum & 0xFF);
}

juce::uint8 dataChecksum (const Report& r)
{
    int s = 0;
    for (size_t i = 0; i < r.size(); ++i)
    {
        // Byte 63, the checksum itself, is left out. Any sum over 255 has 255 taken off at once,
        // so 250 + 10 gives 5 and s never goes past 255.
        s += i == 63 ? 0 : r[i];
        if (s > 255)
            s -= 255;
    }
    return (juce::uint8)s;
}

Report replyBuffer (int part)
{
    Report r (commandReportSize, 0);
    r[0] = (juce::uint8) (commandId + part);
    return r;
}

juce::StringArray splitFirmwareChunks (const juce::String& text, int count)
{
    juce::StringArray chunks;
    for (int j = 0; j < count; ++j)
        chunks.add (text.substring (chunkLength * j, chunkLength * (j + 1)));
    return chunks;
}

std::array<juce::uint8, blockSize> blockBytes (const juce::String& chunk)
{
    std::array<juce::uint8, blockSize> bytes{};
    const int length = chunk.length();
    const int pieces = length / 2;
    auto p = chunk.getCharPointer();

    // With 5 characters, pieces is 2: piece 0 reads characters 0..1 and piece 1 reads 2..4. So
    // "ABCDE" gives 0xAB and 0xDE, the low byte of 0xCDE, and "G1" gives 0x01 because G is
    // skipped.
    for (int k = 0; k < pieces && k < (int)blockSize; ++k)
    {
        // The last piece takes every character left.
        const int end = k == pieces - 1 ? length : 2 * k + 2;
        int value = 0;
        for (int i = 2 * k; i < end; ++i)
            if (const int d = hexDigit (p[i]); d >= 0)
                value = (value << 4) | d;
        bytes[(size_t)k] = (juce::uint8) (value & 0xFF);
    }
    return bytes;
}

std::vector<juce::uint8> imageBytes (const juce::String& image)
{
    std::vector<juce::uint8> bytes;
    bytes.reserve ((size_t)image.length() / 2);
    int high = -1;
    for (auto p = image.getCharPointer(); !p.isEmpty(); ++p)
    {
        const int d = hexDigit (*p);
        if (d < 0)
            continue;
        if (high < 0)
            high = d;
        else
        {
            bytes.push_back ((juce::uint8) ((high << 4) | d));
            high = -1;
        }
    }
    return bytes;
}

bool isWholeBlockImage (const juce::String& image)
{
    const int length = image.length();
    // 4096 hexadecimal characters pass as two blocks; 4095 characters, or an empty image, do not.
    if (length == 0 || length % chunkLength != 0)
        return false;
    for (auto p = image.getCharPointer(); !p.isEmpty(); ++p)
        if (hexDigit (*p) < 0)
            return false;
    return true;
}

Status startStatus (const Report& r)
{
    if (r.size() < 3)
        return Status::refused;
    // Both bytes are tested before byte 2 alone. A reply of 2, 2 is accepted and 1, 2 waits, while
    // any reply whose byte 2 is 1 asks for start again whatever byte 1 holds.
    if (r[1] == 2 && r[2] == 2)
        return Status::accepted;
    if (r[1] == 1 && r[2] == 2)
        return Status::notYet;
    if (r[2] == 1)
        return Status::startAgain;
    return Status::refused;
}

Status blockDoneStatus (const Report& r)
{
    if (r.size() < 3)
        return Status::refused;
    switch (r[2])
    {
    case 2:
        return Status::accepted;
    case 1:
        return Status::notYet;
    case 0:
        return Status::zero;
    default:
        return Status::refused;
    }
}

Status finishStatus (const Report& r)
{
    if (r.size() < 3)
        return Status::refused;
    if (r[2] == 2)
        return Status::accepted;
    if (r[2] == 1)
        return Status::notYet;
    return Status::refused;
}

bool enterBootDone (const Report& r)
{
    return r.size() > 5 && r[5] == 0;
}
} // namespace FirmwareReports
