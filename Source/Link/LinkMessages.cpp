/*
 * Builds the framed System Exclusive messages the link sends to each controller family. Each
 * builder starts from a zero-filled payload laid out by one of three header shapes (Heron/Wren,
 * Midge/Kestrel, Pipit/Osprey), patches its command-specific bytes, and frames it with
 * SysExFraming::frame. Curve writes add six points through writePoints and a velocity table
 * through writeTable, packed right after the header. readRequests hands the choice of read
 * messages to the first matching family.
 */
#include "LinkMessages.h"
#include "DeviceModel.h"
#include "FamilyDescriptor.h"

namespace
{
using Payload = LinkMessages::Payload;
// The three leading bytes of every Heron/Wren header and of the Heron curve write.
constexpr int makerId[] = {0x00, 0x00, 0x5D};

// Writes the six points from `at` on, each coordinate kept inside the graph.
void writePoints (Payload& p, size_t at, const LinkMessages::CurvePointValues& points)
{
    for (size_t k = 0; k < points.size(); ++k)
    {
        // Even indices are x (limited to 512), odd are y (limited to 254); 300 goes out as 44 then
        // 2. Twelve values take 24 bytes, so the table always starts at `at` + 24.
        const int v = juce::jlimit (0, k % 2 == 0 ? 512 : 254, points[k]);
        p[at + 2 * k] = (juce::uint8) (v % 128);
        p[at + 2 * k + 1] = (juce::uint8) (v / 128);
    }
}

// Writes `count` velocities from `at` on, the last entry first.
void writeTable (Payload& p, size_t at, const std::vector<int>& table, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        // The byte at i = 0 holds table[count - 1]. A table shorter than count leaves the leading
        // bytes 0: 100 entries in 128 slots give 28 zeros first.
        const size_t entry = count - 1 - i;
        p[at + i] = entry < table.size() ? (juce::uint8)juce::jlimit (0, 127, table[entry]) : 0;
    }
}
} // namespace

juce::uint8 LinkMessages::minusOne (int value) noexcept
{
    // 5 gives 4; 0 and any negative value give 0.
    return (juce::uint8) (value > 0 ? value - 1 : 0);
}

juce::uint8 LinkMessages::sevenBit (int value) noexcept
{
    // Anything above 127, such as 0x80, would break the seven-bit data rule of SysEx, so it goes
    // out as 0.
    return (juce::uint8) (value >= 0 && value < 0x80 ? value : 0);
}

LinkMessages::Payload LinkMessages::payloadOf (std::initializer_list<int> header, size_t size)
{
    // Header bytes go first, each cut to a byte; every byte after them stays 0.
    Payload p (size, 0);
    size_t i = 0;

    for (auto b : header)
        p[i++] = (juce::uint8)b;

    return p;
}

LinkMessages::Payload LinkMessages::heronWrenHeader (int modelByte, int command, size_t size)
{
    return payloadOf ({makerId[0], makerId[1], makerId[2], modelByte, 0x4E, 0x43, 0x01, 0x00, command}, size);
}

LinkMessages::Payload LinkMessages::midgeKestrelHeader (int modelByte, int command, int length, size_t size)
{
    // The length goes low seven bits first: 153 becomes 25, 1 and 280 becomes 24, 2.
    return payloadOf ({modelByte, 0x35, 0x00, command, 0x00, length % 128, length / 128}, size);
}

LinkMessages::Payload LinkMessages::pipitOspreyHeader (int modelByte, int command, int count, size_t size)
{
    return payloadOf ({0x01, 0x00, modelByte, 0x00, command, 0x00, count}, size);
}

SysExBytes LinkMessages::identityRequest()
{
    return SysExFraming::frame ({0x7E, 0x7F, 0x06, 0x01});
}

SysExBytes LinkMessages::ibisIdentityQuery()
{
    return SysExFraming::frame ({0x00, 0x01, 0x71, 0x7F});
}

SysExBytes LinkMessages::familyQuery (int modelByte)
{
    // The header fills bytes 0-8. familyQuery and handshakeAnswer differ only in byte 11.
    auto p = heronWrenHeader (modelByte, 0x05, 12);
    p[9] = 0x01;
    p[11] = 0x09;
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::handshakeAnswer (int modelByte)
{
    auto p = heronWrenHeader (modelByte, 0x05, 12);
    p[9] = 0x01;
    p[11] = 0x01;
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::writeConfirmRequest (int modelByte)
{
    // Size 7 is the header alone, so nothing follows the zero count.
    return SysExFraming::frame (pipitOspreyHeader (modelByte, 0x03, 0x00, 7));
}

SysExBytes LinkMessages::heronWrenReadRequest (int modelByte)
{
    return SysExFraming::frame (heronWrenHeader (modelByte, 0x02, 11));
}

SysExBytes LinkMessages::ibisReadRequest()
{
    return SysExFraming::frame ({0x00, 0x00, 0x5D, 0x01, 0x00, 0x00, 0x00});
}

SysExBytes LinkMessages::midgeReadRequest (int modelByte)
{
    return SysExFraming::frame (midgeKestrelHeader (modelByte, 0x01, 0, 7));
}

SysExBytes LinkMessages::pipitOspreyReadRequest (int modelByte)
{
    return SysExFraming::frame (pipitOspreyHeader (modelByte, 0x00, 0x00, 7));
}

SysExBytes LinkMessages::kestrelQuery (int modelByte)
{
    return SysExFraming::frame (midgeKestrelHeader (modelByte, 0x02, 0, 7));
}

SysExBytes LinkMessages::kestrelPitchBendRead (int modelByte)
{
    return SysExFraming::frame (midgeKestrelHeader (modelByte, 0x0F, 0, 7));
}

SysExBytes LinkMessages::kestrelSettingsRead (int modelByte)
{
    return SysExFraming::frame (midgeKestrelHeader (modelByte, 0x00, 0, 7));
}

SysExBytes LinkMessages::kestrelColourRead (int modelByte)
{
    return SysExFraming::frame (midgeKestrelHeader (modelByte, 0x0E, 0, 7));
}

SysExBytes LinkMessages::wrenCurveRead (int modelByte)
{
    auto p = heronWrenHeader (modelByte, 0x25, 10);
    p[9] = 0x15;
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::heronCurveRead()
{
    return SysExFraming::frame ({0x00, 0x00, 0x5D, 0x01, 0x05});
}

SysExBytes LinkMessages::midgeKestrelCurveRead (int modelByte)
{
    return SysExFraming::frame (midgeKestrelHeader (modelByte, 0x03, 0, 7));
}

SysExBytes LinkMessages::pipitOspreyCurveRead (int modelByte)
{
    return SysExFraming::frame (pipitOspreyHeader (modelByte, 0x04, 0x00, 7));
}

SysExBytes LinkMessages::heronCurveWrite (int code, const CurvePointValues& points, const std::vector<int>& table)
{
    // 159 bytes are the 7-byte head, 24 point bytes from 7 and the 128-entry table from 31. Code 1
    // goes out as 0; a code whose value minus one is above 127 goes out as 0.
    auto p = payloadOf ({makerId[0], makerId[1], makerId[2], 0x01, 0x06, 0x32}, 159);
    p[6] = sevenBit (minusOne (code));
    writePoints (p, 7, points);
    writeTable (p, 31, table, 128);
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::kestrelCurveWrite (int modelByte, int code, const CurvePointValues& points,
                                            const std::vector<int>& table)
{
    // 160 bytes are the 8-byte head, 24 point bytes and 128 table bytes; 153 counts the bytes
    // after the 7-byte header.
    auto p = midgeKestrelHeader (modelByte, 0x04, 153, 160);
    p[7] = sevenBit (code);
    writePoints (p, 8, points);
    writeTable (p, 32, table, 128);
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::midgeCurveWrite (int modelByte, const CurvePointValues& points, const std::vector<int>& table)
{
    // The controller expects 280 in the length field although 281 bytes follow.
    auto p = midgeKestrelHeader (modelByte, 0x04, 280, 288);
    // Byte 7 is fixed at 1 where the Kestrel write puts its curve code; 288 is 8 + 24 + 256.
    p[7] = 0x01;
    writePoints (p, 8, points);
    writeTable (p, 32, table, 256);
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::pipitOspreyCurveWrite (int modelByte, int code, const CurvePointValues& points,
                                                const std::vector<int>& table)
{
    // Unlike the other Pipit/Osprey messages the header is written in full here, and byte 7 then
    // takes the code.
    auto p = payloadOf ({0x01, 0x00, modelByte, 0x00, 0x05, 0x01, 0x25}, 160);
    p[7] = sevenBit (code);
    writePoints (p, 8, points);
    writeTable (p, 32, table, 128);
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::wrenVelocityTable (int modelByte, const std::vector<int>& table)
{
    // Model byte 0x04 gets a 256-entry table, every other model 128; the payload is the 9-byte
    // header, the byte-9 marker and the table.
    const size_t count = modelByte == 0x04 ? 256 : 128;
    auto p = heronWrenHeader (modelByte, 0x05, 10 + count);
    p[9] = 0x10;
    writeTable (p, 10, table, count);
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::wrenCurvePoints (int modelByte, const CurvePointValues& points)
{
    // 34 bytes are the header, the byte-9 marker and 24 point bytes.
    auto p = heronWrenHeader (modelByte, 0x26, 34);
    p[9] = 0x15;
    writePoints (p, 10, points);
    return SysExFraming::frame (p);
}

std::vector<SysExBytes> LinkMessages::readRequests (const juce::String& modelKey, const juce::String& pidText,
                                                    const juce::String& inputPortName)
{
    const auto id = DeviceModel::idOfKey (modelKey);
    const auto portId = DeviceModel::idOfInputPort (inputPortName);

    // The first family in the list chosen by the model key, or by the port of one that is read by its port.
    for (auto* family : Families::all())
    {
        // Each family is tested by the key's model before its port, so an earlier family that
        // reads by port wins over a later one serving the key; no match gives an empty list.
        if (family->serves (id))
            return family->readRequests (id, pidText);
        if (family->readsByPort() && family->serves (portId))
            return family->readRequests (portId, pidText);
    }

    return {};
}
