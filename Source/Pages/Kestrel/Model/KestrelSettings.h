#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The Kestrel controller's settings as the page keeps them: the current scene, the global bytes and five
// user-scene records in settingsBuffer, with the backup that lets a factory scene be shown without losing
// the user's record 0, the LED colour rows and the per-scene pitch-bend ranges.
// Bytes are kept unsigned (0-255) so no stored value can ever index before a buffer; values from outside
// are 0-127 and anything with the top bit set is sent as 0 where the protocol filters it.
class KestrelSettings
{
public:
    static constexpr int settingsSize = 1080;
    static constexpr int backupSize = settingsSize + 1;
    static constexpr int colourRowCount = 10;
    static constexpr int colourRowSize = 93;
    static constexpr int colourBlockSize = colourRowCount * colourRowSize; // 930
    static constexpr int pitchBendCount = 5;
    static constexpr int paletteSize = 16;       // a scene's colour is a palette index
    static constexpr int firstUserColourRow = 5; // colour rows 5-9 are those of scenes 11-15

    // Scene ids as held in settingsBuffer[0]; below 11 are the read-only factory scenes.
    static constexpr int firstUserScene = 11;
    static constexpr int lastUserScene = 15;
    static constexpr std::array<int, 10> sceneIds{1, 2, 4, 5, 6, 11, 12, 13, 14, 15};

    // Global byte positions in settingsBuffer.
    enum GlobalByte
    {
        currentSceneByte = 0,
        modulationChannelByte = 1,
        standbyByte = 2,
        bankMsbByte = 3,
        bankLsbByte = 4,
        velocityCurveByte = 5,
        keyboardChannelByte = 6,
        keyboardScaleByte = 7,
        scaleModeByte = 8,
        keyboardOptionsByte = 9,
        modulationControllerByte = 11,
        arpSwingByte = 12,
        arpRateByte = 13,
        arpTempoLowByte = 14,
        arpTempoHighByte = 15,
        arpOrderByte = 16,
        arpOctaveByte = 17,
        pedalAssignBase = 22,
        pedalProgSwitchBase = 28,
        pedalSustainBase = 34,
        splitLeftChannelByte = 40,
        splitRightChannelByte = 41,
        splitPointByte = 42,
        splitControlAssignByte = 43,
        xBandLowByte = 44,
        xBandChannelByte = 45,
        xBandHighByte = 1065
    };

    // One user scene's 203 bytes, record n at settingsBuffer[recordBase + recordSize * n].
    struct SceneRecord
    {
        static constexpr int size = 203;
        static constexpr int count = 5;
        // Bytes that only the page uses (slot selections); never sent, never read from the device.
        static constexpr std::array<int, 7> pageOnlyBytes{0, 19, 36, 53, 54, 103, 104};
        static constexpr int transportBase = 1; // slot s: 3s-2 flag, 3s-1 controller, 3s channel
        static constexpr int knobBase = 20;     // knob k: 18+2k controller, 19+2k channel
        static constexpr int faderBase = 37;    // fader f: 35+2f controller, 36+2f channel
        static constexpr int buttonBase = 55;   // button b: 55+6(b-1) + 0..5
        static constexpr int voiceChannelByte = 62;
        static constexpr int padBase = 105; // pad p: 105+6(p-1) + 0..5
        static constexpr int padNoteChannelOffset = 1;
        static constexpr int aftertouchModeByte = 201;
        static constexpr int aftertouchControllerByte = 202;
    };
    static constexpr int recordBase = 46;

    // Record-0 bytes that a factory scene's template overwrites and the backup restores.
    static constexpr std::array<int, 37> templateFields{1,  2,  5,  8,  11, 14,  17,  20,  22,  24,  26, 28, 30,
                                                        32, 34, 37, 39, 41, 43,  45,  47,  49,  51,  55, 61, 67,
                                                        73, 79, 85, 91, 97, 105, 106, 108, 109, 201, 202};

    KestrelSettings();

    std::array<juce::uint8, settingsSize> settingsBuffer{};
    std::array<juce::uint8, backupSize> backupBuffer{}; // [0] = backup held, [k + 1] mirrors settingsBuffer[k]
    std::array<int, colourRowCount> sceneColour{};      // palette index per colour row; 5-9 = scenes 11-15
    std::array<juce::uint8, colourBlockSize> colourBlock{};
    std::array<juce::uint8, pitchBendCount> pitchBendRange{}; // scene 11 first, 0-11 shown as 1-12

    void reset();

    static bool isUserScene (int sceneId) noexcept { return sceneId >= firstUserScene && sceneId <= lastUserScene; }
    static bool isFactoryScene (int sceneId) noexcept { return sceneId >= 1 && sceneId < firstUserScene; }
    static bool isKnownScene (int sceneId) noexcept;

    int currentScene() const noexcept { return settingsBuffer[currentSceneByte]; }

    // settingsBuffer index of record byte r of user scene sceneId, or -1 when either is out of range.
    static int recordIndex (int sceneId, int recordByte) noexcept;
    // Index of record byte r of record n (0-4), or -1.
    static int recordIndexOfRecord (int recordNumber, int recordByte) noexcept;

    // Bounds-checked access by settings index; out-of-range reads give 0 and writes are ignored.
    int get (int index) const noexcept;
    void set (int index, int value) noexcept;

    // The split values (value % 128 low, value / 128 high).
    void setXBandValue (int value) noexcept;
    int arpTempo() const noexcept;
    void setArpTempo (int bpm) noexcept;

    // Backup around factory scenes.
    void enterFactoryScene() noexcept;      // takes the backup unless one is held
    void enterUserScene() noexcept;         // restores the template fields and drops the backup
    void restoreTemplateFields() noexcept;  // restores them, keeping the backup (before a settings write)
    void copyBackupFromSettings() noexcept; // backupBuffer[k + 1] = settingsBuffer[k], flag untouched

    // Before a settings write: pad 1's note-mode channel into pads 2-16 of every record.
    void copyPadOneChannelToAllPads() noexcept;

private:
    JUCE_LEAK_DETECTOR (KestrelSettings)
};
