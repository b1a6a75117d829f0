/*
 * Draws the settings panel's title bar: a label with the panel's title and a house-shaped Home
 * button that hides the panel. The title's font, justification and colour come from the side
 * panel's look-and-feel and are read again on each look-and-feel change. The Home button is
 * recoloured on every paint, so it follows whether the panel is enabled. Once the header is placed
 * in the panel, it hides the panel's other buttons, leaving Home as the one close control.
 */
#include "SidePanelHeader.h"

#include "MainComponent.h"

namespace
{
// A small house outline, in the framework's path format so it scales with the button.
juce::Path homeIcon()
{
    juce::Path p;
    p.startNewSubPath (11.0f, 1.0f);
    p.lineTo (21.0f, 10.0f);
    p.lineTo (18.0f, 10.0f);
    p.lineTo (18.0f, 21.0f);
    p.lineTo (13.5f, 21.0f);
    p.lineTo (13.5f, 14.0f);
    p.lineTo (8.5f, 14.0f);
    p.lineTo (8.5f, 21.0f);
    p.lineTo (4.0f, 21.0f);
    p.lineTo (4.0f, 10.0f);
    p.lineTo (1.0f, 10.0f);
    p.closeSubPath();
    return p;
}
} // namespace

SidePanelHeader::SidePanelHeader (MainComponent& ownerToUse) : owner (ownerToUse)
{
    setOpaque (true);

    juce::MemoryOutputStream data;
    homeIcon().writePathToStream (data);
    juce::Path shape;
    shape.loadPathFromData (data.getData(), data.getDataSize());
    homeButton.setShape (shape, true, true, false);

    titleLabel.setText (owner.getSidePanel().getTitleText(), juce::dontSendNotification);
    addAndMakeVisible (titleLabel);

    homeButton.onClick = [this]
    {
        homeButton.setVisible (true);
        owner.getSidePanel().showOrHide (false);
    };
    addAndMakeVisible (homeButton);
    lookAndFeelChanged();
}

SidePanelHeader::~SidePanelHeader() = default;

void SidePanelHeader::lookAndFeelChanged()
{
    auto& panel = owner.getSidePanel();
    auto& lf = panel.getLookAndFeel();
    titleLabel.setFont (lf.getSidePanelTitleFont (panel));
    titleLabel.setJustificationType (lf.getSidePanelTitleJustification (panel));
    repaint();
    titleLabel.setColour (juce::Label::textColourId, panel.findColour (juce::SidePanel::titleTextColour));
    colourHomeButton();
}

void SidePanelHeader::parentHierarchyChanged()
{
    // The Home button is the panel's one close control: the panel's own dismiss button, shown until
    // a header takes its place, goes.
    if (auto* panel = getParentComponent())
        for (auto* sibling : panel->getChildren())
            if (sibling != this && dynamic_cast<juce::Button*> (sibling) != nullptr)
                sibling->setVisible (false);
}

void SidePanelHeader::colourHomeButton()
{
    auto& panel = owner.getSidePanel();
    // A disabled panel dims the Home icon in its normal and hover states; the pressed colour
    // always comes from the panel.
    const auto normal = panel.isEnabled() ? juce::Colour (0xffffffff) : juce::Colour (0xff303030);
    homeButton.setColours (normal, normal, panel.findColour (juce::SidePanel::dismissButtonDownColour));
}

void SidePanelHeader::paint (juce::Graphics& g)
{
    g.fillAll (owner.getSidePanel().findColour (juce::SidePanel::dismissButtonNormalColour));
    // Recolouring here keeps the button in step with the panel's enabled state, which can change
    // without any look-and-feel change reaching this header.
    colourHomeButton();
}

void SidePanelHeader::resized()
{
    auto r = getLocalBounds();
    // Each trim is capped by the width left, so a narrow header never gets a negative width.
    // Example: a 300-wide header with a title bar height of 30 loses 10 on the left and 30 on the
    // right, leaving 260. The label then trims 10 from each side, giving 240.
    r.removeFromLeft (juce::jmin (10, r.getWidth()));
    r.removeFromRight (juce::jmin (owner.getSidePanel().getTitleBarHeight(), r.getWidth()));
    titleLabel.setBounds (r.withTrimmedLeft (juce::jmin (10, r.getWidth()))
                              .withTrimmedRight (juce::jmin (10, juce::jmax (0, r.getWidth() - 10)))
                              .withHeight (getHeight()));
    // Fixed pixel bounds, independent of the header's size.
    homeButton.setBounds (240, 30, 22, 22);
}
