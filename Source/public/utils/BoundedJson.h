#pragma once

#include <juce_core/juce_core.h>

// The one way a reply from a service becomes JSON. The grammar is checked first, with bounds, because
// the framework's parser recurses without a bound (nested brackets exhaust the stack), overflows on
// long numbers and asserts on empty member names. Replies of the services are a few levels deep,
// never use empty names, and their numbers fit 64 bits.
namespace BoundedJson
{
constexpr int maxDepth = 16;
// Digits before the point (so an integer always fits 64 bits), after it, and of an exponent.
constexpr int maxIntegerDigits = 18, maxFractionDigits = 18, maxExponentDigits = 3;

// An object or an array within the bounds.
bool isAcceptable (const juce::String& text);

// The parsed value, or void when the text is empty, longer than maxBytes or not acceptable.
juce::var parse (const juce::String& text, size_t maxBytes);

// Bytes of a reply as text: nothing when they are not UTF-8 or hold a zero byte.
std::optional<juce::String> textOf (const void* data, size_t size);
} // namespace BoundedJson
