#include "SettingsFile.h"

#include "AppPaths.h"
#include "DebugOutput.h"
#include "DiskFiles.h"
#include "StrictUtf8.h"

#include <cstring>
#include <set>

namespace
{
// The framework's mark of an uncompressed binary properties file.
constexpr char formatMark[4] = {'P', 'R', 'O', 'P'};
} // namespace

SettingsFile::SettingsFile (const juce::File& f, int millisecondsBeforeSaving)
    : file (f), delayMs (millisecondsBeforeSaving)
{
    if (!file.exists())
        return;
    const auto bytes = DiskFiles::readRegular (file, maxFileSize);
    const auto values = bytes.has_value() ? decode (bytes->getData(), bytes->getSize()) : std::nullopt;
    if (!values.has_value())
    {
        debugOutput ("Settings file unreadable, taken as empty: " + file.getFileName());
        return;
    }
    // Straight into the set: a load is no change to save.
    getAllProperties() = *values;
}

SettingsFile::~SettingsFile()
{
    stopTimer();
    if (const auto saved = saveIfNeeded(); saved.failed())
        debugOutput ("Settings not saved: " + saved.getErrorMessage());
}

bool SettingsFile::needsToBeSaved() const
{
    const juce::ScopedLock sl (getLock());
    return pending;
}

juce::Result SettingsFile::saveIfNeeded()
{
    const juce::ScopedLock sl (getLock());
    stopTimer();
    if (!pending)
        return juce::Result::ok();
    const auto bytes = encode (getAllProperties());
    // Its folder may have gone while the program ran (a clean-up, the user): the session would be lost.
    // Something else in its place is left as it is, and the write then finds no folder.
    AppPaths::makeOwnerOnlyFolder (file.getParentDirectory());
    // The file holds a session: it is the owner's alone from the moment it exists.
    auto result = DiskFiles::writeWhole (file, bytes.getData(), bytes.getSize(), DiskFiles::Access::ownerOnly);
    // No file reads back as no values: where an empty set does not fit, the old file goes, so that nothing
    // it held (a session) outlives what was cleared. Removing a file needs no room.
    if (result.failed() && getAllProperties().size() == 0 && DiskFiles::remove (file).wasOk())
        result = juce::Result::ok();
    if (result.wasOk())
        pending = false;
    return result;
}

void SettingsFile::propertyChanged()
{
    pending = true;
    if (delayMs > 0)
        startTimer (delayMs);
    else
        saveIfNeeded();
}

void SettingsFile::timerCallback()
{
    // Pending changes stay pending when this fails; the next save or the one at shut-down tries again.
    if (const auto saved = saveIfNeeded(); saved.failed())
        debugOutput ("Settings not saved: " + saved.getErrorMessage());
}

juce::MemoryBlock SettingsFile::encode (const juce::StringPairArray& values)
{
    juce::MemoryOutputStream out;
    out.write (formatMark, sizeof (formatMark));
    out.writeInt (values.size());
    for (int i = 0; i < values.size(); ++i)
    {
        out.writeString (values.getAllKeys()[i]);
        out.writeString (values.getAllValues()[i]);
    }
    return out.getMemoryBlock();
}

std::optional<juce::StringPairArray> SettingsFile::decode (const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);
    if (data == nullptr || size < 8 || std::memcmp (bytes, formatMark, sizeof (formatMark)) != 0)
        return std::nullopt;
    const auto count = (juce::int32)juce::ByteOrder::littleEndianInt (bytes + 4);
    if (count < 0)
        return std::nullopt;

    const char* pos = bytes + 8;
    const char* const end = bytes + size;
    auto nextString = [&] (juce::String& text)
    {
        const auto* zero = std::find (pos, end, '\0');
        if (zero == end || !StrictUtf8::isValid (pos, (size_t)(zero - pos)))
            return false;
        text = juce::String::fromUTF8 (pos, (int)(zero - pos));
        pos = zero + 1;
        return true;
    };

    juce::StringPairArray values (false);
    std::set<juce::String> keys;
    for (juce::int32 i = 0; i < count; ++i)
    {
        juce::String key, value;
        if (!nextString (key) || !nextString (value) || key.isEmpty() || !keys.insert (key).second)
            return std::nullopt;
        values.set (key, value);
    }
    if (pos != end)
        return std::nullopt;
    return values;
}
