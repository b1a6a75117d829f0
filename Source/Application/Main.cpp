#include "Application.h"
#include "public/utils/DiskFiles.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wmissing-prototypes")
JUCE_CREATE_APPLICATION_DEFINE (KorvalisControllerEditorApplication)

extern "C" JUCE_MAIN_FUNCTION
{
    // Before anything else can write, the error output included: a file size limit is no room, not an end.
    DiskFiles::keepRunningPastSizeLimits();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (JUCE_MAIN_FUNCTION_ARGS);
}
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
