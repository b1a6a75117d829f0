// Re-captioning for the current translation.

#include "MainComponent.h"

#include "Main/PageRegistry.h"
#include "Pictures/DeviceLayouts.h"

// Each page that exists re-captions itself first (null entries in pages are skipped); then the
// model buttons and language pictures are placed again, and the frame's own texts are set last.
void MainComponent::refreshTexts()
{
    for (auto& page : pages)
        if (page != nullptr)
            page->refreshTexts();
    placeModelButtons();
    applyLanguagePictures();

    noDeviceLabel.setText (TRANS ("NO DEVICE CONNECTED"), juce::dontSendNotification);
    userCenterButton.setButtonText (TRANS ("Sign in"));
    deviceSelector.setTextWhenNothingSelected (TRANS ("Not Connected"));
    // Item 1 of the user menu is the one userMenuChanged compares with the translated "Log out",
    // so both read the same translation.
    userMenu.changeItemText (1, TRANS ("Log out"));
}

void MainComponent::placeModelButtons()
{
    struct Position
    {
        juce::ImageButton* button;
        double x, y, oneRowX, oneRowY;
    };
    // Places are fractions of the frame's width and height. x and y apply to bands other than the
    // one-row band, and oneRowX and oneRowY to that band. Every button gets the same 0.065 by
    // 0.117 size.
    const Position positions[] = {
        {&readButton, 0.015, 0.73, 0.11, 0.808},           {&sendButton, 0.085, 0.73, 0.18, 0.808},
        {&exportButton, 0.015, 0.847, 0.25, 0.808},        {&importButton, 0.085, 0.847, 0.32, 0.808},
        {&newCloudPresetButton, 0.84, 0.847, 0.62, 0.808}, {&saveCloudPresetButton, 0.91, 0.847, 0.69, 0.808},
    };

    const auto* row = PageRegistry::rowOf (selectedModelId());
    if (row == nullptr)
        return; // no model: the buttons keep the size their pictures gave them

    const bool oneRow = row->band == PageRegistry::Band::oneRow;
    for (auto& p : positions)
        p.button->setBounds (DeviceLayouts::toBounds (
            {oneRow ? p.oneRowX : p.x, oneRow ? p.oneRowY : p.y, 0.065, 0.117}, getWidth(), getHeight()));
}
