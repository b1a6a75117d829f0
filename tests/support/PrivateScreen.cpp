/*
 * Starts a headless X server (Xvfb) as a child process and connects to it, so the program's
 * windows appear on a screen of their own. spawnQuietly forks and execs with the child's standard
 * streams sent to /dev/null. start() reads the display number the server writes into a pipe, opens
 * that display, and points DISPLAY at it.
 */
#include "PrivateScreen.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <X11/Xlib.h>

pid_t spawnQuietly (const std::vector<std::string>& args)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child gets SIGTERM when its parent dies, so a test program that crashes leaves no server
    // running.
    prctl (PR_SET_PDEATHSIG, SIGTERM);
    const int null = open ("/dev/null", O_RDWR);
    dup2 (null, STDIN_FILENO);
    dup2 (null, STDOUT_FILENO);
    dup2 (null, STDERR_FILENO);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back (const_cast<char*> (a.c_str()));
    argv.push_back (nullptr);
    execvp (argv[0], argv.data());
    // Reached only when exec fails.
    _exit (127);
}

bool PrivateScreen::start (int width, int height, int boundMilliseconds)
{
    int fds[2];
    if (pipe (fds) != 0)
        return false;
    // The server picks a free display number itself and writes it to the pipe.
    const pid_t server = spawnQuietly ({"Xvfb", "-displayfd", std::to_string (fds[1]), "-screen", "0",
                                        std::to_string (width) + "x" + std::to_string (height) + "x24", "-nolisten",
                                        "tcp", "-terminate"});
    // Closing the parent's copy of the write end lets read() see end of file if the server exits
    // without writing a number.
    close (fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    // Reads up to the newline. Each poll waits up to the bound per byte, so a server that stays
    // silent leaves the number empty and start() returns false.
    while (server > 0 && poll (&p, 1, boundMilliseconds) > 0 && read (fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close (fds[0]);
    if (number.empty())
        return false;

    name = ":" + number;
    display = XOpenDisplay (name.c_str());
    if (display == nullptr)
        return false;
    // Close-on-exec keeps this connection out of processes spawned later.
    fcntl (ConnectionNumber (display), F_SETFD, FD_CLOEXEC);
    setenv ("DISPLAY", name.c_str(), 1);
    return true;
}
