/*
 * Supplies the windowed preset chooser. Each request builds a framework file chooser, launches it
 * asynchronously in open or save mode, and passes its results to the callback.
 */
#include "PresetFileChooser.h"

namespace
{
class WindowedChooser final : public PresetFileChooser
{
public:
    void choose (const Request& r, std::function<void (const juce::Array<juce::File>&)> onChosen) override
    {
        // Replacing the chooser closes the one a previous click left open.
        chooser = std::make_unique<juce::FileChooser> (r.title, r.initialFile, r.patterns, false);
        const int flags = r.forSaving
                              ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                              : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
        // The chooser lives in a member because an asynchronous launch needs it to stay alive
        // until the user answers.
        chooser->launchAsync (flags, [onChosen] (const juce::FileChooser& fc) { onChosen (fc.getResults()); });
    }

private:
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace

std::unique_ptr<PresetFileChooser> PresetFileChooser::makeWindowed()
{
    return std::make_unique<WindowedChooser>();
}
