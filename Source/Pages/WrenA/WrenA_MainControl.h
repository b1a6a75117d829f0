#pragma once

#include "Pages/Common/EditorPage.h"
#include "Pages/WrenA/Model/WrenABlock.h"

// The editor page of this family; its controls arrive with the page itself.
class WrenA_MainControl final : public EditorPage
{
public:
    explicit WrenA_MainControl (PageContext& context);
    ~WrenA_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void refreshTexts() override {}
    void exposeBlock (PageBlocks& blocks) override;
    void refreshPageFromData() override {}

    // The controller's settings as this page edits them.
    WrenABlock block;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenA_MainControl)
};
