#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

typedef struct _XDisplay Display;

// Starts a program with its output discarded (descriptors without close-on-exec stay open in it); it
// ends with the test program, however that ends.
pid_t spawnQuietly (const std::vector<std::string>& args);

// A virtual screen of this test program's own, for tests that must be alone on their screen. DISPLAY
// points there once it started, so the framework connects to it at its first window; the server ends
// with the program's last connection to it.
struct PrivateScreen
{
    // False, with DISPLAY as it was, when the server did not start within the bound.
    bool start (int width, int height, int boundMilliseconds = 10000);

    std::string name;             // ":N"
    ::Display* display = nullptr; // this program's own connection, open until the program ends
};
