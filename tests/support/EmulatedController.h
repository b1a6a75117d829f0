#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <deque>
#include <vector>

// A controller of one family seen from its firmware's side: it takes the host's System Exclusive
// messages (whole, F0 ... F7), keeps the settings it was sent and answers as the controller does.
// It knows the protocol on its own and shares no code with the program's link, so a fault on either
// side shows up as a difference. Replies are queued; the live-link work puts it behind virtual ports.
class EmulatedController
{
public:
    using Bytes = std::vector<juce::uint8>;

    enum class Family
    {
        wrenB,
        wrenA,
        heron,
        ibis,
        midge,
        midgeTwo,
        kestrel,
        osprey,
        pipit
    };

    // How replies are spoilt, for tests of bad input.
    enum class Fault
    {
        none,
        truncate,     // every reply loses `faultAmount` bytes before its F7
        shortReplies, // every reply is cut to its first five bytes and F7
        foreignFirst, // a note-on and a foreign System Exclusive message go out before every reply
        oldFirmware   // the settings dump has the older, shorter length (Midge, Midge+, Kestrel)
    };

    // modelByte: the byte the controller answers to (-1: the family's usual one).
    explicit EmulatedController (Family family, int modelByte = -1);

    Family family() const noexcept { return kind; }
    int modelByte() const noexcept { return model; }

    // Takes one message from the host; replies go to the queue.
    void receive (const Bytes& message);
    void receive (const juce::uint8* data, size_t size);

    bool hasReplies() const noexcept { return !replies.empty(); }
    Bytes nextReply();
    std::vector<Bytes> takeReplies();

    // Queues any bytes as if the controller sent them.
    void sendRaw (const Bytes& message);

    void setFault (Fault f, int amount = 1) noexcept
    {
        fault = f;
        faultAmount = amount;
    }

    void setFirmwareVersion (std::array<int, 4> version) noexcept { firmware = version; }
    void setSerial (const juce::String& text) { serial = text; }
    void setModelCode (const juce::String& text) { modelCode = text; }
    void setFixedVelocityLevel (int level) noexcept { velocityLevel = level; }

    // The settings data as the controller keeps them (the data bytes of its dump, without header).
    const Bytes& settingsData() const noexcept { return settings; }
    Bytes& settingsData() noexcept { return settings; }
    // Kestrel only: the pitch-bend ranges and the colour rows.
    const Bytes& kestrelPitchBend() const noexcept { return pitchBend; }
    Bytes& kestrelPitchBend() noexcept { return pitchBend; }
    // The reply to a pitch-bend read, as it would go out.
    Bytes kestrelPitchBendReply() const;
    // Where byte r of user-scene record n (0-4) lies in the settings data; -1 for the bytes only the
    // editor keeps (slot selections), which are not sent.
    static int kestrelRecordPosition (int record, int recordByte);
    const Bytes& kestrelColours() const noexcept { return colours; }
    Bytes& kestrelColours() noexcept { return colours; }
    // Wren A only: the data of its second settings message (the auto shutdown).
    Bytes& wrenAShutdownData() noexcept { return wrenAShutdown; }

    // While false, a settings read goes unanswered; everything else is answered as before.
    void setAnswersReads (bool shouldAnswer) noexcept { answersReads = shouldAnswer; }

    // The velocity curve as the controller keeps it: its code, the six points as sent (24 bytes) and
    // the velocity table in the order it arrived.
    int curveCode() const noexcept { return curveCodeByte; }
    const Bytes& curvePoints() const noexcept { return curvePointBytes; }
    const Bytes& velocityTable() const noexcept { return velocityTableBytes; }
    int curveWritesReceived() const noexcept { return curveWrites; }
    void setCurvePoints (const Bytes& pointBytes) { curvePointBytes = pointBytes; }

    int writesReceived() const noexcept { return writes; }
    int messagesIgnored() const noexcept { return ignored; }

    // The whole dump the controller sends for a read, as it would go out (before any fault).
    Bytes settingsDump() const;
    // Every reply of a whole settings read, in order (the Kestrel's ranges first, the Wren A's shutdown last).
    std::vector<Bytes> readReplies() const;
    // The identity reply it answers an identity request with, carrying its firmware version.
    Bytes identityReply() const;

private:
    void reply (Bytes message);
    void receiveHeronWren (const Bytes& p);
    void receiveIbis (const Bytes& p);
    void receiveMidge (const Bytes& p);
    void receiveKestrel (const Bytes& p);
    void receivePipitOsprey (const Bytes& p);
    Bytes modelCodeReply() const;
    Bytes serialBytes (size_t count) const;
    // Keeps a curve write: its code, then 24 point bytes, then `tableSize` table bytes, from `at` on.
    void storeCurve (const Bytes& p, size_t at, size_t tableSize);
    Bytes curveReplyData (size_t tableSize) const;

    Family kind;
    int model;
    std::deque<Bytes> replies;
    Bytes settings, pitchBend, colours, wrenAShutdown;
    std::array<int, 4> firmware{0, 1, 0, 9};
    juce::String serial{"KV00012345"}, modelCode{"WBJ08A00001"};
    int velocityLevel = 0;
    int curveCodeByte = 0;
    Bytes curvePointBytes = Bytes (24, 0), velocityTableBytes;
    int writes = 0, ignored = 0, curveWrites = 0;
    bool answersReads = true;
    Fault fault = Fault::none;
    int faultAmount = 1;
};
