/*
 * Checks, for each of four device models, that switching language on an open page leaves it
 * showing exactly what a page created in that language shows. The fixture's load writes the case's
 * block values and refreshes the page. Its texts walks the page's child tree through collect into
 * an ordered list of tagged strings, and its language loads a language file and waits for the app
 * to settle. The test reads the page in the starting language, after a switch and after switching
 * back. It then rebuilds the main window under another region, sets the language before loading,
 * and compares the lists position by position.
 */
#include "AppFixture.h"

#include "Link/DeviceModel.h"
#include "Pages/Midge/Model/MidgeBlock.h"
#include "Pages/MidgeTwo/Model/MidgeTwoBlock.h"
#include "Pages/WrenA/Model/WrenABlock.h"
#include "Pages/WrenB/Model/WrenBBlock.h"
#include "Pages/Midge/Model/MidgeBlock.h"
#include "Pages/MidgeTwo/Model/MidgeTwoBlock.h"
#include "Pages/WrenA/Model/WrenABlock.h"
#include "Pages/WrenB/Model/WrenBBlock.h"

#include <functional>

// A page read in one language and switched to the other shows what the same page built in that
// language from the same settings shows: every visible text, every item and every picture.
namespace
{
using Bytes = std::vector<std::pair<int, int>>;

struct Case
{
    const char* what;
    int model;
    // Each pair is an index and a value, written in order through the block's set, so a repeated
    // index keeps its last value.
    Bytes bytes; // settings that give value names, modes and boxes something to show
};

// Pictures are compared by their pixels, sampled.
juce::String fingerprint (const juce::Image& image)
{
    // An invalid image becomes "none", so two pages that both lack a picture compare equal without
    // reading pixels.
    if (!image.isValid())
        return "none";
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // Every third pixel in each direction is folded in by xor then multiply, so a 10x10 image
    // contributes the 16 pixels at x and y of 0, 3, 6 and 9; a change that falls only between
    // samples goes unnoticed.
    juce::uint64 hash = 1469598103934665603ull;
    for (int y = 0; y < data.height; y += 3)
        for (int x = 0; x < data.width; x += 3)
        {
            hash ^= data.getPixelColour (x, y).getARGB();
            hash *= 1099511628211ull;
        }
    // The size leads the string, so images of different sizes differ even where their samples
    // agree.
    return juce::String (image.getWidth()) + "x" + juce::String (image.getHeight()) + ":" +
           juce::String::toHexString ((juce::int64)hash);
}

// Walks from c up through its parents, stopping at page, and fails on the first hidden one; page's
// own visibility is never checked.
bool visibleWithin (const juce::Component& c, const juce::Component& page)
{
    for (auto* p = &c; p != nullptr && p != &page; p = p->getParentComponent())
        if (!p->isVisible())
            return false;
    return true;
}

// Depth-first in child order, so the list follows the component tree and two pages match only if
// their components are arranged alike; a hidden component drops its whole subtree.
void collect (const juce::Component& c, const juce::Component& page, juce::StringArray& out)
{
    if (!visibleWithin (c, page))
        return;
    // The component name keeps equal texts in differently named components apart.
    const auto tag = c.getName() + " ";
    if (auto* label = dynamic_cast<const juce::Label*> (&c))
        out.add (tag + "label " + label->getText());
    else if (auto* box = dynamic_cast<const juce::ComboBox*> (&c))
    {
        out.add (tag + "box " + box->getText());
        // Every item is listed, not just the selected one, so an untranslated entry in a closed
        // list is still caught.
        for (int i = 0; i < box->getNumItems(); ++i)
            out.add (tag + "item " + box->getItemText (i));
    }
    else if (auto* button = dynamic_cast<const juce::Button*> (&c))
        out.add (tag + "button " + button->getButtonText());
    else if (auto* picture = dynamic_cast<const juce::ImageComponent*> (&c))
        out.add (tag + "picture " + fingerprint (picture->getImage()));
    // A combo box's own label is read through the box.
    if (dynamic_cast<const juce::ComboBox*> (&c) == nullptr)
        for (auto* child : c.getChildren())
            collect (*child, page, out);
}

class WrenMidgeLanguage : public AppFixture, public ::testing::WithParamInterface<Case>
{
protected:
    // true picks translate.zelt and false picks translate_ES.zelt from the program folder; the
    // test passes false to switch back.
    juce::File file (bool chinese)
    {
        return program.folder.getChildFile (chinese ? "translate.zelt" : "translate_ES.zelt");
    }

    // Dereferenced without a check, so main must exist and hold a page for the case's model.
    EditorPage& page() { return *main->pageOf (GetParam().model); }

    // Selects the model, fills its block as a read would, refreshes and lets the page settle.
    void load()
    {
        choose (GetParam().model);
        auto& stores = insideOf (*main).stores();
        // Picked by model so one byte list can be written into whichever block type that model
        // uses; the lambdas hold stores by reference and are used only inside load.
        std::function<void (int, int)> set;
        const int id = GetParam().model;
        if (id == DeviceModel::wrenB)
            set = [&] (int i, int v) { stores.get<WrenBBlock>().set (i, v); };
        else if (id == DeviceModel::wrenA)
            set = [&] (int i, int v) { stores.get<WrenABlock>().set (i, v); };
        else if (id == DeviceModel::midge)
            set = [&] (int i, int v) { stores.get<MidgeBlock>().set (i, v); };
        else if (id == DeviceModel::midgeTwo)
            set = [&] (int i, int v) { stores.get<MidgeTwoBlock>().set (i, v); };
        // A model id outside the four leaves set empty; the assertion ends load only, which is why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE (set != nullptr);
        for (auto [i, v] : GetParam().bytes)
            set (i, v);
        // Refreshed once, after all values are in, and the pump lets deferred updates finish
        // before anything is read.
        main->refreshPageFromData();
        ASSERT_TRUE (pumpUntilIdle());
    }

    juce::StringArray texts()
    {
        juce::StringArray out;
        // Starting from the page's children leaves the page itself out of the list.
        for (auto* child : page().getChildren())
            collect (*child, page(), out);
        return out;
    }

    void language (bool chinese)
    {
        main->setLanguageFile (file (chinese));
        ASSERT_TRUE (pumpUntilIdle());
    }
};

void expectSame (const juce::StringArray& shown, const juce::StringArray& built)
{
    // Sizes must agree first, so the loop never indexes past the shorter list; each mismatch then
    // reports its position.
    ASSERT_EQ (shown.size(), built.size());
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ (shown[i], built[i]) << "item " << i;
}
} // namespace

TEST_P (WrenMidgeLanguage, ASwitchShowsWhatAPageBuiltInThatLanguageShows)
{
    Region::setForTesting ("US");
    makeMain();
    // Both windows get the same size so layout-driven visibility cannot make the lists differ.
    main->setSize (1050, 580);
    ASSERT_NO_FATAL_FAILURE (load());
    const auto english = texts();
    ASSERT_NO_FATAL_FAILURE (language (true));
    const auto switched = texts();
    ASSERT_NO_FATAL_FAILURE (language (false));
    const auto back = texts();

    // The first window is destroyed and the queue drained before the region changes, so nothing of
    // it survives into the second.
    main = nullptr;
    ASSERT_TRUE (pumpUntilIdle());
    Region::setForTesting ("CN");
    makeMain();
    main->setSize (1050, 580);
    // Here the language is set before load, so the page is filled while already in that language,
    // unlike the switch above.
    ASSERT_NO_FATAL_FAILURE (language (true));
    ASSERT_NO_FATAL_FAILURE (load());
    const auto chinese = texts();

    // Without this a language file that changed nothing would make every comparison below agree.
    EXPECT_NE (english, chinese); // the texts do change with the language
    {
        SCOPED_TRACE ("switched to Chinese");
        expectSame (switched, chinese);
    }
    {
        SCOPED_TRACE ("back to English");
        expectSame (back, english);
    }
}

// Each block sets every switch away from where a new page has it, a value name in every named row, the
// boxes to items, and the joystick's controller to pitch bend.
INSTANTIATE_TEST_SUITE_P (
    Pages, WrenMidgeLanguage,
    ::testing::Values (Case{"WrenB",
                            DeviceModel::wrenB,
                            {{0, 0},
                             {15, 1},
                             {16, 1},
                             {20, 2},
                             {24, 5},
                             {25, 2},
                             {29, 6},
                             {45, 2},
                             {47, 12},
                             {50, 4},
                             {51, 2},
                             {52, 8},
                             {53, 3},
                             {55, 0},
                             {56, 120},
                             {57, 0}}},
                       Case{"WrenA", DeviceModel::wrenA, {{0, 3},   {2, 11},  {12, 0},  {13, 61}, {77, 0},  {81, 1},
                                                          {141, 4}, {85, 1},  {142, 2}, {89, 1},  {94, 0},  {95, 4},
                                                          {96, 3},  {97, 6},  {101, 2}, {102, 9}, {104, 0}, {105, 3},
                                                          {106, 4}, {107, 1}, {108, 0}, {120, 1}}},
                       Case{"Midge",
                            DeviceModel::midge,
                            {{1, 1}, {7, 1}, {9, 4}, {12, 0}, {16, 1}, {17, 1}, {19, 3}, {2, 0}, {3, 1}, {5, 20}}},
                       Case{"MidgeTwo",
                            DeviceModel::midgeTwo,
                            {{1, 1},
                             {10, 1},
                             {28, 40},
                             {60, 1},
                             {76, 0},
                             {77, 1},
                             {81, 1},
                             {83, 4},
                             {86, 0},
                             {90, 1},
                             {91, 1},
                             {93, 5}}}),
    [] (const ::testing::TestParamInfo<Case>& p) { return std::string (p.param.what); });
