#include "LinkMessages.h"
#include "DeviceModel.h"

namespace
{
using Payload = std::vector<juce::uint8>;

juce::uint8 minusOne (int value) noexcept
{
    return (juce::uint8) (value > 0 ? value - 1 : 0);
}

// Payload starting with a fixed header and zero-filled up to `size`.
Payload payloadOf (std::initializer_list<int> header, size_t size)
{
    Payload p (size, 0);
    size_t i = 0;

    for (auto b : header)
        p[i++] = (juce::uint8)b;

    return p;
}

constexpr int makerId[] = {0x00, 0x00, 0x5D};

Payload heronWrenHeader (int modelByte, int command, size_t size)
{
    return payloadOf ({makerId[0], makerId[1], makerId[2], modelByte, 0x4E, 0x43, 0x01, 0x00, command}, size);
}

Payload midgeKestrelHeader (int modelByte, int command, int length, size_t size)
{
    return payloadOf ({modelByte, 0x35, 0x00, command, 0x00, length % 128, length / 128}, size);
}

Payload pipitOspreyHeader (int modelByte, int command, int count, size_t size)
{
    return payloadOf ({0x01, 0x00, modelByte, 0x00, command, 0x00, count}, size);
}

juce::uint8 sevenBit (int value) noexcept
{
    return (juce::uint8) (value >= 0 && value < 0x80 ? value : 0);
}

// Writes the six points from `at` on, each coordinate kept inside the graph.
void writePoints (Payload& p, size_t at, const LinkMessages::CurvePointValues& points)
{
    for (size_t k = 0; k < points.size(); ++k)
    {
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
        const size_t entry = count - 1 - i;
        p[at + i] = entry < table.size() ? (juce::uint8)juce::jlimit (0, 127, table[entry]) : 0;
    }
}

// The block position that feeds each payload byte of the Wren A write from w28 on, with its offset.
struct Copy
{
    int w, b, minus;
};

constexpr Copy wrenACopies[] = {
    {18, 79, 0},  {19, 80, 0},  {20, 81, 0},  {22, 83, 0},  {23, 84, 0},   {24, 85, 0},   {26, 87, 0},
    {27, 88, 0},  {36, 0, 0},   {37, 1, 0},   {38, 2, 1},   {39, 100, 0},  {40, 101, 1},  {41, 102, 0},
    {42, 103, 0}, {43, 104, 0}, {44, 105, 1}, {45, 106, 1}, {46, 94, 0},   {47, 95, 1},   {48, 96, 1},
    {49, 97, 1},  {50, 98, 0},  {51, 99, 0},  {16, 77, 0},  {118, 107, 0}, {119, 108, 0}, {120, 109, 0},
};
} // namespace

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

std::vector<SysExBytes> LinkMessages::readRequests (const juce::String& modelKey, const juce::String& pidText,
                                                    const juce::String& inputPortName)
{
    const auto id = DeviceModel::idOfKey (modelKey);

    if (id == DeviceModel::wrenB || id == DeviceModel::wrenA || DeviceModel::isHeron (id))
        return {heronWrenReadRequest (DeviceModel::queryModelByte (id))};

    if (id == DeviceModel::midge || id == DeviceModel::midgeTwo)
        return {midgeReadRequest (DeviceModel::writeModelByte (id, pidText))};

    if (id == DeviceModel::ibisSeries)
        return {ibisReadRequest()};

    if (id == DeviceModel::kestrel || DeviceModel::isKestrelPort (inputPortName))
    {
        const auto m = DeviceModel::kestrelModelByte (pidText);
        return {kestrelPitchBendRead (m), kestrelSettingsRead (m)};
    }

    if (id == DeviceModel::osprey)
        return {pipitOspreyReadRequest (DeviceModel::ospreyModelByte (pidText))};

    if (id == DeviceModel::pipit || DeviceModel::isPipitPort (inputPortName))
        return {pipitOspreyReadRequest (DeviceModel::pipitModelByte (pidText))};

    return {};
}

SysExBytes LinkMessages::wrenBWrite (const WrenBBlock& b)
{
    auto w = heronWrenHeader (0x03, 0x01, 49);
    w[9] = 0x2C;
    w[11] = b[0];

    for (int i = 1; i <= 4; ++i)
        w[(size_t)(12 + i)] = b[i];

    // Three transport rows of five block bytes: type, number, channel, CC value, MMC command.
    for (int row = 0; row < 3; ++row)
    {
        const int base = 15 + 5 * row;
        const auto at = (size_t)(17 + 6 * row);
        const int type = b[base];
        w[at] = minusOne (type);
        w[at + 1] = b[base + 1];
        w[at + 2] = b[base + 2];

        if (type == 2)
            w[at + 3] = b[base + 4];
        else if (type == 1)
            w[at + 3] = b[base + 3];
    }

    w[35] = b[30];
    w[36] = b[31];
    w[39] = b[35];
    w[40] = b[36];
    w[43] = b[45];
    w[44] = b[46];
    w[45] = minusOne (b[47]);
    return SysExFraming::frame (w);
}

SysExBytes LinkMessages::wrenAWrite (const WrenABlock& b)
{
    auto w = heronWrenHeader (0x04, 0x01, 121);
    w[9] = 0x6E;

    for (int i = 0; i < 5; ++i)
        w[(size_t)(11 + i)] = b[89 + i];

    for (auto& c : wrenACopies)
        w[(size_t)c.w] = c.minus != 0 ? minusOne (b[c.b]) : b[c.b];

    // Each transport row sends either its MMC command (mode 1, kept one higher) or its CC value (mode 0).
    constexpr int modeBytes[] = {77, 81, 85};
    constexpr int commandBytes[] = {140, 141, 142};

    for (int row = 0; row < 3; ++row)
    {
        const auto at = (size_t)(17 + 4 * row);
        const int mode = b[modeBytes[row]];

        if (mode == 1)
            w[at] = minusOne (b[commandBytes[row]]);
        else if (mode == 0)
            w[at] = b[modeBytes[row] + 1];
    }

    for (int i = 0; i < 8; ++i)
        w[(size_t)(28 + i)] = b[3 + i];

    for (int i = 0; i < 66; ++i)
        w[(size_t)(52 + i)] = b[11 + i];

    return SysExFraming::frame (w);
}

SysExBytes LinkMessages::wrenAShutdownWrite (const WrenABlock& b)
{
    auto w = heronWrenHeader (0x04, 0x01, 12);
    w[9] = 0x01;
    w[11] = minusOne (b[WrenABlock::autoShutdownByte]);
    return SysExFraming::frame (w);
}

SysExBytes LinkMessages::heronWrite (const HeronBlock& b)
{
    auto w = heronWrenHeader (0x02, 0x01, 107);
    w[9] = 0x6D;

    auto record = [&w] (size_t at, std::initializer_list<int> values)
    {
        for (auto v : values)
            w[at++] = (juce::uint8)v;
    };

    for (int i = 0; i < 2; ++i)
        record ((size_t)(12 + 6 * i), {b[130 + 4 * i], b[129 + 4 * i], minusOne (b[128 + 4 * i]), 0, 0x7F, 0});

    record (24, {b[161], b[160], 0, 0, 0x7F, 0});
    record (30, {b[165], b[164], 0, 0, 0x7F});

    for (int i = 0; i < 6; ++i)
        record ((size_t)(35 + 6 * i), {minusOne (b[66 + 4 * i]), b[67 + 4 * i], b[65 + 4 * i], b[64], 0, 0x7F});

    for (int i = 0; i < 4; ++i)
        record ((size_t)(72 + 6 * i), {b[97 + 4 * i], b[96 + 4 * i], 0, 0, 0x7F, 0});

    record (96, {b[33], b[32], minusOne (b[34]), 0, 0x7F});
    record (101, {minusOne (b[0]), minusOne (b[1]), minusOne (b[2]), minusOne (b[3]), 0, 0x7F});
    return SysExFraming::frame (w);
}

SysExBytes LinkMessages::ibisWrite (const IbisBlock& b)
{
    auto w = payloadOf ({0x00, 0x00, 0x5D, 0x02, 0x00, 579 % 128, 579 / 128}, 7 + 579);

    for (int k = 0; k < IbisBlock::size; ++k)
        w[(size_t)(7 + k)] = b[k] < 0x80 ? b[k] : 0;

    // Fader touches go out as on/off only.
    for (int k = IbisBlock::faderTouchFirst; k <= IbisBlock::faderTouchLast; k += 6)
        w[(size_t)(7 + k)] = b[k] != 0 ? 0x7F : 0;

    return SysExFraming::frame (w);
}

SysExBytes LinkMessages::midgeWrite (const MidgeBlock& b)
{
    auto w = midgeKestrelHeader (0x15, 0x02, 101, 108);
    w[7] = b[0];
    w[8] = b[1];

    for (int i = 2; i <= 26; ++i)
        w[(size_t)(81 + i)] = (i == 9 || i == 14 || i == 19) ? minusOne (b[i]) : b[i];

    return SysExFraming::frame (w);
}

SysExBytes LinkMessages::midgeTwoWrite (const MidgeTwoBlock& b)
{
    auto w = midgeKestrelHeader (0x17, 0x02, 101, 108);

    for (int i = 0; i <= 100; ++i)
        w[(size_t)(7 + i)] = (i == 83 || i == 88 || i == 93) ? minusOne (b[i]) : b[i];

    return SysExFraming::frame (w);
}

SysExBytes LinkMessages::ospreyWrite (const OspreyBlock& b, int modelByte)
{
    auto w = pipitOspreyHeader (modelByte, 0x01, 0x79, 128);

    for (int k = 0; k < OspreyBlock::sentBytes; ++k)
        w[(size_t)(7 + k)] = b[k];

    if (b[5] == 5)
        w[12] = 0x01;

    return SysExFraming::frame (w);
}

SysExBytes LinkMessages::pipitWrite (const PipitBlock& b, int modelByte)
{
    auto w = pipitOspreyHeader (modelByte, 0x01, 0x64, 52);

    for (int k = 0; k < PipitBlock::sentBytes; ++k)
        w[(size_t)(7 + k)] = b[k];

    const int channel = b[PipitBlock::keyboardChannelByte];
    w[7 + PipitBlock::keyboardChannelByte] = (juce::uint8) (channel >= 1 && channel <= 127 ? channel - 1 : 0);
    return SysExFraming::frame (w);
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

SysExBytes LinkMessages::kestrelPitchBendWrite (const KestrelSettings& s, int modelByte)
{
    auto w = midgeKestrelHeader (modelByte, 0x0F, KestrelSettings::pitchBendCount, 12);

    for (size_t i = 0; i < s.pitchBendRange.size(); ++i)
        w[7 + i] = s.pitchBendRange[i];

    return SysExFraming::frame (w);
}

SysExBytes LinkMessages::kestrelColourWrite (const KestrelSettings& s, int modelByte)
{
    auto w =
        midgeKestrelHeader (modelByte, 0x0E, KestrelSettings::colourBlockSize, 7 + KestrelSettings::colourBlockSize);
    std::copy (s.colourBlock.begin(), s.colourBlock.end(), w.begin() + 7);

    // Rows of the user scenes carry their palette index, except positions 14, 18 and 63-92.
    for (int row = 5; row < KestrelSettings::colourRowCount; ++row)
    {
        const auto colour = (juce::uint8)s.sceneColour[(size_t)row];

        for (int q = 0; q <= 62; ++q)
            if (q != 14 && q != 18)
                w[(size_t)(7 + row * KestrelSettings::colourRowSize + q)] = colour;
    }

    return SysExFraming::frame (w);
}

SysExBytes LinkMessages::kestrelSettingsWrite (const KestrelSettings& s, int modelByte)
{
    auto w = midgeKestrelHeader (modelByte, 0x01, kestrelSettingsDataSize, 7 + kestrelSettingsDataSize);
    auto filtered = [] (juce::uint8 v) { return (juce::uint8) (v < 0x80 ? v : 0); };
    auto* data = w.data() + 7;

    data[0] = minusOne (s.currentScene());

    for (int i = 1; i <= 43; ++i)
        data[i] = filtered (s.settingsBuffer[(size_t)i]);

    data[44] = s.settingsBuffer[KestrelSettings::xBandHighByte];
    data[45] = s.settingsBuffer[KestrelSettings::xBandLowByte];
    data[46] = s.settingsBuffer[KestrelSettings::xBandChannelByte];

    for (int n = 0; n < KestrelSettings::SceneRecord::count; ++n)
    {
        auto* out = data + kestrelRecordsDataStart + kestrelRecordWireSize * n;
        const auto* record = s.settingsBuffer.data() + KestrelSettings::recordIndexOfRecord (n, 0);

        for (auto run : kestrelRecordRuns)
            for (int r = run.first; r < run.first + run.count; ++r)
                *out++ = filtered (record[r]);
    }

    return SysExFraming::frame (w);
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
    auto p = payloadOf ({makerId[0], makerId[1], makerId[2], 0x01, 0x06, 0x32}, 159);
    p[6] = sevenBit (minusOne (code));
    writePoints (p, 7, points);
    writeTable (p, 31, table, 128);
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::kestrelCurveWrite (int modelByte, int code, const CurvePointValues& points,
                                            const std::vector<int>& table)
{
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
    p[7] = 0x01;
    writePoints (p, 8, points);
    writeTable (p, 32, table, 256);
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::pipitOspreyCurveWrite (int modelByte, int code, const CurvePointValues& points,
                                                const std::vector<int>& table)
{
    auto p = payloadOf ({0x01, 0x00, modelByte, 0x00, 0x05, 0x01, 0x25}, 160);
    p[7] = sevenBit (code);
    writePoints (p, 8, points);
    writeTable (p, 32, table, 128);
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::wrenVelocityTable (int modelByte, const std::vector<int>& table)
{
    const size_t count = modelByte == 0x04 ? 256 : 128;
    auto p = heronWrenHeader (modelByte, 0x05, 10 + count);
    p[9] = 0x10;
    writeTable (p, 10, table, count);
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::wrenCurvePoints (int modelByte, const CurvePointValues& points)
{
    auto p = heronWrenHeader (modelByte, 0x26, 34);
    p[9] = 0x15;
    writePoints (p, 10, points);
    return SysExFraming::frame (p);
}

SysExBytes LinkMessages::midgeCurveSettings (const MidgeBlock& b)
{
    auto w = midgeKestrelHeader (0x15, 0x02, 96, 103);
    w[7] = sevenBit (b[0]);

    for (int i = 2; i <= 21; ++i)
        w[(size_t)(81 + i)] = sevenBit ((i == 9 || i == 14 || i == 19) ? minusOne (b[i]) : b[i]);

    return SysExFraming::frame (w);
}

SysExBytes LinkMessages::midgeTwoCurveSettings (const MidgeTwoBlock& b)
{
    auto w = midgeKestrelHeader (0x17, 0x02, 96, 103);
    w[7] = sevenBit (b[0]);

    for (int i = 2; i <= 95; ++i)
        w[(size_t)(7 + i)] = sevenBit ((i == 83 || i == 88 || i == 93) ? minusOne (b[i]) : b[i]);

    return SysExFraming::frame (w);
}
