/*
 * The module's free functions share the one Connection and hold its lock around every change to
 * it. initialise and shutdown track whether the backend library is loaded, enumeration goes
 * through DeviceIterator, and connect replaces the open device and raises the generation, which is
 * what lets older DeviceIO copies find they are stale.
 */
#include "juce_hid.h"
#include "Connection.h"

#include "public/utils/DebugOutput.h"

namespace hid
{
juce::Result initialise()
{
    auto& connection = Connection::get();
    const juce::ScopedLock sl (connection.lock);

    if (connection.initialised)
        return juce::Result::ok();

    if (!Backend::get().initialise())
    {
        // Exit releases whatever a failed load left behind; initialised stays false, so a later
        // call tries again.
        Backend::get().exit();
        return juce::Result::fail ("could not initialize hidapi");
    }

    connection.initialised = true;
    return juce::Result::ok();
}

juce::Result shutdown()
{
    auto& connection = Connection::get();
    const juce::ScopedLock sl (connection.lock);

    // Enumeration and open initialise the library again by themselves. An open device keeps it: its
    // handle would not survive the release.
    if (connection.handle == nullptr)
    {
        Backend::get().exit();
        connection.initialised = false;
    }

    return juce::Result::ok();
}

juce::Array<DeviceInfo> getDeviceList()
{
    juce::Array<DeviceInfo> devices;

    for (DeviceIterator it (0, 0); it.hasNext();)
        devices.add (it.next());

    return devices;
}

bool isDevicePresent (juce::uint16 vendorId, juce::uint16 productId)
{
    return DeviceIterator (vendorId, productId).hasNext();
}

DeviceInfo getDeviceInfo (juce::uint16 vendorId, juce::uint16 productId)
{
    DeviceIterator it (vendorId, productId);
    // The assertion fires in debug builds only; elsewhere next() returns an empty record.
    jassert (it.hasNext());
    return it.next();
}

DeviceIO connect (const DeviceInfo& info)
{
    auto& connection = Connection::get();
    const juce::ScopedLock sl (connection.lock);

    // The flag drops before the old handle closes, so isConnected() never reports a device that is
    // being closed.
    connection.connected = false;
    connection.closeCurrent();
    connection.handle = Backend::get().open (info.getPath());
    // The generation rises even when open fails, so every earlier DeviceIO is stale from here on;
    // a failed open returns a DeviceIO with a null handle, and the record keeps the previous
    // device's description.
    ++connection.generation;

    if (connection.handle != nullptr)
    {
        connection.record = info;
        debugOutput ("    HID Device Connected: " + info.toString());
        connection.connected = true;
    }
    else
    {
        debugOutput ("    HID Device Failed To Connect: " + info.toString());
    }

    return {connection.handle, connection.generation, connection.record};
}

DeviceIO getConnectedDevice()
{
    auto& connection = Connection::get();
    const juce::ScopedLock sl (connection.lock);
    jassert (connection.connected);
    return {connection.handle, connection.generation, connection.record};
}

bool isConnected()
{
    return Connection::get().connected;
}

// Reads and writes the flag without the lock; only the atomic itself orders the access.
bool connectedFlag (bool set, bool value)
{
    auto& connection = Connection::get();

    if (set)
        connection.connected = value;

    return connection.connected;
}

MutableDeviceInfo getConnectedDeviceInfo()
{
    auto& connection = Connection::get();
    const juce::ScopedLock sl (connection.lock);
    return connection.record;
}
} // namespace hid
