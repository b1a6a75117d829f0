/*
 * Routes every HID call to an installed replacement when there is one, else to a single hidapi
 * backend built on first use.
 */
#include "Backend.h"
#include "HidapiBackend.h"

namespace
{
std::atomic<hid::Backend*> installed{nullptr};

hid::Backend& defaultBackend()
{
    static hid::HidapiBackend backend;
    return backend;
}
} // namespace

namespace hid
{
Backend& Backend::get()
{
    if (auto* backend = installed.load())
        return *backend;

    return defaultBackend();
}

void Backend::install (Backend* replacement)
{
    installed.store (replacement);
}
} // namespace hid
