/*
 * Handles a model's preset as a list of integers by asking the family descriptor found for the
 * model id. A missing family gives 0 values, an empty list or a refusal. put calls areAcceptable
 * before it writes, then lets the family bring the store into range. The parsers turn
 * blank-separated decimal text back into values, and parseText calls parseNumber on each piece.
 */
#include "PresetValues.h"

#include "Link/FamilyDescriptor.h"

namespace PresetValues
{
int count (int modelId)
{
    auto* family = Families::ofModel (modelId);
    return family != nullptr ? family->presetCount() : 0;
}

std::vector<int> take (int modelId, SettingsStores& stores)
{
    auto* family = Families::ofModel (modelId);
    auto* store = stores.of (modelId);
    return family != nullptr && store != nullptr ? family->takePreset (*store) : std::vector<int>{};
}

bool areAcceptable (int modelId, const std::vector<int>& values)
{
    auto* family = Families::ofModel (modelId);
    if (family == nullptr)
        return false;
    // Some presets are one whole buffer; the others take the first values of a shorter preset and keep
    // their other bytes.
    const int n = family->presetCount();
    // A family whose preset needs all its values accepts exactly n values. Any other family
    // accepts 1 to n values.
    const int fewest = family->presetNeedsAllValues() ? n : 1;
    if (n == 0 || (int)values.size() < fewest || (int)values.size() > n)
        return false;

    // Index i is checked against the range of field i, so a shorter list is checked only over its
    // first fields.
    for (int i = 0; i < (int)values.size(); ++i)
        if (!family->presetRange (i).contains (values[(size_t)i]))
            return false;

    return true;
}

bool put (int modelId, SettingsStores& stores, const std::vector<int>& values, const ConnectedController& connected)
{
    auto* store = stores.of (modelId);
    if (store == nullptr || !areAcceptable (modelId, values))
        return false;

    const auto& family = *Families::ofModel (modelId);
    // bringIntoRange runs after putPreset, so its corrections apply to the values just written.
    family.putPreset (*store, values);
    family.bringIntoRange (*store, connected);
    return true;
}

int writtenForm (int modelId, int valueIndex, int value)
{
    auto* family = Families::ofModel (modelId);
    // Without a family, values below 0x80 (negatives included) are kept and the rest become 0. For
    // example, 200 gives 0 and -5 gives -5.
    return family != nullptr ? family->writtenForm (valueIndex, value) : (value < 0x80 ? value : 0);
}

juce::String toText (int modelId, const std::vector<int>& values)
{
    juce::String text;
    // Reserves about four bytes per value only as a starting size; the string still grows if the
    // text is longer.
    text.preallocateBytes (values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i)
        text << writtenForm (modelId, (int)i, values[i]) << ' ';
    return text;
}

bool parseNumber (const char* text, size_t length, int& value)
{
    size_t pos = 0;
    const bool negative = length > 0 && text[0] == '-';
    if (negative)
        ++pos;
    // A lone "-" leaves zero digits and is refused, as is any piece with more than four digits. So
    // "-1234" parses but "12345" does not.
    const size_t digits = length - pos;
    if (digits == 0 || digits > 4)
        return false;

    int v = 0;
    for (; pos < length; ++pos)
    {
        if (text[pos] < '0' || text[pos] > '9')
            return false;
        v = v * 10 + (text[pos] - '0');
    }
    // value is written only on success; on any refusal the caller's variable keeps its old
    // content.
    value = negative ? -v : v;
    return true;
}

bool parseText (const juce::String& text, int maxValues, std::vector<int>& values)
{
    values.clear();
    const auto utf8 = text.toStdString();
    size_t start = 0;

    while (start < utf8.size())
    {
        auto end = utf8.find (' ', start);
        if (end == std::string::npos)
            end = utf8.size();
        // Two blanks in a row, or a blank at either end, give an empty piece, which is skipped and
        // not counted.
        if (end > start)
        {
            int v = 0;
            // The limit is checked before each push. With maxValues 3, the fourth piece fails even
            // if it is a valid number.
            if ((int)values.size() >= maxValues || !parseNumber (utf8.data() + start, end - start, v))
                return false;
            values.push_back (v);
        }
        start = end + 1;
    }
    return true;
}
} // namespace PresetValues
