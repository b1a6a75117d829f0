#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Asks the user for a preset file to write or read. The program uses the framework's own file
// browser; tests put a chooser of their own in its place.
class PresetFileChooser
{
public:
    struct Request
    {
        juce::String title;
        juce::File initialFile; // a file to save as, or the folder to open from
        juce::String patterns;
        bool forSaving = false;
    };

    virtual ~PresetFileChooser() = default;

    // Calls back with the chosen files, none when the user cancels.
    virtual void choose (const Request&, std::function<void (const juce::Array<juce::File>&)> onChosen) = 0;

    static std::unique_ptr<PresetFileChooser> makeWindowed();
};
