// The editor itself, with an emulated controller plugged in on virtual ports before it starts, so
// its connected idle state can be measured on a real window and the framework's own event loop.
// bench/startup_bench.py runs it; it prints "ready" once the controller has answered the editor.

#include "BenchController.h"

#include "Application/Application.h"

int main (int argc, char* argv[])
{
    BenchController controller;
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase*
    { return new KorvalisControllerEditorApplication(); };
    return juce::JUCEApplicationBase::main (argc, (const char**)argv);
}
