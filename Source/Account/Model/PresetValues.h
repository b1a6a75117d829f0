#pragma once

#include "Link/FamilyDescriptor.h"

#include <juce_core/juce_core.h>

#include <vector>

// A preset is a page's settings as an ordered list of numbers, the same for factory presets, cloud
// presets and preset files. This is the one place that knows which number is which page byte.
namespace PresetValues
{
// How many values a preset of this model holds; 0 for no model.
int count (int modelId);

// The values of the model's store in preset form (the Pipit keyboard channel counted from 0); empty
// for no model.
std::vector<int> take (int modelId, SettingsStores& stores);

// True when there are at most count() values (a Kestrel preset exactly count(), the others at least
// one) and each lies in its field's range.
bool areAcceptable (int modelId, const std::vector<int>& values);

// Writes the values into the model's store when areAcceptable(), from its first byte on; bytes after
// a shorter preset's last value keep their content. Otherwise changes nothing and returns false.
// Values below 0 are stored as their byte, so a signed value written out reads back. What is stored is
// then brought into its fields' ranges, some of which follow the connected controller.
bool put (int modelId, SettingsStores& stores, const std::vector<int>& values,
          const ConnectedController& connected = {});

// The value as a preset writes it: models that keep negative values write a byte from 0x80 on as
// its signed value, the others as 0.
int writtenForm (int modelId, int valueIndex, int value);

// The values as one line of decimal text, each followed by one blank.
juce::String toText (int modelId, const std::vector<int>& values);

// The numbers of a value text split at blanks; an empty piece is no value. Nothing when a piece is
// not a plain decimal number, or when there are more pieces than `maxValues`.
bool parseText (const juce::String& text, int maxValues, std::vector<int>& values);

// One piece of a value text or file: an optional minus and one to four decimal digits.
bool parseNumber (const char* text, size_t length, int& value);
} // namespace PresetValues
