/*
 * Tests that the Kestrel page's visible texts and named pictures follow the language setting. A
 * language change sets both the global JUCE string mappings and context.language before
 * refreshTexts, as switchToChinese and switchToEnglish do. snapshot records every label, text
 * button and picture name in child order, so a full round trip can be compared item by item. Other
 * tests cover button captions that follow the voice mode, retranslateLabel mapping text from
 * either language, value captions and the velocity curve picture.
 */
#include "KestrelPageFixture.h"
#include "Pictures/PictureLibrary.h"

namespace
{
using Section = Kestrel_MainControl::Section;
using Switch = Kestrel_MainControl::Switch;
using Panel = KestrelPictures::Panel;

juce::File chineseFile()
{
    // Finds the translation file three directories above this source file's folder, so it does not
    // depend on the working directory.
    return juce::File (__FILE__).getParentDirectory().getParentDirectory().getParentDirectory().getChildFile (
        "Resources/translate.zelt");
}

juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

class KestrelTexts : public KestrelPageFixture
{
protected:
    void switchToChinese()
    {
        ASSERT_TRUE (chineseFile().existsAsFile());
        // setCurrentMappings takes ownership of the new LocalisedStrings; the false keeps key
        // matching case-sensitive.
        juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (chineseFile(), false));
        context.language = chineseFile();
        page.refreshTexts();
    }

    void switchToEnglish()
    {
        juce::LocalisedStrings::setCurrentMappings (nullptr);
        context.language = juce::File();
        page.refreshTexts();
    }

    // Every text the page shows and every picture it names, in child order.
    juce::StringArray snapshot()
    {
        juce::StringArray texts;
        // Children that are not labels, text buttons or picture components are skipped. Labels
        // carry their name so two labels with the same text stay distinct.
        for (auto* child : page.getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*> (child))
                texts.add (label->getName() + "=" + label->getText());
            else if (auto* button = dynamic_cast<juce::TextButton*> (child))
                texts.add (button->getButtonText());
            else if (auto* picture = dynamic_cast<KestrelPictureComponent*> (child))
                texts.add (picture->getName() + "=" + picture->getPictureName());
        }
        return texts;
    }
};

TEST_F (KestrelTexts, SwitchingTheLanguageRecaptionsAndSwitchingBackRestores)
{
    selectScene (13);
    // Puts rows into states whose captions depend on their value, so the Chinese checks cover
    // value words and switching back must reproduce them.
    move (Section::afterTouch, 0, 0);
    move (Section::splitControlAssign, 0, 2);
    move (Section::global, 1, 0);
    click (page.optionSwitch (Switch::progSwitchMode).button); // "Program" caption
    page.refreshTexts(); // the refresh words a few captions unlike the construction
    // The English baseline is taken after refreshTexts, because the comparison after the round
    // trip is with the refreshed wording.
    const auto english = snapshot();

    switchToChinese();
    const auto chinese = snapshot();
    EXPECT_NE (chinese, english);
    EXPECT_EQ (access.sectionTitles()[0]->getText(), utf8 ("走带"));
    EXPECT_EQ (value (Section::afterTouch, 0).getText(), utf8 ("通道触后"));
    EXPECT_EQ (value (Section::splitControlAssign, 0).getText(), utf8 ("全部"));
    EXPECT_EQ (value (Section::global, 1).getText(), utf8 ("禁用"));
    EXPECT_EQ (value (Section::knob, 3).getText(), utf8 ("跟随全局"));
    EXPECT_EQ (page.optionSwitch (Switch::keyAftertouchCurve).second.getText(), utf8 ("标准"));
    EXPECT_EQ (caption (Section::splitControlAssign, 1).getText(), utf8 ("八度"));
    EXPECT_EQ (caption (Section::keyboard, 0).getText(), utf8 ("通道"));
    EXPECT_EQ (page.pictures (Panel::knob).normal.getPictureName(),
               KestrelPictures::panelName (Panel::knob, false, true));

    switchToEnglish();
    const auto back = snapshot();
    // Sizes are asserted first so the loop cannot index past the shorter list.
    ASSERT_EQ (back.size(), english.size());
    for (int i = 0; i < back.size(); ++i)
        EXPECT_EQ (back[i], english[i]) << i;
    EXPECT_EQ (page.optionSwitch (Switch::xBandMode).first.getText(), "Gate");
    EXPECT_EQ (caption (Section::splitControlAssign, 0).getText(), "XKnob");
    EXPECT_EQ (page.optionSwitch (Switch::assignResponse).second.getText(), "Linear");
}

TEST_F (KestrelTexts, ButtonCaptionsFollowTheVoiceMode)
{
    // With refreshTexts after each click, the caption of button row 2 follows the voice mode:
    // Voice when on, CC# when off.
    click (access.buttonModeOn());
    page.refreshTexts();
    EXPECT_EQ (caption (Section::button, 2).getText(), "Voice");
    click (access.buttonModeOff());
    page.refreshTexts();
    EXPECT_EQ (caption (Section::button, 2).getText(), "CC#");
}

struct RetranslateCase
{
    bool chinese;
    const char* shown;
    const char* expected;
};

TEST_F (KestrelTexts, OptionTextsOfEitherLanguageGoBackToTheirKey)
{
    // In Chinese mode, an English key or a differently cased Touch Allocation becomes Chinese, and
    // Chinese text stays. In English mode, Chinese text goes back to its English key. The
    // lower-case touch Allocation is left as given there, as is text with no key.
    const RetranslateCase cases[] = {
        {true, "Global", "跟随全局"},
        {true, "禁用", "禁用"},
        {true, "音色", "音色"},
        {true, "Touch Allocation", "通道触后"},
        {true, "touch Allocation", "通道触后"},
        {true, "unknown words", "unknown words"},
        {false, "跟随全局", "Global"},
        {false, "禁用", "OFF"},
        {false, "开启", "ON"},
        {false, "音色", "Program"},
        {false, "通道触后", "Touch Allocation"},
        {false, "左分区", "Left Part"},
        {false, "全部", "ALL"},
        {false, "内部", "Internal"},
        {false, "touch Allocation", "touch Allocation"},
    };
    juce::Label label;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (utf8 (c.shown));
        if (c.chinese)
        {
            juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (chineseFile(), false));
            context.language = chineseFile();
        }
        else
        {
            juce::LocalisedStrings::setCurrentMappings (nullptr);
            context.language = juce::File();
        }
        // One label is reused for every case; its text is set from the shown string and the
        // current language only.
        page.retranslateLabel (label, utf8 (c.shown));
        EXPECT_EQ (label.getText(), utf8 (c.expected));
    }
}

// A language change captions every value anew from what the page holds, both ways: the standby
// times and the X Band's "OFF".
TEST_F (KestrelTexts, ValuesFollowTheLanguage)
{
    struct Case
    {
        Section section;
        int row, value;
        const char* english;
        const char* chinese;
    };
    // Each value is set and the language switched both ways, so the caption must be rebuilt from
    // the held value each time.
    for (const auto c : {Case{Section::global, 1, 0, "OFF", "禁用"}, Case{Section::global, 1, 1, "20 MIN", "20分钟"},
                         Case{Section::global, 1, 3, "60 MIN", "60分钟"}, Case{Section::xBand, 0, 0, "OFF", "禁用"}})
    {
        SCOPED_TRACE (c.english);
        move (c.section, c.row, c.value);
        switchToChinese();
        EXPECT_EQ (value (c.section, c.row).getText(), utf8 (c.chinese));
        switchToEnglish();
        EXPECT_EQ (value (c.section, c.row).getText(), utf8 (c.english));
    }
}

TEST_F (KestrelTexts, VelocityCurvePictureFollowsChoiceAndModel)
{
    struct Case
    {
        int choice;
        bool large, chinese;
    };
    // Covers both picture sizes, both languages and choices 0, 1, 2 and 4.
    for (const auto c :
         {Case{2, true, false}, Case{2, false, false}, Case{1, true, true}, Case{0, true, true}, Case{4, false, false}})
    {
        SCOPED_TRACE (juce::String (c.choice) + " " + juce::String ((int)c.large));
        page.settings.settingsBuffer[5] = (juce::uint8)c.choice;
        context.variant.largeCurvePictures = c.large;
        context.language = c.chinese ? chineseFile() : juce::File();
        page.refreshTexts();
        const auto expected = Pictures::get (KestrelPictures::velocityCurveName (c.choice, c.large, c.chinese));
        const auto shown = access.velocityCurveButton().getNormalImage();
        // Only the bounds are compared, so this checks that a picture of the expected size was
        // chosen.
        EXPECT_EQ (shown.getBounds(), expected.getBounds());
    }

    // A choice outside 0-4 leaves the picture as it was.
    const auto before = access.velocityCurveButton().getNormalImage();
    // 9 lies outside 0-4, so the image must stay the one shown before this refresh.
    page.settings.settingsBuffer[5] = 9;
    page.refreshTexts();
    EXPECT_TRUE (access.velocityCurveButton().getNormalImage() == before);
}
} // namespace
