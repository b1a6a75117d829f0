#pragma once

#include <juce_core/juce_core.h>

#include <optional>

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

// The parsed value, or void when the text is empty, longer than maxBytes or not acceptable. An escaped
// surrogate pair reads as its one character; a string holding half a pair alone is not acceptable.
juce::var parse (const juce::String& text, size_t maxBytes);

// The parsed value of any well-formed text within the length bound. A value the framework's parser
// cannot read (a number past the digit bounds, a string with an escaped zero or half a surrogate pair,
// an object with an empty or such a member name) reads as null, and so does an entry of the outermost
// array or object that nests values past maxDepth, so a reader that takes members by name passes over
// it and keeps the rest. Void when the text is no such JSON, or its whole value cannot be read.
juce::var parseReadable (const juce::String& text, size_t maxBytes);

// A number of a reply as a whole number from 0 up to max: an integer, or a floating-point number
// with no fraction. Nothing for anything else (negative, fractional, past max, a text, a truth value),
// so that a number out of range is never converted.
std::optional<juce::int64> wholeNumber (const juce::var& value, juce::int64 max);

// Bytes of a reply as text: nothing when they are not UTF-8 or hold a zero byte.
std::optional<juce::String> textOf (const void* data, size_t size);
} // namespace BoundedJson
