/*
 * Resolves the read-only program folder and the per-user data folder, each from a test override,
 * then an absolute path in an environment variable, then a platform default. One lock guards both
 * overrides and the set of resource names already reported missing. The user folder is made on
 * every call, walking up to the first existing ancestor and creating each missing folder below it
 * with owner-only access.
 */
#include "AppPaths.h"
#include "DebugOutput.h"
#include "DiskFiles.h"

#if JUCE_LINUX || JUCE_MAC
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
juce::CriticalSection pathLock;
juce::File programOverride, userOverride;
juce::StringArray reportedMissing;

juce::File fromEnvironment (const char* name)
{
    auto value = juce::SystemStats::getEnvironmentVariable (name, {});
    // An empty or relative value gives the default File, so the caller falls through to the next
    // source.
    return value.isNotEmpty() && juce::File::isAbsolutePath (value) ? juce::File (value) : juce::File();
}

// Makes one folder whose parent exists; false when the name is taken by anything but a folder, which
// is left untouched.
bool makeOneFolder (const juce::File& folder)
{
#if JUCE_LINUX || JUCE_MAC
    const auto path = folder.getFullPathName();
    // The process umask can still narrow 0700; EEXIST counts as success only when the existing
    // name is a folder.
    if (::mkdir (path.toRawUTF8(), 0700) != 0)
        return errno == EEXIST && folder.isDirectory();
    // A default access list on the parent can widen the mode. Never through a link: should the name be
    // replaced meanwhile, whatever it leads to keeps its mode.
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fchmod (fd, 0700);
        ::close (fd);
    }
    return true;
#else
    return folder.createDirectory().wasOk() && folder.isDirectory();
#endif
}
} // namespace

namespace AppPaths
{
juce::File programFolder()
{
    const juce::ScopedLock sl (pathLock);
    if (programOverride != juce::File())
        return programOverride;
    if (auto env = fromEnvironment ("KORVALIS_PROGRAM_DIR"); env != juce::File())
        return env;
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
}

juce::File userDataFolder()
{
    juce::File folder;
    {
        // The lock covers only the read of the override; the environment lookup and folder
        // creation run outside it.
        const juce::ScopedLock sl (pathLock);
        folder = userOverride;
    }
    if (folder == juce::File())
        folder = fromEnvironment ("KORVALIS_USER_DIR");
    if (folder == juce::File())
        folder =
            juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("KORVALIS Mapdeck");

    // Its result is ignored, so the folder is returned even when it could not be made.
    makeOwnerOnlyFolder (folder);
    return folder;
}

bool makeOwnerOnlyFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;
    const auto parent = folder.getParentDirectory();
    // The parent == folder check stops at the filesystem root. Example: with only /a existing,
    // /a/b/c makes /a/b and then /a/b/c.
    if (parent == folder || !makeOwnerOnlyFolder (parent))
        return false;
    return makeOneFolder (folder);
}

void restrictToOwner (const juce::File& file)
{
#if JUCE_LINUX || JUCE_MAC
    ::chmod (file.getFullPathName().toRawUTF8(), 0600);
#else
    juce::ignoreUnused (file);
#endif
}

void setProgramFolderForTesting (const juce::File& folder)
{
    const juce::ScopedLock sl (pathLock);
    programOverride = folder;
    // With the set cleared, resources missing from the new folder are reported again.
    reportedMissing.clear();
}

void setUserDataFolderForTesting (const juce::File& folder)
{
    const juce::ScopedLock sl (pathLock);
    userOverride = folder;
}

juce::File programResource (const juce::String& fileName)
{
    auto file = programFolder().getChildFile (fileName);
    if (!DiskFiles::isRegular (file))
    {
        bool firstTime = false;
        {
            const juce::ScopedLock sl (pathLock);
            // True only when the name is added for the first time, so each missing name is logged
            // once; the file is returned either way.
            firstTime = reportedMissing.addIfNotAlreadyThere (fileName);
        }
        if (firstTime)
            debugOutput ("Missing resource: " + fileName);
    }
    return file;
}
} // namespace AppPaths
