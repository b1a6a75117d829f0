/*
 * Checks where the main component puts its children at different window sizes, with the expected
 * rectangles given as fractions of the window's width and height. checkAt resizes, lays out again
 * and compares each child's bounds with its fractions rounded to whole pixels. checkDevicePicture
 * checks that the device picture is fitted into its box without being distorted. The tests then
 * choose models and product ids through the fixture and check the header, page viewports, device
 * picture, keyboard outline and font sizes, some by scanning snapshots for near-white key pixels.
 * One test saves its snapshots as PNG files.
 */
#include "AppFixture.h"

#include "Pictures/PictureLibrary.h"

#include "Link/DeviceModel.h"
#include "Main/PageRegistry.h"

#include <map>

namespace
{
// One child and its expected x, y, width and height as fractions of the window: x and width scale
// with the window's width, y and height with its height.
struct Expect
{
    juce::Component* child;
    double x, y, w, h;
};

void checkAt (MainComponent& m, std::initializer_list<Expect> expects, int width, int height)
{
    m.setSize (width, height);
    // setSize only lays out when the size changes, so resized is called as well, which makes a
    // repeated check at the same size lay out again.
    m.resized();
    for (auto& e : expects)
    {
        // Rounds to the nearest pixel: at 1050 by 580 the read button's x of 0.015 gives 15.75, so
        // 16, and its y of 0.73 gives 423.4, so 423.
        auto round = [] (double v) { return (int)std::nearbyint (v); };
        const juce::Rectangle<int> want{round (width * e.x), round (height * e.y), round (width * e.w),
                                        round (height * e.h)};
        // The message names the child and the width, so a failure shows which child failed at
        // which of the sizes.
        EXPECT_EQ (e.child->getBounds(), want) << e.child->getName() << " " << e.child->getTitle() << " at " << width;
    }
}

// The device picture lies in its rectangle, centred, filling it in one direction, in the proportions
// of the picture it shows (never stretched out of shape).
void checkDevicePicture (MainComponent& m, double x, double y, double w, double h, int width, int height)
{
    m.setSize (width, height);
    m.resized();
    // The box the picture must fit, kept unrounded so the one-pixel tolerances below apply to the
    // exact fractions.
    const auto box = juce::Rectangle<double> (width * x, height * y, width * w, height * h);
    const auto got = insideOf (m).devicePicture().getBounds().toDouble();
    const auto image = insideOf (m).devicePicture().getImage();
    ASSERT_TRUE (image.isValid());
    const auto context =
        insideOf (m).devicePicture().getBounds().toString() + " in " + box.toString() + " at " + juce::String (width);
    // One pixel of slack on each side allows for the picture's bounds being whole pixels.
    EXPECT_TRUE (box.expanded (1.0).contains (got)) << context;
    EXPECT_NEAR (got.getCentreX(), box.getCentreX(), 1.0) << context;
    EXPECT_NEAR (got.getCentreY(), box.getCentreY(), 1.0) << context;
    // Fitting means one side matches the box within a pixel, while the other may be shorter
    // because the picture keeps its own proportions.
    EXPECT_TRUE (std::abs (got.getWidth() - box.getWidth()) <= 1.0 ||
                 std::abs (got.getHeight() - box.getHeight()) <= 1.0)
        << context;
    // The size the picture is drawn at is looked up by its name; the shown bounds must keep its
    // width-to-height ratio within 2 percent.
    const auto drawn = Pictures::sizeOf (Pictures::nameOf (image)).toDouble();
    EXPECT_NEAR (got.getWidth() / got.getHeight(), drawn.x / drawn.y, 0.02 * drawn.x / drawn.y) << context;
}
} // namespace

TEST_F (AppFixture, StandardLayoutAtDesignAndDoubleSize)
{
    auto& m = makeMain();
    choose (1);
    // At the design size the send button sits at 0.085 × 1050 = 89.25 and 0.73 × 580 = 423.4, with
    // width 68.25 and height 67.86, which round to 89, 423, 68 and 68.
    EXPECT_EQ (insideOf (m).sendButton().getBounds(), juce::Rectangle<int> (89, 423, 68, 68));
    // The design size and exactly double: the same fractions must hold at both, so these children
    // are not placed in fixed pixels.
    for (auto [w, h] : {std::pair{1050, 580}, {2100, 1160}})
        checkAt (m,
                 {
                     {&insideOf (m).readButton(), 0.015, 0.73, 0.065, 0.117},
                     {&insideOf (m).sendButton(), 0.085, 0.73, 0.065, 0.117},
                     {&insideOf (m).exportButton(), 0.015, 0.847, 0.065, 0.117},
                     {&insideOf (m).presetList(), 0.84, 0.7327, 0.1333, 0.1017},
                     {&insideOf (m).saveCloudPresetButton(), 0.91, 0.847, 0.065, 0.117},
                     {&insideOf (m).overviewStrip(), 0.159, 0.7327, 0.6742, 0.2293},
                     {&insideOf (m).logoButton(), 0.019, 0.0344, 0.148, 0.06},
                     {&insideOf (m).deviceSelector(), 0.1952, 0.0448, 0.2238, 0.0413},
                     {&insideOf (m).menuButton(), 0.9591, 0.0431, 0.0238, 0.0431},
                     {&insideOf (m).separatorLine(), 0.019, 0.1293, 0.9619, 0.0017},
                     {insideOf (m).pageViewport()[PageRegistry::indexOf (1)], 0, 0.0994, 0.999, 0.6247},
                     {m.findFrameChild ("KeyboardLine"), 0.2371, 0.7793, 0.54, 0.1379},
                     {m.findFrameChild ("keyboard100"), 0.234, 0.776, 0.545, 0.146},
                 },
                 w, h);
    for (auto [w, h] : {std::pair{1050, 580}, {2100, 1160}})
        checkDevicePicture (m, 0.1904, 0.762, 0.6142, 0.1724, w, h);

    // Pages sit in their viewports, which own their position; their size is the window's fraction.
    m.setSize (1050, 580);
    // Page 1 is 1260 wide at a window width of 1050, which is 1.2 times the window, and 370 high,
    // about 0.64 of 580.
    EXPECT_EQ (m.pageOf (1)->getBounds().getWidth(), 1260);
    EXPECT_EQ (m.pageOf (1)->getBounds().getHeight(), 370);
    // Page 10 is 1311 high at a window height of 580, so it is taller than the window itself.
    EXPECT_EQ (m.pageOf (10)->getHeight(), 1311);
}

TEST_F (AppFixture, PageViewsStartBelowTheHeaderWhereThePageStands)
{
    auto& m = makeMain();
    // Each listed model is chosen in turn and checked at the design size and at 1920 by 1061,
    // which has nearly the same proportions.
    for (const int id : {DeviceModel::wrenA, DeviceModel::heronA, DeviceModel::midgeTwo, DeviceModel::kestrel,
                         DeviceModel::osprey, DeviceModel::pipit, DeviceModel::ibisSeries})
    {
        choose (id);
        for (auto [w, h] : {std::pair{1050, 580}, {1920, 1061}})
        {
            SCOPED_TRACE (DeviceModel::keyOf (id) + " at " + juce::String (w));
            m.setSize (w, h);
            auto& view = *insideOf (m).pageViewport()[PageRegistry::indexOf (id)];
            ASSERT_TRUE (view.isVisible());
            // Only header controls that are visible and start left of the viewport's right edge
            // can overlap it; each of those must end above the viewport's top.
            for (juce::Component* c : std::initializer_list<juce::Component*>{
                     &insideOf (m).logoButton(), &insideOf (m).deviceSelector(), &insideOf (m).userIcon(),
                     &insideOf (m).userCenterButton(), &insideOf (m).userMenu(), &insideOf (m).menuButton(),
                     &insideOf (m).velocityCurveButton()})
                if (c->isVisible() && c->getX() < view.getRight())
                {
                    EXPECT_GE (view.getY(), c->getBottom()) << c->getName() << " " << c->getTitle();
                }

            // Unscrolled, the page stands where its fraction of the window puts it.
            const auto& row = *PageRegistry::rowOf (id);
            // The view is unscrolled, so the page's offset in the window is the viewport's
            // vertical fraction plus the page's own, times the window height.
            EXPECT_EQ (view.getViewPositionY(), 0);
            EXPECT_EQ (m.getLocalPoint (m.pageOf (id), juce::Point<int>()).y,
                       (int)std::nearbyint (h * (row.viewportArea.y + row.pageArea.y)));
        }
    }
}

TEST_F (AppFixture, WrenAPutsTheButtonsOnOneRow)
{
    auto& m = makeMain();
    // Model 2 lays out the bottom band differently: the buttons share y 0.808 in one row, and the
    // separator spans the full width.
    choose (2);
    for (auto [w, h] : {std::pair{1050, 580}, {2100, 1160}})
        checkAt (m,
                 {
                     {&insideOf (m).readButton(), 0.11, 0.808, 0.065, 0.117},
                     {&insideOf (m).sendButton(), 0.18, 0.808, 0.065, 0.117},
                     {&insideOf (m).importButton(), 0.32, 0.808, 0.065, 0.117},
                     {&insideOf (m).newCloudPresetButton(), 0.62, 0.808, 0.065, 0.117},
                     {&insideOf (m).presetList(), 0.76, 0.81, 0.1333, 0.1037},
                     {&insideOf (m).separatorLine(), 0, 0.732, 1, 0.0017},
                     {m.findFrameChild ("WrenA_Keyboard100"), 0.416, 0.8673, 0.172, 0.095},
                 },
                 w, h);
    checkDevicePicture (m, 0.4125, 0.759, 0.1782, 0.2084, 1050, 580);
}

TEST_F (AppFixture, DevicePictureFollowsModelAndProductId)
{
    auto& m = makeMain();
    struct Case
    {
        int id;
        const char* pid;
        double x, y, w, h;
    };
    // Models 10 and 12 appear with two product ids each and get different boxes, so the picture's
    // box depends on the product id as well as on the model.
    const Case cases[] = {
        {3, "", 0.2374, 0.745, 0.52, 0.21},        {6, "", 0.1654, 0.75, 0.66, 0.2},
        {9, "", 0.3439, 0.762, 0.3071, 0.1724},    {10, "6daa", 0.2704, 0.746, 0.4571, 0.205},
        {10, "6da9", 0.2939, 0.755, 0.4071, 0.19}, {12, "6de2", 0.192, 0.749, 0.61, 0.2},
        {12, "6de0", 0.2939, 0.755, 0.4071, 0.19}, {11, "6dcb", 0.194, 0.762, 0.608, 0.17},
    };
    for (auto& c : cases)
    {
        // The product id text is set before chooseAfresh so that choosing the model can read it
        // when it picks the picture.
        insideOf (m).devicePidText() = c.pid;
        chooseAfresh (c.id);
        checkDevicePicture (m, c.x, c.y, c.w, c.h, 1050, 580);
    }
    insideOf (m).devicePidText() = "6dab";
    chooseAfresh (10);
    // Product id 6dab, which has no box case above, still gets its Kestrel keyboard outline at a
    // checked place.
    checkAt (m, {{m.findFrameChild ("Kestrel_KeyboardLine"), 0.264, 0.816, 0.487, 0.101}}, 1050, 580);
    insideOf (m).devicePidText() = "6dcb";
    chooseAfresh (11);
    checkAt (m, {{m.findFrameChild ("Osprey_KeyboardLine"), 0.233, 0.8075, 0.56, 0.121}}, 1050, 580);
}

TEST_F (AppFixture, DevicePictureShowsItsKeyboardUnderTheKeyboardOutline)
{
    auto& m = makeMain();
    struct Case
    {
        int id;
        const char* pid;
        const char* outline;
    };
    const Case cases[] = {{1, "", "KeyboardLine"},
                          {10, "", "Kestrel_KeyboardLine"},
                          {10, "6dab", "Kestrel_KeyboardLine"},
                          {11, "6dcb", "Osprey_KeyboardLine"}};
    for (auto& c : cases)
    {
        insideOf (m).devicePidText() = c.pid;
        chooseAfresh (c.id);
        m.setSize (1050, 580);
        m.resized();
        auto* outline = m.findFrameChild (c.outline);
        ASSERT_NE (outline, nullptr) << c.outline;

        // Only the white keys are that light: their extent is the drawn keyboard.
        const auto shot =
            insideOf (m).devicePicture().createComponentSnapshot (insideOf (m).devicePicture().getLocalBounds());
        // The bounding box of every pixel whose three channels are all above 235; it starts empty,
        // so the first light pixel sets it and later ones widen it.
        juce::Rectangle<int> keys;
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = 0; x < shot.getWidth(); ++x)
                if (const auto p = shot.getPixelAt (x, y); p.getRed() > 235 && p.getGreen() > 235 && p.getBlue() > 235)
                    keys = keys.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : keys.getUnion ({x, y, 1, 1});
        // The outline's bounds are moved into the picture's own coordinates, where the snapshot's
        // pixels lie, before each edge is compared within 2 pixels.
        const auto expected = outline->getBounds() - insideOf (m).devicePicture().getPosition();
        EXPECT_NEAR (keys.getX(), expected.getX(), 2) << c.outline << " " << c.pid;
        EXPECT_NEAR (keys.getRight(), expected.getRight(), 2) << c.outline << " " << c.pid;
        EXPECT_NEAR (keys.getY(), expected.getY(), 2) << c.outline << " " << c.pid;
        EXPECT_NEAR (keys.getBottom(), expected.getBottom(), 2) << c.outline << " " << c.pid;
    }
}

TEST_F (AppFixture, NotConnectedLeavesTheBottomBandWhereTheLastModelPutIt)
{
    auto& m = makeMain();
    choose (2);
    // The send button's place under model 2 is kept so it can be compared after switching to not
    // connected.
    const auto before = insideOf (m).sendButton().getBounds();
    choose (0);
    m.setSize (1050, 580);
    // The buttons keep their place and take their pictures' size.
    EXPECT_EQ (insideOf (m).sendButton().getBounds(), before.withSize (136, 127));
    checkAt (m,
             {{&insideOf (m).noDeviceBanner(), 0.4142, 0.8275, 0.17, 0.0948},
              {&insideOf (m).noDeviceLabel(), 0.3523, 0.7068, 0.3047, 0.0517}},
             1050, 580);
    // In Chinese the caption's x is 0.3483 instead of 0.3523, with the same y, width and height.
    m.setLanguageFile (program.folder.getChildFile ("translate.zelt"));
    checkAt (m, {{&insideOf (m).noDeviceLabel(), 0.3483, 0.7068, 0.3047, 0.0517}}, 1050, 580);
}

// The text of every combo box of the frame and the Kestrel page, and the frame's own caption, grow with
// the window as the page's labels do.
TEST_F (AppFixture, ComboBoxAndCaptionTextScaleWithTheWindow)
{
    auto& m = makeMain();
    choose (DeviceModel::kestrel);
    // Collects the font height of each label inside each combo box that has a height, walking the
    // whole tree but skipping every editor page except Kestrel's.
    auto fonts = [&]
    {
        std::map<juce::String, float> heights;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            if (auto* box = dynamic_cast<juce::ComboBox*> (&c); box != nullptr && box->getHeight() > 0)
                for (auto* child : box->getChildren())
                    if (auto* label = dynamic_cast<juce::Label*> (child))
                        heights[box->getName() + "/" + box->getTextWhenNothingSelected() + "/" +
                                juce::String (heights.size())] = label->getFont().getHeight();
            for (auto* child : c.getChildren())
                if (dynamic_cast<EditorPage*> (child) == nullptr || child == m.pageOf (DeviceModel::kestrel))
                    walk (*child);
        };
        walk (m);
        heights["no device caption"] = insideOf (m).noDeviceLabel().getFont().getHeight();
        return heights;
    };
    const auto atDesign = fonts();
    m.setSize (1900, 1050);
    // Pumps the message loop so any layout posted by the resize has run before the fonts are read
    // again.
    ASSERT_TRUE (pumpUntilIdle());
    const auto large = fonts();
    // At least two entries, the caption and one combo label, so the comparison below cannot pass
    // on an empty map.
    ASSERT_GE (atDesign.size(), 2u);
    ASSERT_EQ (large.size(), atDesign.size());
    for (auto& [name, height] : atDesign)
        EXPECT_NEAR (large.at (name) / height, 1050.0 / 580.0, 0.08) << name;
}

// Every device picture shows its controller whole: each section's glow lies on the picture, no two
// sections sit on each other (a few pixels aside), and no key reaches the body's edge. Saved for a
// person to look at.
TEST_F (AppFixture, DevicePicturesShowEverySectionWholeOnTheBody)
{
    auto& m = makeMain();
    struct Case
    {
        int id;
        const char* pid;
    };
    // Every model id in turn; ids 10, 11 and 12 appear with several product ids each.
    const Case cases[] = {{1, ""},      {3, ""},      {4, ""},      {5, ""},      {6, ""},      {8, ""},
                          {9, ""},      {10, "6daa"}, {10, "6dab"}, {10, "6dbd"}, {10, "6da9"}, {11, "6dcb"},
                          {11, "6dc0"}, {12, "6de0"}, {12, "6de1"}, {12, "6de2"}, {2, ""}};
    const auto now = juce::Time::getCurrentTime();
    // Builds a mouse event at (2, 2) whose event and originator component are both c, so hover
    // enter and exit can be sent by hand.
    auto eventOn = [&] (juce::Component* c)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, c, c, now, {2.0f, 2.0f}, now, 1, false);
    };
    for (auto& c : cases)
    {
        const auto name = DeviceModel::keyOf (c.id) + juce::String (c.pid);
        SCOPED_TRACE (name);
        insideOf (m).devicePidText() = c.pid;
        chooseAfresh (c.id);
        m.setSize (1050, 580);
        // A glow may reach one pixel past the picture's bounds.
        const auto picture = insideOf (m).devicePicture().getBounds().expanded (1);

        const auto outlines = insideOf (m).shownSectionOutlines();
        ASSERT_FALSE (outlines.isEmpty());
        for (auto* o : outlines)
        {
            for (auto* other : outlines)
                if (other != o)
                {
                    // Two outlines may share a band up to 5 pixels thick in either direction;
                    // anything larger counts as one sitting on the other.
                    const auto both = o->getBounds().getIntersection (other->getBounds());
                    EXPECT_TRUE (both.getWidth() <= 5 || both.getHeight() <= 5)
                        << o->getName() << " on " << other->getName();
                }
            // Its glows, as hovering shows them.
            m.mouseEnter (eventOn (o));
            juce::Array<juce::Component*> glows;
            for (auto* p : insideOf (m).sectionPictures())
                glows.add (p);
            for (auto* p : insideOf (m).heronSectionPictures())
                glows.add (p);
            for (auto* p : glows)
            {
                if (p->isVisible())
                {
                    EXPECT_TRUE (picture.contains (p->getBounds()))
                        << o->getName() << " glow " << p->getBounds().toString();
                }
            }
            m.mouseExit (eventOn (o));
        }

        // Only the white keys are that light; the body's edge stays clear of them.
        const auto shot =
            insideOf (m).devicePicture().createComponentSnapshot (insideOf (m).devicePicture().getLocalBounds());
        // A two-pixel rim of the snapshot counts as the body's edge, and a near-white pixel there
        // means a key touches it.
        const auto inner = shot.getBounds().reduced (2);
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = 0; x < shot.getWidth(); ++x)
                if (const auto p = shot.getPixelAt (x, y);
                    !inner.contains (x, y) && p.getRed() > 235 && p.getGreen() > 235 && p.getBlue() > 235)
                {
                    ADD_FAILURE() << "a key at the edge, (" << x << ", " << y << ") of " << shot.getBounds().toString();
                    // Setting y past the last row and then breaking ends both loops, so one
                    // failure is reported per picture.
                    y = shot.getHeight();
                    break;
                }
        // The saved area is the picture with a margin of 24 pixels left and right and 12 above and
        // below, clipped to the window.
        const auto band =
            insideOf (m).devicePicture().getBounds().expanded (24, 12).getIntersection (m.getLocalBounds());
        // The snapshot is taken at twice the scale; the file name is the model key and product id,
        // with + spelled Plus and spaces removed.
        saveTestPng (m.createComponentSnapshot (band, true, 2.0f),
                     "device-picture-" + name.replace ("+", "Plus").removeCharacters (" ") + ".png");
    }
}
