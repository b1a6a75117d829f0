/*
 * Each call takes the connection lock and then checks that its handle and generation still match
 * the open device before it reaches the backend, so a copy kept past a disconnect or a reconnect
 * fails instead of touching a closed handle. Reads and writes turn a negative count into the
 * backend's error text and an empty transfer into a fixed message, and neither changes the
 * connection on failure.
 */
#include "DeviceIO.h"
#include "Connection.h"

#include "public/utils/DebugOutput.h"

namespace hid
{
DeviceIO::DeviceIO (Backend::Device* handle_, juce::uint64 generation_, const MutableDeviceInfo& info_)
    : handle (handle_), generation (generation_), info (info_)
{
}

juce::Result DeviceIO::read (juce::uint8* buffer)
{
    auto& connection = Connection::get();
    const juce::ScopedLock sl (connection.lock);

    if (buffer == nullptr || !connection.isCurrent (handle, generation))
        return juce::Result::fail ("no bytes read");

    // Read into a copy so that a failed read leaves the caller's buffer as it was.
    juce::uint8 report[featureReportSize];
    // Copying the caller's buffer in also carries its byte 0, the report id, into the request.
    std::memcpy (report, buffer, featureReportSize);
    const int n = Backend::get().getFeatureReport (handle, report, featureReportSize);

    if (n < 0)
        return juce::Result::fail (Backend::get().errorText (handle));

    // A count of 1 is the report id alone, so no data came back, and the caller's buffer stays as
    // it was.
    if (n <= 1)
        return juce::Result::fail ("no bytes read");

    std::memcpy (buffer, report, featureReportSize);
    return juce::Result::ok();
}

juce::Result DeviceIO::write (const juce::uint8* data, size_t length)
{
    auto& connection = Connection::get();
    const juce::ScopedLock sl (connection.lock);

    if (data == nullptr || length == 0 || !connection.isCurrent (handle, generation))
        return juce::Result::fail ("no bytes written");

    const int n = Backend::get().sendFeatureReport (handle, data, length);

    if (n < 0)
        return juce::Result::fail (Backend::get().errorText (handle));

    if (n == 0)
        return juce::Result::fail ("no bytes written");

    return juce::Result::ok();
}

juce::Result DeviceIO::setNonBlocking()
{
    auto& connection = Connection::get();
    const juce::ScopedLock sl (connection.lock);

    // An empty error text reads as "Unknown Error".
    if (!connection.isCurrent (handle, generation))
        return juce::Result::fail ({});

    if (!Backend::get().setNonBlocking (handle, true))
        return juce::Result::fail (Backend::get().errorText (handle));

    return juce::Result::ok();
}

void DeviceIO::disconnect()
{
    auto& connection = Connection::get();
    const juce::ScopedLock sl (connection.lock);

    // This only warns; the close below still runs whenever the handle is current.
    if (handle == nullptr || !connection.connected)
        debugOutput ("    Warning: disconnecting device when none are connected.");

    // A handle that a later connect replaced was closed then; closing it again would free it twice.
    if (connection.isCurrent (handle, generation))
        connection.closeCurrent();

    // Cleared even when the handle was stale, so hasDevice() is false for this copy; other copies
    // keep their pointer but fail isCurrent, since closeCurrent nulled the shared handle.
    handle = nullptr;
}
} // namespace hid
