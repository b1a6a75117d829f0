/*
 * Checks MonitorLog's text: how MIDI bytes are described, time codes that wrap each day, the line
 * format, a fixed-capacity ring of lines, and that an append allocates no more once the log is
 * full. The global operator new and delete are replaced for the whole test binary with malloc and
 * free, routed through a thread-local tally. A CountAllocations object counts this thread's
 * allocations and their bytes while it lives.
 */
#include "Link/MonitorLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// Allocations made on this thread while a counter is live: the log's append cost is counted, not timed.
namespace
{
struct AllocationTally
{
    bool counting = false;
    long long count = 0, bytes = 0;
};
// thread_local, so allocations on other threads never enter the counts.
thread_local AllocationTally tally;

// A zero-byte request still mallocs one byte, so new returns a distinct non-null pointer; a failed
// malloc throws bad_alloc, as operator new must.
void* allocate (std::size_t size)
{
    if (tally.counting)
    {
        ++tally.count;
        tally.bytes += (long long)size;
    }
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// The constructor resets the totals and starts counting; the destructor stops it. A nested counter
// would reset the outer one's totals and stop its counting when destroyed.
struct CountAllocations
{
    CountAllocations() { tally = {true, 0, 0}; }
    ~CountAllocations() { tally.counting = false; }
    std::pair<long long, long long> result() const { return {tally.count, tally.bytes}; }
};
} // namespace

// Every allocation form goes through allocate and every delete form through free, so malloc'd
// memory is always released with free.
void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}

namespace
{
using Bytes = std::vector<juce::uint8>;

juce::String describe (const Bytes& b)
{
    return MonitorLog::describeMidiMessage (b.data(), (int)b.size());
}
} // namespace

TEST (MonitorLog, DescribesMessagesAsTheirBytes)
{
    struct Case
    {
        Bytes bytes;
        const char* text;
    };
    // Only all notes off (CC 7B), all sound off (CC 78, on any channel) and the FF meta status are
    // marked with a leading "::".
    const Case cases[] = {
        {{0xb0, 0x7b, 0x00}, "::b0 7b 00"}, // all notes off
        {{0xb3, 0x78, 0x00}, "::b3 78 00"}, // all sound off, channel 4
        {{0xff, 0x2f, 0x00}, "::ff 2f 00"}, // meta event
        {{0xb0, 0x79, 0x00}, "b0 79 00"},   // other controllers are not flagged
        {{0xb0, 0x07, 0x78}, "b0 07 78"},   // 120 as a value is no all sound off
        {{0xe0, 0x00, 0x40}, "e0 00 40"},   // pitch wheel
        {{0x90, 0x3c, 0x64}, "90 3c 64"},
        {{0xd0, 0x40}, "d0 40"}, // channel pressure
        {{0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7}, "f0 7e 7f 06 01 f7"},
        {{0xb0}, "b0"}, // cut short: described, never read past its end
    };
    for (auto& c : cases)
        EXPECT_EQ (describe (c.bytes), c.text) << c.text;

    // A runaway System Exclusive shows its start and its length: every line stays small.
    for (const int size : {MonitorLog::longestDescribed, MonitorLog::longestDescribed + 1, 10'000'000})
    {
        Bytes huge ((size_t)size, 0x11);
        huge.front() = 0xf0;
        const auto text = describe (huge);
        const auto shown = juce::jmin (size, MonitorLog::longestDescribed);
        EXPECT_TRUE (text.startsWith ("f0 11 11")) << size;
        // Each byte shows as two hex digits with a space between bytes, so n bytes take 3n - 1
        // characters.
        EXPECT_EQ (text.upToFirstOccurrenceOf (" ...", false, false).length(), 3 * shown - 1) << size;
        // The length suffix appears only when bytes were cut, e.g. for longestDescribed + 1 bytes
        // but not for exactly longestDescribed.
        EXPECT_EQ (text.endsWith (" ... (" + juce::String (size) + " bytes)"), size > shown) << size;
    }
}

TEST (MonitorLog, TimeCodesTruncateAndWrapAt24Hours)
{
    struct Case
    {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded: 59.9990234375 shows .999. Time wraps every 86400 s: 90000.25
    // leaves 3600.25, shown as 01:00:00.250.
    const Case cases[] = {
        {0.0, "00:00:00.000"},           {3.5, "00:00:03.500"},
        {59.9990234375, "00:00:59.999"}, {3661.25, "01:01:01.250"},
        {86399.5, "23:59:59.500"},       {86400.0, "00:00:00.000"},
        {90000.25, "01:00:00.250"},      {30.0 * 86400.0 + 0.125, "00:00:00.125"},
    };
    for (auto& c : cases)
        EXPECT_EQ (MonitorLog::timeCode (c.seconds), c.text) << c.seconds;
}

TEST (MonitorLog, LineCountsFromTheStartAndNamesItsSource)
{
    // The log's start time is 100 s, so a message at 103.5 s is stamped 3.5 s.
    MonitorLog log (100.0);
    const Bytes note{0x90, 0x3c, 0x64};
    log.appendLogLine (note.data(), (int)note.size(), 103.5, "On-Screen Keyboard");
    EXPECT_EQ (log.getLine (0), "00:00:03.500 -90 3c 64(On-Screen Keyboard)");
    EXPECT_EQ (log.getText(), "00:00:03.500 -90 3c 64(On-Screen Keyboard)\r\n");
}

TEST (MonitorLog, KeepsOnlyItsLatestLines)
{
    MonitorLog log (0.0, 4);
    for (int i = 0; i < 10; ++i)
        log.appendLogText ("line " + juce::String (i));

    EXPECT_EQ (log.getCapacity(), 4);
    EXPECT_EQ (log.getNumLines(), 4);
    EXPECT_EQ (log.getTotalLinesAppended(), 10u);
    EXPECT_EQ (log.getText(), "line 6\r\nline 7\r\nline 8\r\nline 9\r\n");
    EXPECT_EQ (log.getLine (4), juce::String());
}

TEST (MonitorLog, AnAppendCostsTheSameHoweverMuchWasLogged)
{
    MonitorLog log (0.0, 1000);
    const Bytes dump (200, 0x11);
    auto hundredAppends = [&]
    {
        CountAllocations counter;
        for (int i = 0; i < 100; ++i)
            log.appendLogLine (dump.data(), (int)dump.size(), 12.5, "Kestrel B MIDI In");
        return counter.result();
    };

    const auto intoAnEmptyLog = hundredAppends();
    for (int i = 0; i < 25; ++i) // 25 laps of the ring
        hundredAppends();
    const auto intoAFullLog = hundredAppends();

    // A positive count shows that the counter saw the appends, so two zero results cannot pass the
    // comparison below.
    EXPECT_GT (intoAnEmptyLog.first, 0);
    // The pairs compare both the number of allocations and their bytes.
    EXPECT_EQ (intoAFullLog, intoAnEmptyLog); // same number of allocations, same bytes
    EXPECT_EQ (log.getNumLines(), 1000);
}
