#include "AppFixture.h"

#include "Account/Window2Component.h"
#include "Link/DeviceLink.h"
#include "Link/DeviceModel.h"
#include "Main/SidePanelMain.h"
#include "public/utils/Translations.h"
#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"
#include "Pages/Osprey/Osprey_MainControl.h"
#include "Pages/Pipit/Pipit_MainControl.h"
#include "Pages/WrenA/WrenA_MainControl.h"

#include <regex>
#include <set>

namespace
{
constexpr const char* openMark = "\xe2\x9f\xa6";  // U+27E6
constexpr const char* closeMark = "\xe2\x9f\xa7"; // U+27E7

juce::File sourceFolder()
{
    return juce::File (KORVALIS_RESOURCES_DIR).getSiblingFile ("Source");
}

// Every plain string literal of the program's sources: the candidates for translation keys.
std::set<juce::String> sourceLiterals()
{
    const std::regex literal (R"re("((?:[^"\\\n]|\\[^x])*)")re");
    std::set<juce::String> found;
    for (auto& file : sourceFolder().findChildFiles (juce::File::findFiles, true, "*.cpp;*.h"))
    {
        const auto text = file.loadFileAsString().toStdString();
        for (std::sregex_iterator i (text.begin(), text.end(), literal), end; i != end; ++i)
        {
            const auto key = juce::String::fromUTF8 ((*i)[1].str().c_str())
                                 .replace ("\\\"", "\"")
                                 .replace ("\\n", "\n")
                                 .replace ("\\\\", "\\");
            if (key.isNotEmpty())
                found.insert (key);
        }
    }
    return found;
}

// A translation that gives each literal back in marks: a marked text on screen went through it.
juce::String markingTranslation()
{
    auto quote = [] (const juce::String& s)
    { return "\"" + s.replace ("\\", "\\\\").replace ("\"", "\\\"").replace ("\n", "\\n") + "\""; };
    juce::String text ("language: Chinese\ncountries: cn\n");
    for (auto& key : sourceLiterals())
        text << quote (key) << " = "
             << quote (juce::String::fromUTF8 (openMark) + key + juce::String::fromUTF8 (closeMark)) << "\n";
    return text;
}

void addTexts (const juce::Component& c, juce::StringArray& texts)
{
    if (auto* label = dynamic_cast<const juce::Label*> (&c))
        texts.add (label->getText());
    if (auto* button = dynamic_cast<const juce::Button*> (&c))
        texts.add (button->getButtonText());
    if (auto* box = dynamic_cast<const juce::ComboBox*> (&c))
    {
        texts.add (box->getText());
        texts.add (box->getTextWhenNothingSelected());
        for (int i = 0; i < box->getNumItems(); ++i)
            texts.add (box->getItemText (i));
    }
}
} // namespace

// The marked texts of `texts` that have no entry among `keys`.
static std::set<juce::String> missingEntries (const juce::StringArray& texts, const juce::StringArray& keys)
{
    const std::regex marked (std::string (openMark) + "(.*?)" + closeMark);
    std::set<juce::String> missing;
    for (auto& t : texts)
    {
        const auto s = t.toStdString();
        for (std::sregex_iterator i (s.begin(), s.end(), marked), end; i != end; ++i)
        {
            const auto key = juce::String::fromUTF8 ((*i)[1].str().c_str());
            if (!keys.contains (key))
                missing.insert (key);
        }
    }
    return missing;
}

// Every text the frame and the Kestrel page pass through the translation, on screen and in their
// alerts, has an entry in the Chinese file. The program runs in Chinese with a translation that
// marks every literal of the sources, so a marked text is one that went through the translation.
TEST_F (AppFixture, EveryTranslatedTextOfTheFrameAndTheKestrelPageHasAChineseEntry)
{
    const auto chinese = Translations::load (program.folder.getChildFile ("translate.zelt"));
    ASSERT_NE (chinese, nullptr);
    const auto keys = chinese->getMappings().getAllKeys();

    auto marking = program.folder.getChildFile ("translate.zelt");
    ASSERT_TRUE (marking.replaceWithText (markingTranslation()));
    auto& m = makeMain();
    m.setLanguageFile (marking);
    ASSERT_TRUE (m.isChinese());

    juce::StringArray texts;
    // The frame's own controls and the Kestrel page; the other pages are theirs to check.
    std::function<void (const juce::Component&)> walk = [&] (const juce::Component& c)
    {
        addTexts (c, texts);
        for (auto* child : c.getChildren())
            if (dynamic_cast<const EditorPage*> (child) == nullptr || child == m.pageOf (DeviceModel::kestrel) ||
                child == m.pageOf (DeviceModel::wrenB) || child == m.pageOf (DeviceModel::midge))
                walk (*child);
    };
    walk (m);
    choose (10);
    walk (m);
    choose (DeviceModel::wrenB);
    walk (m);
    choose (DeviceModel::midge);
    walk (m);
    insideOf (m).menuButton().triggerClick();
    walk (m);

    auto& prompts = RecordingPrompts::instance();
    m.showFirmwareTooOldChoice();
    m.confirmSendModifiedPreset();
    DeviceLink::sendToDevice (insideOf (m).linkHost());
    DeviceLink::requestFromDevice (insideOf (m).linkHost());
    for (auto* text : {IncomingMessageParser::sentText, IncomingMessageParser::readText})
        m.showAlert (UserPrompts::Icon::info, {}, text);
    for (auto& shown : prompts.shown())
    {
        texts.add (shown.title);
        texts.add (shown.message);
        texts.addArray (shown.buttons);
    }

    const std::regex marked (std::string (openMark) + "(.*?)" + closeMark);
    std::set<juce::String> translated, missing;
    for (auto& t : texts)
    {
        const auto s = t.toStdString();
        for (std::sregex_iterator i (s.begin(), s.end(), marked), end; i != end; ++i)
        {
            const auto key = juce::String::fromUTF8 ((*i)[1].str().c_str());
            translated.insert (key);
            // A value without letters (a channel number) reads the same in every language.
            if (!keys.contains (key) && key.containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
                missing.insert (key);
        }
    }
    EXPECT_GT (translated.size(), 50u); // the marking reached the screen
    for (auto& key : missing)
        ADD_FAILURE() << "no Chinese entry: \"" << key << "\"";
}

// The same for the Midge+ page, in each of the modes that change its texts.
TEST_F (AppFixture, EveryTranslatedTextOfTheMidgeTwoPageHasAChineseEntry)
{
    const auto chinese = Translations::load (program.folder.getChildFile ("translate.zelt"));
    ASSERT_NE (chinese, nullptr);
    const auto keys = chinese->getMappings().getAllKeys();

    auto marking = program.folder.getChildFile ("translate.zelt");
    ASSERT_TRUE (marking.replaceWithText (markingTranslation()));
    auto& m = makeMain();
    m.setLanguageFile (marking);
    choose (DeviceModel::midgeTwo);
    auto& page = dynamic_cast<MidgeTwo_MainControl&> (*m.pageOf (DeviceModel::midgeTwo));

    juce::StringArray texts;
    std::function<void (const juce::Component&)> walk = [&] (const juce::Component& c)
    {
        addTexts (c, texts);
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (page);
    // Left and right with pitch bend, the pads on controllers, CC transports, a curve and a command.
    using Switch = MidgeTwo_MainControl::Switch;
    for (auto s : {Switch::joystickAxis, Switch::padMode, Switch::playKind, Switch::stopKind, Switch::recordKind})
        page.switchButton (s).triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    page.rows (MidgeTwo_MainControl::Section::joystick)
        .sliders[MidgeTwoRows::firstController]
        ->setValue (128, juce::sendNotificationSync);
    page.block.set (1, 1);
    m.refreshTexts();
    walk (page);

    const std::regex marked (std::string (openMark) + "(.*?)" + closeMark);
    std::set<juce::String> translated;
    for (auto& t : texts)
    {
        const auto s = t.toStdString();
        for (std::sregex_iterator i (s.begin(), s.end(), marked), end; i != end; ++i)
        {
            const auto key = juce::String::fromUTF8 ((*i)[1].str().c_str());
            translated.insert (key);
            if (!keys.contains (key) && key.containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
                ADD_FAILURE() << "no Chinese entry: \"" << key << "\"";
        }
    }
    for (auto* key : {"Pitch", "Custom", "X-axis-Left", "Gate", "MIDI Note", "CC Number"})
        EXPECT_EQ (translated.count (key), 1u) << key; // the modes' texts were on screen
}

// Every text the Wren A page passes through the translation, in every state its switches give it and
// for every value of its named choices, has an entry in the Chinese file.
TEST_F (AppFixture, EveryTranslatedTextOfTheWrenAPageHasAChineseEntry)
{
    using Section = WrenA_MainControl::Section;
    using Switch = WrenA_MainControl::Switch;
    const auto chinese = Translations::load (program.folder.getChildFile ("translate.zelt"));
    ASSERT_NE (chinese, nullptr);
    const auto keys = chinese->getMappings().getAllKeys();

    auto marking = program.folder.getChildFile ("translate.zelt");
    ASSERT_TRUE (marking.replaceWithText (markingTranslation()));
    auto& m = makeMain();
    m.setLanguageFile (marking);
    choose (DeviceModel::wrenA);
    auto& page = dynamic_cast<WrenA_MainControl&> (*m.pageOf (DeviceModel::wrenA));

    juce::StringArray texts;
    std::function<void (const juce::Component&)> walk = [&] (const juce::Component& c)
    {
        addTexts (c, texts);
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (page);
    for (auto s : {Switch::padType, Switch::playMode, Switch::touchMode})
    {
        page.switchButton (s).triggerClick();
        EXPECT_TRUE (pumpUntilIdle());
    }
    walk (page);
    for (int s = 0; s < WrenARows::sectionCount; ++s)
        for (int r = 0; r < page.rows ((Section)s).size(); ++r)
        {
            auto& slider = *page.rows ((Section)s).sliders[r];
            for (int v = (int)slider.getMinimum(); v <= juce::jmin (20, (int)slider.getMaximum()); ++v)
            {
                slider.setValue (v, juce::sendNotificationSync);
                texts.add (page.rows ((Section)s).values[r]->getText());
            }
        }
    for (int curve = 0; curve < 5; ++curve)
    {
        page.block.set (WrenABlock::velocityCurveByte, curve);
        page.refreshTexts();
        texts.add (page.curveButton().getButtonText());
    }

    const std::regex marked (std::string (openMark) + "(.*?)" + closeMark);
    std::set<juce::String> translated, missing;
    for (auto& t : texts)
    {
        const auto s = t.toStdString();
        for (std::sregex_iterator i (s.begin(), s.end(), marked), end; i != end; ++i)
        {
            const auto key = juce::String::fromUTF8 ((*i)[1].str().c_str());
            translated.insert (key);
            if (!keys.contains (key) && key.containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
                missing.insert (key);
        }
    }
    EXPECT_GT (translated.size(), 60u);
    for (auto& key : missing)
        ADD_FAILURE() << "no Chinese entry: \"" << key << "\"";
}

// The same for the account window's four pages and the messages of the account and cloud preset flows
// that need no service to appear.
TEST_F (AppFixture, EveryTranslatedTextOfTheAccountWindowAndTheCloudPresetsHasAChineseEntry)
{
    const auto chinese = Translations::load (program.folder.getChildFile ("translate.zelt"));
    ASSERT_NE (chinese, nullptr);
    const auto keys = chinese->getMappings().getAllKeys();
    auto marking = program.folder.getChildFile ("translate.zelt");
    ASSERT_TRUE (marking.replaceWithText (markingTranslation()));
    auto& m = makeMain();
    m.setLanguageFile (marking);
    choose (DeviceModel::pipit);

    juce::StringArray texts;
    std::function<void (const juce::Component&)> walk = [&] (const juce::Component& c)
    {
        addTexts (c, texts);
        if (auto* editor = dynamic_cast<const juce::TextEditor*> (&c))
            texts.add (editor->getTextToShowWhenEmpty());
        for (auto* child : c.getChildren())
            walk (*child);
    };

    // A framework click arrives as a message.
    auto click = [] (juce::Button& b)
    {
        b.triggerClick();
        EXPECT_TRUE (pumpUntilIdle());
    };
    auto& prompts = RecordingPrompts::instance();
    insideOf (m).accountDialog().open();
    ASSERT_TRUE (pumpUntil (
        [&] {
            return insideOf (m).accountDialog().window() != nullptr &&
                   insideOf (m).accountDialog().window()->pageShown();
        }));
    auto& w = *insideOf (m).accountDialog().window();
    texts.add (w.getTopLevelComponent()->getName());
    for (auto* b : {&w.signInTab, &w.codeSignInButton, &w.registerTab, &w.forgotPasswordButton})
    {
        click (*b);
        walk (w);
        // Every check that needs no reply: the empty fields and a malformed address.
        click (w.signInConfirmButton);
        click (w.registerConfirmButton);
        texts.add (w.shownHint());
        click (w.sendCodeButton);
        texts.add (w.shownHint());
        w.userEditor.setText ("a@b");
        w.phoneEditor.setText ("a@b");
        click (w.sendCodeButton);
    }
    w.phoneEditor.setText ("13800");
    for (auto* e : {&w.userEditor, &w.passwordEditor})
    {
        click (w.registerTab);
        w.phoneEditor.setText ("13800");
        w.userEditor.setText (e == &w.userEditor ? "" : "u");
        click (w.registerConfirmButton);
        texts.add (w.shownHint());
        w.passwordEditor.setText ("p");
        click (w.registerConfirmButton);
        texts.add (w.shownHint());
    }

    // The cloud preset messages reached without a sign-in.
    m.saveCloudPreset();
    prompts.answerNextText (0, "x");
    insideOf (m).newCloudPresetButton().triggerClick();
    prompts.answerNextText (0, "a/b");
    m.cloudPresetMenuResult (2, 0);
    prompts.answerNextText (0, "");
    m.cloudPresetMenuResult (2, 0);
    prompts.answerNextText (0, "CC(Read only)");
    insideOf (m).newCloudPresetButton().triggerClick();
    insideOf (m).deviceSerial() = {};
    prompts.answerNextText (0, "CC(Read only)");
    m.cloudPresetMenuResult (2, 0);
    prompts.answerNextText (0, "y");
    m.cloudPresetMenuResult (2, 0);
    insideOf (m).accessToken() = "t";
    m.saveCloudPreset();
    for (auto& shown : prompts.shown())
    {
        texts.add (shown.title);
        texts.add (shown.message);
        texts.addArray (shown.buttons);
    }
    insideOf (m).accessToken() = {};

    const auto missing = missingEntries (texts, keys);
    for (auto& key : missing)
        ADD_FAILURE() << "no Chinese entry: \"" << key << "\"";
    EXPECT_GT (texts.size(), 60);
}

namespace
{
// A page's states run through the marking translation; every marked key without a Chinese entry fails.
class PageTranslation : public AppFixture
{
protected:
    // `visit` puts the page into its states and calls `walk` in each; gives the keys that were on screen.
    std::set<juce::String>
    translatedTexts (int model, const std::function<void (EditorPage&, const std::function<void()>&)>& visit)
    {
        auto& m = makeMain();
        const auto chinese = Translations::load (program.folder.getChildFile ("translate.zelt"));
        EXPECT_NE (chinese, nullptr);
        const auto keys = chinese != nullptr ? chinese->getMappings().getAllKeys() : juce::StringArray();

        auto marking = program.folder.getChildFile ("translate.zelt");
        EXPECT_TRUE (marking.replaceWithText (markingTranslation()));
        m.setLanguageFile (marking);
        choose (model);
        auto& page = *m.pageOf (model);

        juce::StringArray texts;
        std::function<void (const juce::Component&)> walkFrom = [&] (const juce::Component& c)
        {
            addTexts (c, texts);
            for (auto* child : c.getChildren())
                walkFrom (*child);
        };
        visit (page, [&] { walkFrom (page); });

        const std::regex marked (std::string (openMark) + "(.*?)" + closeMark);
        std::set<juce::String> translated;
        for (auto& t : texts)
        {
            const auto s = t.toStdString();
            for (std::sregex_iterator i (s.begin(), s.end(), marked), end; i != end; ++i)
            {
                const auto key = juce::String::fromUTF8 ((*i)[1].str().c_str());
                translated.insert (key);
                if (!keys.contains (key) && key.containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
                    ADD_FAILURE() << "no Chinese entry: \"" << key << "\"";
            }
        }
        return translated;
    }
};

// Every value of a row, each looked at.
void everyValue (juce::Slider& slider, const std::function<void()>& walk)
{
    for (int v = (int)slider.getMinimum(); v <= (int)slider.getMaximum(); ++v)
    {
        slider.setValue (v, juce::sendNotificationSync);
        walk();
    }
}
} // namespace

// Every text the Osprey page passes through the translation, in each of its modes and for every name
// its rows show, has an entry in the Chinese file.
TEST_F (PageTranslation, EveryTranslatedTextOfTheOspreyPageHasAChineseEntry)
{
    using Section = Osprey_MainControl::Section;
    using Switch = Osprey_MainControl::Switch;
    const auto translated = translatedTexts (
        DeviceModel::osprey,
        [] (EditorPage& p, const std::function<void()>& walk)
        {
            auto& page = dynamic_cast<Osprey_MainControl&> (p);
            walk();
            auto row = [&] (Section s, int r) -> juce::Slider& { return *page.rows (s).sliders[r]; };
            row (Section::transport, 0).setValue (5, juce::sendNotificationSync);
            row (Section::touch, 0).setValue (128, juce::sendNotificationSync);
            page.optionSwitch (Switch::padMode).button.setToggleState (true, juce::sendNotificationSync);
            walk();
            everyValue (row (Section::keyboard, 0), walk);
            row (Section::controlKnobs, 0).setValue (0, juce::sendNotificationSync);
            everyValue (row (Section::controlKnobs, 2), walk);
            page.refreshTexts();
            walk();
        });
    for (auto* key : {"Global", "Acoustic Grand Piano", "Gunshot", "Egypt", "PitchOsprey", "MoudulationOsprey",
                      "Scale Mode", "Program"})
        EXPECT_EQ (translated.count (key), 1u) << key; // the modes' texts were on screen
}

// The same for the Pipit page, with its transport modes, both pedals and the pitch strip on pitch bend.
TEST_F (PageTranslation, EveryTranslatedTextOfThePipitPageHasAChineseEntry)
{
    using Section = Pipit_MainControl::Section;
    using Switch = Pipit_MainControl::Switch;
    const auto translated =
        translatedTexts (DeviceModel::pipit,
                         [] (EditorPage& p, const std::function<void()>& walk)
                         {
                             auto& page = dynamic_cast<Pipit_MainControl&> (p);
                             walk();
                             page.rows (Section::touch).sliders[0]->setValue (128, juce::sendNotificationSync);
                             for (const bool on : {true, false})
                             {
                                 page.switchButton (Switch::pedalType).setToggleState (on, juce::sendNotificationSync);
                                 page.switchButton (Switch::xKnobMode).setToggleState (on, juce::sendNotificationSync);
                                 walk();
                             }
                             everyValue (*page.rows (Section::keyboard).sliders[1], walk);
                             page.transportModeButton (PipitLogic::daw).triggerClick();
                             EXPECT_TRUE (pumpUntilIdle());
                             page.refreshTexts();
                             walk();
                         });
    for (auto* key : {"Global", "Egypt", "Pitch Bend", "PitchPipit", "Sustain", "Expression", "Switchs", "DAW"})
        EXPECT_EQ (translated.count (key), 1u) << key;
}

// With no translation file in an English region, no page and no part of the frame shows a key whose
// English text differs from it ("Switchs" for "Switch"), in English or after 中文 is picked in the
// settings panel: the program keeps those keys' English texts, the same as the English file's, and the
// keys that only Chinese looks up ("PitchOsprey") read as their plain words.
TEST_F (AppFixture, NoRawKeyShowsWithoutATranslationFile)
{
    // The keys that the English file spells otherwise, read from the file itself.
    const auto english = Translations::load (juce::File (KORVALIS_RESOURCES_DIR).getChildFile ("translate_ES.zelt"));
    ASSERT_NE (english, nullptr);
    const auto& mappings = english->getMappings();
    std::set<juce::String> differing;
    for (auto& key : mappings.getAllKeys())
        if (mappings[key] != key)
            differing.insert (key);
    for (auto* key : {"Switchs", "PitchOsprey", "GateKestrel"})
        ASSERT_EQ (differing.count (key), 1u) << key;

    struct Case
    {
        const char* name;
        bool pickChinese;
    };
    const Case cases[] = {{"English", false}, {"Chinese picked", true}};

    Region::setForTesting ("US");
    for (auto* name : {"translate.zelt", "translate_ES.zelt"})
        ASSERT_TRUE (program.folder.getChildFile (name).deleteFile());

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& m = makeMain();
        if (c.pickChinese)
        {
            insideOf (m).menuButton().triggerClick();
            ASSERT_TRUE (pumpUntilIdle());
            auto* panel = dynamic_cast<SidePanelMain*> (m.getSidePanel().getContent());
            ASSERT_NE (panel, nullptr);
            panel->chineseToggle.triggerClick();
            ASSERT_TRUE (pumpUntilIdle());
            ASSERT_TRUE (m.isChinese());
        }
        ASSERT_EQ (TRANS ("Switch"), "Switch");
        for (auto& key : differing)
            EXPECT_EQ (TRANS (key), mappings[key]) << key;

        std::set<juce::String> shown;
        for (int id = DeviceModel::notConnected; id <= DeviceModel::modelCount; ++id)
        {
            choose (id);
            juce::StringArray texts;
            // The frame and the page of the model; the pages kept from earlier choices are theirs to check.
            std::function<void (const juce::Component&)> walk = [&] (const juce::Component& component)
            {
                addTexts (component, texts);
                for (auto* child : component.getChildren())
                    if (dynamic_cast<const EditorPage*> (child) == nullptr || child == m.pageOf (id))
                        walk (*child);
            };
            walk (m);
            for (auto& t : texts)
            {
                shown.insert (t);
                if (differing.count (t) != 0)
                    ADD_FAILURE() << DeviceModel::keyOf (id) << " shows the key \"" << t << "\"";
            }
        }
        for (auto* text : {"Switch", "Linear", "RETRIGGER", "Modulation"})
            EXPECT_EQ (shown.count (text), 1u) << text; // the texts of those keys were walked
        main = nullptr;
        ASSERT_TRUE (pumpUntilIdle());
    }
}
