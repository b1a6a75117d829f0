#pragma once

#include "LinkMessages.h"
#include "SettingsDumpDecoder.h"
#include "SysExFraming.h"

// The settings messages of a Midge model. Each block byte stands at one payload byte of the write and of
// the dump: the first `leadBytes` from payload byte 0, the rest from `restAt`. The bytes `oneHigher` are
// kept one higher than the controller receives them. The velocity-curve window's message is shorter: the
// first curvePayloadSize payload bytes, without the curve byte, each cut to seven bits.
template <typename Block, int modelByte, int leadBytes, int restAt, int... oneHigher> struct MidgeSettings
{
    static SysExBytes write (const Block& b)
    {
        auto w = LinkMessages::midgeKestrelHeader (modelByte, 0x02, payloadSize, 7 + payloadSize);

        for (int i = 0; i < Block::size; ++i)
            w[(size_t)(7 + payloadAt (i))] = sent (b, i);

        return SysExFraming::frame (w);
    }

    static SysExBytes curveSettings (const Block& b)
    {
        auto w = LinkMessages::midgeKestrelHeader (modelByte, 0x02, curvePayloadSize, 7 + curvePayloadSize);

        for (int i = 0; i < Block::size; ++i)
            if (i != Block::velocityCurveByte && payloadAt (i) < curvePayloadSize)
                w[(size_t)(7 + payloadAt (i))] = LinkMessages::sevenBit (sent (b, i));

        return SysExFraming::frame (w);
    }

    static bool decode (const ReceivedMessage& m, Block& b)
    {
        constexpr size_t dumpSize = 110; // F0 and F7 included
        if (!SettingsDumpDecoder::isComplete (m, dumpSize))
            return false;

        const SettingsDumpDecoder::Checked p{m};

        for (int i = 0; i < Block::size; ++i)
        {
            const int at = 8 + payloadAt (i);
            b[i] = isOneHigher (i) ? SettingsDumpDecoder::plusOne (p (at)) : p (at);
        }

        return true;
    }

private:
    static constexpr int payloadSize = 101, curvePayloadSize = 96;

    static constexpr int payloadAt (int i) { return i < leadBytes ? i : restAt + i - leadBytes; }
    static constexpr bool isOneHigher (int i) { return ((i == oneHigher) || ...); }
    static juce::uint8 sent (const Block& b, int i) { return isOneHigher (i) ? LinkMessages::minusOne (b[i]) : b[i]; }
};
