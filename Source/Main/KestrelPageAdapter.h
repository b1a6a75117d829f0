#pragma once

#include "Pages/Common/EditorPage.h"
#include "Pages/Kestrel/Kestrel_MainControl.h"

// Holds the Kestrel page, which still takes its owner, as an editor page, until the page takes
// the page context itself.
class KestrelPageAdapter final : public EditorPage
{
public:
    explicit KestrelPageAdapter (PageContext& context);

    void resized() override { page.setBounds (getLocalBounds()); }

    void refreshTexts() override { page.refreshTexts(); }
    void connectFrameGlows (const FrameGlowFinder& find) override;
    bool selectSectionByOutline (const juce::String& outline) override;
    bool isSectionSelected (const juce::String& outline) const override;

    void exposeBlock (PageBlocks& blocks) override;
    void refreshPageFromData() override { page.refreshFromSettings(); }
    void selectScene (int sceneId) override { page.selectScene (sceneId); }

    Kestrel_MainControl page;

private:
    FrameGlowFinder findGlows;
};
