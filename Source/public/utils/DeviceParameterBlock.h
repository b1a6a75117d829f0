#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The raw settings bytes an editor page keeps for its controller. Reads past the end give 0 and
// writes past the end are ignored, so a value from outside can never address outside the block.
template <int Size> struct DeviceParameterBlock
{
    static constexpr int size = Size;

    std::array<juce::uint8, (size_t)Size> bytes{};

    int get (int index) const noexcept { return juce::isPositiveAndBelow (index, Size) ? bytes[(size_t)index] : 0; }

    void set (int index, int value) noexcept
    {
        if (juce::isPositiveAndBelow (index, Size))
            bytes[(size_t)index] = (juce::uint8)value;
    }

    // The byte read as a signed 8-bit value, where a stored level can be negative.
    int getSigned (int index) const noexcept { return (int)(juce::int8)get (index); }

    juce::uint8& operator[] (int index) noexcept
    {
        jassert (juce::isPositiveAndBelow (index, Size));
        return bytes[(size_t)index];
    }

    juce::uint8 operator[] (int index) const noexcept
    {
        jassert (juce::isPositiveAndBelow (index, Size));
        return bytes[(size_t)index];
    }

    void clear() noexcept { bytes.fill (0); }

    bool operator== (const DeviceParameterBlock& other) const noexcept { return bytes == other.bytes; }
    bool operator!= (const DeviceParameterBlock& other) const noexcept { return bytes != other.bytes; }
};
