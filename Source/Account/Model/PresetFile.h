#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// A preset on disk: the model name, then one decimal string per value, each string closed by a zero
// byte; no header, no count.
namespace PresetFile
{
// The bytes of the file for these values of the model.
juce::MemoryBlock encode (int modelId, const std::vector<int>& values);

// The values of a file's bytes, or nothing when the file belongs to another model, is malformed,
// holds more values than the model's preset (or, for a Kestrel, fewer), or a value lies outside its
// field. A shorter file's values are the preset's first ones.
std::optional<std::vector<int>> decode (int modelId, const void* data, size_t size);

// Reads and decodes a regular file; a file larger than any preset of the model is refused unread.
std::optional<std::vector<int>> read (const juce::File& file, int modelId);

// The file Export writes for a chosen file: the model's extension always appended, so a name that
// already ends in it gets it twice.
juce::File targetFor (const juce::File& chosen, int modelId);

// Written whole or not at all: a failed write leaves no half-written preset and an existing one
// intact. The failure's message is the reason the user is told.
juce::Result write (const juce::File& target, int modelId, const std::vector<int>& values);
} // namespace PresetFile
