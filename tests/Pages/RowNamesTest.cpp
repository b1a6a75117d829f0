#include <gtest/gtest.h>

#include "MessagePump.h"
#include "Pages/Midge/Midge_MainControl.h"
#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"
#include "Pages/WrenA/WrenA_MainControl.h"
#include "Pages/WrenB/WrenB_MainControl.h"
#include "public/utils/Region.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace
{
enum class Page
{
    wrenA,
    wrenB,
    midge,
    midgeTwo
};

std::unique_ptr<juce::Component> make (Page p, PageContext& context)
{
    switch (p)
    {
    case Page::wrenA:
        return std::make_unique<WrenA_MainControl> (context);
    case Page::wrenB:
        return std::make_unique<WrenB_MainControl> (context);
    case Page::midge:
        return std::make_unique<Midge_MainControl> (context);
    case Page::midgeTwo:
        return std::make_unique<MidgeTwo_MainControl> (context);
    }
    return {};
}

const char* nameOf (Page p)
{
    const char* names[] = {"Wren A", "Wren B", "Midge", "Midge+"};
    return names[(int)p];
}

// What a page's children are called, and what its step buttons carry as id texts (never drawn).
struct Counts
{
    std::map<juce::String, int> names, texts;
};

Counts countsOf (juce::Component& page)
{
    Counts counts;
    for (auto* c : page.getChildren())
    {
        ++counts.names[c->getName()];
        if (auto* b = dynamic_cast<juce::ImageButton*> (c))
            ++counts.texts[b->getButtonText()];
    }
    return counts;
}

struct Named
{
    Page page;
    const char* name;
    int count;
};

// clang-format off
// Component names: every knob of a Wren A section shares one, each value label has its own, the touch
// strips' top ends one apart from their section's; the other pages name each row by the stem its names
// share, the transport's irregularly, and a transport switch's two captions by one name.
const Named names[] = {
    {Page::wrenA, "key_slider", 2}, {Page::wrenA, "knob_slider", 8}, {Page::wrenA, "pad_slider", 3},
    {Page::wrenA, "Transport_slider", 9}, {Page::wrenA, "touch_slider", 4}, {Page::wrenA, "arp_slider", 5},
    {Page::wrenA, "cv_slider", 6}, {Page::wrenA, "Controller_slider", 1}, {Page::wrenA, "Controller_Scale", 1},
    {Page::wrenA, "keyboard_channel_chfont", 1}, {Page::wrenA, "keyboard_Scale_font", 1},
    {Page::wrenA, "Knob_K1ch_chfont", 1}, {Page::wrenA, "Knob_K1ch_chfont3", 1},
    {Page::wrenA, "Knob_K1Number_font", 1}, {Page::wrenA, "Knob_K1Number_font2", 1},
    {Page::wrenA, "PAD_Pad_font", 1}, {Page::wrenA, "PAD_Number_font", 1}, {Page::wrenA, "PAD_channel_chfont", 1},
    {Page::wrenA, "transport_chfont", 1}, {Page::wrenA, "transport_chfont1", 1}, {Page::wrenA, "transport_chfont2", 1},
    {Page::wrenA, "transport_Numberfont", 1}, {Page::wrenA, "transport_Numberfont2", 1},
    {Page::wrenA, "transport_Scalefont", 1}, {Page::wrenA, "transport_Scalefont1", 1},
    {Page::wrenA, "transport_Scalefont2", 1},
    {Page::wrenA, "Touch__chfont", 1}, {Page::wrenA, "Touch__chfont1", 1}, {Page::wrenA, "Touch_Numberfont", 1},
    {Page::wrenA, "Touch_Numberfont1", 1}, {Page::wrenA, "Touch_NumberText127", 2},
    {Page::wrenA, "Arpegglo_Numberfont", 1}, {Page::wrenA, "Arpegglo_Numberfont1", 1},
    {Page::wrenA, "Arpegglo_Scalefont2", 1}, {Page::wrenA, "CV__chfont2", 1}, {Page::wrenA, "CV_Scalefont", 1},
    {Page::wrenA, "CV_Scalefont2", 1}, {Page::wrenA, "Controller_channel_chfont", 1},
    {Page::wrenA, "Controller_Scalefont", 1},
    {Page::wrenA, "keyOn", 1}, {Page::wrenA, "TransportOff", 1}, {Page::wrenA, "ControllerOn", 1},
    {Page::wrenA, "key3", 3},

    {Page::wrenB, "keyboard_slider", 1}, {Page::wrenB, "keyboard_sliderScale_font", 1},
    {Page::wrenB, "keyboard_sliderScale_Text", 1}, {Page::wrenB, "keyboard_sliderScale_del", 1},
    {Page::wrenB, "keyboard_slider_value", 1}, {Page::wrenB, "keyboard_value_font", 1},
    {Page::wrenB, "keyboard_value_Text127", 1}, {Page::wrenB, "keyboard_value_add", 1},
    {Page::wrenB, "keyboard_slider_ch", 1}, {Page::wrenB, "keyboard_slider_chfont", 1},
    {Page::wrenB, "keyboard_slider_chText16", 1}, {Page::wrenB, "keyboard_slider_add", 1},
    {Page::wrenB, "Slider_PlayChannel", 1}, {Page::wrenB, "Transport_slider_Channelfont", 1},
    {Page::wrenB, "Transport_slider_NumberText127", 1}, {Page::wrenB, "Transport_slider_StipNumberDel", 1},
    {Page::wrenB, "Transport_slider__StopScalefont", 1}, {Page::wrenB, "Transport_slider__RecordScaleAdd", 1},
    {Page::wrenB, "Transport_slider_RecordChannelText16", 1},
    {Page::wrenB, "Slider_XCC", 1}, {Page::wrenB, "TouchPad_slider_YCHText16", 1},
    {Page::wrenB, "Slider_K2CH", 1}, {Page::wrenB, "Slider_K1CH", 3}, {Page::wrenB, "TouchPad_slider_K2CCfont", 1},
    {Page::wrenB, "TouchPad_slider_K1CHDel", 1},
    // The three icons share the Play switch's captions' name.
    {Page::wrenB, "Transport_PlayMode", 5}, {Page::wrenB, "Transport_StopMode3", 2},
    {Page::wrenB, "Transport_RecordText", 1}, {Page::wrenB, "Transport_RecordDashend", 1},

    {Page::midge, "midgeOne_keyboard_slider_ch", 1}, {Page::midge, "midgeOne_keyboard_slider_chText1", 1},
    {Page::midge, "midgeOne_keyboard_slider_del", 1}, {Page::midge, "midgeOne_joyStick_Slider_XCC", 1},
    {Page::midge, "midgeOne_joyStick_slider_XCCText127", 1}, {Page::midge, "midgeOne_joyStick_slider_YCHfont", 1},
    {Page::midge, "Slider_RecordScale", 1}, {Page::midge, "Transport_slider_Scalefont", 1},
    {Page::midge, "Transport_slider_StopChannelAdd", 1}, {Page::midge, "Transport_PlayMode", 5},
    {Page::midge, "Transport_RecordMode4", 2},

    {Page::midgeTwo, "midgeTwo_knobs_Slider_K4CH", 1}, {Page::midgeTwo, "midgeTwo_pads_slider_padFont", 1},
    {Page::midgeTwo, "Transport_slider_StipNumberDel", 1},
};

// A step button's id text, and the rows whose step buttons carry it, by their value labels: a text ending
// "add"/"Add" on a button that steps its row up, "del"/"Del" down. No rows: the buttons of no value row
// (the count alone).
struct Texted
{
    Page page;
    const char* text;
    int count;
    std::vector<const char*> rows;
};

// Id texts: a Wren A channel's and CV number's buttons carry none and every knob's number buttons
// K1's; the Midge+ knobs' and pads' buttons share K1's; the transports' carry their names.
const std::vector<Texted> texts = {
    {Page::wrenA, "", 24, {}},
    {Page::wrenA, "keyboard_channel_add", 1, {"keyboard_channel_chfont"}},
    {Page::wrenA, "keyboard_Scale_del", 1, {"keyboard_Scale_font"}},
    {Page::wrenA, "Knob_K1Number_add", 4, {"Knob_K1Number_font", "Knob_K1Number_font1", "Knob_K1Number_font2", "Knob_K1Number_font3"}},
    {Page::wrenA, "PAD_Pad_add", 1, {"PAD_Pad_font"}},
    {Page::wrenA, "PAD_Number_del", 1, {"PAD_Number_font"}},
    {Page::wrenA, "PAD_channel_add", 1, {"PAD_channel_chfont"}},
    {Page::wrenA, "transport_Numberadd", 3, {"transport_Numberfont", "transport_Numberfont1", "transport_Numberfont2"}},
    {Page::wrenA, "transport_Numberdel", 3, {"transport_Numberfont", "transport_Numberfont1", "transport_Numberfont2"}},
    {Page::wrenA, "transport_Scaleadd", 3, {"transport_Scalefont", "transport_Scalefont1", "transport_Scalefont2"}},
    {Page::wrenA, "transport_Scaledel", 3, {"transport_Scalefont", "transport_Scalefont1", "transport_Scalefont2"}},
    {Page::wrenA, "Touch_Numberadd", 2, {"Touch_Numberfont", "Touch_Numberfont1"}},
    {Page::wrenA, "Touch_Numberdel", 2, {"Touch_Numberfont", "Touch_Numberfont1"}},
    {Page::wrenA, "Arpegglo_Numberadd", 2, {"Arpegglo_Numberfont", "Arpegglo_Numberfont1"}},
    {Page::wrenA, "Arpegglo_Scaledel", 3, {"Arpegglo_Scalefont", "Arpegglo_Scalefont1", "Arpegglo_Scalefont2"}},
    {Page::wrenA, "CV_Scaleadd", 4, {"CV_Scalefont", "CV_Scalefont1", "CV_Scalefont2", "Controller_Scalefont"}},
    {Page::wrenA, "Controller_channel_del", 1, {"Controller_channel_chfont"}},

    {Page::wrenB, "", 0, {}},
    {Page::wrenB, "Arp_slider_LSBCCAdd", 1, {}}, // the tempo's, which has no knob
    {Page::wrenB, "keyboard_sliderScale_add", 1, {"keyboard_sliderScale_font"}},
    {Page::wrenB, "keyboard_value_del", 1, {"keyboard_value_font"}},
    {Page::wrenB, "keyboard_slider_add", 1, {"keyboard_slider_chfont"}},
    {Page::wrenB, "keyboard_slider_del", 1, {"keyboard_slider_chfont"}},
    {Page::wrenB, "Transport_slider_StipNumberDel", 1, {"Transport_slider_StopNumberfont"}},
    {Page::wrenB, "Transport_slider__StopScaleAdd", 1, {"Transport_slider__StopScalefont"}},
    {Page::wrenB, "TouchPad_slider_XCHAdd", 1, {"TouchPad_slider_XCHfont"}},
    {Page::wrenB, "TouchPad_slider_K2CCDel", 1, {"TouchPad_slider_K2CCfont"}},

    {Page::midge, "", 0, {}},
    {Page::midge, "keyboard_slider_add", 1, {"midgeOne_keyboard_slider_chfont"}},
    {Page::midge, "keyboard_slider_del", 1, {"midgeOne_keyboard_slider_chfont"}},
    {Page::midge, "TouchPad_slider_YCCAdd", 1, {"midgeOne_joyStick_slider_YCCfont"}},
    {Page::midge, "Transport_slider_RecordNumberDel", 1, {"Transport_slider_RecordNumberfont"}},

    {Page::midgeTwo, "", 0, {}},
    {Page::midgeTwo, "keyboard_slider_add", 1, {"midgeTwo_keyboard_slider_chfont"}},
    {Page::midgeTwo, "keyboard_slider_del", 1, {"midgeTwo_keyboard_slider_chfont"}},
    {Page::midgeTwo, "TouchPad_slider_XCHDel", 1, {"midgeTwo_joyStick_slider_XCHfont"}},
    {Page::midgeTwo, "TouchPad_slider_K1CCAdd", 5, {"midgeTwo_knobs_slider_K1CCfont", "midgeTwo_knobs_slider_K2CCfont", "midgeTwo_knobs_slider_K3CCfont", "midgeTwo_knobs_slider_K4CCfont", "midgeTwo_pads_slider_CCfont"}},
    {Page::midgeTwo, "TouchPad_slider_K1CHDel", 6, {"midgeTwo_knobs_slider_K1CHfont", "midgeTwo_knobs_slider_K2CHfont", "midgeTwo_knobs_slider_K3CHfont", "midgeTwo_knobs_slider_K4CHfont", "midgeTwo_pads_slider_CHfont", "midgeTwo_pads_slider_padFont"}},
    {Page::midgeTwo, "Transport_slider__RecordScaleAdd", 1, {"Transport_slider__RecordScalefont"}},
    {Page::midgeTwo, "Transport_slider_StipNumberDel", 1, {"Transport_slider_StopNumberfont"}},
};
// clang-format on

// The value row whose step button `b` is: its knob, its value label and whether `b` is its "+".
struct StepOf
{
    juce::Slider* knob = nullptr;
    juce::Label* value = nullptr;
    bool up = false;
};

template <typename P> StepOf stepOf (juce::Component& c, const juce::ImageButton& b, int sectionCount)
{
    auto& page = dynamic_cast<P&> (c);
    for (int s = 0; s < sectionCount; ++s)
    {
        auto& r = page.rows ((typename P::Section)s);
        for (int row = 0; row < r.size(); ++row)
            if (r.addButtons[row] == &b || r.delButtons[row] == &b)
                return {r.sliders[row], r.values[row], r.addButtons[row] == &b};
    }
    return {};
}

StepOf stepOf (Page p, juce::Component& page, const juce::ImageButton& b)
{
    switch (p)
    {
    case Page::wrenA:
        return stepOf<WrenA_MainControl> (page, b, WrenARows::sectionCount);
    case Page::wrenB:
        return stepOf<WrenB_MainControl> (page, b, WrenBRows::sectionCount);
    case Page::midge:
        return stepOf<Midge_MainControl> (page, b, MidgeRows::sectionCount);
    case Page::midgeTwo:
        return stepOf<MidgeTwo_MainControl> (page, b, MidgeTwoRows::sectionCount);
    }
    return {};
}
} // namespace

// Every row widget carries its own name as each page's controller names it, and its step buttons their
// id texts: a count off by one is a widget named as another's. Each id text is tied to the buttons that
// carry it: each is the "+" (for a text ending add) or the "-" (del) of one of the rows the text names,
// and a click on it steps that row's knob that way; a "+" and "-" that carry each other's texts fail here.
TEST (RowNames, EachPageNamesItsRowsAsItsControllerDoes)
{
    Region::setForTesting ("US");
    for (const auto p : {Page::wrenA, Page::wrenB, Page::midge, Page::midgeTwo})
    {
        SimplePageContext context;
        auto page = make (p, context);
        ASSERT_TRUE (pumpUntilIdle());
        const auto counts = countsOf (*page);
        auto countOf = [] (const std::map<juce::String, int>& in, const char* key)
        { return in.count (key) != 0 ? in.at (key) : 0; };
        for (const auto& n : names)
        {
            if (n.page != p)
                continue;
            EXPECT_EQ (countOf (counts.names, n.name), n.count) << nameOf (p) << " \"" << n.name << "\"";
        }
        for (const auto& t : texts)
        {
            if (t.page != p)
                continue;
            SCOPED_TRACE (juce::String (nameOf (p)) + " text \"" + t.text + "\"");
            EXPECT_EQ (countOf (counts.texts, t.text), t.count);
            if (t.rows.empty())
                continue;
            ASSERT_EQ ((int)t.rows.size(), t.count);
            const bool up = juce::String (t.text).endsWithIgnoreCase ("add");
            ASSERT_TRUE (up || juce::String (t.text).endsWithIgnoreCase ("del"));
            std::multiset<juce::String> stepped;
            for (auto* c : page->getChildren())
            {
                auto* b = dynamic_cast<juce::ImageButton*> (c);
                if (b == nullptr || b->getButtonText() != t.text)
                    continue;
                const auto row = stepOf (p, *page, *b);
                ASSERT_NE (row.knob, nullptr) << b->getName() << " steps no row";
                stepped.insert (row.value->getName());
                EXPECT_EQ (row.up, up) << b->getName() << " of " << row.value->getName();
                // From the middle of its range, a click moves the knob one step the text's way.
                const double middle = std::round ((row.knob->getMinimum() + row.knob->getMaximum()) / 2);
                row.knob->setValue (middle, juce::dontSendNotification);
                b->triggerClick();
                ASSERT_TRUE (pumpUntilIdle());
                EXPECT_EQ (row.knob->getValue(), middle + (up ? 1 : -1)) << b->getName();
            }
            EXPECT_EQ (stepped, std::multiset<juce::String> (t.rows.begin(), t.rows.end()));
        }
    }
    Region::setForTesting ({});
}
