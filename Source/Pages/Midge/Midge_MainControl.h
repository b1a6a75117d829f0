#pragma once

#include "Pages/Common/EditorPage.h"
#include "Pages/Midge/Model/MidgeBlock.h"

// The editor page of this family; its controls arrive with the page itself.
class Midge_MainControl final : public EditorPage
{
public:
    explicit Midge_MainControl (PageContext& context);
    ~Midge_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void refreshTexts() override {}
    void exposeBlock (PageBlocks& blocks) override;
    void refreshPageFromData() override {}

    // The controller's settings as this page edits them.
    MidgeBlock block;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Midge_MainControl)
};
