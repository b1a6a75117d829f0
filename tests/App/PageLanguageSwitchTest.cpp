#include "AppFixture.h"

#include "Account/Model/PresetValues.h"
#include "Link/DeviceModel.h"

namespace
{
// A page read from a block and then switched to another language must read as the same page built in
// that language from the same block: every value, caption and choice is captioned again.
class PageLanguageSwitch : public AppFixture, public ::testing::WithParamInterface<int>
{
protected:
    juce::File language (bool chinese) const
    {
        return program.folder.getChildFile (chinese ? "translate.zelt" : "translate_ES.zelt");
    }

    // Every text a person sees on the page: labels, buttons and boxes that are showing, by name.
    static juce::StringArray visibleTexts (const juce::Component& c)
    {
        juce::StringArray texts;
        if (!c.isVisible())
            return texts;
        const auto add = [&] (const juce::String& text)
        {
            if (text.isNotEmpty())
                texts.add (c.getName() + ": " + text);
        };
        if (auto* label = dynamic_cast<const juce::Label*> (&c))
            add (label->getText());
        else if (auto* button = dynamic_cast<const juce::Button*> (&c))
            add (button->getButtonText());
        else if (auto* box = dynamic_cast<const juce::ComboBox*> (&c))
            add (box->getText());
        for (auto* child : c.getChildren())
            texts.addArray (visibleTexts (*child));
        return texts;
    }

    juce::StringArray pageTexts() { return visibleTexts (*main->pageOf (GetParam())); }

    // A new program in `chinese`, the model chosen and `values` read into its page.
    void buildWith (bool chinese, const std::vector<int>& values)
    {
        main = nullptr;
        ASSERT_TRUE (pumpUntilIdle());
        makeMain();
        main->setLanguageFile (language (chinese));
        ASSERT_TRUE (pumpUntilIdle());
        choose (GetParam());
        read (values);
    }

    void read (const std::vector<int>& values)
    {
        auto& blocks = insideOf (*main).stores();
        ASSERT_TRUE (PresetValues::put (GetParam(), blocks, values));
        main->refreshPageFromData();
        ASSERT_TRUE (pumpUntilIdle());
    }

    void switchTo (bool chinese)
    {
        main->setLanguageFile (language (chinese));
        ASSERT_TRUE (pumpUntilIdle());
    }

    // The page's own block after construction, with every value that shows a word rather than a
    // number (off, pitch bend, global channel) kept as it is.
    std::vector<int> someBlock()
    {
        Region::setForTesting ("US");
        makeMain();
        choose (GetParam());
        return PresetValues::take (GetParam(), insideOf (*main).stores());
    }
};

void expectSameTexts (const juce::StringArray& shown, const juce::StringArray& expected)
{
    for (int i = 0; i < juce::jmax (shown.size(), expected.size()); ++i)
        if (shown[i] != expected[i])
            ADD_FAILURE() << "shown \"" << shown[i] << "\", built in that language \"" << expected[i] << "\"";
}
} // namespace

TEST_P (PageLanguageSwitch, ReadThenSwitchReadsAsThePageBuiltInThatLanguage)
{
    const auto values = someBlock();
    for (bool first : {false, true})
    {
        SCOPED_TRACE (first ? "Chinese first" : "English first");
        ASSERT_NO_FATAL_FAILURE (buildWith (!first, values));
        const auto other = pageTexts();
        ASSERT_NO_FATAL_FAILURE (buildWith (first, values));
        const auto built = pageTexts();
        ASSERT_NO_FATAL_FAILURE (switchTo (!first));
        const auto switched = pageTexts();
        expectSameTexts (switched, other);
        ASSERT_NO_FATAL_FAILURE (switchTo (first));
        expectSameTexts (pageTexts(), built);
    }
}

INSTANTIATE_TEST_SUITE_P (KitPages, PageLanguageSwitch,
                          ::testing::Values (DeviceModel::kestrel, DeviceModel::pipit, DeviceModel::osprey,
                                             DeviceModel::ibisSeries, DeviceModel::heronB),
                          [] (const ::testing::TestParamInfo<int>& p)
                          { return DeviceModel::keyOf (p.param).removeCharacters (" ").toStdString(); });
