#pragma once

#include "Pages/Common/EditorPage.h"
#include "Pages/WrenB/Model/WrenBBlock.h"

// The editor page of this family; its controls arrive with the page itself.
class WrenB_MainControl final : public EditorPage
{
public:
    explicit WrenB_MainControl (PageContext& context);
    ~WrenB_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void refreshTexts() override {}
    void exposeBlock (PageBlocks& blocks) override;
    void refreshPageFromData() override {}

    // The controller's settings as this page edits them.
    WrenBBlock block;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenB_MainControl)
};
