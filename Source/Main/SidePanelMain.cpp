#include "SidePanelMain.h"

#include "MainComponent.h"
#include "juce_hid/hid/juce_hid.h"
#include "public/utils/AppPaths.h"

SidePanelMain::SidePanelMain (MainComponent* owner) : mainComponent (owner)
{
    hid::initialise();
    addAndMakeVisible (languageCaption);
    languageCaption.setColour (juce::Label::textColourId, juce::Colour (0xff858585));
    for (auto* b : {&englishButton, &chineseButton})
    {
        addAndMakeVisible (*b);
        b->setClickingTogglesState (false);
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1f1f1f));
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffde7200));
    }
    englishButton.onClick = [this] { chooseEnglish(); };
    chineseButton.onClick = [this] { chooseChinese(); };
    refreshTexts();
}

SidePanelMain::~SidePanelMain()
{
    hid::shutdown();
}

void SidePanelMain::chooseEnglish()
{
    mainComponent->setLanguageFile (AppPaths::programResource ("translate_ES.zelt"));
    refreshTexts();
}

void SidePanelMain::chooseChinese()
{
    mainComponent->setLanguageFile (AppPaths::programResource ("translate.zelt"));
    refreshTexts();
}

void SidePanelMain::refreshTexts()
{
    languageCaption.setText (TRANS ("Language"), juce::dontSendNotification);
    englishButton.setButtonText ("English");
    chineseButton.setButtonText (juce::String::fromUTF8 ("\xe4\xb8\xad\xe6\x96\x87"));
    englishButton.setToggleState (!mainComponent->isChinese(), juce::dontSendNotification);
    chineseButton.setToggleState (mainComponent->isChinese(), juce::dontSendNotification);
}

void SidePanelMain::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff101010));
}

void SidePanelMain::resized()
{
    auto r = getLocalBounds().reduced (20, 16);
    languageCaption.setBounds (r.removeFromTop (24));
    r.removeFromTop (6);
    auto row = r.removeFromTop (32);
    englishButton.setBounds (row.removeFromLeft (row.getWidth() / 2).reduced (2, 0));
    chineseButton.setBounds (row.reduced (2, 0));
}
