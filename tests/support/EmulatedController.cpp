/*
 * Plays one controller family's System Exclusive side for tests. receive checks the framing,
 * answers the identity and model-code queries shared by several families itself, and hands every
 * other message to one per-family handler. Each handler matches fixed headers and exact sizes,
 * stores what a write carries into settings, the curve fields, pitch bend, colours or the shutdown
 * block, and bumps writes or curveWrites; an unmatched message only bumps ignored. Every answer
 * goes through reply, which applies the configured fault before queueing, and a test drains the
 * queue with nextReply or takeReplies. settingsDump is rebuilt from settings on each call, so a
 * read after a write returns what was written.
 */
#include "EmulatedController.h"

namespace
{
using Bytes = EmulatedController::Bytes;
using Family = EmulatedController::Family;

// One row per family. factsOf looks a family up by a linear scan over this table.
struct FamilyFacts
{
    Family family;
    int modelByte;   // the byte the controller carries in its messages
    size_t dataSize; // settings data bytes in its dump
};

// wrenB and pipit share model byte 3. Dispatch goes by family, not by this byte, so the two
// families' handling never mixes. Each dataSize must equal what that family's write branch
// accepts: for example 49 - 11 = 38 for wrenB, 7 + 579 for Ibis and 1027 for Kestrel.
constexpr FamilyFacts facts[] = {
    {Family::wrenB, 0x03, 38},     {Family::wrenA, 0x04, 110},  {Family::heron, 0x02, 95},
    {Family::ibis, 0x00, 579},     {Family::midge, 0x15, 101},  {Family::midgeTwo, 0x17, 101},
    {Family::kestrel, 0x29, 1027}, {Family::osprey, 0x01, 121}, {Family::pipit, 0x03, 45},
};

// Settings the controller holds before the host writes any: in range for their fields and unlike the
// pages' start values, so that a value dropped on its way in shows up. Indices are data bytes of the dump.
struct Seed
{
    Family family;
    // Counted from the first data byte after the dump's header. It must stay below the family's
    // dataSize, because the constructor writes it through operator[] with no bounds check.
    size_t index;
    juce::uint8 value;
};

// Applied in table order after the zero fill, so a later entry for the same family and index
// replaces an earlier one. Several lines hold two entries, and each trailing comment names the
// setting for the entry or pair on its line.
constexpr Seed seeds[] = {
    {Family::wrenB, 33, 12},                                // keyboard channel
    {Family::wrenA, 26, 13},                                // keyboard channel
    {Family::wrenA, 28, 9},                                 // CV pitch-bend range
    {Family::wrenA, 35, 17},                                // arpeggiator swing
    {Family::heron, 0, 12},                                 // first wheel: channel, number
    {Family::heron, 1, 70},     {Family::heron, 60, 3},     // first knob: channel, number
    {Family::heron, 61, 88},    {Family::heron, 90, 10},    // keyboard channel, one less
    {Family::ibis, 578, 9},                                 // global channel
    {Family::midge, 0, 6},                                  // keyboard channel
    {Family::midge, 82, 45},                                // first transport button: number, channel
    {Family::midge, 84, 7},     {Family::midgeTwo, 0, 9},   // keyboard channel
    {Family::midgeTwo, 2, 33},                              // first knob: number, channel
    {Family::midgeTwo, 3, 4},   {Family::midgeTwo, 82, 66}, // first transport button: number, channel
    {Family::midgeTwo, 84, 11}, {Family::kestrel, 11, 21},  // modulation wheel controller
    {Family::osprey, 111, 44},                              // sustain and expression pedals: number, channel
    {Family::osprey, 112, 6},   {Family::osprey, 113, 55},
    {Family::osprey, 114, 3},   {Family::osprey, 5, 3},  // transport mode MCU
    {Family::osprey, 73, 1},    {Family::osprey, 74, 1}, // keyboard channel, curve
    {Family::pipit, 3, 50},                              // first knob: number, channel
    {Family::pipit, 4, 9},      {Family::pipit, 12, 40}, // first transport button: number, channel
    {Family::pipit, 13, 5},     {Family::pipit, 30, 7},  // keyboard channel
};

const FamilyFacts& factsOf (Family f)
{
    for (auto& row : facts)
        if (row.family == f)
            return row;

    // A family missing from facts takes the first row, so it gets wrenB's model byte and its
    // 38-byte size.
    return facts[0];
}

// A message shorter than the prefix is answered false before any indexing, so nothing is read past
// its end. The prefix is given as ints, so a value above 255 can never match a byte.
bool startsWith (const Bytes& p, std::initializer_list<int> prefix)
{
    if (p.size() < prefix.size())
        return false;

    size_t i = 0;

    for (auto b : prefix)
        if (p[i++] != b)
            return false;

    return true;
}

// Wraps the payload in F0 and F7 without checking what is inside, so callers must keep every
// payload byte below 0x80.
Bytes framed (Bytes payload)
{
    payload.insert (payload.begin(), 0xF0);
    payload.push_back (0xF7);
    return payload;
}

// The cast keeps only the low eight bits of each header value; every value the callers pass,
// including those from lo and hi, already lies within 0 to 127.
Bytes concat (std::initializer_list<int> header, const Bytes& data)
{
    Bytes out;

    for (auto b : header)
        out.push_back ((juce::uint8)b);

    out.insert (out.end(), data.begin(), data.end());
    return out;
}

// Splits a length into two 7-bit bytes, low byte first. For example, 579 gives 67 (0x43) and 4,
// because 4 * 128 + 67 = 579, and 1027 gives 3 and 8.
constexpr int lo (size_t n)
{
    return (int)(n % 128);
}
constexpr int hi (size_t n)
{
    return (int)(n / 128);
}
} // namespace

// A negative modelByteToUse takes the family's byte from facts. Any other value is used as given,
// so a test can make the controller expect and answer a byte that differs from its family's.
EmulatedController::EmulatedController (Family f, int modelByteToUse)
    : kind (f), model (modelByteToUse >= 0 ? modelByteToUse : factsOf (f).modelByte)
{
    // Every write branch checks an exact size before it replaces settings, so settings keeps this
    // length afterwards.
    settings.assign (factsOf (f).dataSize, 0);

    // Runs before the Heron's 7F fill below, so a Heron seed at an index of the form 4 + 6k would
    // be overwritten. The Heron seeds sit at 0, 1, 60, 61 and 90, so none of them is.
    for (auto& seed : seeds)
        if (seed.family == f)
            settings[seed.index] = seed.value;

    // The Heron keeps the fixed 7F that closes each of its control records, as its write carries it.
    if (f == Family::heron)
        for (size_t i = 4; i < settings.size(); i += 6)
            settings[i] = 0x7F;

    // The pitch-bend and colour sizes, 5 and 930, match the only write lengths receiveKestrel
    // accepts for them. firmware feeds identityReply.
    if (f == Family::kestrel)
    {
        pitchBend = {3, 4, 5, 6, 7}; // the page starts every range at 0
        colours.assign (930, 0);
        firmware = {0, 0, 5, 0};
    }

    // One byte, which is what is left of the 12-byte shutdown write after its 11-byte header.
    if (f == Family::wrenA)
        wrenAShutdown.assign (1, 0);
}

void EmulatedController::receive (const Bytes& message)
{
    receive (message.data(), message.size());
}

void EmulatedController::receive (const juce::uint8* data, size_t size)
{
    // A controller drops anything that is not one whole System Exclusive message of data bytes.
    if (data == nullptr || size < 2 || data[0] != 0xF0 || data[size - 1] != 0xF7)
    {
        ++ignored;
        return;
    }

    // From here on, p is the message without F0 and F7, and every prefix and size test below
    // measures that stripped form.
    Bytes p (data + 1, data + size - 1);

    // A status byte inside the frame gets the whole message ignored, just like a bad frame.
    for (auto b : p)
    {
        if (b >= 0x80)
        {
            ++ignored;
            return;
        }
    }

    // Answered for every family before the per-family handlers see the message.
    if (p == Bytes{0x7E, 0x7F, 0x06, 0x01})
    {
        reply (identityReply());
        return;
    }

    // Only Ibis, Midge, Midge Two, Osprey and Pipit answer this query. The other four families
    // return without replying and without counting the message as ignored.
    if (p == Bytes{0x00, 0x01, 0x71, 0x7F})
    {
        if (kind != Family::wrenB && kind != Family::wrenA && kind != Family::heron && kind != Family::kestrel)
            reply (modelCodeReply());
        return;
    }

    switch (kind)
    {
    case Family::wrenB:
    case Family::wrenA:
    case Family::heron:
        receiveHeronWren (p);
        break;
    case Family::ibis:
        receiveIbis (p);
        break;
    case Family::midge:
    case Family::midgeTwo:
        receiveMidge (p);
        break;
    case Family::kestrel:
        receiveKestrel (p);
        break;
    case Family::osprey:
    case Family::pipit:
        receivePipitOsprey (p);
        break;
    }
}

// Hands back the oldest queued reply first, and an empty Bytes when nothing is queued.
EmulatedController::Bytes EmulatedController::nextReply()
{
    if (replies.empty())
        return {};

    auto r = std::move (replies.front());
    replies.pop_front();
    return r;
}

// Empties the queue and returns its replies in the order they were queued.
std::vector<EmulatedController::Bytes> EmulatedController::takeReplies()
{
    std::vector<Bytes> out (replies.begin(), replies.end());
    replies.clear();
    return out;
}

// Bypasses reply, so neither the fault nor answersReads touches this message; a test uses it to
// put unsolicited bytes in the queue.
void EmulatedController::sendRaw (const Bytes& message)
{
    replies.push_back (message);
}

void EmulatedController::reply (Bytes message)
{
    // With answersReads off, any reply equal to the current dump is dropped, so a read goes
    // unanswered while acknowledgements still arrive. The Wren A's shutdown reply and the
    // Kestrel's pitch-bend reply differ from the dump and still go out.
    if (!answersReads && message == settingsDump())
        return;

    switch (fault)
    {
    case Fault::truncate:
        if (message.size() > 2)
        {
            // Removes up to faultAmount bytes just before the closing F7, but never F0 or F7
            // themselves. For a 10-byte reply with faultAmount 3, cut = min(3, 8) = 3, which
            // leaves 7 bytes still ending in F7.
            const auto cut = juce::jmin ((size_t)faultAmount, message.size() - 2);
            message.erase (message.end() - 1 - (std::ptrdiff_t)cut, message.end() - 1);
        }
        break;

    case Fault::shortReplies:
        if (message.size() > 6)
        {
            // Any reply longer than six bytes becomes its first five bytes plus F7, so header-only
            // acknowledgements of exactly six bytes come through unchanged.
            message.resize (5);
            message.push_back (0xF7);
        }
        break;

    case Fault::foreignFirst:
        // Puts a note-on and a short foreign System Exclusive message ahead of every reply, so the
        // reader has to skip both.
        replies.push_back ({0x90, 0x3C, 0x64});
        replies.push_back ({0xF0, 0x7D, 0x01, 0x02, 0xF7});
        break;

    case Fault::none:
    // oldFirmware works through settingsDump, which shortens the Midge and Kestrel dumps.
    case Fault::oldFirmware:
        break;
    }

    replies.push_back (std::move (message));
}

// Both forms carry the four firmware values as single bytes, cut to eight bits by the cast. The
// long form has 13 bytes against 10, with the extra zero bytes coming before the version.
EmulatedController::Bytes EmulatedController::identityReply() const
{
    // Universal identity reply; the short-form families put the version right after 00 02.
    if (kind == Family::pipit || kind == Family::osprey)
        return framed ({0x7E, 0x00, 0x06, 0x02, 0x00, 0x02, (juce::uint8)firmware[0], (juce::uint8)firmware[1],
                        (juce::uint8)firmware[2], (juce::uint8)firmware[3]});

    return framed ({0x7E, 0x00, 0x06, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, (juce::uint8)firmware[0],
                    (juce::uint8)firmware[1], (juce::uint8)firmware[2], (juce::uint8)firmware[3]});
}

// Pads with zeros and stops at count or at the end of the text, whichever comes first, keeping
// seven bits of each character. For example, serial "AB" with count 32 gives 'A', 'B' and then 30
// zeros.
EmulatedController::Bytes EmulatedController::serialBytes (size_t count) const
{
    Bytes out (count, 0);
    auto text = serial.toRawUTF8();

    for (size_t i = 0; i < count && text[i] != 0; ++i)
        out[i] = (juce::uint8) (text[i] & 0x7F);

    return out;
}

// Follows the same rule as serialBytes, with 26 bytes placed after the query's own four bytes.
EmulatedController::Bytes EmulatedController::modelCodeReply() const
{
    Bytes code (26, 0);
    auto text = modelCode.toRawUTF8();

    for (size_t i = 0; i < code.size() && text[i] != 0; ++i)
        code[i] = (juce::uint8) (text[i] & 0x7F);

    return framed (concat ({0x00, 0x01, 0x71, 0x7F}, code));
}

// Reads the curve code at at, 24 point bytes after it and then tableSize table bytes, so p must
// hold at + 25 + tableSize bytes. Every caller checks this first: the Heron write is 6 + 1 + 24 +
// 128 = 159 bytes, the Midge write 7 + 1 + 24 + 256 = 288, and the Pipit/Osprey and Kestrel writes
// are 7 + 1 + 24 + 128 = 160.
void EmulatedController::storeCurve (const Bytes& p, size_t at, size_t tableSize)
{
    curveCodeByte = p[at];
    curvePointBytes.assign (p.begin() + (std::ptrdiff_t) (at + 1), p.begin() + (std::ptrdiff_t) (at + 25));
    velocityTableBytes.assign (p.begin() + (std::ptrdiff_t) (at + 25),
                               p.begin() + (std::ptrdiff_t) (at + 25 + tableSize));
    // Only curveWrites counts a curve write; writes is left alone.
    ++curveWrites;
}

// The code, the points and the table, as the curve replies carry them.
EmulatedController::Bytes EmulatedController::curveReplyData (size_t tableSize) const
{
    Bytes data{(juce::uint8)curveCodeByte};
    data.insert (data.end(), curvePointBytes.begin(), curvePointBytes.end());
    // The table is padded with zeros or cut to the size asked for, so a 128-byte table stored
    // through a 160-byte write reads back in a 256-byte reply with 128 zeros added.
    auto table = velocityTableBytes;
    table.resize (tableSize, 0);
    data.insert (data.end(), table.begin(), table.end());
    return data;
}

// Built fresh from settings on each call, which is also why reply can compare a message against it
// to spot a read answer.
EmulatedController::Bytes EmulatedController::settingsDump() const
{
    switch (kind)
    {
    case Family::wrenB:
        return framed (concat ({0x00, 0x00, 0x5D, model, 0x4E, 0x43, 0x01, 0x00, 0x42, 0x2C, 0x00}, settings));

    case Family::wrenA:
        return framed (concat ({0x00, 0x00, 0x5D, model, 0x4E, 0x43, 0x01, 0x00, 0x42, 0x6E, 0x00}, settings));

    case Family::heron:
    {
        auto data = settings;
        data[93] = (juce::uint8) (velocityLevel & 0x7F); // where the write has a zero
        return framed (concat ({0x00, 0x00, 0x5D, model, 0x4E, 0x43, 0x01, 0x00, 0x42, 0x6D, 0x00, 0x00}, data));
    }

    case Family::ibis:
        // The length bytes carry 67 and 4, which make 579.
        return framed (concat ({0x00, 0x00, 0x5D, 0x01, 0x00, lo (579), hi (579)}, settings));

    case Family::midge:
    case Family::midgeTwo:
        // The old-firmware dump holds only the first 96 data bytes, with the length bytes 0x60
        // 0x00 (96), so the last five bytes of settings are left out.
        if (fault == Fault::oldFirmware)
            return framed (
                concat ({model, 0x35, 0x10, 0x01, 0x00, 0x60, 0x00}, Bytes (settings.begin(), settings.begin() + 96)));

        return framed (concat ({model, 0x35, 0x10, 0x01, 0x00, lo (101), hi (101)}, settings));

    case Family::kestrel:
        // The old-firmware dump drops the last of the 1027 bytes, and its length bytes become 2
        // and 8.
        if (fault == Fault::oldFirmware)
            return framed (concat ({model, 0x35, 0x10, 0x00, 0x00, lo (1026), hi (1026)},
                                   Bytes (settings.begin(), settings.begin() + 1026)));

        return framed (concat ({model, 0x35, 0x10, 0x00, 0x00, lo (1027), hi (1027)}, settings));

    case Family::osprey:
        return framed (concat ({0x41, 0x00, model, 0x00, 0x00, 0x00, 0x79}, settings));

    case Family::pipit:
        return framed (concat ({0x41, 0x00, model, 0x00, 0x00, 0x00, 0x35}, settings));
    }

    // Reached only when kind holds a value that is none of the listed families.
    return {};
}

std::vector<EmulatedController::Bytes> EmulatedController::readReplies() const
{
    // The order here is the order a read produces: pitch bend before the dump for the Kestrel, and
    // the dump before the one-byte shutdown block for the Wren A.
    if (kind == Family::kestrel)
        return {kestrelPitchBendReply(), settingsDump()};
    if (kind == Family::wrenA)
        return {settingsDump(),
                framed (concat ({0x00, 0x00, 0x5D, model, 0x4E, 0x43, 0x01, 0x00, 0x42, 0x01, 0x00}, wrenAShutdown))};
    return {settingsDump()};
}

void EmulatedController::receiveHeronWren (const Bytes& p)
{
    // The Heron takes reads and queries under 01 and writes under its own byte.
    const int queryModel = kind == Family::heron ? 0x01 : model;

    // The Heron's curve messages have a short header of their own.
    if (kind == Family::heron && startsWith (p, {0x00, 0x00, 0x5D, 0x01}))
    {
        // The Heron curve read answers with only the stored 24 points after 05 40 00.
        if (p == Bytes{0x00, 0x00, 0x5D, 0x01, 0x05})
        {
            auto answer = concat ({0x00, 0x00, 0x5D, 0x01, 0x05, 0x40, 0x00}, curvePointBytes);
            reply (framed (answer));
            return;
        }

        // The Heron curve write is 159 bytes: six header bytes, the code, 24 points and a 128-byte
        // table.
        if (p.size() == 159 && startsWith (p, {0x00, 0x00, 0x5D, 0x01, 0x06, 0x32}))
        {
            storeCurve (p, 6, 128);
            settings[92] = p[6]; // the keyboard record's curve, as the next dump reports it
            reply (framed ({0x00, 0x00, 0x5D, 0x01, 0x06, 0x40, 0x01}));
            return;
        }
    }

    // Every remaining message needs these eight header bytes and a command byte. p[3] is the byte
    // the message is addressed to, and each branch below checks it against queryModel or model.
    if (p.size() < 9 || !startsWith (p, {0x00, 0x00, 0x5D}) || p[4] != 0x4E || p[5] != 0x43 || p[6] != 0x01 ||
        p[7] != 0x00)
    {
        ++ignored;
        return;
    }

    const int m = p[3];
    const int command = p[8];
    const Bytes header{0x00, 0x00, 0x5D, (juce::uint8)model, 0x4E, 0x43, 0x01, 0x00};

    // The serial query is exactly 12 bytes. Its answer echoes 05 01 00 09 followed by 32 serial
    // bytes.
    if (command == 0x05 && m == queryModel && p.size() == 12 && p[9] == 0x01 && p[10] == 0x00 && p[11] == 0x09)
    {
        auto answer = header;
        answer.insert (answer.end(), {0x05, 0x01, 0x00, 0x09});
        auto s = serialBytes (32);
        answer.insert (answer.end(), s.begin(), s.end());
        reply (framed (answer));
        return;
    }

    // The read is exactly 11 bytes and is answered with the dump.
    if (command == 0x02 && m == queryModel && p.size() == 11)
    {
        reply (settingsDump());

        // back() is the shutdown block, so the Wren A's two replies come in the same order
        // readReplies lists.
        if (kind == Family::wrenA)
            reply (readReplies().back());
        return;
    }

    const bool wren = kind == Family::wrenB || kind == Family::wrenA;
    // The Wren A table is 256 bytes and the others 128, so a table write is 138 or 266 bytes and
    // never meets the 12-byte serial query that shares command 05.
    const size_t tableSize = kind == Family::wrenA ? 256 : 128;

    // The point read is answered with 25 40 and the stored points.
    if (wren && m == model && command == 0x25 && p.size() == 10 && p[9] == 0x15)
    {
        auto answer = header;
        answer.insert (answer.end(), {0x25, 0x40});
        answer.insert (answer.end(), curvePointBytes.begin(), curvePointBytes.end());
        reply (framed (answer));
        return;
    }

    if (wren && m == model && command == 0x05 && p.size() == 10 + tableSize && p[9] == 0x10)
    {
        // Stores everything after the ten header bytes as the table and answers 05 10 40; the
        // points arrive separately, below.
        velocityTableBytes.assign (p.begin() + 10, p.end());
        ++curveWrites;
        auto answer = header;
        answer.insert (answer.end(), {0x05, 0x10, 0x40});
        reply (framed (answer));
        return;
    }

    // The points come last and are not answered.
    if (wren && m == model && command == 0x26 && p.size() == 34 && p[9] == 0x15)
    {
        // Stores the 24 points and sends no answer, so a test must not wait for one.
        curvePointBytes.assign (p.begin() + 10, p.end());
        return;
    }

    // From here on only writes addressed to model are handled; the Heron's 01 query byte does not
    // apply to them.
    if (command != 0x01 || m != model)
    {
        ++ignored;
        return;
    }

    // Each acknowledgement is the header, the family's code and two zero bytes.
    auto ack = [this, &header] (int code)
    {
        auto a = header;
        a.insert (a.end(), {(juce::uint8)code, 0x00, 0x00});
        reply (framed (a));
    };

    // 49 - 11 = 38 bytes, the wrenB data size.
    if (kind == Family::wrenB && p.size() == 49 && p[9] == 0x2C)
    {
        settings.assign (p.begin() + 11, p.end());
        ++writes;
        ack (0x45);
    }
    else if (kind == Family::wrenA && p.size() == 121 && p[9] == 0x6E)
    {
        settings.assign (p.begin() + 11, p.end());
        ++writes;
        ack (0x41);
    }
    else if (kind == Family::wrenA && p.size() == 12 && p[9] == 0x01)
    {
        // Writes the one-byte shutdown block, which is counted as a write and acknowledged like
        // the settings.
        wrenAShutdown.assign (p.begin() + 11, p.end());
        ++writes;
        ack (0x41);
    }
    else if (kind == Family::heron && p.size() == 107 && p[9] == 0x6D)
    {
        // The Heron header is 12 bytes, so 107 - 12 = 95 data bytes.
        settings.assign (p.begin() + 12, p.end());
        ++writes;
        ack (0x45);
    }
    else
    {
        ++ignored;
    }
}

void EmulatedController::receiveIbis (const Bytes& p)
{
    // The read must match these seven bytes exactly.
    if (p == Bytes{0x00, 0x00, 0x5D, 0x01, 0x00, 0x00, 0x00})
    {
        reply (settingsDump());
    }
    else if (p.size() == 7 + 579 && startsWith (p, {0x00, 0x00, 0x5D, 0x02, 0x00, lo (579), hi (579)}))
    {
        settings.assign (p.begin() + 7, p.end());
        ++writes;
        reply (framed ({0x00, 0x00, 0x5D, 0x02, 0x00, 0x00, 0x00}));
    }
    else
    {
        ++ignored;
    }
}

void EmulatedController::receiveMidge (const Bytes& p)
{
    const auto m = (juce::uint8)model;

    if (p == Bytes{(juce::uint8)model, 0x35, 0x00, 0x01, 0x00, 0x00, 0x00})
    {
        reply (settingsDump());
    }
    else if (p == Bytes{m, 0x35, 0x00, 0x03, 0x00, 0x00, 0x00})
    {
        // Answers with the code, the 24 points and a 256-byte table.
        reply (framed (concat ({m, 0x35, 0x10, 0x03, 0x00, 0x18, 0x02}, curveReplyData (256))));
    }
    else if (p.size() == 288 && startsWith (p, {m, 0x35, 0x00, 0x04, 0x00, 0x18, 0x02}))
    {
        // 288 = 7 + 1 + 24 + 256.
        storeCurve (p, 7, 256);
        reply (framed ({m, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00}));
    }
    else if (p.size() == 7 + 96 && startsWith (p, {m, 0x35, 0x00, 0x02, 0x00, 0x60, 0x00}))
    {
        // The shorter settings message: the first 96 data bytes, with the first curve.
        std::copy (p.begin() + 7, p.end(), settings.begin());
        // The code is taken from data byte 1. Bytes 96 to 100 keep whatever they held before.
        curveCodeByte = settings[1];
        ++writes;
        reply (framed ({m, 0x35, 0x10, 0x02, 0x00, 0x00, 0x00}));
    }
    else if (p.size() == 7 + 101 && startsWith (p, {model, 0x35, 0x00, 0x02, 0x00, lo (101), hi (101)}))
    {
        // The full 101-byte settings write.
        settings.assign (p.begin() + 7, p.end());
        ++writes;
        reply (framed ({(juce::uint8)model, 0x35, 0x10, 0x02, 0x00, 0x00, 0x00}));
    }
    else
    {
        ++ignored;
    }
}

void EmulatedController::receiveKestrel (const Bytes& p)
{
    // Command byte p[3] aside, the first seven bytes must match this fixed pattern.
    if (p.size() < 7 || p[0] != model || p[1] != 0x35 || p[2] != 0x00 || p[4] != 0x00)
    {
        ++ignored;
        return;
    }

    const int command = p[3];
    // The length is two 7-bit bytes, low first, so 1027 arrives as 3 and 8.
    const size_t length = (size_t)p[5] + 128 * (size_t)p[6];

    // A message whose length bytes disagree with its real size is ignored.
    if (length != p.size() - 7)
    {
        ++ignored;
        return;
    }

    const Bytes data (p.begin() + 7, p.end());
    const auto m = (juce::uint8)model;

    // A zero length is a read; an unknown read command falls through to ignored.
    if (length == 0)
    {
        switch (command)
        {
        case 0x02:
            reply (framed (concat ({m, 0x35, 0x10, 0x02, 0x00, 0x20, 0x00}, serialBytes (32))));
            return;
        case 0x0F:
            reply (kestrelPitchBendReply());
            return;
        case 0x00:
            reply (settingsDump());
            return;
        case 0x0E:
            reply (framed (concat ({m, 0x35, 0x10, 0x0E, 0x00, lo (930), hi (930)}, colours)));
            return;
        case 0x03:
        {
            // A fixed curve (code 1) is answered as a flag and its level, anything else as its points.
            const bool flat = curveCodeByte == 1;
            auto answer = concat ({flat ? 1 : 0}, curvePointBytes);
            // The level is the first table byte, or 0 before any table has been stored.
            const auto level = velocityTableBytes.empty() ? (juce::uint8)0 : velocityTableBytes[0];
            answer.insert (answer.end(), {0, 0, 0, 0, level});
            reply (framed (concat ({m, 0x35, 0x10, 0x03, 0x00, 0x19}, answer)));
            return;
        }
        default:
            break;
        }
    }
    else if (command == 0x0F && length == 5)
    {
        // The pitch-bend and colour writes store their data and send no answer.
        pitchBend = data;
        ++writes;
        return;
    }
    else if (command == 0x0E && length == 930)
    {
        colours = data;
        ++writes;
        return;
    }
    else if (command == 0x04 && length == 153)
    {
        // 153 = 1 + 24 + 128, so storeCurve reads up to 7 + 153 = 160, exactly the message's size.
        storeCurve (p, 7, 128);
        reply (framed ({m, 0x35, 0x10, 0x04, 0x00, 0x00, 0x00}));
        return;
    }
    else if (command == 0x01 && length == 1027)
    {
        // The 1027-byte settings write is acknowledged with a zero length.
        settings = data;
        ++writes;
        reply (framed ({m, 0x35, 0x10, 0x01, 0x00, 0x00, 0x00}));
        return;
    }

    ++ignored;
}

EmulatedController::Bytes EmulatedController::kestrelPitchBendReply() const
{
    // Its length bytes say 5, which matches pitchBend as the constructor sets it and as the only
    // accepted write leaves it.
    return framed (concat ({model, 0x35, 0x10, 0x0F, 0x00, 0x05, 0x00}, pitchBend));
}

// Maps a byte of record 0 to 4 to its index in the 1027-byte settings, or returns -1 for a skipped
// or out-of-range byte. Record 1, byte 20 has 0 and 19 skipped below it, so it maps to 47 + 196 +
// 20 - 2 = 261; record 4, byte 202 maps to 47 + 784 + 202 - 7 = 1026, the last index.
int EmulatedController::kestrelRecordPosition (int record, int recordByte)
{
    // Each 203-byte record goes out as 196 bytes: the selections at 0, 19, 36, 53, 54, 103 and 104 stay home.
    constexpr int skipped[] = {0, 19, 36, 53, 54, 103, 104};
    if (record < 0 || record > 4 || recordByte < 0 || recordByte > 202)
        return -1;
    int before = 0;
    for (int k : skipped)
    {
        if (k == recordByte)
            return -1;
        // Counts how many skipped bytes lie below recordByte, so the positions after each gap
        // close up.
        before += k < recordByte ? 1 : 0;
    }
    return 47 + 196 * record + recordByte - before;
}

void EmulatedController::receivePipitOsprey (const Bytes& p)
{
    const auto m = (juce::uint8)model;
    const bool osprey = kind == Family::osprey;

    // Checked before the general header test, because this write has 01 in its sixth byte where
    // that test needs 00. Its 160 bytes are 7 + 1 + 24 + 128.
    if (p.size() == 160 && startsWith (p, {0x01, 0x00, m, 0x00, 0x05, 0x01, 0x25}))
    {
        storeCurve (p, 7, 128);
        reply (framed ({0x41, 0x00, m, 0x00, 0x05, 0x00, 0x00}));
        return;
    }

    if (p.size() < 7 || p[0] != 0x01 || p[1] != 0x00 || p[2] != m || p[3] != 0x00 || p[5] != 0x00)
    {
        ++ignored;
        return;
    }

    const int command = p[4];

    if (command == 0x04 && p.size() == 7 && p[6] == 0x00)
    {
        // Answers with the code, the 24 points and a 128-byte table.
        reply (framed (concat ({0x41, 0x00, m, 0x00, 0x04, 0x01, 0x25}, curveReplyData (128))));
    }
    else if (command == 0x00 && p.size() == 7 && p[6] == 0x00)
    {
        reply (settingsDump());
    }
    else if (command == 0x01 && p[6] == (osprey ? 0x79 : 0x64) && p.size() == 7 + settings.size())
    {
        settings.assign (p.begin() + 7, p.end());
        // The curve code is copied out of data byte 74 on the Osprey and 31 on the Pipit, so a
        // later curve read reports it.
        curveCodeByte = settings[osprey ? 74 : 31];
        ++writes;
        reply (framed ({0x41, 0x00, m, 0x00, 0x01, 0x00, 0x00}));
    }
    else if (command == 0x03 && p.size() == 7 && p[6] == 0x00)
    {
        // Acknowledged with the bare header and no change of state.
        reply (framed ({0x41, 0x00, m, 0x00, 0x03, 0x00, 0x00}));
    }
    else
    {
        ++ignored;
    }
}
