#include "SettingsDumpDecoder.h"
#include "LinkMessages.h"

namespace
{
juce::uint8 plusOne (juce::uint8 v) noexcept
{
    return (juce::uint8) (v + 1);
}

// Reads through the message's bounds check; the decoders check the whole length first, so the
// fallback of 0 is never used.
struct Checked
{
    const ReceivedMessage& m;
    juce::uint8 operator() (int position) const noexcept { return m.at ((size_t)position).value_or (0); }
};

bool isComplete (const ReceivedMessage& m, size_t wholeSize) noexcept
{
    return m.raw() != nullptr && m.length() >= wholeSize;
}

bool allZero (const ReceivedMessage& m, int first, int last) noexcept
{
    for (int i = first; i <= last; ++i)
        if (!m.has ((size_t)i, 0))
            return false;

    return true;
}

// Twelve values as 7-bit pairs, low part first, from position s on.
void readPairs (const ReceivedMessage& m, int s, CurvePoints& points) noexcept
{
    for (int k = 0; k < 12; ++k)
        points.values[(size_t)k] =
            m.at ((size_t)(s + 2 * k)).value_or (0) + 128 * m.at ((size_t)(s + 2 * k + 1)).value_or (0);
}

// The common path after the flat-line test: zero check over [zeroFirst, zeroLast], else the values from s.
bool readCurve (const ReceivedMessage& m, int zeroFirst, int zeroLast, int s, CurvePoints& points) noexcept
{
    if (!m.spans ((size_t)juce::jmin (zeroFirst, s), (size_t)juce::jmax (zeroLast, s + 23)))
        return false;

    if (allZero (m, zeroFirst, zeroLast))
        points.setDefaults();
    else
        readPairs (m, s, points);

    return true;
}
} // namespace

int SettingsDumpDecoder::wrenBCommandFromWire (int v) noexcept
{
    // The page shows positions 1-5 and converts; a block holding positions could not be told from one
    // holding command numbers after a preset is loaded.
    if (v > 6 || v < 1)
        return 1;

    return v == 3 ? 2 : v;
}

bool SettingsDumpDecoder::decodeWrenB (const ReceivedMessage& m, WrenBBlock& b)
{
    if (!isComplete (m, wrenBDumpSize))
        return false;

    const Checked p{m};
    b[0] = p (12);

    for (int i = 1; i <= 4; ++i)
        b[i] = p (13 + i);

    for (int row = 0; row < 3; ++row)
    {
        const int base = 15 + 5 * row;
        const int at = 18 + 6 * row;
        b[base] = plusOne (p (at));
        b[base + 1] = p (at + 1);
        b[base + 2] = p (at + 2);

        // The wire carries either the CC value or the MMC command; only the one it carries is replaced.
        if (b[base] == 1)
            b[base + 3] = p (at + 3);
        else if (b[base] == 2)
            b[base + 4] = (juce::uint8)wrenBCommandFromWire (p (at + 3));
    }

    b[30] = p (36);
    b[31] = p (37);
    b[35] = p (40);
    b[36] = p (41);
    b[45] = p (44);
    b[46] = p (45);
    b[47] = plusOne (p (46));
    return true;
}

bool SettingsDumpDecoder::decodeWrenA (const ReceivedMessage& m, WrenABlock& b)
{
    if (!isComplete (m, wrenADumpSize))
        return false;

    const Checked p{m};
    b[0] = p (37);
    b[1] = p (38);
    b[2] = plusOne (p (39));

    for (int i = 0; i < 8; ++i)
        b[3 + i] = p (29 + i);

    for (int i = 0; i < 66; ++i)
        b[11 + i] = p (53 + i);

    constexpr int modeBytes[] = {77, 81, 85};
    constexpr int commandBytes[] = {140, 141, 142};

    for (int row = 0; row < 3; ++row)
    {
        const int at = 17 + 4 * row;
        const int modeByte = modeBytes[row];
        b[modeByte] = p (at);

        if (p (at) == 1)
            b[commandBytes[row]] = plusOne (p (at + 1));
        else if (p (at) == 0)
            b[modeByte + 1] = p (at + 1);

        if (row < 2)
        {
            b[modeByte + 2] = p (at + 2);
            b[modeByte + 3] = p (at + 3);
        }
    }

    b[87] = p (27);
    b[88] = p (28);

    for (int i = 0; i < 5; ++i)
        b[89 + i] = p (12 + i);

    b[94] = p (47);

    for (int i = 0; i < 3; ++i)
        b[95 + i] = plusOne (p (48 + i));

    b[98] = p (51);
    b[99] = p (52);
    b[100] = p (40);
    b[101] = plusOne (p (41));

    for (int i = 0; i < 3; ++i)
        b[102 + i] = p (42 + i);

    b[105] = plusOne (p (45));
    b[106] = plusOne (p (46));

    for (int i = 0; i < 3; ++i)
        b[107 + i] = p (119 + i);

    return true;
}

bool SettingsDumpDecoder::decodeWrenAShutdown (const ReceivedMessage& m, WrenABlock& b)
{
    if (!isComplete (m, wrenAShutdownSize))
        return false;

    b[WrenABlock::autoShutdownByte] = plusOne (m.at (12).value_or (0));
    return true;
}

bool SettingsDumpDecoder::decodeHeron (const ReceivedMessage& m, HeronBlock& b)
{
    if (!isComplete (m, heronDumpSize))
        return false;

    const Checked p{m};

    for (int i = 0; i < 2; ++i)
    {
        b[130 + 4 * i] = p (13 + 6 * i);
        b[129 + 4 * i] = p (14 + 6 * i);
        b[128 + 4 * i] = plusOne (p (15 + 6 * i));
    }

    b[161] = p (25);
    b[160] = p (26);
    b[165] = p (31);
    b[164] = p (32);

    for (int i = 0; i < 6; ++i)
    {
        b[66 + 4 * i] = plusOne (p (36 + 6 * i));
        b[67 + 4 * i] = p (37 + 6 * i);
        b[65 + 4 * i] = p (38 + 6 * i);
        b[64 + 4 * i] = p (39 + 6 * i);
    }

    for (int i = 0; i < 4; ++i)
    {
        b[97 + 4 * i] = p (73 + 6 * i);
        b[96 + 4 * i] = p (74 + 6 * i);
    }

    b[33] = p (97);
    b[32] = p (98);
    b[34] = plusOne (p (99));

    for (int i = 0; i < 4; ++i)
        b[i] = plusOne (p (102 + i));

    b.fixedVelocityLevel = p (106);
    return true;
}

bool SettingsDumpDecoder::decodeIbis (const ReceivedMessage& m, IbisBlock& b)
{
    if (!isComplete (m, ibisDumpSize))
        return false;

    return m.copyTo (8, IbisBlock::size, b.bytes.data());
}

bool SettingsDumpDecoder::decodeMidge (const ReceivedMessage& m, MidgeBlock& b)
{
    if (!isComplete (m, midgeDumpSize))
        return false;

    const Checked p{m};
    b[0] = p (8);
    b[1] = p (9);

    for (int i = 2; i <= 26; ++i)
        b[i] = (i == 9 || i == 14 || i == 19) ? plusOne (p (82 + i)) : p (82 + i);

    return true;
}

bool SettingsDumpDecoder::decodeMidgeTwo (const ReceivedMessage& m, MidgeTwoBlock& b)
{
    if (!isComplete (m, midgeDumpSize))
        return false;

    const Checked p{m};

    for (int i = 0; i <= 100; ++i)
        b[i] = (i == 83 || i == 88 || i == 93) ? plusOne (p (8 + i)) : p (8 + i);

    return true;
}

bool SettingsDumpDecoder::decodeKestrelSettings (const ReceivedMessage& m, KestrelSettings& s)
{
    if (!isComplete (m, kestrelSettingsDumpSize))
        return false;

    const Checked p{m};
    auto data = [&p] (int d) { return p (8 + d); };
    auto put = [&s] (int index, juce::uint8 value)
    {
        s.settingsBuffer[(size_t)index] = value;
        s.backupBuffer[(size_t)index + 1] = value;
    };

    put (KestrelSettings::currentSceneByte, plusOne (data (0)));

    for (int i = 1; i <= 43; ++i)
        put (i, data (i));

    put (KestrelSettings::xBandHighByte, data (44));
    put (KestrelSettings::xBandLowByte, data (45));
    put (KestrelSettings::xBandChannelByte, data (46));

    for (int n = 0; n < KestrelSettings::SceneRecord::count; ++n)
    {
        int in = LinkMessages::kestrelRecordsDataStart + LinkMessages::kestrelRecordWireSize * n;
        const int record = KestrelSettings::recordIndexOfRecord (n, 0);

        for (auto run : LinkMessages::kestrelRecordRuns)
            for (int r = run.first; r < run.first + run.count; ++r)
                put (record + r, data (in++));
    }

    return true;
}

bool SettingsDumpDecoder::decodeKestrelPitchBend (const ReceivedMessage& m, KestrelSettings& s)
{
    if (!isComplete (m, kestrelPitchBendSize))
        return false;

    return m.copyTo (8, KestrelSettings::pitchBendCount, s.pitchBendRange.data());
}

bool SettingsDumpDecoder::decodeKestrelColours (const ReceivedMessage& m, KestrelSettings& s)
{
    if (!isComplete (m, kestrelColourDumpSize))
        return false;

    if (!m.copyTo (8, KestrelSettings::colourBlockSize, s.colourBlock.data()))
        return false;

    for (int i = 0; i < KestrelSettings::colourRowCount; ++i)
        s.sceneColour[(size_t)i] = s.colourBlock[(size_t)(KestrelSettings::colourRowSize * i + 1)];

    return true;
}

bool SettingsDumpDecoder::decodeOsprey (const ReceivedMessage& m, OspreyBlock& b)
{
    if (!isComplete (m, ospreyDumpSize))
        return false;

    if (!m.copyTo (8, OspreyBlock::sentBytes, b.bytes.data()))
        return false;

    if (b[5] == 1)
        b[5] = 5;

    return true;
}

bool SettingsDumpDecoder::decodePipit (const ReceivedMessage& m, PipitBlock& b)
{
    if (!isComplete (m, pipitDumpSize))
        return false;

    if (!m.copyTo (8, PipitBlock::sentBytes, b.bytes.data()))
        return false;
    // The page keeps the keyboard channel one higher than the controller does.
    b[PipitBlock::keyboardChannelByte] = plusOne (b[PipitBlock::keyboardChannelByte]);
    return true;
}

bool SettingsDumpDecoder::decodeHeronCurve (const ReceivedMessage& m, const HeronBlock* heron, CurvePoints& points)
{
    if (m.has (7, 1))
    {
        if (heron == nullptr)
            return false;

        points.setFlat (heron->fixedVelocityLevel);
        return true;
    }

    return readCurve (m, 8, 23, 8, points);
}

bool SettingsDumpDecoder::decodeWrenCurve (const ReceivedMessage& m, CurvePoints& points)
{
    if (!m.spans (11, 34))
        return false;

    readPairs (m, 11, points);
    return true;
}

bool SettingsDumpDecoder::decodeMidgeCurve (const ReceivedMessage& m, CurvePoints& points)
{
    return readCurve (m, 9, 32, 9, points);
}

bool SettingsDumpDecoder::decodeKestrelCurve (const ReceivedMessage& m, CurvePoints& points)
{
    if (m.has (7, 1))
    {
        auto level = m.at (36);

        if (!level.has_value())
            return false;

        points.setFlat (*level);
        return true;
    }

    return readCurve (m, 9, 24, 8, points);
}

bool SettingsDumpDecoder::decodeOspreyCurve (const ReceivedMessage& m, const OspreyBlock& b, CurvePoints& points)
{
    if (m.has (8, 4))
    {
        points.setFlat (b.getSigned (OspreyBlock::velocityLevelByte));
        return true;
    }

    return readCurve (m, 9, 24, 9, points);
}

bool SettingsDumpDecoder::decodePipitCurve (const ReceivedMessage& m, const PipitBlock& b, CurvePoints& points)
{
    if (m.has (8, 3))
    {
        points.setFlat (b.getSigned (PipitBlock::velocityLevelByte));
        return true;
    }

    return readCurve (m, 9, 24, 9, points);
}
