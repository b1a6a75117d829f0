#pragma once

#include "CurvePoints.h"
#include "ReceivedMessage.h"

// Turns curve replies back into curve points, and holds what the families' dump decoders share. Each
// decoder first checks that the whole message is there; a refused message (false) changes nothing.
class SettingsDumpDecoder
{
public:
    // The pieces every family's decoders share.
    // A "+1" field: the byte plus one, kept to eight bits.
    static juce::uint8 plusOne (juce::uint8 v) noexcept;
    // True when the whole message, F0 and F7 included, is there.
    static bool isComplete (const ReceivedMessage&, size_t wholeSize) noexcept;
    // A whole message whose bytes from 8 on are a block's first `count` bytes as they are: copies them.
    static bool copyWholeDump (const ReceivedMessage&, size_t wholeSize, int count, juce::uint8* block) noexcept;
    // Reads through the message's bounds check; the decoders check the whole length first, so the
    // fallback of 0 is never used.
    struct Checked
    {
        const ReceivedMessage& m;
        juce::uint8 operator() (int position) const noexcept { return m.at ((size_t)position).value_or (0); }
    };

    // Curve replies; `fixedLevel` is the level the family keeps for a flat reply.
    static bool decodeHeronCurve (const ReceivedMessage&, int fixedLevel, CurvePoints&);
    static bool decodeWrenCurve (const ReceivedMessage&, CurvePoints&);
    static bool decodeMidgeCurve (const ReceivedMessage&, CurvePoints&);
    static bool decodeKestrelCurve (const ReceivedMessage&, CurvePoints&);
    static bool decodeOspreyCurve (const ReceivedMessage&, int fixedLevel, CurvePoints&);
    static bool decodePipitCurve (const ReceivedMessage&, int fixedLevel, CurvePoints&);
};
