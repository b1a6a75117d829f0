#include <gtest/gtest.h>

#include "MessagePump.h"
#include "Pages/Heron/Heron_MainControl.h"
#include "Pages/Ibis/IbisSeries_MainControl.h"
#include "Pages/Kestrel/Kestrel_MainControl.h"
#include "Pages/Midge/Midge_MainControl.h"
#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"
#include "Pages/Osprey/Osprey_MainControl.h"
#include "Pages/Pipit/Pipit_MainControl.h"
#include "Pages/WrenA/WrenA_MainControl.h"
#include "Pages/WrenB/WrenB_MainControl.h"
#include "Widgets/BackdropLabelLookAndFeel.h"
#include "Widgets/ChannelSliderLookAndFeel.h"
#include "Widgets/ComboboxLookAndFeel.h"
#include "Widgets/CyanButtonLookAndFeel.h"
#include "Widgets/KestrelSliderLookAndFeel.h"
#include "Widgets/ModSliderLookAndFeel.h"
#include "Widgets/NoteSliderLookAndFeel.h"
#include "Widgets/NumberSliderLookAndFeel.h"
#include "Widgets/OVSliderLookAndFeel.h"
#include "Widgets/OrderSliderLookAndFeel.h"
#include "Widgets/PadSliderLookAndFeel.h"
#include "Widgets/RangeSliderLookAndFeel.h"
#include "Widgets/RateSliderLookAndFeel.h"
#include "Widgets/ScaleSliderLookAndFeel.h"
#include "Widgets/SliderLookAndFeel.h"
#include "Widgets/SlidertoLookAndFeel.h"
#include "Widgets/SwitchButton.h"
#include "Widgets/TextbuttonLookAndFeel.h"
#include "Widgets/UpSliderLookAndFeel.h"
#include "public/utils/Region.h"

#include <algorithm>
#include <functional>
#include <set>

namespace
{
// The look classes a widget can draw through, by the name the pages' owner table gives them.
template <typename Look> bool is (const juce::LookAndFeel& l)
{
    return dynamic_cast<const Look*> (&l) != nullptr;
}

struct LookName
{
    const char* name;
    bool (*matches) (const juce::LookAndFeel&);
};

const LookName lookNames[] = {
    {"Textbutton", is<TextbuttonLookAndFeel>},
    {"ChannelSlider", is<ChannelSliderLookAndFeel>},
    {"Combobox", is<ComboboxLookAndFeel>},
    {"ScaleSlider", is<ScaleSliderLookAndFeel>},
    {"KestrelSlider", is<KestrelSliderLookAndFeel>},
    {"UpSlider", is<UpSliderLookAndFeel>},
    {"NumberSlider", is<NumberSliderLookAndFeel>},
    {"RateSlider", is<RateSliderLookAndFeel>},
    {"ModSlider", is<ModSliderLookAndFeel>},
    {"RangeSlider", is<RangeSliderLookAndFeel>},
    {"OrderSlider", is<OrderSliderLookAndFeel>},
    {"PadSlider", is<PadSliderLookAndFeel>},
    {"NoteSlider", is<NoteSliderLookAndFeel>},
    {"OVSlider", is<OVSliderLookAndFeel>},
    {"Slider", is<SliderLookAndFeel>},
    {"Sliderto", is<SlidertoLookAndFeel>},
    {"Slider33", is<BackdropLabelLookAndFeel>},
    {"HeronUpSlider", is<CyanButtonLookAndFeel>},
};

juce::String nameOf (const juce::LookAndFeel& l)
{
    for (auto& n : lookNames)
        if (n.matches (l))
            return n.name;
    return typeid (l).name();
}

// Every look a widget of the page draws through, the default (the page's font look) left out.
std::set<juce::String> looksUsed (juce::Component& page)
{
    std::set<juce::String> used;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        auto& look = c.getLookAndFeel();
        if (&look != &juce::LookAndFeel::getDefaultLookAndFeel())
            used.insert (nameOf (look));
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (page);
    return used;
}

struct Owner
{
    const char* page;
    std::unique_ptr<juce::Component> (*make) (PageContext&);
    std::set<juce::String> owned;
};

template <typename Page> std::unique_ptr<juce::Component> make (PageContext& c)
{
    return std::make_unique<Page> (c);
}

struct EnglishRegion
{
    EnglishRegion() { Region::setForTesting ("US"); }
    ~EnglishRegion()
    {
        Region::setForTesting ({});
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }
};
} // namespace

// A page draws through exactly the looks it owns: a widget given another page's look draws the other
// page's knob or label, and a look the page owns that no widget draws through leaves a widget drawn
// the framework's way. The pages' own member lists hold where the catalogue of looks names more: no
// widget of the Pipit draws through a combo box or curve button look, of the Wren B through the text
// button look, of the Wren A through the cyan button look.
TEST (PageLooks, EachPageDrawsThroughTheLooksItOwns)
{
    const Owner owners[] = {
        {"Pipit", make<Pipit_MainControl>, {"Textbutton", "ScaleSlider", "KestrelSlider", "Slider33"}},
        {"Ibis", make<IbisSeries_MainControl>, {"Textbutton", "Combobox"}},
        {"Midge+",
         make<MidgeTwo_MainControl>,
         {"ChannelSlider", "ScaleSlider", "UpSlider", "NumberSlider", "RangeSlider", "OrderSlider"}},
        {"Heron", make<Heron_MainControl>, {"Textbutton", "Combobox", "Slider", "Slider33", "HeronUpSlider"}},
        {"Wren B",
         make<WrenB_MainControl>,
         {"ChannelSlider", "ScaleSlider", "UpSlider", "NumberSlider", "OrderSlider"}},
        {"Wren A",
         make<WrenA_MainControl>,
         {"ChannelSlider", "ScaleSlider", "UpSlider", "NumberSlider", "RateSlider", "ModSlider", "RangeSlider",
          "OrderSlider", "PadSlider", "NoteSlider", "OVSlider"}},
        {"Midge", make<Midge_MainControl>, {"ChannelSlider", "ScaleSlider", "UpSlider", "NumberSlider", "OrderSlider"}},
        {"Kestrel", make<Kestrel_MainControl>, {"Combobox", "ScaleSlider", "KestrelSlider"}},
        {"Osprey", make<Osprey_MainControl>, {"ScaleSlider", "KestrelSlider"}},
    };
    EnglishRegion region;
    for (auto& owner : owners)
    {
        SimplePageContext context;
        auto page = owner.make (context);
        page->setSize (1260, 986);
        page->setVisible (true); // a page makes some widgets only while it shows
        const auto used = looksUsed (*page);
        for (auto& look : used)
            EXPECT_EQ (owner.owned.count (look), 1u) << owner.page << " draws through " << look;
        for (auto& look : owner.owned)
            EXPECT_EQ (used.count (look), 1u) << owner.page << " draws nothing through " << look;
    }
}

// Every page holds its switches, so many lying and so many standing, each thumb drawn in the accent its
// page's style word gives: the Wren pages orange, the Midge pages red-orange, the Kestrel and Osprey
// their own orange, the Pipit and Heron cyan; the Ibis page has none. A switch built in another
// page's style draws its thumb in that page's colour.
TEST (PageLooks, EachPageHoldsItsSwitchesInItsOwnAccent)
{
    struct Case
    {
        const char* page;
        std::unique_ptr<juce::Component> (*make) (PageContext&);
        int horizontal, vertical;
        juce::uint32 accent;
    };
    const Case cases[] = {
        {"Pipit", make<Pipit_MainControl>, 6, 2, 0xff00eaff},
        {"Midge+", make<MidgeTwo_MainControl>, 8, 1, 0xffee5712},
        {"Heron", make<Heron_MainControl>, 6, 3, 0xff00eaff},
        {"Wren B", make<WrenB_MainControl>, 9, 0, 0xffde7200},
        {"Wren A", make<WrenA_MainControl>, 10, 3, 0xffde7200},
        {"Midge", make<Midge_MainControl>, 7, 0, 0xffee5712},
        {"Kestrel", make<Kestrel_MainControl>, 0, 14, 0xffff7300},
        {"Osprey", make<Osprey_MainControl>, 0, 5, 0xffff7300},
        {"Ibis", make<IbisSeries_MainControl>, 0, 0, 0},
    };
    EnglishRegion region;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.page);
        SimplePageContext context;
        auto page = c.make (context);
        page->setSize (1260, 986);
        page->setVisible (true);
        ASSERT_TRUE (pumpUntilIdle());
        std::vector<jux::SwitchButton*> switches;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& parent)
        {
            for (auto* child : parent.getChildren())
            {
                if (auto* sw = dynamic_cast<jux::SwitchButton*> (child))
                    switches.push_back (sw);
                walk (*child);
            }
        };
        walk (*page);
        const auto vertical = std::count_if (switches.begin(), switches.end(),
                                             [] (jux::SwitchButton* sw) { return sw->isVerticalSwitch(); });
        EXPECT_EQ ((int)switches.size() - (int)vertical, c.horizontal);
        EXPECT_EQ ((int)vertical, c.vertical);
        // As drawn: each thumb's middle, once a paint has sent every thumb to where its state puts it.
        auto restOf = [] (jux::SwitchButton& sw) {
            return jux::SwitchButton::thumbBounds (sw.getWidth(), sw.getHeight(), sw.isVerticalSwitch(),
                                                   sw.getToggleState());
        };
        for (auto* sw : switches)
            sw->createComponentSnapshot (sw->getLocalBounds());
        ASSERT_TRUE (pumpUntil (
            [&]
            {
                return std::all_of (switches.begin(), switches.end(),
                                    [&] (jux::SwitchButton* sw) { return sw->getThumb().getBounds() == restOf (*sw); });
            }));
        for (auto* sw : switches)
        {
            SCOPED_TRACE (sw->getName() + " at " + sw->getBounds().toString());
            EXPECT_EQ (sw->getThumb().findColour (jux::SwitchButton::switchColourId), juce::Colour (c.accent));
            const auto rest = restOf (*sw);
            if (rest.getWidth() < 4 || rest.getHeight() < 4)
                continue;
            const auto shot = sw->createComponentSnapshot (sw->getLocalBounds());
            EXPECT_EQ (shot.getPixelAt (rest.getCentreX(), rest.getCentreY()), juce::Colour (c.accent));
        }
    }
}

// The value knobs of these pages are solid bands: every rotary slider draws through the Kestrel knob.
TEST (PageLooks, PipitAndOspreyKnobsAreSolidBands)
{
    EnglishRegion region;
    for (auto* makePage : {make<Pipit_MainControl>, make<Osprey_MainControl>})
    {
        SimplePageContext context;
        auto page = makePage (context);
        int knobs = 0;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            if (auto* s = dynamic_cast<juce::Slider*> (&c); s != nullptr && s->isRotary())
            {
                ++knobs;
                EXPECT_EQ (nameOf (s->getLookAndFeel()), "KestrelSlider") << s->getName();
            }
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (*page);
        EXPECT_GT (knobs, 10);
    }
}

// A channel knob gives the low channels more of its travel: 10 stands at its middle, so 8 shows at about
// 0.36 of the way round (0.47 on a linear knob). Only the Wren A's touch strip and input channels turn
// evenly. Channel knobs are the knobs that end at 16 and start at 0 or 1.
TEST (PageLooks, ChannelKnobsSkewAboutTen)
{
    struct Case
    {
        const char* page;
        std::unique_ptr<juce::Component> (*make) (PageContext&);
        int skewed, even;
    };
    const Case cases[] = {
        {"Heron", make<Heron_MainControl>, 16, 0},
        {"Wren B", make<WrenB_MainControl>, 8, 0},
        {"Midge", make<Midge_MainControl>, 6, 0},
        {"Wren A", make<WrenA_MainControl>, 9, 3},
    };
    EnglishRegion region;
    for (auto& c : cases)
    {
        SimplePageContext context;
        auto page = c.make (context);
        int skewed = 0, even = 0;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& w)
        {
            if (auto* s = dynamic_cast<juce::Slider*> (&w);
                s != nullptr && s->isRotary() && s->getMaximum() == 16.0 && s->getMinimum() <= 1.0)
            {
                const auto at8 = s->valueToProportionOfLength (8.0);
                const auto at10 = s->valueToProportionOfLength (10.0);
                if (std::abs (at8 - 0.36) < 0.01 && std::abs (at10 - 0.5) < 1.0e-6)
                    ++skewed;
                else if (std::abs (at8 - (8.0 - s->getMinimum()) / (16.0 - s->getMinimum())) < 1.0e-6)
                    ++even;
                else
                    ADD_FAILURE() << c.page << ": " << w.getName() << " puts 8 at " << at8;
            }
            for (auto* child : w.getChildren())
                walk (*child);
        };
        walk (*page);
        EXPECT_EQ (skewed, c.skewed) << c.page;
        EXPECT_EQ (even, c.even) << c.page;
    }
}

namespace
{
// How many of a knob's pixels, turned to its top, are drawn in `colour`: blends with the ground never
// come within a few steps of another accent.
int pixelsIn (juce::Slider& knob, juce::Colour colour)
{
    knob.setValue (knob.getMaximum(), juce::dontSendNotification);
    const auto image = knob.createComponentSnapshot (knob.getLocalBounds());
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (std::abs (c.getRed() - colour.getRed()) <= 3 && std::abs (c.getGreen() - colour.getGreen()) <= 3 &&
                std::abs (c.getBlue() - colour.getBlue()) <= 3)
                ++count;
        }
    return count;
}

juce::Slider* knobNamed (juce::Component& page, const juce::String& name)
{
    for (auto* c : page.getChildren())
        if (auto* s = dynamic_cast<juce::Slider*> (c); s != nullptr && c->getName() == name)
            return s;
    return nullptr;
}
} // namespace

// Each kind of knob draws through its own look, in its page's accent: orange on the Wren pages,
// red-orange on the Midge pages. A knob given a neighbour's look, or a look left in the other accent,
// draws another knob.
TEST (PageLooks, EachKnobDrawsItsLookInItsPagesAccent)
{
    const juce::Colour orange{0xffde7200}, redOrange{0xffee5712};
    struct Case
    {
        const char* page;
        std::unique_ptr<juce::Component> (*make) (PageContext&);
        const char* knob; // the first knob of the page by this name
        const char* look;
        juce::Colour accent; // transparent: the look has no accent of its own
    };
    const Case cases[] = {
        {"Wren B", make<WrenB_MainControl>, "keyboard_slider", "ScaleSlider", {}},
        {"Wren B", make<WrenB_MainControl>, "keyboard_slider_ch", "ChannelSlider", orange},
        {"Wren B", make<WrenB_MainControl>, "Slider_PlayScale", "OrderSlider", orange},
        {"Wren B", make<WrenB_MainControl>, "Slider_K1CC", "NumberSlider", orange},
        {"Midge", make<Midge_MainControl>, "midgeOne_keyboard_slider_ch", "ChannelSlider", redOrange},
        {"Midge", make<Midge_MainControl>, "midgeOne_joyStick_Slider_XCC", "NumberSlider", redOrange},
        {"Midge", make<Midge_MainControl>, "Slider_RecordScale", "OrderSlider", redOrange},
        {"Midge+", make<MidgeTwo_MainControl>, "midgeTwo_knobs_Slider_K1CH", "ChannelSlider", redOrange},
        {"Midge+", make<MidgeTwo_MainControl>, "midgeTwo_pads_Slider_CC", "NumberSlider", redOrange},
        {"Midge+", make<MidgeTwo_MainControl>, "midgeTwo_pads_Slider_pad", "RangeSlider", redOrange},
        {"Midge+", make<MidgeTwo_MainControl>, "Slider_StopScale", "OrderSlider", redOrange},
        {"Wren A", make<WrenA_MainControl>, "key_slider", "ChannelSlider", orange},
        {"Wren A", make<WrenA_MainControl>, "pad_slider", "PadSlider", {}},
        {"Wren A", make<WrenA_MainControl>, "Controller_Scale", "RangeSlider", orange},
    };
    EnglishRegion region;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.page) + " " + c.knob);
        SimplePageContext context;
        auto page = c.make (context);
        page->setSize (1260, 986);
        auto* knob = knobNamed (*page, c.knob);
        ASSERT_NE (knob, nullptr);
        EXPECT_EQ (nameOf (knob->getLookAndFeel()), c.look);
        if (c.accent.isTransparent())
            continue;
        EXPECT_GT (pixelsIn (*knob, c.accent), 10);
        EXPECT_EQ (pixelsIn (*knob, c.accent == orange ? redOrange : orange), 0);
    }
}

// A step button's picture, the disc drawn in the middle of its box, lies in front of every widget over
// it: an end label in front would cover its sign and take the presses meant for it.
TEST (PageLooks, NothingLiesOverAStepButtonsPicture)
{
    struct Case
    {
        const char* page;
        std::unique_ptr<juce::Component> (*make) (PageContext&);
        int width, height;
    };
    const Case cases[] = {
        {"Wren A", make<WrenA_MainControl>, 1050, 725},
        {"Wren B", make<WrenB_MainControl>, 1260, 370},
        {"Midge", make<Midge_MainControl>, 1260, 370},
        {"Midge+", make<MidgeTwo_MainControl>, 1260, 592},
    };
    EnglishRegion region;
    for (const auto& c : cases)
    {
        SimplePageContext context;
        auto page = c.make (context);
        for (const int times : {1, 2})
        {
            page->setSize (c.width * times, c.height * times);
            const auto children = page->getChildren();
            for (int i = 0; i < children.size(); ++i)
            {
                auto* button = dynamic_cast<juce::ImageButton*> (children[i]);
                if (button == nullptr || !button->isVisible())
                    continue;
                const auto box = button->getBounds();
                const auto disc = box.withSizeKeepingCentre (juce::jmin (box.getWidth(), box.getHeight()),
                                                             juce::jmin (box.getWidth(), box.getHeight()));
                for (int j = i + 1; j < children.size(); ++j)
                    EXPECT_FALSE (children[j]->isVisible() && children[j]->getBounds().intersects (disc))
                        << c.page << ", " << times << "x: " << children[j]->getName() << " at "
                        << children[j]->getBounds().toString() << " over " << button->getName() << " at "
                        << box.toString();
            }
        }
    }
}

namespace
{
// Where each label of the page stands, how large its font is and how far its text is inset.
juce::StringArray labelLayout (juce::Component& page)
{
    juce::StringArray lines;
    for (auto* c : page.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (c); l != nullptr && l->isVisible())
            lines.add (l->getName() + " \"" + l->getText() + "\" " + l->getBounds().toString() + " font " +
                       juce::String (l->getFont().getHeight(), 3) + " inset " +
                       l->getBorderSize().subtractedFrom (l->getLocalBounds()).toString());
    return lines;
}

template <typename Page> std::function<void (juce::Component&)> act (void (*f) (Page&))
{
    return [f] (juce::Component& c) { f (dynamic_cast<Page&> (c)); };
}
} // namespace

// A change that gives a caption another text or shows other widgets leaves every label where, as large
// and as inset as laying the page out afresh would: a caption never jumps when the window is next resized.
TEST (PageLooks, AChangeLeavesTheLayoutAFreshLayoutGives)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<juce::Component> (*make) (PageContext&);
        int width, height;
        std::function<void (juce::Component&)> change;
    };
    using MT = MidgeTwo_MainControl;
    using M = Midge_MainControl;
    using WB = WrenB_MainControl;
    using WA = WrenA_MainControl;
    const Case cases[] = {
        {"Midge+ axis", make<MT>, 1260, 592,
         act<MT> ([] (MT& p) { p.switchButton (MT::Switch::joystickAxis).triggerClick(); })},
        {"Midge+ pitch bend", make<MT>, 1260, 592,
         act<MT> (
             [] (MT& p)
             {
                 p.switchButton (MT::Switch::joystickAxis).setToggleState (false, juce::sendNotificationSync);
                 p.rows (MT::Section::joystick).sliders[0]->setValue (128, juce::sendNotificationSync);
             })},
        {"Midge+ pads on controllers", make<MT>, 1260, 592,
         act<MT> ([] (MT& p) { p.switchButton (MT::Switch::padMode).triggerClick(); })},
        {"Midge+ Stop on controllers", make<MT>, 1260, 592,
         act<MT> ([] (MT& p) { p.switchButton (MT::Switch::stopKind).triggerClick(); })},
        {"Midge axis", make<M>, 1260, 370,
         act<M> ([] (M& p) { p.switchOf (M::Switch::upDown).button.triggerClick(); })},
        {"Midge pitch bend", make<M>, 1260, 370,
         act<M> (
             [] (M& p)
             {
                 p.switchOf (M::Switch::upDown).button.setToggleState (false, juce::sendNotificationSync);
                 p.rows (M::Section::joystick).sliders[0]->setValue (128, juce::sendNotificationSync);
             })},
        {"Midge Stop on controllers", make<M>, 1260, 370,
         act<M> ([] (M& p) { p.switchOf (M::Switch::stopMode).button.triggerClick(); })},
        {"Wren B texts refreshed", make<WB>, 1260, 370, act<WB> ([] (WB& p) { p.refreshTexts(); })},
        {"Wren B Stop on controllers", make<WB>, 1260, 370,
         act<WB> ([] (WB& p) { p.switchOf (WB::Switch::stopMode).button.triggerClick(); })},
        {"Wren B fixed velocity", make<WB>, 1260, 370,
         act<WB> ([] (WB& p) { p.switchOf (WB::Switch::fixedVelocity).button.triggerClick(); })},
        {"Wren A Stop on controllers", make<WA>, 1050, 725,
         act<WA> ([] (WA& p) { p.switchButton (WA::Switch::stopMode).triggerClick(); })},
        {"Wren A pads on controllers", make<WA>, 1050, 725,
         act<WA> ([] (WA& p) { p.switchButton (WA::Switch::padType).triggerClick(); })},
        {"Wren A pitch strip", make<WA>, 1050, 725,
         act<WA> ([] (WA& p) { p.switchButton (WA::Switch::touchMode).triggerClick(); })},
    };
    EnglishRegion region;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SimplePageContext context;
        auto page = c.make (context);
        page->setSize (c.width, c.height);
        ASSERT_TRUE (pumpUntilIdle());
        c.change (*page);
        ASSERT_TRUE (pumpUntilIdle());
        const auto changed = labelLayout (*page);
        page->setSize (2 * c.width, 2 * c.height);
        page->setSize (c.width, c.height);
        const auto fresh = labelLayout (*page);
        ASSERT_EQ (changed.size(), fresh.size());
        for (int i = 0; i < changed.size(); ++i)
            EXPECT_EQ (changed[i], fresh[i]);
    }
}
