// The editor itself, with an emulated controller plugged in on virtual ports before it starts, so
// its connected idle state can be measured on a real window and the framework's own event loop.
// bench/startup_bench.py runs it; it prints "ready" once the controller has answered the editor.

#include "BenchController.h"

#include "Application/Application.h"
#include "public/utils/DiskFiles.h"

int main (int argc, char* argv[])
{
    // As the editor's own start does.
    DiskFiles::keepRunningPastSizeLimits();
    BenchController controller;
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase*
    { return new KorvalisControllerEditorApplication(); };
    return juce::JUCEApplicationBase::main (argc, (const char**)argv);
}
