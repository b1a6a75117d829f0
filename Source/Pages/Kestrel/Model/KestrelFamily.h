#pragma once

#include "Link/FamilyDescriptor.h"
#include "KestrelSettings.h"

// The Kestrel family: its descriptor, and the settings messages built from its store and decoded into it.
namespace KestrelFamily
{
const FamilyDescriptor& descriptor();
// Whole message sizes, F0 and F7 included.
constexpr size_t settingsDumpSize = 1036;
constexpr size_t pitchBendSize = 14;
constexpr size_t colourDumpSize = 939;

// Wire layout of the settings data: the record runs, as (record byte, count).
struct Run
{
    int first, count;
};
constexpr std::array<Run, 6> recordRuns{{{1, 18}, {20, 16}, {37, 16}, {55, 48}, {105, 96}, {201, 2}}};
constexpr int recordWireSize = 196;
constexpr int settingsDataSize = 1027;
constexpr int recordsDataStart = 47;

SysExBytes pitchBendWrite (const KestrelSettings&, int modelByte);
// The colour rows, with the rows of the user scenes filled from their palette index.
SysExBytes colourWrite (const KestrelSettings&, int modelByte);
// The settings as they stand; the caller restores the template fields and copies the pad channels into
// the settings first.
SysExBytes settingsWrite (const KestrelSettings&, int modelByte);
// The whole Send: pitch-bend ranges, the colour rows in a user scene, then the settings. Before the
// settings are built the template fields and pad channels are written into them.
std::vector<SysExBytes> sendMessages (KestrelSettings&, int modelByte);

bool decodeSettings (const ReceivedMessage&, KestrelSettings&);
bool decodePitchBend (const ReceivedMessage&, KestrelSettings&);
bool decodeColours (const ReceivedMessage&, KestrelSettings&);
} // namespace KestrelFamily
