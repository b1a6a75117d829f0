/*
 * Gives the stand-alone context's post a real queue on the message thread.
 */
#include "PageContext.h"

#include <juce_events/juce_events.h>

void SimplePageContext::post (std::function<void()> call)
{
    juce::MessageManager::callAsync (std::move (call));
}
