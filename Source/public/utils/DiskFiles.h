#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// Every file the program reads or writes goes through here.
// A file is read only when it is a regular file, opened by a call that cannot block: a pipe or a
// device in its place would hang the open or stream without end. Anything else counts as missing.
// A file is written to a temporary file beside it, which counts only once it is closed and found on
// disk at its full size; it then replaces the target in one rename. A full disk or any other failure
// keeps the old file whole and leaves nothing behind.
namespace DiskFiles
{
// The reason given when the disk, or the space the system allows, is full (a translation key); any
// other failure gives the system's own reason.
constexpr const char* noSpaceReason = "Not enough disk space";

// A stat only: never opens the file.
bool isRegular (const juce::File& file);
// An input over the file when it is a regular file; null otherwise.
std::unique_ptr<juce::InputStream> openRegular (const juce::File& file);
// The whole file when it is a regular file of at most `maxBytes`.
std::optional<juce::MemoryBlock> readRegular (const juce::File& file, juce::int64 maxBytes);

enum class Access
{
    usual,
    // Readable and writable by its owner alone from the moment it exists.
    ownerOnly
};

// Writes one file whole or not at all. Nothing reaches the target before commit(); a writer that is
// destroyed uncommitted, or whose commit fails, removes what it wrote.
class Writer
{
public:
    explicit Writer (const juce::File& target, Access access = Access::usual);
    ~Writer();

    // False once any write has failed; the failure is kept for commit().
    bool write (const void* data, size_t size);
    // Closes the temporary file, checks its size on disk against every byte handed to write() and
    // moves it over the target. The failure's message is the reason the user is told.
    juce::Result commit();

private:
    struct Native;
    bool fail (juce::Result why);
    void discard();

    juce::File target, temporary;
    std::unique_ptr<Native> native;
    juce::int64 meant = 0;
    juce::Result status = juce::Result::ok();
    bool committed = false;

    JUCE_DECLARE_NON_COPYABLE (Writer)
};

juce::Result writeWhole (const juce::File& target, const void* data, size_t size, Access access = Access::usual);
} // namespace DiskFiles
