/*
 * Builds the Kestrel family's outgoing SysEx messages and decodes its dumps into KestrelSettings.
 * The settings writer and the settings decoder use the same layout: the scene byte, bytes 1-43,
 * three xBand bytes, then each scene record's runs packed together. A private Family descriptor
 * ties these to the link: it lists the model row, reply matching, read requests, velocity-curve
 * rules and the preset layout. descriptor() hands out one shared instance.
 */
#include "KestrelFamily.h"

#include "KestrelLogic.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"
#include "Link/LinkMessages.h"
#include "Link/SettingsDumpDecoder.h"
#include "Link/IncomingMessageParser.h"
#include "public/utils/DebugOutput.h"

SysExBytes KestrelFamily::pitchBendWrite (const KestrelSettings& s, int modelByte)
{
    // Message data begins at index 7, just after the header, in every writer here.
    auto w = LinkMessages::midgeKestrelHeader (modelByte, 0x0F, KestrelSettings::pitchBendCount, 12);

    for (size_t i = 0; i < s.pitchBendRange.size(); ++i)
        w[7 + i] = s.pitchBendRange[i];

    return SysExFraming::frame (w);
}

SysExBytes KestrelFamily::colourWrite (const KestrelSettings& s, int modelByte)
{
    // The whole colour block is copied first; the user scene rows are then overwritten below.
    auto w = LinkMessages::midgeKestrelHeader (modelByte, 0x0E, KestrelSettings::colourBlockSize,
                                               7 + KestrelSettings::colourBlockSize);
    std::copy (s.colourBlock.begin(), s.colourBlock.end(), w.begin() + 7);

    // Rows of the user scenes carry their palette index, except positions 14, 18 and 63-92.
    for (int row = 5; row < KestrelSettings::colourRowCount; ++row)
    {
        // Each user row's bytes 0-62 of the message get the scene's palette index, except 14 and
        // 18; for row 5 that is w[7 + 5 * colourRowSize + q]. decodeColours reads the colour back
        // at byte 1 of each row.
        const auto colour = (juce::uint8)s.sceneColour[(size_t)row];

        for (int q = 0; q <= 62; ++q)
            if (q != 14 && q != 18)
                w[(size_t)(7 + row * KestrelSettings::colourRowSize + q)] = colour;
    }

    return SysExFraming::frame (w);
}

SysExBytes KestrelFamily::settingsWrite (const KestrelSettings& s, int modelByte)
{
    auto w = LinkMessages::midgeKestrelHeader (modelByte, 0x01, settingsDataSize, 7 + settingsDataSize);
    // Keeps SysEx data bytes below 0x80: 0x7F is sent as is, while 0x80 and above are sent as 0.
    auto filtered = [] (juce::uint8 v) { return (juce::uint8) (v < 0x80 ? v : 0); };
    auto* data = w.data() + 7;

    // Sent one lower than stored; decodeSettings adds the one back with plusOne.
    data[0] = LinkMessages::minusOne (s.currentScene());

    for (int i = 1; i <= 43; ++i)
        data[i] = filtered (s.settingsBuffer[(size_t)i]);

    data[44] = s.settingsBuffer[KestrelSettings::xBandHighByte];
    data[45] = s.settingsBuffer[KestrelSettings::xBandLowByte];
    data[46] = s.settingsBuffer[KestrelSettings::xBandChannelByte];

    for (int n = 0; n < KestrelSettings::SceneRecord::count; ++n)
    {
        // Record n starts at recordsDataStart + recordWireSize * n on the wire; only the bytes
        // named by recordRuns are sent, packed with no gaps, in the order decodeSettings reads
        // them.
        auto* out = data + recordsDataStart + recordWireSize * n;
        const auto* record = s.settingsBuffer.data() + KestrelSettings::recordIndexOfRecord (n, 0);

        for (auto run : recordRuns)
            for (int r = run.first; r < run.first + run.count; ++r)
                *out++ = filtered (record[r]);
    }

    return SysExFraming::frame (w);
}

// Pitch bend goes first, the colour write only for a user scene, and the settings write last. The
// settings object is changed before the last message is built: template fields restored for a
// factory scene, and pad one's channel copied to all pads.
std::vector<SysExBytes> KestrelFamily::sendMessages (KestrelSettings& settings, int m)
{
    const auto scene = settings.currentScene();
    std::vector<SysExBytes> out{pitchBendWrite (settings, m)};

    if (KestrelSettings::isUserScene (scene))
    {
        out.push_back (colourWrite (settings, m));
        debugOutput (SysExFraming::describeForDebug (out.back()));
    }

    // The device always receives the user's record 0, never a factory scene's template.
    if (KestrelSettings::isFactoryScene (scene))
        settings.restoreTemplateFields();

    settings.copyPadOneChannelToAllPads();
    out.push_back (settingsWrite (settings, m));
    debugOutput (SysExFraming::describeForDebug (out.back()));
    return out;
}

bool KestrelFamily::decodeSettings (const ReceivedMessage& m, KestrelSettings& s)
{
    // An incomplete dump returns false before anything in the store changes.
    if (!SettingsDumpDecoder::isComplete (m, settingsDumpSize))
        return false;

    const SettingsDumpDecoder::Checked p{m};
    // Dump data starts at byte 8 of the received message.
    auto data = [&p] (int d) { return p (8 + d); };
    auto put = [&s] (int index, juce::uint8 value)
    {
        s.settingsBuffer[(size_t)index] = value;
        // The backup mirrors the scene buffer one index later, as putPreset also keeps it.
        s.backupBuffer[(size_t)index + 1] = value;
    };

    put (KestrelSettings::currentSceneByte, SettingsDumpDecoder::plusOne (data (0)));

    for (int i = 1; i <= 43; ++i)
        put (i, data (i));

    put (KestrelSettings::xBandHighByte, data (44));
    put (KestrelSettings::xBandLowByte, data (45));
    put (KestrelSettings::xBandChannelByte, data (46));

    for (int n = 0; n < KestrelSettings::SceneRecord::count; ++n)
    {
        // in moves on by each run's length, mirroring the packing in settingsWrite.
        int in = recordsDataStart + recordWireSize * n;
        const int record = KestrelSettings::recordIndexOfRecord (n, 0);

        for (auto run : recordRuns)
            for (int r = run.first; r < run.first + run.count; ++r)
                put (record + r, data (in++));
    }

    return true;
}

bool KestrelFamily::decodePitchBend (const ReceivedMessage& m, KestrelSettings& s)
{
    if (!SettingsDumpDecoder::isComplete (m, pitchBendSize))
        return false;

    return m.copyTo (8, KestrelSettings::pitchBendCount, s.pitchBendRange.data());
}

bool KestrelFamily::decodeColours (const ReceivedMessage& m, KestrelSettings& s)
{
    if (!SettingsDumpDecoder::isComplete (m, colourDumpSize))
        return false;

    if (!m.copyTo (8, KestrelSettings::colourBlockSize, s.colourBlock.data()))
        return false;

    // A user scene's colour is a palette index: one past the palette is kept as its last colour, so that
    // Send carries what the palette shows.
    for (int i = 0; i < KestrelSettings::colourRowCount; ++i)
    {
        // Rows below firstUserColourRow keep the raw byte; user rows are capped at paletteSize -
        // 1, so any larger value becomes the last palette colour.
        const int colour = s.colourBlock[(size_t)(KestrelSettings::colourRowSize * i + 1)];
        s.sceneColour[(size_t)i] =
            i < KestrelSettings::firstUserColourRow ? colour : juce::jmin (colour, KestrelSettings::paletteSize - 1);
    }

    return true;
}

namespace
{
// Preset layout: values 0-4 are the user scene colours, 5-9 the pitch-bend ranges, and from index
// 10 (sceneStart) the settings buffer.
constexpr int colourCount = 5, globalCount = 5;
constexpr int sceneStart = colourCount + globalCount;
constexpr int paletteSize = KestrelSettings::paletteSize;
constexpr int firstUserColourRow = KestrelSettings::firstUserColourRow;

std::vector<ModelRow> modelRows()
{
    using namespace ModelColours;
    return {ModelRow::of (DeviceModel::kestrel, "Kestrel", DeviceModel::Family::kestrel)
                .twoWay ({"KestrelI", "Kestrel A", "Kestrel B", "Kestrel C", "Kestrel D"}, "6da9")
                .inputs ({{"Kestrel A MIDI In", "6da9"},
                          {"Kestrel B MIDI In", "6daa"},
                          {"Kestrel C MIDI In", "6dab"},
                          {"Kestrel D MIDI In", "6dbd"}})
                .outputs ({"Kestrel A MIDI Out", "Kestrel B MIDI Out", "Kestrel C MIDI Out", "Kestrel D MIDI Out"})
                .files ("Kestrel", ".Kestrel", "Kestrel")
                .storesName ("Kestrel")
                .chosenByItsReply()
                .gated (ModelRow::Gate::fifthDigit, ModelRow::Gate::fifthDigit)
                .asksIdentityOnSelection()
                .keepsTransferStateOnSelection()
                .coloured ({ember, ember, ember, amber, ember})
                .firmware ({"", "", "0x6DCC"})
                .withVariants ({{"6da9", 0x29, "KestrelA", "0x6DA9"},
                                {"6daa", 0x2A, "KestrelB", "0x6DAA"},
                                {"6dab", 0x2B, "KestrelC", "0x6DAB"},
                                {"6dbd", 0x3D, "KestrelD", "0x6DBD"},
                                {nullptr, 0x00, "KestrelA", "0x6DA9"}})
                .withPictures ({{"6daa", "device_KestrelB"},
                                {"6dab", "device_KestrelC"},
                                {"6dbd", "device_KestrelD"},
                                {nullptr, "device_KestrelA"}})};
}

using namespace ReplyChecks;
using H = FamilyReply::Handling;
constexpr auto after = LinkReply::kestrelOldDump;
// The pitch-bend ranges may come before or after the dump: either way the page shows them at once,
// brought into range, so that Send carries what it shows; nothing else on the page changes.
constexpr FamilyReply settingsReplies[] = {{after, H::pageValues, {at (2, "35 10 0F"), at (13, "F7")}},
                                           {after, H::scene, {at (2, "35 10 0E"), notAt (8, 0xF7)}},
                                           {after, H::choosingDump, {at (2, "35 10"), at (6, "03 08")}}};

class Family final : public FamilyDescriptor
{
public:
    Family() : FamilyDescriptor (modelRows(), repliesOf (settingsReplies)) {}

    // The dynamic_cast to a reference throws std::bad_cast for a store of another type; makeStore
    // creates the matching type.
    static KestrelSettings& of (FamilyStore& store) { return dynamic_cast<StoreOf<KestrelSettings>&> (store).block; }
    static const KestrelSettings& of (const FamilyStore& store)
    {
        return dynamic_cast<const StoreOf<KestrelSettings>&> (store).block;
    }

    std::unique_ptr<FamilyStore> makeStore() const override { return std::make_unique<StoreOf<KestrelSettings>>(); }

    std::vector<SysExBytes> settingsWrites (FamilyStore& store, const juce::String& pidText) const override
    {
        return KestrelFamily::sendMessages (of (store), DeviceModel::kestrelModelByte (pidText));
    }
    // Follows the order of settingsReplies: the 0F pitch-bend reply, the 0E colour reply, then the
    // settings dump, using the same command bytes as pitchBendWrite and colourWrite.
    enum Reply
    {
        pitchBend,
        colours,
        settings
    };
    // The scene colours follow the settings.
    std::vector<SysExBytes> requestsAfterDump (const juce::String& pidText) const override
    {
        return {LinkMessages::kestrelColourRead (DeviceModel::kestrelModelByte (pidText))};
    }
    std::vector<SysExBytes> readRequests (int, const juce::String& pidText) const override
    {
        const auto m = DeviceModel::kestrelModelByte (pidText);
        // Pitch-bend ranges are requested before the settings; colours follow the dump through
        // requestsAfterDump.
        return {LinkMessages::kestrelPitchBendRead (m), LinkMessages::kestrelSettingsRead (m)};
    }
    bool readsByPort() const override { return true; }

    // The larger model, told by its product id, names its first three presets and draws them larger; both
    // name them only once the controller is connected, but the third.
    const std::vector<CurveRules>& curveRules() const override
    {
        using A = CurveRules::Art;
        constexpr int k = DeviceModel::kestrel;
        static const std::vector<CurveRules> rules{
            CurveRules::of (k, k, {0, 2, 3, 1, 4}, "1", ModelColours::orange)
                .named ({nullptr, nullptr, "Hard"})
                .namedWhenConnected ({"Normal", "Soft"})
                .pictured ({A::normal, A::softN, A::hardN, A::fixedN, A::customN}, CurveRules::setN)
                .narrowFirstInEnglish (false, true, false),
            CurveRules::of (k, k, {0, 2, 3, 1, 4}, "1", ModelColours::orange)
                .forProductId ("6dbd")
                .named ({nullptr, nullptr, "Synth"})
                .namedWhenConnected ({"Grand Piano", "Orchestra"})
                .pictured ({A::grandPianoD, A::orchestraD, A::synthD, A::fixedN, A::customN},
                           {A::grandPianoD, A::orchestraD, A::synthD, A::fixedN, A::customN})
                .withLargerFirstThree(),
        };
        return rules;
    }
    std::optional<SysExBytes> curveReadRequest (int, const juce::String& pidText) const override
    {
        return LinkMessages::midgeKestrelCurveRead (curveModelByte (pidText));
    }
    std::vector<SysExBytes> curveWrites (const CurveWrite& w) const override
    {
        return {LinkMessages::kestrelCurveWrite (curveModelByte (w.pidText), w.code, w.points, w.table)};
    }
    // Any product id but the three smaller models' is taken for the larger one.
    static int curveModelByte (const juce::String& pidText)
    {
        // A model byte of 0 becomes 0x3D, the byte the variant table gives product id 6dbd.
        const int m = DeviceModel::kestrelModelByte (pidText);
        return m != 0 ? m : 0x3D;
    }

    // The settings and colour dumps go to the debug output: every settings dump, accepted colour dumps.
    bool decode (int reply, const ReceivedMessage& m, FamilyStore& store) const override
    {
        if (reply == pitchBend)
            return KestrelFamily::decodePitchBend (m, of (store));
        if (reply == settings)
        {
            debugOutput (SysExFraming::describeReceived (m.raw(), m.length()));
            return KestrelFamily::decodeSettings (m, of (store));
        }
        if (reply != colours)
            return false;
        // A short colour dump is logged as an invalid size and dropped before decodeColours sees
        // it.
        if (m.length() < KestrelFamily::colourDumpSize)
        {
            // Only this message is dropped; the rest of the batch is still handled.
            debugOutput (IncomingMessageParser::invalidSizeText);
            return false;
        }
        if (!KestrelFamily::decodeColours (m, of (store)))
            return false;
        debugOutput (SysExFraming::describeReceived (m.raw(), m.length()));
        return true;
    }
    void bringIntoRange (FamilyStore& store, const ConnectedController& connected) const override
    {
        // The connected variant's lowest and highest split points bound the split values; the
        // firmware version decides the option-mask handling.
        const auto variant = DeviceModel::kestrelVariantOf (connected.pidText);
        KestrelLogic::bringIntoRange (of (store), {variant.splitPointLowest, variant.splitPointHighest},
                                      KestrelLogic::firmwareBeforeOptionMask (connected.firmwareVersion));
    }
    int currentScene (const FamilyStore& store) const override
    {
        // Read as a signed byte, so a stored 0xFF gives -1.
        return (int)(juce::int8)of (store).settingsBuffer[KestrelSettings::currentSceneByte];
    }

    // A preset is one whole scene buffer, after the user scenes' colours and the pitch-bend ranges.
    int presetCount() const override { return sceneStart + KestrelSettings::settingsSize; }
    bool presetNeedsAllValues() const override { return true; }
    juce::Range<int> presetRange (int valueIndex) const override
    {
        // Colour values range over 0 to paletteSize - 1, because juce::Range's end is exclusive;
        // every other value ranges over -128 to 255.
        return valueIndex < colourCount ? juce::Range<int> (0, paletteSize) : juce::Range<int> (-128, 256);
    }
    int writtenForm (int valueIndex, int value) const override
    {
        // Only settings bytes are filtered: for example a value of 0x90 at index sceneStart is
        // written as 0, while colours and pitch-bend values pass unchanged.
        return valueIndex < sceneStart || value < 0x80 ? value : 0;
    }
    std::vector<int> takePreset (const FamilyStore& store) const override
    {
        // Values are produced in the same order that putPreset reads them.
        const auto& k = of (store);
        std::vector<int> values;
        for (int i = 0; i < colourCount; ++i)
            values.push_back (k.sceneColour[(size_t)(firstUserColourRow + i)]);
        for (int i = 0; i < globalCount; ++i)
            values.push_back (k.pitchBendRange[(size_t)i]);
        for (auto b : k.settingsBuffer)
            values.push_back (b);
        return values;
    }
    void putPreset (FamilyStore& store, const std::vector<int>& values) const override
    {
        // Keeps the low eight bits: -1 becomes 0xFF and 256 becomes 0.
        auto byteOf = [] (int v) { return (juce::uint8) (v & 0xff); };
        auto& k = of (store);
        // Assumes values holds presetCount entries, which presetNeedsAllValues asks for; colours
        // are stored without masking.
        for (int i = 0; i < colourCount; ++i)
            k.sceneColour[(size_t)(firstUserColourRow + i)] = values[(size_t)i];
        for (int i = 0; i < globalCount; ++i)
            k.pitchBendRange[(size_t)i] = byteOf (values[(size_t)(colourCount + i)]);
        // The backup mirrors the scene buffer one byte on, so a factory scene shown next restores these.
        for (int i = 0; i < KestrelSettings::settingsSize; ++i)
        {
            const auto b = byteOf (values[(size_t)(sceneStart + i)]);
            k.settingsBuffer[(size_t)i] = b;
            k.backupBuffer[(size_t)(i + 1)] = b;
        }
    }

    int storedCurveCode (const FamilyStore& store) const override
    {
        return of (store).get (KestrelSettings::velocityCurveByte);
    }
    void writeCurve (FamilyStore& store, int code, bool, int) const override
    {
        of (store).set (KestrelSettings::velocityCurveByte, code);
    }
};
} // namespace

const FamilyDescriptor& KestrelFamily::descriptor()
{
    // A function-local static, built once on first call with thread-safe initialisation.
    static const Family family;
    return family;
}
