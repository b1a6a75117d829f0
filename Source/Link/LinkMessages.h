#pragma once

#include "SysExFraming.h"

#include "Pages/Heron/Model/HeronBlock.h"
#include "Pages/Ibis/Model/IbisBlock.h"
#include "Pages/Kestrel/Model/KestrelSettings.h"
#include "Pages/Midge/Model/MidgeBlock.h"
#include "Pages/MidgeTwo/Model/MidgeTwoBlock.h"
#include "Pages/Osprey/Model/OspreyBlock.h"
#include "Pages/Pipit/Model/PipitBlock.h"
#include "Pages/WrenA/Model/WrenABlock.h"
#include "Pages/WrenB/Model/WrenBBlock.h"

// Builders of every message the program sends to a controller, each returned framed.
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

    // Settings writes.
    static SysExBytes wrenBWrite (const WrenBBlock& block);
    static SysExBytes wrenAWrite (const WrenABlock& block);
    static SysExBytes wrenAShutdownWrite (const WrenABlock& block);
    static SysExBytes heronWrite (const HeronBlock& block);
    static SysExBytes ibisWrite (const IbisBlock& block);
    static SysExBytes midgeWrite (const MidgeBlock& block);
    static SysExBytes midgeTwoWrite (const MidgeTwoBlock& block);
    static SysExBytes ospreyWrite (const OspreyBlock& block, int modelByte);
    static SysExBytes pipitWrite (const PipitBlock& block, int modelByte);

    // Kestrel messages.
    static SysExBytes kestrelQuery (int modelByte);
    static SysExBytes kestrelPitchBendRead (int modelByte);
    static SysExBytes kestrelSettingsRead (int modelByte);
    static SysExBytes kestrelColourRead (int modelByte);
    static SysExBytes kestrelPitchBendWrite (const KestrelSettings& settings, int modelByte);
    // The colour rows, with the rows of the user scenes filled from their palette index.
    static SysExBytes kestrelColourWrite (const KestrelSettings& settings, int modelByte);
    // The settings as they stand; the caller restores the template fields and copies the pad
    // channels into the settings first.
    static SysExBytes kestrelSettingsWrite (const KestrelSettings& settings, int modelByte);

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
    // The shorter settings message of the curve window: the first curve, without the last parameters.
    static SysExBytes midgeCurveSettings (const MidgeBlock& block);
    static SysExBytes midgeTwoCurveSettings (const MidgeTwoBlock& block);

    // Wire layout of the Kestrel settings data: the record runs, as (record byte, count).
    struct Run
    {
        int first, count;
    };
    static constexpr std::array<Run, 6> kestrelRecordRuns{{{1, 18}, {20, 16}, {37, 16}, {55, 48}, {105, 96}, {201, 2}}};
    static constexpr int kestrelRecordWireSize = 196;
    static constexpr int kestrelSettingsDataSize = 1027;
    static constexpr int kestrelRecordsDataStart = 47;
};
