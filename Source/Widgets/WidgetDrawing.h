#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Drawing shared by the look-and-feel classes: each class picks its constants and calls these.
namespace WidgetDrawing
{
namespace Colours
{
inline constexpr juce::uint32 cyan = 0xff00eaff;
inline constexpr juce::uint32 orange = 0xffde7200;
inline constexpr juce::uint32 redOrange = 0xffee5712;
inline constexpr juce::uint32 kestrelOrange = 0xffff7300;
inline constexpr juce::uint32 green = 0xff008000;
inline constexpr juce::uint32 white = 0xffffffff;
inline constexpr juce::uint32 black = 0xff000000;
inline constexpr juce::uint32 menuBackground = 0xff101010;
inline constexpr juce::uint32 menuHighlight = 0xff121212;
inline constexpr juce::uint32 menuItem = 0xff212121;
} // namespace Colours

//==============================================================================
// Knobs: a dashed value arc and remainder arc on the knob's circle, a pointer and a shaded disc.

// A dash length as a multiple of the knob radius, or the radius divided by a number.
struct RadiusLength
{
    double value;
    bool dividesRadius;

    float of (float radius) const { return (float)(dividesRadius ? (double)radius / value : (double)radius * value); }
};

struct KnobStyle
{
    RadiusLength dashOn, dashOff;
    float strokeFactor;
    juce::PathStrokeType::JointStyle joint;
    juce::PathStrokeType::EndCapStyle cap;
    bool remainderFirst;
};

namespace Knobs
{
using J = juce::PathStrokeType::JointStyle;
using C = juce::PathStrokeType::EndCapStyle;
inline constexpr KnobStyle up{{1.435, true}, {5.915, true}, 0.055f, J::mitered, C::square, false};
inline constexpr KnobStyle channel{{0.01375, false}, {0.25, false}, 0.055f, J::curved, C::rounded, false};
inline constexpr KnobStyle number{{0.0058, false}, {0.13, false}, 0.055f, J::curved, C::rounded, false};
inline constexpr KnobStyle order{{1.145, true}, {5.915, true}, 0.055f, J::mitered, C::square, false};
inline constexpr KnobStyle range{{0.887, true}, {5.915, true}, 0.055f, J::mitered, C::square, false};
inline constexpr KnobStyle scale{{10.14, true}, {3.942, true}, 0.058f, J::mitered, C::square, false};
inline constexpr KnobStyle ov{{0.0058, false}, {0.45, false}, 0.055f, J::curved, C::rounded, false};
inline constexpr KnobStyle mod{{1.43, true}, {5.915, true}, 0.055f, J::mitered, C::square, false};
inline constexpr KnobStyle note{{0.638, true}, {5.915, true}, 0.055f, J::mitered, C::square, false};
inline constexpr KnobStyle pad{{35.5, true}, {1.24, true}, 0.095f, J::curved, C::rounded, false};
inline constexpr KnobStyle rate{{2.088, true}, {5.915, true}, 0.055f, J::mitered, C::square, false};
inline constexpr KnobStyle kestrel{{0.135, true}, {5.915, true}, 0.065f, J::mitered, C::rounded, true};
inline constexpr KnobStyle sliderto{{1.145, true}, {5.915, true}, 0.055f, J::mitered, C::square, false};
inline constexpr KnobStyle slider{{0.0058, false}, {0.13, false}, 0.055f, J::curved, C::rounded, false};
inline constexpr KnobStyle combobox{{6.46, true}, {5.2, true}, 0.058f, J::mitered, C::square, false};
inline constexpr KnobStyle textbutton{{0.01375, false}, {0.25, false}, 0.055f, J::curved, C::rounded, false};
} // namespace Knobs

// Orange, or red-orange for the looks that a page switches to its alternate accent.
inline juce::Colour accent (bool useAlternateAccent)
{
    return juce::Colour (useAlternateAccent ? Colours::redOrange : Colours::orange);
}

void drawKnob (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle,
               float rotaryEndAngle, juce::Slider& slider, const KnobStyle& style, juce::Colour valueArcColour);

// Bar styles get a rounded fill in the darkened track colour; the others are the base's drawing.
bool drawRoundedBar (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                     juce::Slider::SliderStyle style, juce::Slider& slider);

//==============================================================================
// Labels: the framework's text, inside a rounded rectangle or an ellipse instead of a rectangle.

enum class LabelShape
{
    wideCorners,   // corner w / 2.7
    narrowCorners, // corner w / 3.5
    smallCorners,  // corner w / 14, whole pixels
    ellipse
};

void drawShapedLabel (juce::Graphics& g, juce::Label& label, juce::LookAndFeel_V2& lookAndFeel, LabelShape shape);

// How a label's text goes onto its lines: one line where it fits (squeezed as far as the label allows);
// else, in a label with room for more lines, whole words on as few lines as fit, and Chinese text, which
// has no blanks, broken between characters.
struct FittedLabelText
{
    juce::StringArray lines;
    float minimumHorizontalScale;
};
FittedLabelText fitLabelText (const juce::String& text, const juce::Font& font, float width, int maxLines,
                              float labelMinimumScale);
// A black disc with the shaped inner ellipse over it.
void drawDiscLabel (juce::Graphics& g, juce::Label& label, juce::LookAndFeel_V2& lookAndFeel);

//==============================================================================
// Buttons.

// Outlined buttons without a fill; caption white, cyan while pressed.
void drawOutlineButton (juce::Graphics& g, juce::Button& button, bool isDown);
// Solid buttons with a thin green outline; captions in fixed colours.
void drawSolidButton (juce::Graphics& g, juce::Button& button, juce::Colour fill, juce::Colour captionUp,
                      juce::Colour captionDown, bool isDown);
// The framework's style without focus and disabled tints; outline from ComboBox::outlineColourId.
void drawPlainButton (juce::Graphics& g, juce::Button& button, juce::Colour background, bool isHighlighted,
                      bool isDown);
// A filled button whose corners grow with its size.
void drawSoftButton (juce::Graphics& g, juce::Button& button, juce::Colour background, bool isHighlighted, bool isDown);

// Toggle button with its tick box near the bottom; calls the look-and-feel's own drawTickBox.
void drawToggleButton (juce::LookAndFeel& lookAndFeel, juce::Graphics& g, juce::ToggleButton& button,
                       bool isHighlighted, bool isDown);
void drawWhiteRingTickBox (juce::LookAndFeel& lookAndFeel, juce::Graphics& g, juce::Component& component, float x,
                           float y, bool ticked, bool isEnabled, bool dimWhenDisabled);
void drawGreyRingTickBox (juce::Graphics& g, float x, float y, float w, float h, bool ticked);

//==============================================================================
// Combo boxes and popup menus.

enum class ComboStyle
{
    cyanArrow,   // arrow near the bottom right, no outline
    orangeArrow, // arrow at mid height, no outline
    whiteArrow,  // arrow at mid height, white outline
    wideBox      // white arrow placed by the box width, white outline
};

void drawComboBox (juce::Graphics& g, int width, int height, juce::ComboBox& box, ComboStyle style);
// The text of a combo box: a share of the box's height, so that it grows with the window like the
// pages' labels (the share gives the design's 19 points in the frame's 29-pixel user menu).
juce::Font comboBoxFont (const juce::ComboBox& box);

struct MenuItemColours
{
    juce::Colour highlightFill, highlightText, normalFill;
    std::optional<juce::Colour> normalText; // empty: the menu text colour
};

// insetItems: the item keeps a 1-pixel border of the menu background; fixedFontHeights: the
// text is set at 15 (shortcuts 13.5) whatever the item's height.
void drawPopupMenuItem (juce::LookAndFeel_V4& lookAndFeel, juce::Graphics& g, const juce::Rectangle<int>& area,
                        bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                        const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon,
                        const juce::Colour* textColour, const MenuItemColours& colours, bool insetItems,
                        bool fixedFontHeights);

// What every menu item draws inside its (already filled) area: icon or tick, submenu arrow, text and
// shortcut, in the colour set on the context.
void drawPopupMenuItemContent (juce::LookAndFeel_V4& lookAndFeel, juce::Graphics& g, juce::Rectangle<int> area,
                               bool isTicked, bool hasSubMenu, const juce::String& text,
                               const juce::String& shortcutKeyText, const juce::Drawable* icon, bool fixedFontHeights);

// The family colour of a controller model's selector text, if it is one.
std::optional<juce::Colour> modelFamilyColour (const juce::String& itemText);

//==============================================================================
// Text editors and title bars.

void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor, float corner);
void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor);
void drawThickTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor);
float textEditorCorner (int width);

void drawGreyTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h, int titleSpaceX, int titleSpaceW,
                       const juce::Image* icon, bool drawTitleTextOnLeft);
} // namespace WidgetDrawing
