#include "ReleaseArchive.h"

namespace
{
std::function<bool (const juce::File&)> testStarter;

bool isConfined (const juce::String& name)
{
    const auto path = name.replaceCharacter ('\\', '/');
    if (path.isEmpty() || path.startsWithChar ('/') || (path.length() > 1 && path[1] == ':'))
        return false;
    for (auto& part : juce::StringArray::fromTokens (path, "/", {}))
        if (part == "..")
            return false;
    return true;
}
} // namespace

namespace ReleaseArchive
{
juce::Result unpackConfined (const juce::File& archive, const juce::File& folder)
{
    if (!folder.isDirectory() || folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories) != 0)
        return juce::Result::fail ("the folder is not a new one");

    juce::ZipFile zip (archive);
    if (zip.getNumEntries() == 0)
        return juce::Result::fail ("not an archive");

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        if (entry->isSymbolicLink || !isConfined (entry->filename) ||
            !folder.getChildFile (entry->filename).isAChildOf (folder))
            return juce::Result::fail ("entry outside the folder: " + entry->filename);
    }
    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (auto r = zip.uncompressEntry (i, folder, false); r.failed())
            return r;
    return juce::Result::ok();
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
