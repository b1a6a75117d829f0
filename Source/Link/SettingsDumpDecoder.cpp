/*
 * Helpers shared by the families' decoders. Each curve decoder first tests its model's flat-line
 * marker and then either takes a fixed level or goes through readCurve. readCurve checks bounds,
 * uses defaults when its zero range is all zeros, and otherwise reads twelve 7-bit pairs.
 * readCurve writes points only after its span check passes, so a refused message leaves them
 * unchanged.
 */
#include "SettingsDumpDecoder.h"

namespace
{
bool allZero (const ReceivedMessage& m, int first, int last) noexcept
{
    // A missing position fails has, so it counts as not zero.
    for (int i = first; i <= last; ++i)
        if (!m.has ((size_t)i, 0))
            return false;

    return true;
}

// Twelve values as 7-bit pairs, low part first, from position s on.
void readPairs (const ReceivedMessage& m, int s, CurvePoints& points) noexcept
{
    // Example: a low byte 0x10 and a high byte 0x02 give 16 + 128 * 2 = 272.
    for (int k = 0; k < 12; ++k)
        points.values[(size_t)k] =
            m.at ((size_t)(s + 2 * k)).value_or (0) + 128 * m.at ((size_t)(s + 2 * k + 1)).value_or (0);
    // Applied once all twelve values are in, since each pair can give up to 16383.
    points.keepInsideGraph();
}

// The common path after the flat-line test: zero check over [zeroFirst, zeroLast], else the values from s.
bool readCurve (const ReceivedMessage& m, int zeroFirst, int zeroLast, int s, CurvePoints& points) noexcept
{
    // The span must cover both the zero range and the 24 value bytes from s. Example: Kestrel's
    // zero range 9..24 with s = 8 needs positions 8..31.
    if (!m.spans ((size_t)juce::jmin (zeroFirst, s), (size_t)juce::jmax (zeroLast, s + 23)))
        return false;

    if (allZero (m, zeroFirst, zeroLast))
        points.setDefaults();
    else
        readPairs (m, s, points);

    return true;
}
} // namespace

juce::uint8 SettingsDumpDecoder::plusOne (juce::uint8 v) noexcept
{
    // Kept to eight bits: a dump's 127 becomes 128, which the families read as a signed byte below the
    // field's range and keep at its lowest.
    return (juce::uint8) (v + 1);
}

bool SettingsDumpDecoder::isComplete (const ReceivedMessage& m, size_t wholeSize) noexcept
{
    return m.raw() != nullptr && m.length() >= wholeSize;
}

bool SettingsDumpDecoder::copyWholeDump (const ReceivedMessage& m, size_t wholeSize, int count,
                                         juce::uint8* block) noexcept
{
    // isComplete checks the length and copyTo checks that the count bytes from 8 fit, so both must
    // pass before the block is written.
    return isComplete (m, wholeSize) && m.copyTo (8, (size_t)count, block);
}

bool SettingsDumpDecoder::decodeHeronCurve (const ReceivedMessage& m, int fixedLevel, CurvePoints& points)
{
    // Position 7 equal to 1 marks a flat reply, which takes fixedLevel without reading further or
    // checking the length.
    if (m.has (7, 1))
    {
        points.setFlat (fixedLevel);
        return true;
    }

    return readCurve (m, 8, 23, 8, points);
}

bool SettingsDumpDecoder::decodeWrenCurve (const ReceivedMessage& m, CurvePoints& points)
{
    // Wren has no all-zero test, so the values at 11..34 are always read as they are.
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
        // A flat Kestrel reply carries its own level at position 36; if that position is missing,
        // the decoder returns false and points stay unchanged.
        auto level = m.at (36);

        if (!level.has_value())
            return false;

        points.setFlat (*level);
        return true;
    }

    return readCurve (m, 9, 24, 8, points);
}

bool SettingsDumpDecoder::decodeOspreyCurve (const ReceivedMessage& m, int fixedLevel, CurvePoints& points)
{
    // Here the flat marker is value 4 at position 8, not position 7.
    if (m.has (8, 4))
    {
        points.setFlat (fixedLevel);
        return true;
    }

    return readCurve (m, 9, 24, 9, points);
}

bool SettingsDumpDecoder::decodePipitCurve (const ReceivedMessage& m, int fixedLevel, CurvePoints& points)
{
    // Pipit's flat marker is value 3 at position 8.
    if (m.has (8, 3))
    {
        points.setFlat (fixedLevel);
        return true;
    }

    return readCurve (m, 9, 24, 9, points);
}
