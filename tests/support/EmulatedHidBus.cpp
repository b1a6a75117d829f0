/*
 * Connects the HID layer's backend calls to emulated devices. Constructing the bus installs it as
 * the backend, and destroying it uninstalls it after first closing the connection's device if this
 * bus opened it. `plug` and `unplug` edit a shared list that `enumerate` and `open` search. `open`
 * wraps the found device's shared pointer in a heap `OpenDevice` and hands out its address as the
 * opaque handle, and every later call casts that handle back. One mutex guards the list, the
 * open-handle set and the counters; calls that reach a device go through the device's own lock.
 */
#include "EmulatedHidBus.h"
#include "juce_hid/hid/Connection.h"

// What the bus hands out as an open device: it keeps the emulated device alive after an unplug, as a
// real handle outlives the device it was opened on.
struct EmulatedHidBus::OpenDevice
{
    // A shared pointer, so a handle opened before `unplug` still reaches its device.
    std::shared_ptr<EmulatedHidDevice> device;
};

EmulatedHidBus::EmulatedHidBus()
{
    hid::Backend::install (this);
}

EmulatedHidBus::~EmulatedHidBus()
{
    // A test that ends connected must not leave the next one a handle that only this bus understands.
    auto& connection = hid::Connection::get();

    {
        // The connection's lock is held across the check and the close, so its handle cannot
        // change between the two.
        const juce::ScopedLock sl (connection.lock);

        // Only a handle in `openDevices` was made here; a handle from any other backend is left
        // alone.
        if (openDevices.count (connection.handle) != 0)
            connection.closeCurrent();
    }

    // Uninstalled after the close above, so that close still goes through this bus.
    hid::Backend::install (nullptr);
}

std::shared_ptr<EmulatedHidDevice> EmulatedHidBus::plug (hid::DeviceInfo info)
{
    auto device = std::make_shared<EmulatedHidDevice> (std::move (info));
    const std::lock_guard<std::mutex> sl (lock);
    devices.push_back (device);
    return device;
}

void EmulatedHidBus::unplug (const std::shared_ptr<EmulatedHidDevice>& device)
{
    const std::lock_guard<std::mutex> sl (lock);
    // Open handles keep their device alive, but `enumerate` and `open` no longer find it.
    devices.erase (std::remove (devices.begin(), devices.end(), device), devices.end());
}

void EmulatedHidBus::unplugAll()
{
    const std::lock_guard<std::mutex> sl (lock);
    devices.clear();
}

void EmulatedHidBus::setInitialiseFails (bool shouldFail)
{
    const std::lock_guard<std::mutex> sl (lock);
    initialiseFails = shouldFail;
}

int EmulatedHidBus::initialiseCalls() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return initialises;
}

int EmulatedHidBus::exitCalls() const
{
    const std::lock_guard<std::mutex> sl (lock);
    return exits;
}

bool EmulatedHidBus::initialise()
{
    const std::lock_guard<std::mutex> sl (lock);
    ++initialises;
    // The call is counted even when it is set to fail.
    return !initialiseFails;
}

void EmulatedHidBus::exit()
{
    const std::lock_guard<std::mutex> sl (lock);
    ++exits;
}

std::vector<hid::DeviceInfo> EmulatedHidBus::enumerate (juce::uint16 vendorId, juce::uint16 productId)
{
    const std::lock_guard<std::mutex> sl (lock);
    std::vector<hid::DeviceInfo> found;

    for (auto& device : devices)
    {
        auto& info = device->getInfo();

        // Zero matches any id, so `enumerate (0, 0)` lists every plugged device in plug order.
        if ((vendorId == 0 || info.getVendorId() == vendorId) && (productId == 0 || info.getProductId() == productId))
            found.push_back (info);
    }

    return found;
}

hid::Backend::Device* EmulatedHidBus::open (const juce::String& path)
{
    std::shared_ptr<EmulatedHidDevice> target;

    {
        const std::lock_guard<std::mutex> sl (lock);

        for (auto& device : devices)
            if (device->getInfo().getPath() == path)
            {
                target = device;
                break;
            }
    }

    // The device is opened outside the bus lock because it takes its own lock. An unknown path or
    // a device set to fail opening gives nullptr.
    if (target == nullptr || !target->open())
        return nullptr;

    // The handle is the address of an `OpenDevice` and never a real `Device`; `deviceOf` and
    // `close` cast it back.
    auto* device = reinterpret_cast<Device*> (new OpenDevice{target});
    const std::lock_guard<std::mutex> sl (lock);
    openDevices.insert (device);
    return device;
}

void EmulatedHidBus::close (Device* device)
{
    {
        const std::lock_guard<std::mutex> sl (lock);
        // Erased before the device closes, so the destructor no longer treats it as this bus's
        // handle.
        openDevices.erase (device);
    }

    auto* openDevice = reinterpret_cast<OpenDevice*> (device);
    openDevice->device->close();
    delete openDevice;
}

EmulatedHidDevice& EmulatedHidBus::deviceOf (Device* device)
{
    return *reinterpret_cast<OpenDevice*> (device)->device;
}

int EmulatedHidBus::getFeatureReport (Device* device, juce::uint8* buffer, size_t length)
{
    return deviceOf (device).getFeatureReport (buffer, length);
}

int EmulatedHidBus::sendFeatureReport (Device* device, const juce::uint8* data, size_t length)
{
    return deviceOf (device).sendFeatureReport (data, length);
}

bool EmulatedHidBus::setNonBlocking (Device* device, bool nonBlocking)
{
    deviceOf (device).setNonBlocking (nonBlocking);
    // Always reports success.
    return true;
}

juce::String EmulatedHidBus::errorText (Device* device)
{
    // A null handle gives empty text instead of being cast.
    return device != nullptr ? deviceOf (device).lastError() : juce::String();
}
