#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "DesignGrid.h"
#include "Pages/Common/Model/RowBinding.h"
#include "Pages/Common/Model/RowNames.h"
#include "Pages/Common/Model/RowText.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A row's knob. Where the page steps a drag it leaves that drag to the page: its own turning would set
// the value again from where the press began at every move, undoing the page's step. Elsewhere on the
// knob it turns by its own drag.
class RowKnob : public juce::Slider
{
public:
    std::function<bool (const juce::MouseEvent&)> dragIsThePages;

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (dragIsThePages == nullptr || !dragIsThePages (e))
            juce::Slider::mouseDrag (e);
    }
};

// The value rows of one section: knob, value label, caption, Add and Del button, element i of each array.
struct ValueRows
{
    juce::String base;
    juce::OwnedArray<juce::Slider> sliders;
    juce::OwnedArray<juce::Label> values, captions;
    juce::OwnedArray<juce::ImageButton> addButtons, delButtons;

    int size() const { return sliders.size(); }
    // The five widgets of a row.
    std::array<juce::Component*, 5> widgets (int row) const
    {
        return {sliders[row], values[row], captions[row], addButtons[row], delButtons[row]};
    }
};

// How a page's rows look.
struct RowLook
{
    juce::LookAndFeel* knob = nullptr;
    juce::LookAndFeel* value = nullptr;
    juce::LookAndFeel* swatch = nullptr; // value labels of colour rows
    juce::Colour accent, valueBackground, captionText;
    juce::Image addImage, delImage;
    float stepButtonOpacity = 0.965f;
    juce::Colour stepButtonDownOverlay{0x42424242};

    // The pages' common look: black value labels, grey captions, swatches drawn as knobs.
    static RowLook standard (juce::LookAndFeel& knob, juce::LookAndFeel& value, juce::Colour accent,
                             const juce::Image& add, const juce::Image& del)
    {
        RowLook look;
        look.knob = &knob;
        look.value = &value;
        look.swatch = &knob;
        look.accent = accent;
        look.valueBackground = juce::Colour (0xff000000);
        look.captionText = juce::Colour (0xff858585);
        look.addImage = add;
        look.delImage = del;
        return look;
    }
};

// Each section's widget name base, by the page's table.
template <typename Section, typename BaseName>
std::vector<juce::String> sectionBases (int sectionCount, BaseName baseName)
{
    std::vector<juce::String> bases;
    for (int s = 0; s < sectionCount; ++s)
        bases.push_back (baseName ((Section)s));
    return bases;
}

// Builds every row of a page's table as widgets of the page, places them on the design grid and
// reports what the user does with them. The page decides what a value means.
class RowSet
{
public:
    struct Ref
    {
        int section, row;
    };

    // `bases` names each section's widgets: knobs `base`, value labels base_font, base_font2 ...,
    // captions and step buttons base_combine; `naming`, where given, names each row's widgets instead
    // and gives its step buttons their id texts.
    RowSet (juce::Component& page, const PageKit::RowSpec* rows, int rowCount, std::vector<juce::String> bases,
            const RowLook& look, PageKit::RowNaming naming = nullptr);
    RowSet (juce::Component& pageToUse, const PageKit::SectionTable& table, std::vector<juce::String> bases,
            const RowLook& lookToUse, PageKit::RowNaming namingToUse = nullptr)
        : RowSet (pageToUse, table.all(), table.size(), std::move (bases), lookToUse, namingToUse)
    {
    }
    ~RowSet();

    // The knobs and value labels back on the default look: a page that gave them looks declared after
    // the rows calls this before those looks go.
    void releaseLooks();

    // Adds a section's widgets to the page (or all of them); `chinese` picks the Chinese caption keys.
    void buildSection (int section, bool chinese);
    void buildAll (bool chinese);

    int sectionCount() const { return (int)sections.size(); }
    ValueRows& section (int s) { return *sections[(size_t)s]; }
    const PageKit::RowSpec& spec (int s, int row) const { return *specs[(size_t)s][(size_t)row]; }
    // The page's names for a row's widgets; all empty where the page names none.
    PageKit::RowNames namesOf (int s, int row) const
    {
        return naming != nullptr ? naming (s, row) : PageKit::RowNames{};
    }

    std::optional<Ref> findKnob (const juce::Component*) const;
    std::optional<Ref> findValueLabel (const juce::Component*) const;

    // A knob now shows a new value (turned, stepped or dragged by the user).
    std::function<void (Ref, int value)> onValueChange;
    // Whether the page steps this drag of a knob, which so does not turn itself; never when not set.
    std::function<bool (Ref, const juce::MouseEvent&)> knobDragIsThePages;
    // The range Add, Del and dragging keep a row in; the table row's own steps when not set.
    std::function<PageKit::StepRange (Ref)> stepRange;
    PageKit::StepRange stepRangeOf (Ref) const;

    // Sets a knob without telling anyone, and its label by `text`.
    void show (Ref, int value);
    void showText (Ref, const PageKit::ShownText& text);

    // Rows that keep their value in the block by their table row alone.
    // Stores the knob's value as its row binds it; false when the row binds nothing (or no record is editable).
    bool store (Ref, int value, PageKit::RowBlock&) const;
    // Sets every bound knob from the block, and its label.
    void refreshFrom (const PageKit::RowBlock&, bool chinese, const std::function<bool (int mode)>& isModeOn = {});
    // The label's text for the knob's value by the row's text rule (and its mode variant).
    void showValueText (Ref, bool chinese, const std::function<bool (int mode)>& isModeOn = {}, int nameShift = 0);
    // Captions in the current translation, Chinese keys where the row has them.
    void showCaptions (bool chinese, const std::function<bool (int mode)>& isModeOn = {});

    // Moves the knob one step of `size` within `range`; true when its value changed (onValueChange was told).
    bool step (Ref, PageKit::StepRange range, int direction, int size = 1);

    // Places every row where its table row says, in the place of the variant whose mode is on.
    void place (const DesignGrid&, const std::function<bool (int mode)>& isModeOn);

private:
    juce::Component& page;
    RowLook look;
    PageKit::RowNaming naming;
    std::vector<std::unique_ptr<ValueRows>> sections;
    std::vector<std::vector<const PageKit::RowSpec*>> specs;
};

// The two ends of a row's knob, named under it: its lowest and highest value. Rows of named choices
// have none. Each pair shows while its row's value label does.
class RangeLabels
{
public:
    using Ends = std::optional<std::pair<juce::String, juce::String>>;

    // Adds the ends `texts` gives for each row of `section` in `colour`, named as the rows name them,
    // else `name`, else as the row's caption, their text inset by `border`.
    void build (juce::Component& page, RowSet&, int section, const std::function<Ends (int row)>& texts,
                juce::Colour colour, const juce::String& name = {}, juce::BorderSize<int> border = {});
    // The row's low or high end; nullptr for a row without.
    juce::Label* label (int section, int row, bool high) const;
    // The labels of every row that has them.
    std::vector<juce::Label*> all() const;
    // Each pair shown or hidden with its row's value label.
    void followRows (RowSet&);
    // A row whose maximum changes with one of the page's modes takes the maximum of the mode as it
    // stands: its knob's range and the high end named under it.
    void followModes (RowSet&, const std::function<bool (int mode)>& isModeOn);

private:
    struct Pair
    {
        std::unique_ptr<juce::Label> low, high;
    };
    std::vector<std::vector<Pair>> sections;
};

// How a page's value labels answer the pointer, as each controller's page has it.
struct PointerRule
{
    // One kind of value under a vertical drag: a step needs the pointer more than `threshold` pixels
    // past where the last step (or the press) was, 0 meaning any movement, and moves the value by `size`.
    struct Drag
    {
        int threshold = 0;
        int size = 1;
        int upSize = 0; // a step up when it differs from a step down; 0: `size`
    };

    Drag numbers; // rows whose step range reaches 127: controller numbers, notes
    Drag others;  // channels, scales and choices
    // The page's own kinds where the range does not tell them apart; nothing: by the range.
    std::function<std::optional<Drag> (RowSet::Ref)> dragOf;
    // The one row at `own` drags by `drag`, every other row by its range.
    void rowDragsOwnWay (RowSet::Ref own, Drag drag)
    {
        dragOf = [own, drag] (RowSet::Ref ref) -> std::optional<Drag>
        {
            if (ref.section == own.section && ref.row == own.row)
                return drag;
            return std::nullopt;
        };
    }
    // A drag past the end of the range still moves the anchor, so turning back steps at once.
    bool anchorFollowsAtEnd = false;

    // The wheel over a value label steps it by one, if `wheelNeedsBand` only over the label's left end.
    bool wheelSteps = true;
    bool wheelNeedsBand = false;
    // The knobs that step under a drag or the wheel as their value labels do; none when not set.
    std::function<bool (RowSet::Ref)> knobSteps;
    // Pixels the wheel scrolls the page's view by over the widgets `scrolls` names (every one when not
    // set); 0: the wheel never scrolls the page.
    int scrollStep = 0;
    std::function<bool (const juce::Component&)> scrolls;
};

// Dragging and the wheel on a page's value rows, by the page's rule. The page hands its mouse
// handlers' events (its own and those it hears as its children's listener) to this.
class ValuePointer
{
public:
    ValuePointer (juce::Component& pageToUse, RowSet& rowsToUse) : page (pageToUse), rows (rowsToUse)
    {
        rows.knobDragIsThePages = [this] (RowSet::Ref ref, const juce::MouseEvent& e)
        { return rule.knobSteps != nullptr && rule.knobSteps (ref) && inBand (e.position.x); };
    }
    ~ValuePointer() { rows.knobDragIsThePages = nullptr; }

    void pressed (const juce::MouseEvent& e)
    {
        downX = (int)e.position.x;
        downY = (int)e.position.y;
    }
    // Steps the value label the drag began on when the pointer has gone far enough.
    void dragged (const juce::MouseEvent& e);
    // Scrolls the page's view and steps the value under the wheel, as the rule says. A wheel gesture
    // that began by scrolling keeps scrolling until the pointer moves or the wheel pauses: a value
    // that the scroll slides under the still pointer is not edited by the gesture's later notches.
    void wheelMoved (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel);
    // Between two notches of one gesture the wheel rests less than this, and the pointer moves no further.
    static constexpr int wheelPauseMs = 1000;
    static constexpr float wheelStillPixels = 2.0f;

    PointerRule::Drag dragOf (RowSet::Ref) const;

    PointerRule rule;
    // Where the last press (and, down the page, the last drag step) was, in the pressed widget's
    // coordinates.
    int downX = 0, downY = 0;

private:
    // Only the left end of a value label reacts: 0 < x < a twentieth of the page's width in whole pixels.
    bool inBand (float x) const { return x > 0.0f && x < (float)(page.getWidth() / 20); }
    // The row whose value label, or stepping knob, `c` is.
    std::optional<RowSet::Ref> stepsUnder (const juce::Component* c) const;
    void scroll (float deltaY);

    juce::Component& page;
    RowSet& rows;
    // A child's wheel turn reaches the page twice, passed up and as the child's listener: the turn
    // last handled, to drop its second delivery.
    int lastTurn = -1;
    const juce::Component* lastOver = nullptr;
    bool lastPassedUp = false;
    // The scrolling gesture under way: where the pointer stood at its last notch, and when.
    struct Scrolling
    {
        juce::Point<float> at;
        juce::Time when;
    };
    std::optional<Scrolling> scrolling;

    JUCE_DECLARE_NON_COPYABLE (ValuePointer)
};
