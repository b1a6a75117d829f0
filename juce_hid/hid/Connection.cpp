/*
 * One connection record per process, made on first use; closing gives the handle back to the
 * current backend and clears it.
 */
#include "Connection.h"

namespace hid
{
Connection& Connection::get()
{
    static Connection connection;
    return connection;
}

void Connection::closeCurrent()
{
    if (handle != nullptr)
        Backend::get().close (handle);

    handle = nullptr;
    connected = false;
}
} // namespace hid
