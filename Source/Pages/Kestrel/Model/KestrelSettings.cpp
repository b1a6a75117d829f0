/*
 * Keeps the controller's bytes in fixed arrays, with get and set bounds-checked by settings index.
 * Index helpers map a user scene's record byte into settingsBuffer. A factory scene is shown
 * through a flagged backup. enterFactoryScene copies the whole buffer into backupBuffer[1..] and
 * sets flag [0]. enterUserScene restores only record 0's template fields and clears the flag. Each
 * call does nothing when the flag already matches.
 */
#include "KestrelSettings.h"

KestrelSettings::KestrelSettings()
{
    reset();
}

void KestrelSettings::reset()
{
    settingsBuffer.fill (0);
    backupBuffer.fill (0);
    sceneColour.fill (0);
    colourBlock.fill (0);
    pitchBendRange.fill (0);
}

bool KestrelSettings::isKnownScene (int sceneId) noexcept
{
    for (auto id : sceneIds)
        if (id == sceneId)
            return true;

    return false;
}

int KestrelSettings::recordIndexOfRecord (int recordNumber, int recordByte) noexcept
{
    if (recordNumber < 0 || recordNumber >= SceneRecord::count || recordByte < 0 || recordByte >= SceneRecord::size)
        return -1;

    // For scene 12 and byte 5, the record is 1 and the index is 46 + 203 + 5 = 254. The largest
    // index, record 4 byte 202, is 1060, still below 1080.
    return recordBase + SceneRecord::size * recordNumber + recordByte;
}

int KestrelSettings::recordIndex (int sceneId, int recordByte) noexcept
{
    if (!isUserScene (sceneId))
        return -1;

    return recordIndexOfRecord (sceneId - firstUserScene, recordByte);
}

int KestrelSettings::get (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, settingsSize) ? settingsBuffer[(size_t)index] : 0;
}

void KestrelSettings::set (int index, int value) noexcept
{
    // The value is narrowed to a byte, so 300 is stored as 44.
    if (juce::isPositiveAndBelow (index, settingsSize))
        settingsBuffer[(size_t)index] = (juce::uint8)value;
}

void KestrelSettings::setXBandValue (int value) noexcept
{
    // A value of 200 stores 72 low and 1 high.
    set (xBandLowByte, value % 128);
    set (xBandHighByte, value / 128);
}

int KestrelSettings::arpTempo() const noexcept
{
    return get (arpTempoHighByte) * 128 + get (arpTempoLowByte);
}

void KestrelSettings::setArpTempo (int bpm) noexcept
{
    // A tempo of 150 stores 22 low and 1 high, and arpTempo reads it back as 128 + 22.
    set (arpTempoLowByte, bpm % 128);
    set (arpTempoHighByte, bpm / 128);
}

void KestrelSettings::enterFactoryScene() noexcept
{
    if (backupBuffer[0] != 0)
        return;

    copyBackupFromSettings();
    backupBuffer[0] = 1;
}

void KestrelSettings::restoreTemplateFields() noexcept
{
    for (auto field : templateFields)
    {
        const auto index = (size_t)recordIndexOfRecord (0, field);
        // The +1 skips the flag byte in backupBuffer[0].
        settingsBuffer[index] = backupBuffer[index + 1];
    }
}

void KestrelSettings::enterUserScene() noexcept
{
    if (backupBuffer[0] != 1)
        return;

    restoreTemplateFields();
    backupBuffer[0] = 0;
}

void KestrelSettings::copyBackupFromSettings() noexcept
{
    std::copy (settingsBuffer.begin(), settingsBuffer.end(), backupBuffer.begin() + 1);
}

void KestrelSettings::copyPadOneChannelToAllPads() noexcept
{
    constexpr int padOneChannel = SceneRecord::padBase + SceneRecord::padNoteChannelOffset;

    for (int n = 0; n < SceneRecord::count; ++n)
    {
        // Pad 1's channel is record byte 106. Pad p's channel lies 6(p - 1) further on, so pad
        // 16's is byte 196.
        const auto channel = settingsBuffer[(size_t)recordIndexOfRecord (n, padOneChannel)];

        for (int pad = 2; pad <= 16; ++pad)
            settingsBuffer[(size_t)recordIndexOfRecord (n, padOneChannel + 6 * (pad - 1))] = channel;
    }
}
