/*
 * Tests the custom look-and-feel classes by attaching each one to a real JUCE control, painting it
 * into an image with a snapshot, and probing pixels and colour lookups against expected values.
 * Styled owns both the look and the control, and detaches the look before either is destroyed.
 * make<Look> builds factories so that every case and loop pass gets a fresh look, and it sets
 * useAlternateAccent only on classes that have that member, which HasAccentFlag detects.
 * countInRing and near allow for anti-aliased edges, and drawMenu paints popup rows by calling the
 * look's own methods. Most tests also save their snapshots side by side with sheetOf and save, for
 * a person to compare by eye.
 */
#include "MessagePump.h"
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
#include "Widgets/TextbuttonLookAndFeel.h"
#include "Widgets/UpSliderLookAndFeel.h"
#include "Widgets/WidgetDrawing.h"

#include <gtest/gtest.h>

namespace
{
// Packed ARGB values with full alpha, which the tests use as expected arc, fill and caption
// colours; comparisons against them are exact unless they go through near.
constexpr juce::uint32 cyan = 0xff00eaff, orange = 0xffde7200, redOrange = 0xffee5712, kestrelOrange = 0xffff7300;

// The name gets ".png" appended here, so callers pass a bare name such as "knobs".
void save (const juce::Image& image, const juce::String& name)
{
    saveTestPng (image, name + ".png");
}

// The snapshot covers only the local bounds, so every test sizes the component before calling
// this; the size also sets the pixel coordinates that the tests probe.
juce::Image snapshot (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds());
}

// Compares all four channels, including alpha, by absolute difference. With the default tolerance
// 6, (100,100,100,255) against (106,94,100,255) matches, but against (107,100,100,255) it does
// not; a tolerance of 0 demands an exact match.
bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

// Pixels close to a colour within a ring around a centre.
int countInRing (const juce::Image& image, juce::Colour colour, float cx, float cy, float rMin, float rMax)
{
    // Scans every pixel of the image, so the cost grows with width times height.
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // Distance is taken from the pixel's centre. On a 100 x 100 knob centred at (50, 50),
            // pixel (89, 49) has its centre at (89.5, 49.5), about 39.5 away, so it falls inside
            // the 36 to 48 ring.
            const float d = juce::Point<float> (cx, cy).getDistanceFrom ({x + 0.5f, y + 0.5f});
            if (d >= rMin && d <= rMax && near (image.getPixelAt (x, y), colour))
                ++n;
        }
    return n;
}

// Paints images side by side into one sheet for a person to look at.
juce::Image sheetOf (const std::vector<std::vector<juce::Image>>& rows, juce::Colour background)
{
    // First pass sizes the sheet: each image adds its width plus a 4 pixel gap, and each row adds
    // its tallest image plus 4. A row of two 100 x 100 images needs 208 by 104.
    int w = 0, h = 0;
    for (const auto& row : rows)
    {
        int rowW = 0, rowH = 0;
        for (const auto& image : row)
        {
            rowW += image.getWidth() + 4;
            rowH = juce::jmax (rowH, image.getHeight());
        }
        w = juce::jmax (w, rowW);
        h += rowH + 4;
    }
    // jmax keeps an empty list of rows from asking for a zero-sized image; the final argument
    // clears the sheet before the background fill.
    juce::Image sheet (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    juce::Graphics g (sheet);
    g.fillAll (background);
    int y = 0;
    // Second pass advances x and y by the same amounts as the first, so each image lands in the
    // space reserved for it.
    for (const auto& row : rows)
    {
        int x = 0, rowH = 0;
        for (const auto& image : row)
        {
            g.drawImageAt (image, x, y);
            x += image.getWidth() + 4;
            rowH = juce::jmax (rowH, image.getHeight());
        }
        y += rowH + 4;
    }
    return sheet;
}

// Stores a factory rather than a look, so each test builds its own instance; valueArc is the
// colour the value arc must show at full alpha.
struct KnobCase
{
    const char* name;
    std::function<std::unique_ptr<juce::LookAndFeel>()> make;
    juce::uint32 valueArc;
};

// Detection by overload: test<T>(0) prefers the int overload when T has an accessible
// useAlternateAccent member, and otherwise only the variadic overload remains, which yields
// false_type.
template <class Look> struct HasAccentFlag
{
    template <class T> static auto test (int) -> decltype (std::declval<T>().useAlternateAccent, std::true_type{});
    template <class> static std::false_type test (...);
    static constexpr bool value = decltype (test<Look> (0))::value;
};

// The lambda captures the flag by value and builds a new look on each call. For classes without
// the member the flag is dropped at compile time by if constexpr, so
// make<ScaleSliderLookAndFeel>(true) gives the default look.
template <class Look> std::function<std::unique_ptr<juce::LookAndFeel>()> make (bool alternateAccent = false)
{
    return [alternateAccent]() -> std::unique_ptr<juce::LookAndFeel>
    {
        auto look = std::make_unique<Look>();
        if constexpr (HasAccentFlag<Look>::value)
            look->useAlternateAccent = alternateAccent;
        return look;
    };
}

const std::vector<KnobCase>& knobCases()
{
    // Built once, on the first call, as a function-local static. The case order is also the row
    // order of the saved knobs sheet; only classes with an accent flag get an alternate row.
    static const std::vector<KnobCase> cases = {
        {"UpSlider", make<UpSliderLookAndFeel>(), orange},
        {"UpSlider alternate", make<UpSliderLookAndFeel> (true), redOrange},
        {"ChannelSlider", make<ChannelSliderLookAndFeel>(), orange},
        {"ChannelSlider alternate", make<ChannelSliderLookAndFeel> (true), redOrange},
        {"NumberSlider", make<NumberSliderLookAndFeel>(), orange},
        {"NumberSlider alternate", make<NumberSliderLookAndFeel> (true), redOrange},
        {"OrderSlider", make<OrderSliderLookAndFeel>(), orange},
        {"OrderSlider alternate", make<OrderSliderLookAndFeel> (true), redOrange},
        {"RangeSlider", make<RangeSliderLookAndFeel>(), orange},
        {"RangeSlider alternate", make<RangeSliderLookAndFeel> (true), redOrange},
        {"ScaleSlider", make<ScaleSliderLookAndFeel>(), orange},
        {"OVSlider", make<OVSliderLookAndFeel>(), orange},
        {"ModSlider", make<ModSliderLookAndFeel>(), orange},
        {"NoteSlider", make<NoteSliderLookAndFeel>(), orange},
        {"PadSlider", make<PadSliderLookAndFeel>(), orange},
        {"RateSlider", make<RateSliderLookAndFeel>(), orange},
        {"KestrelSlider", make<KestrelSliderLookAndFeel>(), kestrelOrange},
        {"SlidertoSlider", make<SlidertoLookAndFeel>(), cyan},
        {"Slider", make<SliderLookAndFeel>(), cyan},
        {"Combobox", make<ComboboxLookAndFeel>(), cyan},
        {"Textbutton", make<TextbuttonLookAndFeel>(), cyan},
    };
    return cases;
}

// A control with a look attached, detached again before the look dies.
template <class Widget> struct Styled
{
    // Declared before widget, so members are destroyed with widget first. The destructor body also
    // runs before both, so the look is detached while it and the widget still exist.
    std::unique_ptr<juce::LookAndFeel> look;
    Widget widget;

    template <class... Args>
    Styled (std::unique_ptr<juce::LookAndFeel> l, Args&&... args) : look (std::move (l)), widget (args...)
    {
        // Attached after construction, so the control is built with the default look and repaints
        // with this one only from here on.
        widget.setLookAndFeel (look.get());
    }
    ~Styled() { widget.setLookAndFeel (nullptr); }
};
} // namespace

TEST (LookAndFeel, KnobsDrawTheirArcsInTheClassColours)
{
    std::vector<std::vector<juce::Image>> sheet;
    for (const auto& c : knobCases())
    {
        // No text box, so the whole 100 x 100 area belongs to the rotary drawing and the ring
        // geometry below holds.
        Styled<juce::Slider> knob (c.make(), juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        knob.widget.setRange (0.0, 1.0);
        knob.widget.setSize (100, 100);
        // Sets the background to the Kestrel arc colour. A look that painted its remainder arc
        // from this colour would then be counted as value-arc pixels, and the Kestrel case would
        // fail the value 0 check.
        knob.widget.setColour (juce::Slider::backgroundColourId, juce::Colour (kestrelOrange));
        std::vector<juce::Image> row;
        for (double value : {0.0, 0.5, 1.0})
        {
            knob.widget.setValue (value, juce::dontSendNotification);
            const auto image = snapshot (knob.widget);
            row.push_back (image);
            // Arcs lie on radius 40 around (50, 50), outside the disc of radius 35.
            const int valuePixels = countInRing (image, juce::Colour (c.valueArc), 50, 50, 36, 48);
            const int remainderPixels = countInRing (image, juce::Colour (0xff555555), 50, 50, 36, 48);
            // More than 5 matching pixels counts as drawn, which leaves room for stray
            // anti-aliased pixels. At 0.5 both arcs must be present; at the ends only one may be.
            EXPECT_EQ (valuePixels > 5, value > 0.0) << c.name << " at " << value << ": " << valuePixels;
            EXPECT_EQ (remainderPixels > 5, value < 1.0) << c.name << " at " << value << ": " << remainderPixels;
            // At the end values the test is stricter: no pixel of the arc that should be absent
            // may appear at all.
            if (value == 0.0)
            {
                EXPECT_EQ (valuePixels, 0) << c.name;
            }
            if (value == 1.0)
            {
                EXPECT_EQ (remainderPixels, 0) << c.name;
            }
        }

        // Disabled: pointer and disc only.
        knob.widget.setEnabled (false);
        // At 0.5 an enabled knob would show both arcs, so the zero counts below come from the
        // disabled state alone.
        knob.widget.setValue (0.5, juce::dontSendNotification);
        const auto disabled = snapshot (knob.widget);
        row.push_back (disabled);
        EXPECT_EQ (countInRing (disabled, juce::Colour (c.valueArc), 50, 50, 36, 48), 0) << c.name;
        EXPECT_EQ (countInRing (disabled, juce::Colour (0xff555555), 50, 50, 36, 48), 0) << c.name;
        // Tolerance 0: the centre pixel only has to differ from fully transparent black, which
        // shows that something was still drawn there.
        EXPECT_FALSE (near (disabled.getPixelAt (50, 50), juce::Colours::transparentBlack, 0)) << c.name;
        sheet.push_back (row);
    }
    // One row per case: values 0, 0.5 and 1, then the disabled snapshot.
    save (sheetOf (sheet, juce::Colour (0xff1a1a1a)), "knobs");
}

TEST (LookAndFeel, KnobDrawingMakesTheTextBoxReadOnlyAndSmallKnobsKeepOnlyThePointer)
{
    Styled<juce::Slider> knob (std::make_unique<ChannelSliderLookAndFeel>(), juce::Slider::Rotary,
                               juce::Slider::TextBoxBelow);
    knob.widget.setTextBoxIsEditable (true);
    knob.widget.setSize (100, 120);
    // The image is discarded; painting is what turns the text box read-only, so the check has to
    // follow a paint.
    snapshot (knob.widget);
    EXPECT_FALSE (knob.widget.isTextBoxEditable());

    // 20 pixels or less: radius 0, no arcs and no disc, only a short pointer at the centre.
    Styled<juce::Slider> tiny (std::make_unique<UpSliderLookAndFeel>(), juce::Slider::Rotary, juce::Slider::NoTextBox);
    tiny.widget.setSize (20, 20);
    const auto image = snapshot (tiny.widget);
    // A corner pixel stays transparent because no disc or arc is drawn, while the centre at (10,
    // 10) must be covered by the pointer.
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (10, 10).getAlpha(), 0);
}

TEST (LookAndFeel, BarSlidersOfModSliderAreRoundedAndDarkened)
{
    Styled<juce::Slider> bar (std::make_unique<ModSliderLookAndFeel>(), juce::Slider::LinearBar,
                              juce::Slider::NoTextBox);
    bar.widget.setRange (0.0, 1.0);
    // With the range 0 to 1 and the value at 0.5, the bar fills the left half of the 200 pixels: x
    // 50 lies in the fill and x 150 beyond it.
    bar.widget.setValue (0.5);
    bar.widget.setSize (200, 30);
    bar.widget.setColour (juce::Slider::trackColourId, juce::Colour (0xff40a0ff));
    bar.widget.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::red);
    const auto image = snapshot (bar.widget);
    save (image, "mod-bar");
    // The red outline set above is expected to read back as black after painting, so the look
    // overrides this colour.
    EXPECT_EQ (bar.widget.findColour (juce::Slider::textBoxOutlineColourId), juce::Colours::black);
    // The fill is the track colour darkened twice, compared with tolerance 2.
    EXPECT_TRUE (near (image.getPixelAt (50, 15), juce::Colour (0xff40a0ff).darker().darker(), 2));
    EXPECT_EQ (image.getPixelAt (150, 15).getAlpha(), 0);
    // The corner pixel must be less than half opaque, which shows rounding within the slider's own
    // bounds.
    EXPECT_LT (image.getPixelAt (1, 1).getAlpha(), 128); // rounded corner inside the slider's own frame
}

TEST (LookAndFeel, LabelsFillTheirShapeOnly)
{
    const juce::Colour fill (0xff3050a0);
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::LookAndFeel>()> make;
        int w, h;
        juce::Point<int> inside, outside;
    };
    // inside must show the fill exactly and outside must be transparent. A negative outside.x
    // skips the second check, as for the 13-wide label whose square corners leave no transparent
    // pixel.
    const Case cases[] = {
        {"A: corner w / 2.7", make<TextbuttonLookAndFeel>(), 81, 20, {40, 10}, {4, 1}},
        {"A: channel", make<ChannelSliderLookAndFeel>(), 81, 20, {40, 10}, {4, 1}},
        {"B: corner w / 3.5", make<NumberSliderLookAndFeel>(), 70, 40, {35, 20}, {2, 2}},
        {"B: sliderto", make<SlidertoLookAndFeel>(), 70, 40, {35, 20}, {2, 2}},
        {"B: slider", make<SliderLookAndFeel>(), 70, 40, {35, 20}, {2, 2}},
        {"C: width 13, square corners", make<BackdropLabelLookAndFeel>(), 13, 20, {0, 0}, {-1, -1}},
        {"C: width 70, corner 5", make<BackdropLabelLookAndFeel>(), 70, 30, {35, 15}, {0, 0}},
        {"D: ellipse", make<ScaleSliderLookAndFeel>(), 10, 10, {5, 5}, {0, 0}},
        {"D: combobox ellipse", make<ComboboxLookAndFeel>(), 60, 30, {30, 15}, {3, 3}},
    };
    std::vector<juce::Image> row;
    for (const auto& c : cases)
    {
        Styled<juce::Label> label (c.make(), "label", "");
        label.widget.setSize (c.w, c.h);
        label.widget.setColour (juce::Label::backgroundColourId, fill);
        const auto image = snapshot (label.widget);
        EXPECT_EQ (image.getPixelAt (c.inside.x, c.inside.y), fill) << c.name;
        if (c.outside.x >= 0)
        {
            EXPECT_EQ (image.getPixelAt (c.outside.x, c.outside.y).getAlpha(), 0) << c.name;
        }

        // The second snapshot, with text and a white outline, goes only to the sheet and is not
        // checked.
        label.widget.setText ("CH 10", juce::dontSendNotification);
        label.widget.setColour (juce::Label::outlineColourId, juce::Colours::white);
        row.push_back (snapshot (label.widget));
    }

    // E: a black disc with the shaped inner ellipse; disabled keeps the black ring opaque.
    Styled<juce::Label> disc (std::make_unique<KestrelSliderLookAndFeel>(), "value", "");
    disc.widget.setSize (90, 90);
    disc.widget.setColour (juce::Label::backgroundColourId, fill);
    // Checked while disabled: the black ring at (6, 45) stays opaque black, the centre shows the
    // fill, and the corner stays transparent.
    disc.widget.setEnabled (false);
    auto image = snapshot (disc.widget);
    EXPECT_EQ (image.getPixelAt (6, 45), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (45, 45), fill);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    disc.widget.setEnabled (true);
    disc.widget.setText ("64", juce::dontSendNotification);
    row.push_back (snapshot (disc.widget));
    save (sheetOf ({row}, juce::Colour (0xff808080)), "labels");
}

TEST (LookAndFeel, ButtonStylesFillAndSetTheirCaptionColours)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::LookAndFeel>()> make;
        // An empty centreFill means the centre pixel must be fully transparent black.
        std::optional<juce::uint32> centreFill; // empty: no fill
        std::optional<juce::uint32> captionUp, captionDown;
    };
    const Case cases[] = {
        {"outline: Textbutton", make<TextbuttonLookAndFeel>(), {}, 0xffffffff, cyan},
        {"outline: ChannelSlider", make<ChannelSliderLookAndFeel>(), {}, 0xffffffff, cyan},
        {"solid: UpSlider", make<UpSliderLookAndFeel>(), 0xffde6200, 0xffffffff, 0xffffffff},
        {"solid: UpSlider alternate", make<UpSliderLookAndFeel> (true), redOrange, 0xffffffff, 0xffffffff},
        {"solid: CyanButton", make<CyanButtonLookAndFeel>(), cyan, 0xff121211, 0xff121211},
        {"solid: Sliderto", make<SlidertoLookAndFeel>(), cyan, 0xff292929, 0xff858585},
        {"plain: KestrelSlider", make<KestrelSliderLookAndFeel>(), 0xff404040, {}, {}},
    };
    std::vector<std::vector<juce::Image>> sheet;
    for (const auto& c : cases)
    {
        Styled<juce::TextButton> button (c.make(), "");
        button.widget.setSize (100, 30);
        // The button colour equals the plain Kestrel fill, so that case passes only if its look
        // paints with the control's own colour. The red caption shows whether a look overwrites
        // the caption colour, as the other cases must.
        button.widget.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff404040));
        button.widget.setColour (juce::TextButton::textColourOffId, juce::Colours::red);
        auto image = snapshot (button.widget);
        const auto centre = image.getPixelAt (50, 15);
        EXPECT_EQ (centre, c.centreFill ? juce::Colour (*c.centreFill) : juce::Colours::transparentBlack) << c.name;

        if (c.captionUp)
        {
            EXPECT_EQ (button.widget.findColour (juce::TextButton::textColourOffId), juce::Colour (*c.captionUp))
                << c.name;
            // Calling the background method directly with the button drawn as down shows which
            // caption colour the look sets for the pressed state; painting a button does not press
            // it.
            juce::Graphics g (image);
            button.look->drawButtonBackground (g, button.widget, {}, false, true);
            EXPECT_EQ (button.widget.findColour (juce::TextButton::textColourOffId), juce::Colour (*c.captionDown))
                << c.name;
        }
        else
        {
            // The plain style is expected to leave the caption colour as the test set it.
            EXPECT_EQ (button.widget.findColour (juce::TextButton::textColourOffId), juce::Colours::red) << c.name;
        }

        std::vector<juce::Image> row;
        button.widget.setButtonText ("Send");
        // First with no joined edges, then joined on the left, so row.back() is the joined
        // snapshot.
        for (auto edges : {0, (int)juce::Button::ConnectedOnLeft})
        {
            button.widget.setConnectedEdges (edges);
            row.push_back (snapshot (button.widget));
        }
        // An outline button joined to a neighbour shows nothing but its caption.
        if (!c.centreFill)
        {
            // Pixel (50, 1) is just inside the top edge, where an outline would run.
            EXPECT_EQ (row.back().getPixelAt (50, 1).getAlpha(), 0) << c.name;
        }
        sheet.push_back (row);
    }
    save (sheetOf (sheet, juce::Colour (0xff202020)), "buttons");
}

TEST (LookAndFeel, SoftButtonsScaleTheirCornersAndSkipTinyOnes)
{
    // Qualified with :: so that it names the function template rather than the loop variable of
    // the same name.
    for (auto make : {::make<NumberSliderLookAndFeel>(), ::make<SliderLookAndFeel>()})
    {
        Styled<juce::TextButton> button (make(), "");
        button.widget.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff2080c0));
        // A 1 pixel wide button is expected to draw nothing; at 40 x 20 the corner stays
        // transparent and the centre is nearly opaque.
        button.widget.setSize (1, 20);
        EXPECT_EQ (snapshot (button.widget).getPixelAt (0, 10).getAlpha(), 0);
        button.widget.setSize (40, 20);
        const auto image = snapshot (button.widget);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_GT (image.getPixelAt (20, 10).getAlpha(), 200);
    }
}

TEST (LookAndFeel, CaptionFontsFollowTheButtonHeight)
{
    TextbuttonLookAndFeel textbutton;
    ChannelSliderLookAndFeel channel;
    KestrelSliderLookAndFeel kestrel;
    juce::TextButton button;
    // The expected heights are not one ratio: the Textbutton look gives 28 at 40 (0.7), the
    // channel look gives 12 at 20 but only 28 at 100, and the Kestrel look gives 39 at 60.
    EXPECT_FLOAT_EQ (textbutton.getTextButtonFont (button, 40).getHeight(), 28.0f);
    EXPECT_FLOAT_EQ (channel.getTextButtonFont (button, 20).getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (channel.getTextButtonFont (button, 100).getHeight(), 28.0f);
    EXPECT_FLOAT_EQ (kestrel.getTextButtonFont (button, 60).getHeight(), 39.0f);
}

TEST (LookAndFeel, ToggleButtonsAndTickBoxes)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::LookAndFeel>()> make;
        juce::uint32 tickedMark;
    };
    const Case cases[] = {{"Textbutton", make<TextbuttonLookAndFeel>(), 0xff00ff00},
                          {"ChannelSlider", make<ChannelSliderLookAndFeel>(), 0xff00ff00},
                          {"ScaleSlider", make<ScaleSliderLookAndFeel>(), redOrange}};
    std::vector<std::vector<juce::Image>> sheet;
    for (const auto& c : cases)
    {
        std::vector<juce::Image> row;
        // Heights 20, 21, 22 and 40 probe sizes near 20 as well as a large one, each unticked and
        // ticked.
        for (int height : {20, 21, 22, 40})
            for (bool ticked : {false, true})
            {
                Styled<juce::ToggleButton> toggle (c.make(), "Toggle");
                // The tick colour is set to green, so the two looks expecting green must draw
                // their mark from the control's colour; ScaleSlider is expected to use redOrange
                // instead.
                toggle.widget.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xff00ff00));
                toggle.widget.setToggleState (ticked, juce::dontSendNotification);
                toggle.widget.setSize (90, height);
                const auto image = snapshot (toggle.widget);
                row.push_back (image);
                // Counts exact matches of the mark colour in the left 20 columns; any match means
                // a mark was drawn, and there must be none when unticked.
                int marks = 0;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < 20; ++x)
                        marks += image.getPixelAt (x, y) == juce::Colour (c.tickedMark) ? 1 : 0;
                EXPECT_EQ (marks > 0, ticked) << c.name << " height " << height;
            }
        sheet.push_back (row);
    }
    save (sheetOf (sheet, juce::Colour (0xff202020)), "toggles");

    // The disabled Textbutton tick box is dimmed to a dark grey; the Channel one stays white.
    juce::Image image (juce::Image::ARGB, 30, 30, true);
    juce::Graphics g (image);
    juce::ToggleButton toggle;
    TextbuttonLookAndFeel textbutton;
    // Arguments after the box 0, 0, 20, 20 are ticked, disabled, not highlighted and not down.
    textbutton.drawTickBox (g, toggle, 0, 0, 20, 20, true, false, false, false);
    // withAlpha drops the alpha, so only the RGB is compared to the dark grey, within 2 per
    // channel.
    EXPECT_TRUE (near (image.getPixelAt (7, 1).withAlpha (1.0f), juce::Colour (0xff303030), 2));
}

TEST (LookAndFeel, ComboBoxArrowsAndOutlines)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::LookAndFeel>()> make;
        juce::Point<int> arrow;
        juce::uint32 arrowColour;
        bool whiteOutline;
    };
    // A 150 x 30 box: style A arrow around (141, 14), style B (136, 14), style C (136, 17).
    const Case cases[] = {
        {"Textbutton", make<TextbuttonLookAndFeel>(), {141, 14}, cyan, false},
        {"ChannelSlider", make<ChannelSliderLookAndFeel>(), {141, 14}, cyan, false},
        {"RateSlider", make<RateSliderLookAndFeel>(), {136, 14}, orange, false},
        {"Combobox", make<ComboboxLookAndFeel>(), {136, 14}, 0xffffffff, true},
        {"ScaleSlider", make<ScaleSliderLookAndFeel>(), {136, 17}, 0xffffffff, true},
    };
    std::vector<std::vector<juce::Image>> sheet;
    for (const auto& c : cases)
    {
        Styled<juce::ComboBox> box (c.make(), "box");
        // Item ids start at 1, so selecting id 1 shows the first item.
        box.widget.addItemList ({"Kestrel", "Pipit"}, 1);
        box.widget.setSelectedId (1, juce::dontSendNotification);
        box.widget.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff303030));
        box.widget.setSize (150, 30);
        std::vector<juce::Image> row;
        for (bool enabled : {true, false})
        {
            box.widget.setEnabled (enabled);
            const auto image = snapshot (box.widget);
            row.push_back (image);
            // The arrow pixel must match exactly both enabled and disabled, so the arrow colour is
            // not expected to dim.
            EXPECT_EQ (image.getPixelAt (c.arrow.x, c.arrow.y), juce::Colour (c.arrowColour)) << c.name;
            // Pixel (0, 15) is the middle of the left edge, which is white only for the styles
            // with a white outline.
            EXPECT_EQ (image.getPixelAt (0, 15) == juce::Colours::white, c.whiteOutline) << c.name;
        }
        sheet.push_back (row);
    }
    save (sheetOf (sheet, juce::Colour (0xff000000)), "comboboxes");

    // The text is a share of the box's height: the design's size in the frame's boxes, growing with them.
    TextbuttonLookAndFeel textbutton;
    RateSliderLookAndFeel rate;
    ComboboxLookAndFeel selector;
    juce::ComboBox box;
    // Font height is expected to be proportional to box height: 29 gives 19 and 58 gives 38; for
    // the selector, 24 gives 16 and 48 gives 32.
    for (int scale : {1, 2})
    {
        box.setSize (100, 29 * scale);
        EXPECT_FLOAT_EQ (textbutton.getComboBoxFont (box).getHeight(), 19.0f * (float)scale);
        EXPECT_FLOAT_EQ (rate.getComboBoxFont (box).getHeight(), 19.0f * (float)scale);
        box.setSize (100, 24 * scale);
        EXPECT_FLOAT_EQ (selector.getComboBoxFont (box).getHeight(), 16.0f * (float)scale);
    }
}

namespace
{
struct MenuRow
{
    // The bools are positional; the defaults make an active row that is not highlighted, a
    // separator, ticked or a sub-menu, and the row lists below depend on this order.
    MenuRow (juce::String t, bool h = false, bool a = true, bool sep = false, bool tick = false, bool sub = false,
             juce::String keys = {})
        : text (t), highlighted (h), active (a), separator (sep), ticked (tick), subMenu (sub), shortcut (keys)
    {
    }
    juce::String text;
    bool highlighted, active, separator, ticked, subMenu;
    juce::String shortcut;
};

juce::Image drawMenu (juce::LookAndFeel& look, const std::vector<MenuRow>& rows, int width = 220, int rowHeight = 24)
{
    // One band of rowHeight per row; an empty list would give a zero-height image.
    juce::Image image (juce::Image::ARGB, width, rowHeight * (int)rows.size(), true);
    juce::Graphics g (image);
    // The background is painted once over the full height before any item, so the separator test
    // can compare item pixels against it.
    look.drawPopupMenuBackground (g, width, image.getHeight());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& r = rows[i];
        const juce::Rectangle<int> area (0, (int)i * rowHeight, width, rowHeight);
        // No icon and no text colour are passed, so the look's own colours decide the fill and
        // text.
        look.drawPopupMenuItem (g, area, r.separator, r.active, r.highlighted, r.ticked, r.subMenu, r.text, r.shortcut,
                                nullptr, nullptr);
    }
    return image;
}
} // namespace

TEST (LookAndFeel, PopupMenuItemsFillEveryRow)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::LookAndFeel>()> make;
        juce::uint32 highlightFill, normalFill;
    };
    const Case cases[] = {
        {"Textbutton", make<TextbuttonLookAndFeel>(), 0xff121212, 0xff212121},
        {"ChannelSlider", make<ChannelSliderLookAndFeel>(), 0xff121212, 0xff212121},
        {"RateSlider", make<RateSliderLookAndFeel>(), 0xff121212, 0xff212121},
        {"ScaleSlider", make<ScaleSliderLookAndFeel>(), cyan, 0xff101010},
        {"Combobox", make<ComboboxLookAndFeel>(), cyan, 0xff101010},
    };
    // At 24 pixels per row, y 12, 36 and 60 are the centres of the normal, highlighted and
    // inactive highlighted rows; the separator fills y 72 to 95.
    const std::vector<MenuRow> rows = {{"Normal"},
                                       {"Highlighted", true},
                                       {"Inactive highlighted", true, false},
                                       {"", false, true, true},
                                       {"Ticked", false, true, false, true},
                                       {"Sub menu", false, true, false, false, true, "Ctrl+S"}};
    std::vector<std::vector<juce::Image>> sheet;
    for (const auto& c : cases)
    {
        auto look = c.make();
        const auto image = drawMenu (*look, rows);
        sheet.push_back ({image});
        EXPECT_EQ (image.getPixelAt (215, 12), juce::Colour (c.normalFill)) << c.name;
        EXPECT_EQ (image.getPixelAt (215, 36), juce::Colour (c.highlightFill)) << c.name;
        // The inactive row is highlighted in the data, but it must still show the normal fill.
        EXPECT_EQ (image.getPixelAt (215, 60), juce::Colour (c.normalFill)) << c.name;
        // The separator is a faint line inset by 5 at both ends, with no fill of its own.
        const auto line = image.getPixelAt (110, 72 + 12);
        EXPECT_NE (line, image.getPixelAt (110, 72 + 3)) << c.name;
        EXPECT_EQ (image.getPixelAt (2, 72 + 12), image.getPixelAt (2, 72 + 3)) << c.name;
    }
    save (sheetOf (sheet, juce::Colour (0xff404040)), "popup-menus");

    // The Combobox items keep a one-pixel border of the menu background.
    ComboboxLookAndFeel combobox;
    // For this single highlighted row the fill is expected in redOrange from x 1 inward, while x 0
    // and y 0 keep the menu background.
    const auto image = drawMenu (combobox, {{"Kestrel", true}});
    EXPECT_NE (image.getPixelAt (0, 12), juce::Colour (redOrange));
    EXPECT_NE (image.getPixelAt (10, 0), juce::Colour (redOrange));
    EXPECT_EQ (image.getPixelAt (1, 12), juce::Colour (redOrange));
}

TEST (LookAndFeel, DeviceSelectorHighlightsModelsInTheirFamilyColour)
{
    struct Case
    {
        const char* text;
        int greyStyle, accentStyle;
        juce::uint32 fill;
    };
    // The fill of the highlighted first row depends on the item text and on the two style fields.
    // The "midge+" and "Midge +" entries fall back to cyan, so the text must match case and
    // spacing exactly.
    const Case cases[] = {
        {"Wren B", 0, 0, orange},      {"Wren A", 0, 0, orange},     {"Ibis Series", 0, 0, orange},
        {"HeronA", 0, 0, cyan},        {"HeronD", 0, 1, cyan},       {"Midge", 0, 0, redOrange},
        {"Midge+", 1, 0, redOrange},   {"Kestrel", 1, 1, redOrange}, {"Osprey", 0, 0, redOrange},
        {"Pipit", 0, 0, cyan},         {"Pipit", 1, 0, 0xff616161},  {"Pipit", 0, 1, redOrange},
        {"Pipit", 1, 1, 0xff616161},   {"midge+", 0, 0, cyan},       {"Midge +", 0, 0, cyan},
        {"Not Connected", 0, 0, cyan},
    };
    std::vector<std::vector<juce::Image>> sheet;
    for (const auto& c : cases)
    {
        ComboboxLookAndFeel look;
        look.menuGreyStyle = c.greyStyle;
        look.menuAccentStyle = c.accentStyle;
        const auto image = drawMenu (look, {{c.text, true}, {c.text}});
        sheet.push_back ({image});
        EXPECT_EQ (image.getPixelAt (215, 12), juce::Colour (c.fill)) << c.text << " " << c.greyStyle << c.accentStyle;
        // The second row is never highlighted and must show the plain fill in every case.
        EXPECT_EQ (image.getPixelAt (215, 36), juce::Colour (0xff101010)) << c.text;
    }
    save (sheetOf (sheet, juce::Colour (0xff404040)), "device-selector-menu");
}

TEST (LookAndFeel, TextEditorsHaveRoundedCornersAndTheSecondStyle)
{
    const juce::Colour fill (0xff303030);
    std::vector<juce::Image> row;
    for (int style : {0, 1})
    {
        Styled<juce::TextEditor> editor (make<TextbuttonLookAndFeel>()(), "editor");
        // The look was built as a TextbuttonLookAndFeel just above, so the downcast matches its
        // real type.
        static_cast<TextbuttonLookAndFeel*> (editor.look.get())->textEditorStyle = style;
        editor.widget.setColour (juce::TextEditor::backgroundColourId, fill);
        editor.widget.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff00ff00));
        editor.widget.setText ("user@example.org");
        editor.widget.setSize (95, 30);
        auto image = snapshot (editor.widget);
        row.push_back (image);
        // The top-left pixel must not be fully opaque, which shows the rounded corner.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha() < 255, true) << style;
        // Only style 1 shows white at the top middle.
        EXPECT_EQ (image.getPixelAt (47, 0) == juce::Colours::white, style == 1) << style;

        editor.widget.setEnabled (false);
        image = snapshot (editor.widget);
        row.push_back (image);
        // Once disabled, neither the green outline on the top row nor white on the row below it
        // may appear.
        EXPECT_NE (image.getPixelAt (47, 0), juce::Colour (0xff00ff00)) << style;
        EXPECT_NE (image.getPixelAt (47, 1), juce::Colours::white) << style;
    }
    Styled<juce::TextEditor> channel (make<ChannelSliderLookAndFeel>()(), "editor");
    channel.widget.setColour (juce::TextEditor::backgroundColourId, fill);
    channel.widget.setSize (200, 24);
    row.push_back (snapshot (channel.widget));
    save (sheetOf ({row}, juce::Colour (0xff808080)), "text-editors");
}

TEST (LookAndFeel, TitleBarIsGreyWithWhiteText)
{
    for (auto make : {::make<ComboboxLookAndFeel>(), ::make<ScaleSliderLookAndFeel>()})
    {
        auto look = make();
        juce::DocumentWindow window ("Velocity Curve", juce::Colours::black, juce::DocumentWindow::closeButton, false);
        juce::Image image (juce::Image::ARGB, 400, 30, true);
        {
            juce::Graphics g (image);
            // The title occupies x 10 to 310 of a 400 x 30 bar, with no icon and the text centred
            // rather than on the left.
            look->drawDocumentWindowTitleBar (window, g, 400, 30, 10, 300, nullptr, false);
        }
        EXPECT_EQ (image.getPixelAt (2, 2), juce::Colour (0xff6d6d6d));
        int white = 0;
        for (int x = 0; x < 400; ++x)
            white += image.getPixelAt (x, 15) == juce::Colours::white ? 1 : 0;
        // More than 3 pure white pixels on the middle row shows that title text was drawn.
        EXPECT_GT (white, 3);
        save (image, "title-bar");

        juce::Image untouched (juce::Image::ARGB, 10, 10, true);
        {
            juce::Graphics g (untouched);
            // A zero height and then a zero width, the second with an empty icon: neither call may
            // paint anything.
            look->drawDocumentWindowTitleBar (window, g, 10, 0, 0, 10, nullptr, false);
            juce::Image emptyIcon;
            look->drawDocumentWindowTitleBar (window, g, 0, 10, 0, 10, &emptyIcon, true);
        }
        EXPECT_EQ (untouched.getPixelAt (5, 5).getAlpha(), 0);
    }
}

TEST (LookAndFeel, FreshLooksKeepTheirBaseColours)
{
    const juce::LookAndFeel_V4 v4;
    const juce::LookAndFeel_V2 v2;
    const std::pair<std::unique_ptr<juce::LookAndFeel>, const juce::LookAndFeel*> looks[] = {
        {make<TextbuttonLookAndFeel>()(), &v4}, {make<ComboboxLookAndFeel>()(), &v4},
        {make<ModSliderLookAndFeel>()(), &v4},  {make<SliderLookAndFeel>()(), &v2},
        {make<SlidertoLookAndFeel>()(), &v2},   {make<CyanButtonLookAndFeel>()(), &v4},
    };
    // Each fresh look must report the same colours as a default LookAndFeel_V4 or V2 for these
    // four ids.
    for (const auto& [look, base] : looks)
        for (int id : {(int)juce::TextButton::buttonColourId, (int)juce::Label::textColourId,
                       (int)juce::PopupMenu::backgroundColourId, (int)juce::Slider::thumbColourId})
            EXPECT_EQ (look->findColour (id), base->findColour (id));
}

// A name too long for one line of a label with room for more goes onto lines between whole words, never
// inside one (the framework's own wrapping splits words by their length); a Chinese name, with no
// blanks, is broken between characters rather than cut. One that fits keeps its line.
TEST (LookAndFeel, LongLabelTextsBreakBetweenWordsOrCharacters)
{
    const juce::Font font (16.0f, juce::Font::bold);
    const juce::String chinese (juce::CharPointer_UTF8 ("\xe8\xb7\x9f\xe9\x9a\x8f\xe5\x85\xa8\xe5\xb1\x80"));
    struct Case
    {
        juce::String text;
        // A width ratio of 0.5 makes the label half as wide as the text at this font.
        float widthOfText; // the label's width against the text's own
        int maxLines, linesExpected;
    };
    const Case cases[] = {
        {chinese, 0.6f, 3, 2},
        {chinese, 0.3f, 4, 4},
        {chinese, 1.1f, 3, 1},
        {chinese, 0.6f, 1, 1},
        {"Harmonic Minor", 0.5f, 3, 2},
        {"Harmonic Minor", 0.3f, 3, 2},
        {"Hungarian Minor", 0.9f, 3, 1},
        {"Acoustic Grand Piano", 0.45f, 3, 3},
        {"Acoustic Grand Piano", 0.6f, 2, 2},
    };
    for (const auto& c : cases)
    {
        // The width scales with the measured text, so the cases hold however wide the font's
        // glyphs are.
        const float width = font.getStringWidthFloat (c.text) * c.widthOfText;
        const auto fitted = WidgetDrawing::fitLabelText (c.text, font, width, c.maxLines, 0.7f);
        // Lines never exceed the word count or maxLines. "Harmonic Minor" stays on 2 lines even at
        // 0.3, and "Acoustic Grand Piano" needs 3 at 0.45 but is held to 2 when maxLines is 2.
        EXPECT_EQ (fitted.lines.size(), c.linesExpected) << c.text << " at " << c.widthOfText;
        // Nothing lost, and no word split: the lines rejoined give the text back.
        EXPECT_EQ (fitted.lines.joinIntoString (c.text.containsChar (' ') ? " " : ""), c.text) << c.text;
    }
}
