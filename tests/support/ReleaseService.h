#pragma once

#include "LocalHttpService.h"

#include <map>
#include <mutex>
#include <string>

// The release and firmware service and the version service as routes on a LocalHttpService: the
// program's releases, the firmware list of each model with the firmware descriptions it points to, and
// the per-model latest versions. What it answers can be changed while it runs.
class ReleaseService
{
public:
    // Registers the routes; call before the service starts.
    explicit ReleaseService (LocalHttpService& service);

    // The reply to the program-version request.
    void setProgramVersions (const std::string& json);
    // A firmware of a list model ("KestrelC", ...): its list entry and the description at /fw/<name>.
    // The entry gives the description's size and SHA-256 unless told otherwise.
    void addFirmware (const std::string& listModel, const std::string& id, const std::string& version,
                      const std::string& name, const std::string& description, bool giveChecksum = true);
    void clearFirmware();
    // How a file is sent: whole with its length; in chunks without a length; or with its length, its
    // first half sent and the rest held back until the test releases held replies (then the connection
    // drops), as a server that has stalled.
    enum class Delivery
    {
        whole,
        chunked,
        stalled
    };
    // A file served at /files/<name>.
    void setFile (const std::string& name, const juce::MemoryBlock& bytes, Delivery delivery = Delivery::whole);
    // The entry's url as given (for urls elsewhere).
    void addFirmwareEntry (const std::string& listModel, const std::string& entryJson);
    // The reply to the version request of a key ("Kestrel", "Midge+", ...).
    void setVersionReply (const std::string& name, const std::string& reply);

    // The firmware list of that list model is answered only once the test releases it
    // (LocalHttpService::releaseHeldReplies); empty holds none.
    void holdFirmwareListOf (const std::string& listModel);

    // The program-version and per-model version requests are answered only once the test releases them
    // (LocalHttpService::releaseHeldReplies), as a service that accepts and stalls does.
    void holdVersionReplies (bool held);

    std::string descriptionUrl (const std::string& name) const;

private:
    void holdIfAsked();

    LocalHttpService& service;
    mutable std::mutex lock;
    std::string programVersions = "[]";
    std::string heldList;
    bool versionsHeld = false;
    std::map<std::string, std::vector<std::string>> lists;
    std::map<std::string, std::string> descriptions, versionReplies, files;
    std::map<std::string, Delivery> deliveries;
};
