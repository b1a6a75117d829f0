/*
 * Converts field by field between the read-only DeviceInfo and this assignable copy; the
 * constructor reuses the assignment, so a field added to both classes must be added to the
 * assignment and to toDeviceInfo.
 */
#include "MutableDeviceInfo.h"

namespace hid
{
MutableDeviceInfo::MutableDeviceInfo (const DeviceInfo& info)
{
    *this = info;
}

MutableDeviceInfo& MutableDeviceInfo::operator= (const DeviceInfo& info)
{
    path = info.getPath();
    vendorId = info.getVendorId();
    productId = info.getProductId();
    serialNumber = info.getSerialNumber();
    releaseNumber = info.getReleaseNumber();
    manufacturer = info.getManufacturer();
    product = info.getProduct();
    usagePage = info.getUsagePage();
    usage = info.getUsage();
    interfaceNumber = info.getInterfaceNumber();
    return *this;
}

DeviceInfo MutableDeviceInfo::toDeviceInfo() const
{
    // The order follows the DeviceInfo constructor's parameters.
    return {path,         vendorId, productId, serialNumber, releaseNumber,
            manufacturer, product,  usagePage, usage,        interfaceNumber};
}
} // namespace hid
