#pragma once

#include "Pages/Common/EditorPage.h"
#include "Pages/Pipit/Model/PipitBlock.h"

// The editor page of this family; its controls arrive with the page itself.
class Pipit_MainControl final : public EditorPage
{
public:
    explicit Pipit_MainControl (PageContext& context);
    ~Pipit_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void refreshTexts() override {}
    void exposeBlock (PageBlocks& blocks) override;
    void refreshPageFromData() override {}

    // The controller's settings as this page edits them.
    PipitBlock block;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pipit_MainControl)
};
