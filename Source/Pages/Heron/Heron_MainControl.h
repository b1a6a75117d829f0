#pragma once

#include "Pages/Common/EditorPage.h"
#include "Pages/Heron/Model/HeronBlock.h"

// The editor page of this family; its controls arrive with the page itself.
class Heron_MainControl final : public EditorPage
{
public:
    explicit Heron_MainControl (PageContext& context);
    ~Heron_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void refreshTexts() override {}
    void exposeBlock (PageBlocks& blocks) override;
    void refreshPageFromData() override {}

    // The controller's settings as this page edits them.
    HeronBlock block;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Heron_MainControl)
};
