#pragma once

#include "Pages/Common/EditorPage.h"
#include "Pages/MidgeTwo/Model/MidgeTwoBlock.h"

// The editor page of this family; its controls arrive with the page itself.
class MidgeTwo_MainControl final : public EditorPage
{
public:
    explicit MidgeTwo_MainControl (PageContext& context);
    ~MidgeTwo_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void refreshTexts() override {}
    void exposeBlock (PageBlocks& blocks) override;
    void refreshPageFromData() override {}

    // The controller's settings as this page edits them.
    MidgeTwoBlock block;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidgeTwo_MainControl)
};
