#include "AppFixture.h"
#include "TextFit.h"

#include "Link/DeviceModel.h"

namespace
{
struct TitledPage
{
    const char* name;
    int model;
    bool fixesItsTitles; // its pictures' titles keep the look of their own
};

constexpr TitledPage titledPages[] = {
    {"Pipit", DeviceModel::pipit, true},   {"Osprey", DeviceModel::osprey, true},
    {"Wren B", DeviceModel::wrenB, true},  {"Heron", DeviceModel::heronC, false},
    {"Wren A", DeviceModel::wrenA, false}, {"Midge+", DeviceModel::midgeTwo, false},
};
} // namespace

// The pages that leave their section titles open draw them alike: one font height for the window's
// size, within the heights of the titles the other pages fix, each title whole and centred on its
// section's top edge, in both languages, at the design size and at twice that.
TEST_F (AppFixture, SectionTitlesOfPagesThatLeaveThemOpenLookAlike)
{
    auto& m = makeMain();
    for (const char* file : {"translate_ES.zelt", "translate.zelt"})
    {
        m.setLanguageFile (program.folder.getChildFile (file));
        for (const int times : {1, 2})
        {
            float fixedLow = 1.0e6f, fixedHigh = 0.0f, openLow = 1.0e6f, openHigh = 0.0f;
            for (const auto& page : titledPages)
            {
                SCOPED_TRACE (juce::String (page.name) + ", " + file + ", " + juce::String (times) + "x");
                m.setSize (1050 * times, 580 * times);
                choose (page.model);
                const auto titles = findPictureTexts (*m.pageOf (page.model));
                ASSERT_FALSE (titles.empty());
                for (const auto& t : titles)
                {
                    (page.fixesItsTitles ? fixedLow : openLow) =
                        juce::jmin (page.fixesItsTitles ? fixedLow : openLow, t.smallestFont);
                    (page.fixesItsTitles ? fixedHigh : openHigh) =
                        juce::jmax (page.fixesItsTitles ? fixedHigh : openHigh, t.largestFont);
                    if (page.fixesItsTitles)
                        continue;
                    SCOPED_TRACE (t.picture);
                    EXPECT_TRUE (t.bounds.contains (t.ink)) << t.ink.toString() << " in " << t.bounds.toString();
                    EXPECT_NEAR (t.ink.getCentreX(), t.bounds.getCentreX(), 1.0f * (float)times);
                    EXPECT_LT (t.ink.getCentreY() - t.bounds.getY(), t.largestFont);
                }
            }
            SCOPED_TRACE (juce::String (file) + ", " + juce::String (times) + "x");
            EXPECT_LT (openHigh - openLow, 0.25f * (float)times);
            EXPECT_GE (openLow, fixedLow);
            EXPECT_LE (openHigh, fixedHigh);
        }
    }
}
