/*
 * Checks the Heron picture library used by the page. The first test requires each of the six
 * panels, plain and highlighted and in both languages, to resolve to a distinct picture of a fixed
 * size, and also fixes the sizes of the compact transport, the three row pictures and the Add and
 * Del pictures. The second test draws every one of these pictures onto a single sheet PNG for a
 * person to review.
 */
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "Pictures/HeronPictures.h"
#include "Pictures/PictureLibrary.h"

#include <set>

namespace
{
using namespace HeronPictures;
}

// Every picture the page shows exists at its size, and the two languages and states are distinct pictures.
TEST (HeronPictures, SizesAndVariants)
{
    // In every row of the table the Chinese picture is six pixels taller than the English one.
    struct Case
    {
        Panel panel;
        int width, chineseHeight, englishHeight;
    };
    const Case cases[] = {
        {Panel::keyboard, 756, 413, 407},   {Panel::xKnob, 756, 410, 404},  {Panel::pedals, 1134, 410, 404},
        {Panel::transport, 2730, 926, 920}, {Panel::knobs, 1800, 659, 653}, {Panel::wheels, 891, 662, 656},
    };
    std::set<juce::String> names;
    for (const auto& c : cases)
        for (const bool highlighted : {false, true})
            for (const bool chinese : {false, true})
            {
                const auto name = panelName (c.panel, highlighted, chinese);
                names.insert (name);
                EXPECT_EQ (Pictures::sizeOf (name),
                           juce::Point<int> (c.width, chinese ? c.chineseHeight : c.englishHeight))
                    << name;
            }
    // Six panels × two states × two languages make 24 names, so any two combinations that resolved
    // to the same picture would fail here.
    EXPECT_EQ (names.size(), 24u);
    // The compact transport picture is far shorter than the full one, which is 920 or 926 pixels
    // tall.
    for (const bool chinese : {false, true})
        EXPECT_LT (Pictures::sizeOf (panelName (Panel::transport, false, chinese, true)).y, 300);

    EXPECT_EQ (Pictures::sizeOf (rowName (Row::pedal)), juce::Point<int> (492, 398));
    EXPECT_EQ (Pictures::sizeOf (rowName (Row::button)), juce::Point<int> (240, 428));
    EXPECT_EQ (Pictures::sizeOf (rowName (Row::wheel)), juce::Point<int> (537, 318));
    EXPECT_EQ (Pictures::sizeOf (addName()), juce::Point<int> (120, 120));
    EXPECT_EQ (Pictures::sizeOf (delName()), juce::Point<int> (120, 120));
}

// A sheet of every Heron page picture for a person to look at.
TEST (HeronPictures, Sheet)
{
    // Four columns by eight rows give 32 cells for the 24 panel pictures, 2 compact transports and
    // 5 row and button pictures.
    constexpr int cellW = 700, cellH = 260, columns = 4;
    juce::Image sheet (juce::Image::RGB, cellW * columns, cellH * 8, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff303030));

    int cell = 0;
    auto draw = [&] (const juce::String& name)
    {
        const auto image = Pictures::get (name);
        // Inside this void lambda the assertion only returns from the lambda, so a missing picture
        // fails the test and its cell goes to the next name.
        ASSERT_TRUE (image.isValid()) << name;
        // Cell index to position: column cell % 4 and row cell / 4, so cell 5 starts at (700,
        // 260).
        const juce::Rectangle<float> area ((float)(cell % columns * cellW), (float)(cell / columns * cellH),
                                           (float)cellW, (float)cellH);
        // Each picture is fitted centred inside its cell with a 6-pixel margin.
        g.drawImage (image, area.reduced (6.0f), juce::RectanglePlacement::centred);
        ++cell;
    };
    for (int p = 0; p < panelCount; ++p)
        for (const bool highlighted : {false, true})
            for (const bool chinese : {false, true})
                draw (panelName ((Panel)p, highlighted, chinese));
    for (const bool chinese : {false, true})
        draw (panelName (Panel::transport, true, chinese, true));
    for (const auto& name : {rowName (Row::pedal), rowName (Row::button), rowName (Row::wheel), addName(), delName()})
        draw (name);
    EXPECT_TRUE (saveTestPng (sheet, "HeronPictures.png"));
}
