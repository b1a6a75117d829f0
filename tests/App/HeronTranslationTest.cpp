#include "AppFixture.h"

#include "Link/DeviceModel.h"
#include "public/utils/Translations.h"
#include "Pages/Heron/Model/HeronBlock.h"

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

// Every text the Heron page passes through the translation has an entry in the Chinese file, through
// every scale and curve name it can show, on the model that names its curves after instruments and on
// one that does not. A translation that marks every literal of the sources tells which texts went through it.
TEST_F (AppFixture, EveryTranslatedTextOfTheHeronPageHasAChineseEntry)
{
    const auto chinese = Translations::load (program.folder.getChildFile ("translate.zelt"));
    ASSERT_NE (chinese, nullptr);
    const auto keys = chinese->getMappings().getAllKeys();

    auto marking = program.folder.getChildFile ("translate.zelt");
    ASSERT_TRUE (marking.replaceWithText (markingTranslation()));
    auto& m = makeMain();
    m.setLanguageFile (marking);

    juce::StringArray texts;
    std::function<void (const juce::Component&)> walk = [&] (const juce::Component& c)
    {
        addTexts (c, texts);
        for (auto* child : c.getChildren())
            walk (*child);
    };
    for (const int model : {DeviceModel::heronA, DeviceModel::heronD})
    {
        choose (model);
        auto* page = m.pageOf (model);
        ASSERT_NE (page, nullptr);
        auto* block = &insideOf (m).stores().get<HeronBlock> (model);
        for (int value = 0; value <= 17; ++value)
        {
            block->set (2, value);
            block->set (3, value);
            block->set (64, value % 3 + 1);
            m.refreshPageFromData();
            walk (*page);
        }
    }

    const std::regex marked (std::string (openMark) + "(.*?)" + closeMark);
    std::set<juce::String> translated;
    for (auto& t : texts)
    {
        const auto s = t.toStdString();
        for (std::sregex_iterator i (s.begin(), s.end(), marked), end; i != end; ++i)
            translated.insert (juce::String::fromUTF8 ((*i)[1].str().c_str()));
    }
    EXPECT_GT (translated.size(), 30u);
    for (auto& key : translated)
        if (!keys.contains (key) && key.containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
            ADD_FAILURE() << "no Chinese entry: \"" << key << "\"";
}
