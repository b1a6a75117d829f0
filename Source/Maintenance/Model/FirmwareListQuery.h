#pragma once

#include "FirmwareTables.h"
#include "MaintenanceServices.h"

// The firmware list of one model from the release and firmware service, with the description of
// every listed firmware, built into tables of their own. Blocking: run it on a worker.
namespace FirmwareListQuery
{
// A list longer than any the service sends is refused whole: each entry costs a request.
constexpr int maxEntries = 64;
// The whole query, the list and every description, ends by then however slowly they come.
constexpr int totalDeadlineMs = 120000;

// How the caller bounds and stops a query.
struct Control
{
    // Time (Time::getMillisecondCounterHiRes) by which the query ends.
    double deadline = 0;
    // Asked between requests; true ends the query.
    std::function<bool()> shouldStop;
    // Handed each request's stream while it runs, so that a stop can cancel it.
    MaintenanceServices::StreamTracker track;
};

juce::URL listUrl (int modelId, const juce::String& productIdText);
// Nothing when the query was stopped or ran past its deadline: a half-read list is never used.
std::optional<FirmwareTables> fetch (int modelId, const juce::String& productIdText, const Control& control);
} // namespace FirmwareListQuery
