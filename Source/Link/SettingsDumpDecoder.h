#pragma once

#include "CurvePoints.h"
#include "ReceivedMessage.h"

#include "Pages/Heron/Model/HeronBlock.h"
#include "Pages/Ibis/Model/IbisBlock.h"
#include "Pages/Kestrel/Model/KestrelSettings.h"
#include "Pages/Midge/Model/MidgeBlock.h"
#include "Pages/MidgeTwo/Model/MidgeTwoBlock.h"
#include "Pages/Osprey/Model/OspreyBlock.h"
#include "Pages/Pipit/Model/PipitBlock.h"
#include "Pages/WrenA/Model/WrenABlock.h"
#include "Pages/WrenB/Model/WrenBBlock.h"

// Turns settings dumps and curve replies back into the pages' blocks and curve points, undoing the
// offsets of the settings writes. Each decoder first checks that the whole message is there; a
// refused message (false) changes nothing.
class SettingsDumpDecoder
{
public:
    // Whole message sizes, F0 and F7 included.
    static constexpr size_t wrenBDumpSize = 51;
    static constexpr size_t wrenADumpSize = 123;
    static constexpr size_t wrenAShutdownSize = 14;
    static constexpr size_t heronDumpSize = 109;
    static constexpr size_t ibisDumpSize = 588;
    static constexpr size_t midgeDumpSize = 110;
    static constexpr size_t kestrelSettingsDumpSize = 1036;
    static constexpr size_t kestrelPitchBendSize = 14;
    static constexpr size_t kestrelColourDumpSize = 939;
    static constexpr size_t ospreyDumpSize = 130;
    static constexpr size_t pipitDumpSize = 54;

    static bool decodeWrenB (const ReceivedMessage&, WrenBBlock&);
    static bool decodeWrenA (const ReceivedMessage&, WrenABlock&);
    static bool decodeWrenAShutdown (const ReceivedMessage&, WrenABlock&);
    static bool decodeHeron (const ReceivedMessage&, HeronBlock&);
    static bool decodeIbis (const ReceivedMessage&, IbisBlock&);
    static bool decodeMidge (const ReceivedMessage&, MidgeBlock&);
    static bool decodeMidgeTwo (const ReceivedMessage&, MidgeTwoBlock&);
    static bool decodeKestrelSettings (const ReceivedMessage&, KestrelSettings&);
    static bool decodeKestrelPitchBend (const ReceivedMessage&, KestrelSettings&);
    static bool decodeKestrelColours (const ReceivedMessage&, KestrelSettings&);
    static bool decodeOsprey (const ReceivedMessage&, OspreyBlock&);
    static bool decodePipit (const ReceivedMessage&, PipitBlock&);

    // The Wren B transport command as the block keeps it: an MMC command number 1, 2, 4, 5 or 6,
    // the same form a Send and a preset file carry; anything else on the wire reads as 1.
    static int wrenBCommandFromWire (int value) noexcept;

    // Curve replies; `level` is the fixed velocity level for a flat reply, absent when not known.
    static bool decodeHeronCurve (const ReceivedMessage&, const HeronBlock* heron, CurvePoints&);
    static bool decodeWrenCurve (const ReceivedMessage&, CurvePoints&);
    static bool decodeMidgeCurve (const ReceivedMessage&, CurvePoints&);
    static bool decodeKestrelCurve (const ReceivedMessage&, CurvePoints&);
    static bool decodeOspreyCurve (const ReceivedMessage&, const OspreyBlock&, CurvePoints&);
    static bool decodePipitCurve (const ReceivedMessage&, const PipitBlock&, CurvePoints&);
};
