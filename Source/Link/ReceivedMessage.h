#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <initializer_list>
#include <optional>

// A received MIDI message, read only through bounds-checked positions: position 0 is F0, and a
// position at or past the end yields nothing and compares unequal to every value.
class ReceivedMessage
{
public:
    ReceivedMessage (const juce::uint8* bytes, size_t length) noexcept : data (bytes), size (length) {}

    size_t length() const noexcept { return size; }
    const juce::uint8* raw() const noexcept { return data; }

    std::optional<juce::uint8> at (size_t position) const noexcept
    {
        if (data == nullptr || position >= size)
            return std::nullopt;

        return data[position];
    }

    bool has (size_t position, int value) const noexcept
    {
        auto b = at (position);
        return b.has_value() && *b == value;
    }

    // True when every byte from `position` on equals the given run.
    bool matches (size_t position, std::initializer_list<int> run) const noexcept
    {
        for (auto value : run)
            if (!has (position++, value))
                return false;

        return true;
    }

    // Copies count bytes from `first` on, all or nothing; false (dest untouched) when any is missing.
    bool copyTo (size_t first, size_t count, juce::uint8* dest) const noexcept
    {
        if (data == nullptr || first > size || count > size - first)
            return false;

        std::copy (data + first, data + first + count, dest);
        return true;
    }

    // True when positions first..last all exist.
    bool spans (size_t first, size_t last) const noexcept { return first <= last && last < size; }

private:
    const juce::uint8* data = nullptr;
    size_t size = 0;
};
