/*
 * Answers HTTP routes on a LocalHttpService from maps that one mutex guards, so the setters can
 * change replies while requests arrive. The constructor registers the routes, before the service
 * starts. Version and firmware-list routes may first wait in service.holdReply(), without the lock
 * held, until the test releases held replies; they then take the lock to build their answer.
 * Firmware entries point at /fw/<name> descriptions, and /files/<name> serves bytes whole, chunked
 * or stalled as setFile chose.
 */
#include "ReleaseService.h"

#include <juce_cryptography/juce_cryptography.h>

ReleaseService::ReleaseService (LocalHttpService& s) : service (s)
{
    // Only the "win" type gets the program versions; any other type, or none, is a 404.
    service.onGet ("/api/v2/app_version",
                   [this] (const httplib::Request& req, httplib::Response& res)
                   {
                       holdIfAsked();
                       const std::lock_guard<std::mutex> sl (lock);
                       if (req.get_param_value ("type") == "win")
                           LocalHttpService::replyJson (res, programVersions);
                       else
                           res.status = 404;
                   });
    service.onGet ("/api/v2/firmwares",
                   [this] (const httplib::Request& req, httplib::Response& res)
                   {
                       // The held list is read under the lock and the hold happens after it is
                       // released, so setters still run while this request waits.
                       bool hold = false;
                       {
                           const std::lock_guard<std::mutex> sl (lock);
                           hold = !heldList.empty() && req.get_param_value ("model") == heldList;
                       }
                       if (hold)
                           service.holdReply();
                       const std::lock_guard<std::mutex> sl (lock);
                       std::string json = "[";
                       // An unknown model gets an empty list, "[]". Entries are joined with commas
                       // after the opening bracket: entries A and B give "[A,B]".
                       for (auto& entry : lists[req.get_param_value ("model")])
                           json += (json.size() > 1 ? "," : "") + entry;
                       LocalHttpService::replyJson (res, json + "]");
                   });
    service.onGet (R"(/fw/(.+))",
                   [this] (const httplib::Request& req, httplib::Response& res)
                   {
                       const std::lock_guard<std::mutex> sl (lock);
                       // matches[1] is the name captured after "/fw/".
                       auto found = descriptions.find (req.matches[1].str());
                       if (found == descriptions.end())
                           res.status = 404;
                       else
                           res.set_content (found->second, "text/plain");
                   });
    service.onGet (R"(/files/(.+))",
                   [this] (const httplib::Request& req, httplib::Response& res)
                   {
                       const std::lock_guard<std::mutex> sl (lock);
                       auto found = files.find (req.matches[1].str());
                       if (found == files.end())
                       {
                           res.status = 404;
                           return;
                       }
                       // Copied so the content providers own their body after the handler returns
                       // and the lock is gone.
                       const auto body = found->second;
                       switch (deliveries[found->first])
                       {
                       case Delivery::whole:
                           res.set_content (body, "application/zip");
                           break;
                       case Delivery::chunked:
                           // Each call writes at most 700 bytes from the offset: a 1500-byte file
                           // goes as 700, 700 and 100, then done().
                           res.set_chunked_content_provider ("application/zip",
                                                             [body] (size_t offset, httplib::DataSink& sink)
                                                             {
                                                                 // Small pieces, as a streaming server sends.
                                                                 const auto n =
                                                                     std::min<size_t> (700, body.size() - offset);
                                                                 sink.write (body.data() + offset, n);
                                                                 if (offset + n == body.size())
                                                                     sink.done();
                                                                 return true;
                                                             });
                           break;
                       case Delivery::stalled:
                           // The declared length is the whole size, but only the first half is
                           // written, at offset 0: a 1000-byte file sends 500. The provider then
                           // waits in holdReply() and returns false, ending the reply short of its
                           // length.
                           res.set_content_provider (body.size(), "application/zip",
                                                     [this, body] (size_t offset, size_t, httplib::DataSink& sink)
                                                     {
                                                         if (offset == 0)
                                                             sink.write (body.data(), body.size() / 2);
                                                         service.holdReply();
                                                         return false;
                                                     });
                           break;
                       }
                   });
    service.onGet ("/api/v2/app-version",
                   [this] (const httplib::Request& req, httplib::Response& res)
                   {
                       holdIfAsked();
                       const std::lock_guard<std::mutex> sl (lock);
                       // The name is sent as written: a "+" stands for itself.
                       auto name = req.get_param_value ("name");
                       // Query decoding turns "+" into a space, so "Midge+" is recognised from the
                       // raw request target instead.
                       if (req.target.find ("name=Midge+") != std::string::npos)
                           name = "Midge+";
                       auto found = versionReplies.find (name);
                       // A name with no reply set gets an empty object.
                       LocalHttpService::replyJson (res, found != versionReplies.end() ? found->second : "{}");
                   });
}

void ReleaseService::holdVersionReplies (bool held)
{
    const std::lock_guard<std::mutex> sl (lock);
    versionsHeld = held;
}

// The flag is read under the lock; the wait happens outside it so holdVersionReplies(false) and
// the other setters are not blocked.
void ReleaseService::holdIfAsked()
{
    bool held = false;
    {
        const std::lock_guard<std::mutex> sl (lock);
        held = versionsHeld;
    }
    if (held)
        service.holdReply();
}

void ReleaseService::setProgramVersions (const std::string& json)
{
    const std::lock_guard<std::mutex> sl (lock);
    programVersions = json;
}

std::string ReleaseService::descriptionUrl (const std::string& name) const
{
    return service.getBaseUrl().toStdString() + "/fw/" + name;
}

void ReleaseService::addFirmware (const std::string& listModel, const std::string& id, const std::string& version,
                                  const std::string& name, const std::string& description, bool giveChecksum)
{
    // The id goes in unquoted and the version quoted: id "7", version "1.2", name "a" give {"id":
    // 7, "version": "1.2", "firmware": {"url": "<base>/fw/a"}}.
    std::string entry = R"({"id": )" + id + R"(, "version": ")" + version + R"(", "firmware": {"url": ")" +
                        descriptionUrl (name) + "\"";
    if (giveChecksum)
    {
        // The checksum is SHA-256 over the description's bytes, as hex, with the size in bytes
        // beside it.
        const auto sha = juce::SHA256 (description.data(), description.size()).toHexString().toStdString();
        entry += R"(, "size": )" + std::to_string (description.size()) + R"(, "sha256": ")" + sha + "\"";
    }
    // Closes the firmware object and then the entry.
    entry += "}}";
    const std::lock_guard<std::mutex> sl (lock);
    lists[listModel].push_back (entry);
    // A second firmware with the same name replaces the description both entries point at.
    descriptions[name] = description;
}

void ReleaseService::addFirmwareEntry (const std::string& listModel, const std::string& entryJson)
{
    const std::lock_guard<std::mutex> sl (lock);
    // Only the list entry is added; no description is served for it.
    lists[listModel].push_back (entryJson);
}

void ReleaseService::setVersionReply (const std::string& name, const std::string& reply)
{
    const std::lock_guard<std::mutex> sl (lock);
    versionReplies[name] = reply;
}

void ReleaseService::clearFirmware()
{
    const std::lock_guard<std::mutex> sl (lock);
    // Files, version replies and program versions stay as they were.
    lists.clear();
    descriptions.clear();
}

void ReleaseService::holdFirmwareListOf (const std::string& listModel)
{
    const std::lock_guard<std::mutex> sl (lock);
    // An empty model matches no request, so nothing is held.
    heldList = listModel;
}

void ReleaseService::setFile (const std::string& name, const juce::MemoryBlock& bytes, Delivery delivery)
{
    const std::lock_guard<std::mutex> sl (lock);
    // The bytes are copied into the map; a name set again replaces its bytes and delivery.
    files[name] = std::string (static_cast<const char*> (bytes.getData()), bytes.getSize());
    deliveries[name] = delivery;
}
