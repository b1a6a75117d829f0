#pragma once

#include "Pages/Common/EditorPage.h"
#include "Pages/Osprey/Model/OspreyBlock.h"

// The editor page of this family; its controls arrive with the page itself.
class Osprey_MainControl final : public EditorPage
{
public:
    explicit Osprey_MainControl (PageContext& context);
    ~Osprey_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void refreshTexts() override {}
    void exposeBlock (PageBlocks& blocks) override;
    void refreshPageFromData() override {}

    // The controller's settings as this page edits them.
    OspreyBlock block;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Osprey_MainControl)
};
