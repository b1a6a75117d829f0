#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <climits>

// One row of a page's control table: everything about one value control (knob, value label, caption,
// Add and Del buttons) in one place. Headless, so the byte rules can be tested without a window.
namespace PageKit
{
// Where a row's value is kept and how the shown value becomes the stored one:
// stored = (shown + offset) * scale, split over two 7-bit bytes or kept signed where asked.
struct ByteRule
{
    enum class Place
    {
        none,   // shown only
        block,  // a byte of the page's block
        record, // a byte of the record being edited; nothing is stored while no record is editable
        page    // the page's own rule decides (slots, modes)
    };

    Place place = Place::none;
    int index = -1;     // the byte, or the low seven bits of a split value
    int highIndex = -1; // the byte holding value / 128 of a split value
    int offset = 0;
    int scale = 1;
    bool isSigned = false; // a negative value is kept as its 7-bit two's complement
};

// What the value label shows for the knob's value.
struct TextRule
{
    enum class Kind
    {
        none,   // the label keeps what it shows
        number, // prefix + (v + offset) * scale + suffix, or `word` at the value `wordAt`
        words,  // option words from the value `first` on
        names,  // a name table at v (plus the page's shift, see `shiftLimit`)
        colour  // a swatch from a colour table, value 1 is its first entry
    };

    Kind kind = Kind::none;
    const char* prefix = "";
    const char* suffix = "";
    int offset = 0, scale = 1;
    const char* word = nullptr;
    const char* chineseWord = nullptr; // the key asked for instead when the page is Chinese
    int wordAt = 0;
    bool translated = true; // option words and names go through the translation
    const char* const* words = nullptr;
    int wordCount = 0, first = 0;
    juce::String (*name) (int index) = nullptr;
    int shiftLimit = -1; // names: the page's shift applies to values 0..shiftLimit; others show no name
    const juce::uint32* colours = nullptr;
    int colourCount = 0;
    int lowest = INT_MIN, highest = INT_MAX; // a number outside these leaves the label as it is
};

// Where the row sits on the page's design grid: the knob's left edge is x - 20, the value label at
// (x, y + 20), caption, Add and Del 95 units lower at x + their offsets.
struct GridPlace
{
    int x = 0, y = 0;
    bool small = false;
    int captionX = 0, addX = 55, delX = -10, captionWidth = 60;
};

struct StepRange
{
    int minimum = 0, maximum = 0;
};

// What a row shows in one state of its page's mode (voice or controller, program or CC ...).
struct ModeLook
{
    const char* caption = nullptr;
    int maximum = -1; // of the knob and of stepping
    TextRule text;
};

// A row whose caption, maximum, value text or place follow one of its page's modes.
struct ModeVariant
{
    int mode = -1; // the page's mode number; -1: the row has no variant
    ModeLook off, on;
    bool movesRow = false;
    GridPlace onPlace; // where the row sits while the mode is on, if it moves
};

// A channel knob's middle: channels 0-10 take half its travel.
constexpr int channelMidPoint = 10;
// A knob of named choices turns end to end over this many pixels of drag.
constexpr int choiceDragPixels = 35;

struct RowSpec
{
    int section = 0;
    const char* caption = "";
    const char* chineseCaption = nullptr; // the key asked for instead when the page is Chinese
    int minimum = 0, maximum = 0;         // the knob's range
    int midPoint = 0;                     // the value at the middle of the knob's travel; 0: a linear knob
    int dragPixels = 0;                   // a drag over this many pixels turns the knob end to end; 0: the default
    StepRange step;                       // Add, Del and dragging stay inside it
    const char* firstText = "";           // shown until a value is; nullptr: a colour swatch
    bool plainFirstText = false;          // the first text is shown untranslated
    bool hidden = false;
    ByteRule bytes;
    TextRule text;
    GridPlace place;
    ModeVariant variant;

    //==============================================================================
    // Builders, so a table reads as one line per control.
    static constexpr RowSpec value (int sectionNumber, const char* captionKey, int low, int high,
                                    const char* first) noexcept
    {
        RowSpec r;
        r.section = sectionNumber;
        r.caption = captionKey;
        r.minimum = low;
        r.maximum = high;
        r.step = {low, high};
        r.firstText = first;
        return r;
    }

    constexpr RowSpec steps (int low, int high) const noexcept
    {
        auto r = *this;
        r.step = {low, high};
        return r;
    }
    constexpr RowSpec chinese (const char* key) const noexcept
    {
        auto r = *this;
        r.chineseCaption = key;
        return r;
    }
    // Channels: the low ones, used most, get more of the travel.
    constexpr RowSpec skewedAbout (int middle) const noexcept
    {
        auto r = *this;
        r.midPoint = middle;
        return r;
    }
    // Named choices: a short drag reaches each of the few values.
    constexpr RowSpec turnedOver (int pixels) const noexcept
    {
        auto r = *this;
        r.dragPixels = pixels;
        return r;
    }
    constexpr RowSpec hide() const noexcept
    {
        auto r = *this;
        r.hidden = true;
        return r;
    }
    constexpr RowSpec plain() const noexcept
    {
        auto r = *this;
        r.plainFirstText = true;
        return r;
    }
    constexpr RowSpec at (int x, int y, bool small = false) const noexcept
    {
        auto r = *this;
        r.place.x = x;
        r.place.y = y;
        r.place.small = small;
        return r;
    }
    constexpr RowSpec parts (int captionX, int addX, int delX, int captionWidth = 60) const noexcept
    {
        auto r = *this;
        r.place.captionX = captionX;
        r.place.addX = addX;
        r.place.delX = delX;
        r.place.captionWidth = captionWidth;
        return r;
    }
    constexpr RowSpec block (int index, int offset = 0, int scale = 1) const noexcept
    {
        auto r = *this;
        r.bytes = {ByteRule::Place::block, index, -1, offset, scale, false};
        return r;
    }
    constexpr RowSpec split (int lowIndex, int highIndex, int offset = 0) const noexcept
    {
        auto r = *this;
        r.bytes = {ByteRule::Place::block, lowIndex, highIndex, offset, 1, false};
        return r;
    }
    constexpr RowSpec signedBlock (int index) const noexcept
    {
        auto r = *this;
        r.bytes = {ByteRule::Place::block, index, -1, 0, 1, true};
        return r;
    }
    constexpr RowSpec record (int recordByte, int offset = 0) const noexcept
    {
        auto r = *this;
        r.bytes = {ByteRule::Place::record, recordByte, -1, offset, 1, false};
        return r;
    }
    constexpr RowSpec byPage() const noexcept
    {
        auto r = *this;
        r.bytes.place = ByteRule::Place::page;
        return r;
    }
    constexpr RowSpec shows (TextRule rule) const noexcept
    {
        auto r = *this;
        r.text = rule;
        return r;
    }
    constexpr RowSpec inModes (int mode, ModeLook offLook, ModeLook onLook) const noexcept
    {
        auto r = *this;
        r.variant.mode = mode;
        r.variant.off = offLook;
        r.variant.on = onLook;
        return r;
    }
    constexpr RowSpec movedInMode (int mode, int x, int y) const noexcept
    {
        auto r = *this;
        r.variant.mode = mode;
        r.variant.movesRow = true;
        r.variant.onPlace = place;
        r.variant.onPlace.x = x;
        r.variant.onPlace.y = y;
        return r;
    }

    // A value kept inside the knob's range.
    int clamped (int v) const noexcept { return juce::jlimit (minimum, maximum, v); }
    // A value kept inside the row's steps: a knob turned below its lowest step comes back to it.
    int kept (int v, bool modeOn = false) const noexcept
    {
        const auto range = stepIn (modeOn);
        return juce::jlimit (range.minimum, range.maximum, v);
    }
    // The block byte the row keeps its value in; -1 for a row kept elsewhere.
    int blockByte() const noexcept { return bytes.place == ByteRule::Place::block ? bytes.index : -1; }

    // The caption key, knob maximum and text rule while the row's mode is on or off.
    const char* captionIn (bool modeOn) const noexcept
    {
        const auto* c = modeOn ? variant.on.caption : variant.off.caption;
        return variant.mode >= 0 && c != nullptr ? c : caption;
    }
    int maximumIn (bool modeOn) const noexcept
    {
        const int m = modeOn ? variant.on.maximum : variant.off.maximum;
        return variant.mode >= 0 && m >= 0 ? m : maximum;
    }
    StepRange stepIn (bool modeOn) const noexcept
    {
        const int m = modeOn ? variant.on.maximum : variant.off.maximum;
        return variant.mode >= 0 && m >= 0 ? StepRange{step.minimum, m} : step;
    }
    const TextRule& textIn (bool modeOn) const noexcept
    {
        const auto& t = modeOn ? variant.on.text : variant.off.text;
        return variant.mode >= 0 && t.kind != TextRule::Kind::none ? t : text;
    }
    const GridPlace& placeIn (bool modeOn) const noexcept
    {
        return modeOn && variant.movesRow ? variant.onPlace : place;
    }
};

//==============================================================================
// Text rules as one-liners.
constexpr TextRule number (int offset = 0, const char* suffix = "", int scale = 1) noexcept
{
    TextRule t;
    t.kind = TextRule::Kind::number;
    t.offset = offset;
    t.suffix = suffix;
    t.scale = scale;
    return t;
}

// A number, but a word at one value ("Global" for channel 0, "OFF" ...).
constexpr TextRule numberOrWord (const char* word, int wordAt = 0, int offset = 0, const char* prefix = "",
                                 const char* suffix = "", bool translated = true) noexcept
{
    auto t = number (offset, suffix);
    t.prefix = prefix;
    t.word = word;
    t.wordAt = wordAt;
    t.translated = translated;
    return t;
}

// prefix + v for the values lowest..highest ("K1" ... "K8").
constexpr TextRule numbered (const char* prefix, int lowest, int highest) noexcept
{
    auto t = number();
    t.prefix = prefix;
    t.lowest = lowest;
    t.highest = highest;
    return t;
}

template <size_t N> constexpr TextRule words (const char* const (&list)[N], int first, bool translated) noexcept
{
    TextRule t;
    t.kind = TextRule::Kind::words;
    t.words = list;
    t.wordCount = (int)N;
    t.first = first;
    t.translated = translated;
    return t;
}

constexpr TextRule names (juce::String (*name) (int), bool translated, int shiftLimit = -1) noexcept
{
    TextRule t;
    t.kind = TextRule::Kind::names;
    t.name = name;
    t.translated = translated;
    t.shiftLimit = shiftLimit;
    return t;
}

constexpr TextRule colours (const juce::uint32* table, int count) noexcept
{
    TextRule t;
    t.kind = TextRule::Kind::colour;
    t.colours = table;
    t.colourCount = count;
    return t;
}
// A section's rows: `count` rows from `rows` on.
struct SectionRows
{
    const RowSpec* rows;
    int count;
};

// A page's rows in one table, cut into its sections in table order by their sizes. Each section's
// first row and count are worked out once, so the rows of a section cost no more than an array read.
class SectionTable
{
public:
    static constexpr int maxSections = 32;

    template <size_t R, size_t S>
    constexpr SectionTable (const RowSpec (&table)[R], const int (&sectionSizes)[S]) noexcept
        : SectionTable (table, (int)R, sectionSizes, (int)S)
    {
        static_assert (S <= (size_t)maxSections, "more sections than a table keeps");
    }
    constexpr SectionTable (const RowSpec* table, int tableSize, const int* sectionSizes, int sections) noexcept
        : rows (table), rowCount (tableSize), sectionCount (sections < maxSections ? sections : maxSections)
    {
        // A section past the table's end has no rows; one running past it, only those the table has.
        int first = 0;
        for (int s = 0; s < sectionCount; ++s)
        {
            const int left = rowCount - first > 0 ? rowCount - first : 0;
            const int size = sectionSizes[s];
            firsts[(size_t)s] = first < rowCount ? first : rowCount;
            counts[(size_t)s] = size < 0 ? 0 : (size > left ? left : size);
            first += size;
        }
    }

    // No rows for a section the table does not have, nor past the table's end.
    SectionRows section (int s) const noexcept
    {
        if (!juce::isPositiveAndBelow (s, sectionCount))
            return {rows, 0};
        return {rows + firsts[(size_t)s], counts[(size_t)s]};
    }
    // A section's row; a row outside the section is its nearest.
    const RowSpec& row (int s, int r) const noexcept
    {
        const auto rowsOfSection = section (s);
        jassert (juce::isPositiveAndBelow (r, rowsOfSection.count));
        if (rowsOfSection.count == 0)
            return rows[0];
        return rowsOfSection.rows[juce::jlimit (0, rowsOfSection.count - 1, r)];
    }
    const RowSpec* all() const noexcept { return rows; }
    int size() const noexcept { return rowCount; }
    int sections() const noexcept { return sectionCount; }

private:
    const RowSpec* rows;
    int rowCount;
    int sectionCount;
    std::array<int, maxSections> firsts{}, counts{};
};
// A section's rows and one of its rows by the page's own Section type: each page's table namespace
// gives `sectionTable (Section)` and takes these in with `using`.
template <typename Section> SectionRows rowsOf (Section s)
{
    return sectionTable (s).section ((int)s);
}
template <typename Section> const RowSpec& row (Section s, int r)
{
    return sectionTable (s).row ((int)s, r);
}
// What a page shows for its rows and switches: each section's row values and each switch's position.
template <typename Section, size_t sectionCount, size_t rowsPerSection, typename Switch, size_t switchCount>
struct RowsView
{
    std::array<std::array<int, rowsPerSection>, sectionCount> values{};
    std::array<bool, switchCount> switches{};

    int value (Section s, int row) const { return values[(size_t)s][(size_t)row]; }
    bool isOn (Switch s) const { return switches[(size_t)s]; }
};
// The name of an entry of a page's own list; "" outside it.
template <typename Index, size_t N> const char* nameAt (const char* const (&names)[N], Index i) noexcept
{
    return juce::isPositiveAndBelow ((int)i, (int)N) ? names[(size_t)i] : "";
}
} // namespace PageKit
