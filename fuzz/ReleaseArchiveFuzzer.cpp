// libFuzzer entry for the release archive: any bytes are unpacked whole into a new folder or refused,
// and nothing is ever written outside that folder's parent. The folder is removed after each input.

#include "Maintenance/Model/ReleaseArchive.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto root = juce::File::createTempFile ("release-fuzz");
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

    // Refused: only the archive remains. Unpacked: the archive and the folder.
    const int children = root.getNumberOfChildFiles (juce::File::findFilesAndDirectories);
    if (children != (result.wasOk() ? 2 : 1) || folder.exists() != result.wasOk())
        std::abort();
    if (result.wasOk())
        for (auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
            if (f.isSymbolicLink() || !f.isAChildOf (folder))
                std::abort();
    root.deleteRecursively();
    return 0;
}
