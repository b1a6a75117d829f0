#pragma once

#include "FirmwareTables.h"

// The firmware list of one model from the release and firmware service, with the description of
// every listed firmware, built into tables of their own. Blocking: run it on a worker.
namespace FirmwareListQuery
{
juce::URL listUrl (int modelId, const juce::String& productIdText);
FirmwareTables fetch (int modelId, const juce::String& productIdText);
} // namespace FirmwareListQuery
