#include "AppFixture.h"
#include "TextFit.h"

#include "Link/DeviceModel.h"

namespace
{
struct TitledPage
{
    const char* name;
    int model;
};

// Every page with section pictures but the Kestrel, whose titles have a size of their own.
constexpr TitledPage titledPages[] = {
    {"Pipit", DeviceModel::pipit},     {"Osprey", DeviceModel::osprey}, {"Wren B", DeviceModel::wrenB},
    {"Midge", DeviceModel::midge},     {"Heron", DeviceModel::heronC},  {"Wren A", DeviceModel::wrenA},
    {"Midge+", DeviceModel::midgeTwo},
};
} // namespace

// The section titles of these pages look alike: one font height for the window's size, each title whole
// and centred on its section's top edge, in both languages, at the design size and at twice that.
TEST_F (AppFixture, SectionTitlesOfThePagesLookAlike)
{
    auto& m = makeMain();
    for (const char* file : {"translate_ES.zelt", "translate.zelt"})
    {
        m.setLanguageFile (program.folder.getChildFile (file));
        for (const int times : {1, 2})
        {
            float low = 1.0e6f, high = 0.0f;
            for (const auto& page : titledPages)
            {
                SCOPED_TRACE (juce::String (page.name) + ", " + file + ", " + juce::String (times) + "x");
                m.setSize (1050 * times, 580 * times);
                choose (page.model);
                const auto titles = findPictureTexts (*m.pageOf (page.model));
                ASSERT_FALSE (titles.empty());
                for (const auto& t : titles)
                {
                    SCOPED_TRACE (t.picture);
                    low = juce::jmin (low, t.smallestFont);
                    high = juce::jmax (high, t.largestFont);
                    EXPECT_TRUE (t.bounds.contains (t.ink)) << t.ink.toString() << " in " << t.bounds.toString();
                    EXPECT_NEAR (t.ink.getCentreX(), t.bounds.getCentreX(), 1.0f * (float)times);
                    EXPECT_LT (t.ink.getCentreY() - t.bounds.getY(), t.largestFont);
                }
            }
            SCOPED_TRACE (juce::String (file) + ", " + juce::String (times) + "x");
            EXPECT_LT (high - low, 0.1f * (float)times) << low << " to " << high;
        }
    }
}
