// libFuzzer entry for the version replies: the program-version list and the per-model reply, with the
// versions they give compared as the editor compares them.

#include "Maintenance/Model/MaintenanceServices.h"
#include "public/utils/BoundedJson.h"
#include "public/utils/VersionCompare.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = BoundedJson::textOf (data, size);
    if (!text.has_value())
        return 0;

    juce::String version, link, sha256;
    juce::int64 length = -1;
    MaintenanceServices::readProgramVersion (*text, version, link, &length, &sha256);

    const auto firmware = MaintenanceServices::replyToken (*text, 3);
    const auto software = MaintenanceServices::replyToken (*text, 7);
    // A version is never both older and newer than another, nor older than itself.
    for (const auto& [a, b] : {std::pair (firmware, software), std::pair (version, firmware)})
        if ((isVersionOlder (a, b) && isVersionOlder (b, a)) || isVersionOlder (a, a))
            std::abort();
    return 0;
}
