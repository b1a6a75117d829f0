#include "AppPaths.h"
#include "DebugOutput.h"
#include "DiskFiles.h"

#if JUCE_LINUX || JUCE_MAC
#include <sys/stat.h>
#endif

#include <mutex>

namespace
{
juce::CriticalSection pathLock;
juce::File programOverride, userOverride;
juce::StringArray reportedMissing;

juce::File fromEnvironment (const char* name)
{
    auto value = juce::SystemStats::getEnvironmentVariable (name, {});
    return value.isNotEmpty() && juce::File::isAbsolutePath (value) ? juce::File (value) : juce::File();
}

void makeOwnerOnly (const juce::File& folder)
{
#if JUCE_LINUX || JUCE_MAC
    ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
#else
    juce::ignoreUnused (folder);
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
        const juce::ScopedLock sl (pathLock);
        folder = userOverride;
    }
    if (folder == juce::File())
        folder = fromEnvironment ("KORVALIS_USER_DIR");
    if (folder == juce::File())
        folder =
            juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("KORVALIS Mapdeck");

    makeOwnerOnlyFolder (folder);
    return folder;
}

bool makeOwnerOnlyFolder (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;
    const ScopedOwnerOnlyCreation ownerOnly;
    folder.createDirectory();
    makeOwnerOnly (folder);
    return folder.isDirectory();
}

void restrictToOwner (const juce::File& file)
{
#if JUCE_LINUX || JUCE_MAC
    ::chmod (file.getFullPathName().toRawUTF8(), 0600);
#else
    juce::ignoreUnused (file);
#endif
}

#if JUCE_LINUX || JUCE_MAC
namespace
{
// Held from creation to destruction of a scope, so that nested or concurrent scopes restore in order.
std::recursive_mutex& maskLock()
{
    static std::recursive_mutex m;
    return m;
}
} // namespace

ScopedOwnerOnlyCreation::ScopedOwnerOnlyCreation()
{
    maskLock().lock();
    previous = (unsigned)::umask (077);
}

ScopedOwnerOnlyCreation::~ScopedOwnerOnlyCreation()
{
    ::umask ((mode_t)previous);
    maskLock().unlock();
}
#else
ScopedOwnerOnlyCreation::ScopedOwnerOnlyCreation() = default;
ScopedOwnerOnlyCreation::~ScopedOwnerOnlyCreation() = default;
#endif

void setProgramFolderForTesting (const juce::File& folder)
{
    const juce::ScopedLock sl (pathLock);
    programOverride = folder;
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
            firstTime = reportedMissing.addIfNotAlreadyThere (fileName);
        }
        if (firstTime)
            debugOutput ("Missing resource: " + fileName);
    }
    return file;
}
} // namespace AppPaths
