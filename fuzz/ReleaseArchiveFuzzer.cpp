// libFuzzer entry for the release archive: any bytes are unpacked whole into a new folder or refused,
// and nothing is ever written outside that folder. The run has a scratch folder of its own holding
// its home and temporary folders, so that a name read as "~" or as a temporary file shows up there; a
// file anywhere in it outside the unpacked folder is a finding. The folder is removed after each input.
// The working folder stays (the fuzzer reads its corpus and writes its findings relative to it).

#include "Maintenance/Model/ReleaseArchive.h"

#include <algorithm>
#include <cstdlib>
#include <stdlib.h>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
juce::File scratch;

juce::File scratchChild (const char* name)
{
    return scratch.getChildFile (name);
}

void removeScratch()
{
    scratch.deleteRecursively();
}

// Every file and folder in the scratch folder outside the unpacked one, besides the run's own.
bool strayFileIn (const juce::File& root, const juce::File& archive, const juce::File& folder, bool unpacked)
{
    const juce::File own[] = {scratchChild ("home"), scratchChild ("tmp"), root, archive};
    // Hidden files included; links are not followed out of the scratch folder.
    for (auto& f :
         scratch.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
    {
        if (std::find (std::begin (own), std::end (own), f) != std::end (own))
            continue;
        if (unpacked && (f == folder || f.isAChildOf (folder)))
            continue;
        return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    char name[] = "/tmp/release-fuzz-XXXXXX";
    if (mkdtemp (name) == nullptr)
        std::abort();
    scratch = juce::File (name);
    for (auto* sub : {"home", "tmp"})
        if (!scratchChild (sub).createDirectory())
            std::abort();
    setenv ("HOME", scratchChild ("home").getFullPathName().toRawUTF8(), 1);
    setenv ("TMPDIR", scratchChild ("tmp").getFullPathName().toRawUTF8(), 1);
    std::atexit (removeScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("release-fuzz");
    if (!root.isAChildOf (scratch))
        std::abort();
    root.deleteRecursively();
    if (!root.createDirectory())
        std::abort();

    const auto archive = root.getChildFile ("release.zip");
    const auto folder = root.getChildFile ("release");
    {
        // Written as the download writes it, empty input included.
        juce::FileOutputStream out (archive);
        if (!out.openedOk() || !out.write (data, size))
            std::abort();
    }

    ReleaseArchive::Limits limits;
    limits.maxTotalBytes = 1024 * 1024;
    limits.maxEntries = 64;
    const auto result = ReleaseArchive::unpackConfined (archive, folder, limits);

    // Refused: only the archive remains. Unpacked: the archive and the folder, and nothing elsewhere.
    if (folder.exists() != result.wasOk() || strayFileIn (root, archive, folder, result.wasOk()))
        std::abort();
    if (result.wasOk())
        for (auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
            if (f.isSymbolicLink() || !f.isAChildOf (folder))
                std::abort();
    root.deleteRecursively();
    return 0;
}
