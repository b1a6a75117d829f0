/*
 * Builds the Wren A's two outgoing settings messages from a WrenABlock, decodes the matching
 * replies back into one, and registers both as the family descriptor. write packs the block
 * through fixed runs, the wrenACopies table and a per-row transport choice, while shutdownWrite
 * carries only the auto-shutdown byte. decode and decodeShutdown read a 123-byte dump and a
 * 14-byte reply. Each decoded field sits one index past where write places it, and a field that
 * write lowers by one is raised by one on decode. The Family class joins these to
 * SettingsCurveFamily, and descriptor() returns its single static instance.
 */
#include "WrenAFamily.h"

#include "WrenALogic.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"
#include "Link/LinkMessages.h"
#include "Link/SettingsDumpDecoder.h"

namespace
{
// The block position that feeds each payload byte of the Wren A write from w28 on, with its offset.
struct Copy
{
    // w is the payload index and b the block index; a nonzero minus sends the block byte through
    // LinkMessages::minusOne. For example, {38, 2, 1} puts b[2] lowered by one at w[38], and
    // decode raises it back with plusOne from dump index 39.
    int w, b, minus;
};

constexpr Copy wrenACopies[] = {
    {18, 79, 0},  {19, 80, 0},  {20, 81, 0},  {22, 83, 0},  {23, 84, 0},   {24, 85, 0},   {26, 87, 0},
    {27, 88, 0},  {36, 0, 0},   {37, 1, 0},   {38, 2, 1},   {39, 100, 0},  {40, 101, 1},  {41, 102, 0},
    {42, 103, 0}, {43, 104, 0}, {44, 105, 1}, {45, 106, 1}, {46, 94, 0},   {47, 95, 1},   {48, 96, 1},
    {49, 97, 1},  {50, 98, 0},  {51, 99, 0},  {16, 77, 0},  {118, 107, 0}, {119, 108, 0}, {120, 109, 0},
};
} // namespace

SysExBytes WrenAFamily::write (const WrenABlock& b)
{
    auto w = LinkMessages::heronWrenHeader (0x04, 0x01, 121);
    w[9] = 0x6E;

    // Block bytes 89-93 go to payload 11-15, and decode reads them back from dump indexes 12-16.
    for (int i = 0; i < 5; ++i)
        w[(size_t)(11 + i)] = b[89 + i];

    for (auto& c : wrenACopies)
        w[(size_t)c.w] = c.minus != 0 ? LinkMessages::minusOne (b[c.b]) : b[c.b];

    // Each transport row sends either its MMC command (mode 1, kept one higher) or its CC value (mode 0).
    constexpr int modeBytes[] = {77, 81, 85};
    constexpr int commandBytes[] = {140, 141, 142};

    // Rows sit four apart, so each value lands at 17, 21 or 25, just after the mode byte the table
    // copies to 16, 20 or 24. For example, row 1 with b[81] == 1 sends minusOne (b[141]) at w[21],
    // and with b[81] == 0 it sends b[82]. Any other mode leaves that payload byte unwritten here.
    for (int row = 0; row < 3; ++row)
    {
        const auto at = (size_t)(17 + 4 * row);
        const int mode = b[modeBytes[row]];

        if (mode == 1)
            w[at] = LinkMessages::minusOne (b[commandBytes[row]]);
        else if (mode == 0)
            w[at] = b[modeBytes[row] + 1];
    }

    for (int i = 0; i < 8; ++i)
        w[(size_t)(28 + i)] = b[3 + i];

    // The 66 pad bytes 11-76 go out as one run at 52-117.
    for (int i = 0; i < 66; ++i)
        w[(size_t)(52 + i)] = b[11 + i];

    return SysExFraming::frame (w);
}

// A separate short message carrying only the auto-shutdown byte, lowered by one at w[11]; byte 9
// is 0x01 here, where write puts 0x6E.
SysExBytes WrenAFamily::shutdownWrite (const WrenABlock& b)
{
    auto w = LinkMessages::heronWrenHeader (0x04, 0x01, 12);
    w[9] = 0x01;
    w[11] = LinkMessages::minusOne (b[WrenABlock::autoShutdownByte]);
    return SysExFraming::frame (w);
}

bool WrenAFamily::decode (const ReceivedMessage& m, WrenABlock& b)
{
    // The block is left untouched unless SettingsDumpDecoder::isComplete accepts the message at
    // this length.
    constexpr size_t dumpSize = 123; // F0 and F7 included
    if (!SettingsDumpDecoder::isComplete (m, dumpSize))
        return false;

    const SettingsDumpDecoder::Checked p{m};
    // Reads sit one index past their write positions: b[0] goes out at w[36] and comes back from
    // 37.
    b[0] = p (37);
    b[1] = p (38);
    b[2] = SettingsDumpDecoder::plusOne (p (39));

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

        // The wire carries the MMC command (mode 1) or the CC number (mode 0); a mode byte that is neither
        // replaces neither field.
        if (p (at) == 1)
            b[commandBytes[row]] = SettingsDumpDecoder::plusOne (p (at + 1));
        else if (p (at) == 0)
            b[modeByte + 1] = p (at + 1);

        // The third row's two fields after its value, b[87] and b[88], are read just after the
        // loop from 27 and 28, the positions this loop would give them.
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
        b[95 + i] = SettingsDumpDecoder::plusOne (p (48 + i));

    b[98] = p (51);
    b[99] = p (52);
    b[100] = p (40);
    b[101] = SettingsDumpDecoder::plusOne (p (41));

    for (int i = 0; i < 3; ++i)
        b[102 + i] = p (42 + i);

    b[105] = SettingsDumpDecoder::plusOne (p (45));
    b[106] = SettingsDumpDecoder::plusOne (p (46));

    for (int i = 0; i < 3; ++i)
        b[107 + i] = p (119 + i);

    return true;
}

bool WrenAFamily::decodeShutdown (const ReceivedMessage& m, WrenABlock& b)
{
    constexpr size_t shutdownSize = 14; // F0 and F7 included
    if (!SettingsDumpDecoder::isComplete (m, shutdownSize))
        return false;

    // Reads dump index 12, one past the w[11] that shutdownWrite fills, and raises it by one.
    b[WrenABlock::autoShutdownByte] = SettingsDumpDecoder::plusOne (m.at (12).value_or (0));
    return true;
}

namespace
{
std::vector<ModelRow> modelRows()
{
    using namespace ModelColours;
    return {ModelRow::of (DeviceModel::wrenA, "Wren A", DeviceModel::Family::heronWren)
                .twoWay ({"Wren A", "ROAMER KEYSLAB 25", "Satchel JZ25"})
                .modelBytes (0x04, 0x04)
                .files ("WrenA_PRC", ".wrena", "Wren A")
                .storesName ("Wren A")
                .coloured ({orange, orange, orange, amber, orange})
                .firmware ({"Wren A", "0x6D82", "0x6DCC"})
                .picture ("device_WrenA")};
}

using namespace ReplyChecks;
using H = FamilyReply::Handling;
// Both acknowledgements share the bytes at index 3 and differ in the pair at index 9, whose second
// byte matches the 0x01 and 0x6E placed at w[9] by shutdownWrite and write.
constexpr FamilyReply settingsReplies[] = {{LinkReply::wrenAAck, H::pageValues, {at (3, "5D 04"), at (9, "42 01")}},
                                           {LinkReply::wrenAAck, H::dump, {at (3, "5D 04"), at (9, "42 6E")}}};

// The window sends the settings message alone, without the shutdown one.
using Base = SettingsCurveFamily<WrenABlock, WrenAFamily::write, 0x04>;

class Family final : public Base
{
public:
    Family() : Base (modelRows(), repliesOf (settingsReplies)) {}

    // Returns both messages, the full settings first and then the shutdown byte.
    std::vector<SysExBytes> settingsWrites (FamilyStore& store, const juce::String&) const override
    {
        const auto& block = blockOf (store);
        return {WrenAFamily::write (block), WrenAFamily::shutdownWrite (block)};
    }
    enum Reply
    {
        shutdown,
        dump
    };
    std::vector<SysExBytes> readRequests (int, const juce::String&) const override
    {
        return {LinkMessages::heronWrenReadRequest (DeviceModel::queryModelByte (DeviceModel::wrenA))};
    }
    // Reply dump goes to the full decoder and shutdown to the short one; any other reply number
    // returns false without touching the store.
    bool decode (int reply, const ReceivedMessage& m, FamilyStore& store) const override
    {
        if (reply == dump)
            return WrenAFamily::decode (m, blockOf (store));
        return reply == shutdown && WrenAFamily::decodeShutdown (m, blockOf (store));
    }
    void bringIntoRange (FamilyStore& store, const ConnectedController&) const override
    {
        WrenALogic::bringIntoRange (blockOf (store));
    }
    const std::vector<CurveRules>& curveRules() const override
    {
        // Built on the first call and returned by reference on every later one.
        static const std::vector<CurveRules> rules{
            CurveRules::of (DeviceModel::wrenA, DeviceModel::wrenA, {0, 1, 2, 3, 4}, "1", ModelColours::orange)
                .pictured (CurveRules::setN, CurveRules::setN)
                .onSecondGraph()};
        return rules;
    }
};
} // namespace

const FamilyDescriptor& WrenAFamily::descriptor()
{
    // A function-local static, constructed once on the first call and shared by every caller.
    static const Family family;
    return family;
}
