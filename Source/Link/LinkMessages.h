#pragma once

#include "SysExFraming.h"

// Builders of the messages every family shares and of the curve messages, each returned framed; each
// family builds its own settings messages from its store.
// A field that the page keeps one higher than the controller receives it is sent as value - 1,
// never below 0; unset bytes are 0.
class LinkMessages
{
public:
    // Shared and handshake messages.
    static SysExBytes identityRequest();
    static SysExBytes ibisIdentityQuery();
    static SysExBytes familyQuery (int modelByte);
    static SysExBytes handshakeAnswer (int modelByte);
    static SysExBytes writeConfirmRequest (int modelByte);

    // Read requests.
    static SysExBytes heronWrenReadRequest (int modelByte);
    static SysExBytes ibisReadRequest();
    static SysExBytes midgeReadRequest (int modelByte);
    static SysExBytes pipitOspreyReadRequest (int modelByte);
    // The read requests of a model key; a Kestrel or Pipit input port reaches its controller before it is selected.
    static std::vector<SysExBytes> readRequests (const juce::String& modelKey, const juce::String& pidText,
                                                 const juce::String& inputPortName);

    // Kestrel messages.
    static SysExBytes kestrelQuery (int modelByte);
    static SysExBytes kestrelPitchBendRead (int modelByte);
    static SysExBytes kestrelSettingsRead (int modelByte);
    static SysExBytes kestrelColourRead (int modelByte);

    // Velocity-curve messages. Points go as x0, y0, ..., x5, y5 (x 0-512, y 0-254), each as its low and high
    // seven bits; tables (velocities 0-127) go last entry first. Missing entries are sent as 0.
    using CurvePointValues = std::array<int, 12>;
    static SysExBytes wrenCurveRead (int modelByte);
    static SysExBytes heronCurveRead();
    static SysExBytes midgeKestrelCurveRead (int modelByte);
    static SysExBytes pipitOspreyCurveRead (int modelByte);
    // `code` is the curve code the Heron page keeps (from 1); the controller counts from 0.
    static SysExBytes heronCurveWrite (int code, const CurvePointValues& points, const std::vector<int>& table);
    static SysExBytes kestrelCurveWrite (int modelByte, int code, const CurvePointValues& points,
                                         const std::vector<int>& table);
    static SysExBytes midgeCurveWrite (int modelByte, const CurvePointValues& points, const std::vector<int>& table);
    static SysExBytes pipitOspreyCurveWrite (int modelByte, int code, const CurvePointValues& points,
                                             const std::vector<int>& table);
    static SysExBytes wrenVelocityTable (int modelByte, const std::vector<int>& table);
    static SysExBytes wrenCurvePoints (int modelByte, const CurvePointValues& points);

    // The pieces every family's builders share.
    using Payload = std::vector<juce::uint8>;
    // A field kept one higher than the controller receives it, never below 0.
    static juce::uint8 minusOne (int value) noexcept;
    // A value outside 0-127 as 0.
    static juce::uint8 sevenBit (int value) noexcept;
    // A payload starting with a fixed header and zero-filled up to `size`.
    static Payload payloadOf (std::initializer_list<int> header, size_t size);
    static Payload heronWrenHeader (int modelByte, int command, size_t size);
    static Payload midgeKestrelHeader (int modelByte, int command, int length, size_t size);
    static Payload pipitOspreyHeader (int modelByte, int command, int count, size_t size);
};
