#pragma once

#include "Pages/Common/EditorPage.h"
#include "Pages/Ibis/Model/IbisBlock.h"

// The editor page of this family; its controls arrive with the page itself.
class IbisSeries_MainControl final : public EditorPage
{
public:
    explicit IbisSeries_MainControl (PageContext& context);
    ~IbisSeries_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void refreshTexts() override {}
    void exposeBlock (PageBlocks& blocks) override;
    void refreshPageFromData() override {}

    // The controller's settings as this page edits them.
    IbisBlock block;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IbisSeries_MainControl)
};
