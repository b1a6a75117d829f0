#include "ReleaseArchive.h"

#include "public/utils/DiskFiles.h"
#include "public/utils/StrictUtf8.h"

#include <optional>
#include <set>
#include <vector>

namespace
{
std::function<bool (const juce::File&)> testStarter;

// What the archive's central directory says of an entry, read from its own bytes: the framework's
// reader turns the name into text before anything can look at it.
struct RawEntry
{
    std::string name;
    juce::int64 declaredSize = 0;
    bool isLink = false;
};

juce::uint32 le (const juce::uint8* p, int bytes)
{
    juce::uint32 v = 0;
    for (int i = bytes; --i >= 0;)
        v = (v << 8) | p[i];
    return v;
}

bool readTail (juce::InputStream& in, juce::int64 from, size_t size, std::vector<juce::uint8>& bytes)
{
    bytes.resize (size);
    return in.setPosition (from) && in.read (bytes.data(), (int)size) == (int)size;
}

juce::Result readCentralDirectory (juce::InputStream& in, const ReleaseArchive::Limits& limits,
                                   std::vector<RawEntry>& entries)
{
    const auto length = in.getTotalLength();
    if (length < 22)
        return juce::Result::fail ("not an archive");

    // The end record sits within the last 22 + 65535 bytes (its comment is at most that long).
    const auto tailSize = (size_t)juce::jmin<juce::int64> (length, 22 + 65535);
    std::vector<juce::uint8> tail;
    if (!readTail (in, length - (juce::int64)tailSize, tailSize, tail))
        return juce::Result::fail ("not an archive");
    int end = -1, records = 0;
    for (int i = (int)tailSize - 22; i >= 0; --i)
        if (le (&tail[(size_t)i], 4) == 0x06054b50)
            end = end < 0 ? i : end, ++records;
    if (end < 0)
        return juce::Result::fail ("not an archive");
    if (records > 1)
        return juce::Result::fail ("an archive with two ends");

    // Read only as the framework's reader will read it: one end record whose comment runs to the end
    // of the file, and a directory that starts where it says and ends at that record.
    const auto* e = &tail[(size_t)end];
    const auto endRecordAt = length - (juce::int64)tailSize + end;
    const auto count = (int)le (e + 10, 2);
    const auto directorySize = (juce::int64)le (e + 12, 4), directoryStart = (juce::int64)le (e + 16, 4);
    if (count == 0)
        return juce::Result::fail ("an empty archive");
    if (count > limits.maxEntries)
        return juce::Result::fail ("too many entries");
    if (endRecordAt + 22 + (juce::int64)le (e + 20, 2) != length || directoryStart < 4 ||
        directoryStart + directorySize != endRecordAt || directorySize > 64 * 1024 * 1024)
        return juce::Result::fail ("a broken archive");

    std::vector<juce::uint8> directory;
    if (!readTail (in, directoryStart, (size_t)directorySize, directory))
        return juce::Result::fail ("a broken archive");

    size_t pos = 0;
    for (int i = 0; i < count; ++i)
    {
        if (pos + 46 > directory.size() || le (&directory[pos], 4) != 0x02014b50)
            return juce::Result::fail ("a broken archive");
        const auto* h = &directory[pos];
        const size_t nameLength = le (h + 28, 2), extraLength = le (h + 30, 2), commentLength = le (h + 32, 2);
        if (pos + 46 + nameLength > directory.size())
            return juce::Result::fail ("a broken archive");
        RawEntry entry;
        entry.name.assign (reinterpret_cast<const char*> (h + 46), nameLength);
        entry.declaredSize = (juce::int64)le (h + 24, 4);
        // Unix file type in the high bits of the external attributes: 0xA is a link.
        entry.isLink = ((le (h + 38, 4) >> 28) & 0xf) == 0xa;
        entries.push_back (std::move (entry));
        pos += 46 + nameLength + extraLength + commentLength;
    }
    return juce::Result::ok();
}

// A part that Windows opens as a device whatever its extension ("con", "aux.txt", "LPT1.log", "CONIN$").
bool namesDevice (const juce::String& part)
{
    const auto base = part.upToFirstOccurrenceOf (".", false, false).trimEnd().toLowerCase();
    if (base == "con" || base == "prn" || base == "aux" || base == "nul" || base == "conin$" || base == "conout$")
        return true;
    if (base.length() != 4 || !(base.startsWith ("com") || base.startsWith ("lpt")))
        return false;
    // Windows also takes a superscript one, two or three as the port's number.
    const auto port = base[3];
    return juce::CharacterFunctions::isDigit (port) || port == 0xb9 || port == 0xb2 || port == 0xb3;
}

// The entry's path with '/' between its parts and no trailing '/', or empty when it may not be
// written: absolute, with a drive or a stream (':'), with empty, "." or ".." parts, or naming a device.
juce::String confinedPath (const juce::String& name)
{
    auto path = name.replaceCharacter ('\\', '/');
    if (path.endsWithChar ('/'))
        path = path.dropLastCharacters (1);
    if (path.isEmpty() || path.startsWithChar ('/') || path.containsChar (':') || path.length() > 1024)
        return {};
    const auto parts = juce::StringArray::fromTokens (path, "/", {});
    if (parts.size() > 64)
        return {};
    for (auto& part : parts)
        if (part.isEmpty() || part == "." || part == ".." || part.endsWithChar ('.') || part.endsWithChar (' ') ||
            namesDevice (part))
            return {};
    return path;
}

// The file `part` names inside `dir`, read as a name only: never as a path of its own, whatever it
// starts with ("~" would be a home folder to a path parser). Nothing when it would not be a child.
std::optional<juce::File> childNamed (const juce::File& dir, const juce::String& part)
{
    if (part.isEmpty() || part.containsAnyOf ("/\\"))
        return std::nullopt;
    const juce::File child (dir.getFullPathName() + juce::File::getSeparatorString() + part);
    if (child.getParentDirectory() != dir || child.getFileName() != part)
        return std::nullopt;
    return child;
}

// The destination of a confined path, built one part at a time under `folder`, and checked to be
// inside it; nothing when it is not.
std::optional<juce::File> destinationOf (const juce::File& folder, const juce::String& path)
{
    auto at = folder;
    for (auto& part : juce::StringArray::fromTokens (path, "/", {}))
    {
        const auto child = childNamed (at, part);
        if (!child.has_value())
            return std::nullopt;
        at = *child;
    }
    if (!at.isAChildOf (folder))
        return std::nullopt;
    return at;
}

// An entry that cannot be written whole says why in `writeFailure` too (no room, or the system's reason).
juce::Result writeEntry (juce::ZipFile& zip, int index, const juce::File& target, juce::int64 declaredSize,
                         juce::int64& budget, const std::function<bool()>& keepGoing, juce::String& writeFailure)
{
    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (index));
    if (in == nullptr || !target.getParentDirectory().createDirectory())
        return juce::Result::fail ("cannot unpack " + target.getFileName());
    DiskFiles::Writer out (target);
    auto notWritten = [&] (const juce::Result& why)
    {
        writeFailure = why.getErrorMessage();
        return juce::Result::fail ("cannot write " + target.getFileName() + ": " + writeFailure);
    };

    // Never more than the entry declared: an entry that inflates further is refused, not trusted.
    juce::HeapBlock<char> buffer (65536);
    juce::int64 written = 0;
    for (;;)
    {
        if (keepGoing && !keepGoing())
            return juce::Result::fail ("stopped");
        const auto wanted = (int)juce::jmin<juce::int64> (65536, declaredSize - written + 1);
        const int n = in->read (buffer, wanted);
        if (n <= 0)
            break;
        written += n;
        if (written > declaredSize || written > budget)
            return juce::Result::fail (target.getFileName() + " is larger than it says");
        if (!out.write (buffer, (size_t)n))
            return notWritten (out.commit());
    }
    if (written != declaredSize)
        return juce::Result::fail (target.getFileName() + " is shorter than it says");
    budget -= written;
    if (const auto committed = out.commit(); committed.failed())
        return notWritten (committed);
    return juce::Result::ok();
}

juce::Result unpackInto (const juce::File& archive, const juce::File& folder, const ReleaseArchive::Limits& limits,
                         juce::String& writeFailure)
{
    const auto in = DiskFiles::openRegular (archive);
    if (in == nullptr)
        return juce::Result::fail ("not an archive");
    std::vector<RawEntry> raw;
    if (auto r = readCentralDirectory (*in, limits, raw); r.failed())
        return r;

    // Every entry is looked at, and its destination found, before the framework reads a name or the
    // first file is written.
    juce::StringArray names, paths;
    juce::Array<juce::File> targets;
    std::set<juce::String> seen;
    juce::int64 declaredTotal = 0;
    for (auto& entry : raw)
    {
        if (!StrictUtf8::isValid (entry.name.data(), entry.name.size(), false))
            return juce::Result::fail ("an entry name that is not text");
        const auto name = juce::String::fromUTF8 (entry.name.data(), (int)entry.name.size());
        if (entry.isLink)
            return juce::Result::fail ("a link entry: " + name);
        const auto path = confinedPath (name);
        if (path.isEmpty())
            return juce::Result::fail ("an entry outside the folder: " + name);
        // Case too: on some systems the second would overwrite the first.
        if (!seen.insert (path.toLowerCase()).second)
            return juce::Result::fail ("an entry named twice: " + name);
        declaredTotal += entry.declaredSize;
        if (declaredTotal > limits.maxTotalBytes)
            return juce::Result::fail ("the archive unpacks too large");
        const auto target = destinationOf (folder, path);
        if (!target.has_value())
            return juce::Result::fail ("an entry outside the folder: " + name);
        names.add (name);
        paths.add (name.replaceCharacter ('\\', '/').endsWithChar ('/') ? path + "/" : path);
        targets.add (*target);
    }

    juce::ZipFile zip (*in);
    if (zip.getNumEntries() != names.size())
        return juce::Result::fail ("a broken archive");
    for (int i = 0; i < names.size(); ++i)
        if (zip.getEntry (i)->filename != names[i])
            return juce::Result::fail ("a broken archive");

    auto budget = limits.maxTotalBytes;
    for (int i = 0; i < paths.size(); ++i)
    {
        const auto& path = paths[i];
        const auto& target = targets.getReference (i);
        if (path.endsWithChar ('/'))
        {
            if (auto r = target.createDirectory(); r.failed())
                return r;
            continue;
        }
        if (target.exists())
            return juce::Result::fail ("an entry named twice: " + path);
        if (auto r = writeEntry (zip, i, target, raw[(size_t)i].declaredSize, budget, limits.keepGoing, writeFailure);
            r.failed())
            return r;
    }
    return juce::Result::ok();
}
} // namespace

namespace ReleaseArchive
{
juce::Result unpackConfined (const juce::File& archive, const juce::File& folder, const Limits& limits,
                             juce::String* writeFailure)
{
    if (folder.exists() || !folder.getParentDirectory().isDirectory())
        return juce::Result::fail ("the folder is not a new one");

    const auto partial = folder.getSiblingFile (folder.getFileName() + ".partial");
    partial.deleteRecursively();
    if (!partial.createDirectory())
        return juce::Result::fail ("no folder to unpack into");

    juce::String notWritten;
    auto result = unpackInto (archive, partial, limits, notWritten);
    if (result.wasOk() && !partial.moveFileTo (folder))
        result = juce::Result::fail ("the unpacked folder cannot be put in place");
    if (result.failed())
        partial.deleteRecursively();
    if (writeFailure != nullptr)
        *writeFailure = result.failed() ? notWritten : juce::String();
    return result;
}

bool startUpdater (const juce::File& program)
{
    if (testStarter)
        return testStarter (program);
    // The path travels as an argument of its own, so blanks and quotes in it mean nothing to anyone.
    juce::ChildProcess process;
    return process.start (juce::StringArray (program.getFullPathName()), 0);
}

void setStarterForTesting (std::function<bool (const juce::File&)> starter)
{
    testStarter = std::move (starter);
}
} // namespace ReleaseArchive
