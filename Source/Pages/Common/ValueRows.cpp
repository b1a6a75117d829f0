/*
 * Builds and runs a page's value rows and the pointer handling over them. RowSet turns a table of
 * RowSpecs, grouped by section, into each row's knob, value label, caption and add/delete step
 * buttons; maps widgets back to a section and row (Ref); shows values and their wording; steps
 * values; and places the widgets. RangeLabels adds optional low/high end labels beside rows and
 * keeps their visibility and high end in line with the rows. ValuePointer turns drags and wheel
 * turns on the page into steps through RowSet::step or into scrolling of the enclosing viewport.
 * onValueChange is called from a knob's own change and from step, while show and showText change
 * widgets without notifying.
 */
#include "ValueRows.h"

namespace
{
const juce::Colour clear{0x00000000}, black{0xff000000};

juce::String valueLabelName (const juce::String& base, int row)
{
    // Row 0 gets base + "_font", row 1 base + "_font2", row 2 base + "_font3"; no name ends in
    // "_font1".
    return base + "_font" + (row > 0 ? juce::String (row + 1) : juce::String());
}
} // namespace

// One ValueRows per base name, in the given order; specs keep pointers into `rows`, so the table
// must outlive the RowSet.
RowSet::RowSet (juce::Component& pageToUse, const PageKit::RowSpec* rows, int rowCount, std::vector<juce::String> bases,
                const RowLook& lookToUse, PageKit::RowNaming namingToUse)
    : page (pageToUse), look (lookToUse), naming (namingToUse)
{
    for (auto& base : bases)
    {
        sections.push_back (std::make_unique<ValueRows>());
        sections.back()->base = base;
    }
    specs.resize (sections.size());

    // Specs keep the table's order within each section; a spec whose section is negative or not
    // below the number of bases is dropped.
    for (int i = 0; i < rowCount; ++i)
        if (juce::isPositiveAndBelow (rows[i].section, sectionCount()))
            specs[(size_t)rows[i].section].push_back (&rows[i]);
}

void RowSet::buildAll (bool chinese)
{
    for (int s = 0; s < sectionCount(); ++s)
        buildSection (s, chinese);
}

RowSet::~RowSet()
{
    // No knob or value label is left drawing through a look once the RowSet goes.
    releaseLooks();
}

void RowSet::releaseLooks()
{
    // Only sliders and value labels get a look in buildSection, so only they are reset.
    for (auto& s : sections)
    {
        for (auto* slider : s->sliders)
            slider->setLookAndFeel (nullptr);
        for (auto* label : s->values)
            label->setLookAndFeel (nullptr);
    }
}

// Kind by kind, so that each kind lies over the one before in every section.
void RowSet::buildSection (int s, bool chinese)
{
    auto& r = section (s);
    const auto& list = specs[(size_t)s];
    const int n = (int)list.size();
    // Captions and step buttons share this name unless namesOf gives them their own.
    const auto combined = r.base + "_combine";

    for (int row = 0; row < n; ++row)
    {
        const auto& spec = *list[(size_t)row];
        const Ref ref{s, row};
        auto* knob = new RowKnob();
        // Without a knobDragIsThePages callback, a drag always stays the knob's own.
        knob->dragIsThePages = [this, ref] (const juce::MouseEvent& e)
        { return knobDragIsThePages != nullptr && knobDragIsThePages (ref, e); };
        auto* slider = r.sliders.add (knob);
        page.addAndMakeVisible (slider);
        slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider->setRange (spec.minimum, spec.maximum, 1);
        // Skew only for a midpoint strictly inside the range: with range 0..127, a midpoint of 64
        // skews, one of 0 or 127 is ignored.
        if (spec.midPoint > spec.minimum && spec.midPoint < spec.maximum)
            slider->setSkewFactorFromMidPoint (spec.midPoint);
        if (spec.dragPixels > 0)
            slider->setMouseDragSensitivity (spec.dragPixels);
        // Every knob starts at 1, or at the bottom of a range that starts higher.
        slider->setValue (juce::jmax (1, spec.minimum), juce::dontSendNotification);
        slider->setName (r.base);
        // The knob's own wheel handling is off; wheel turns reach the rows through
        // ValuePointer::wheelMoved.
        slider->setScrollWheelEnabled (false);
        slider->setLookAndFeel (look.knob);
        slider->setColour (juce::Slider::backgroundColourId, look.accent);
        // Fires only on the knob's own changes, since show and step set values with
        // dontSendNotification; step calls onValueChange itself.
        slider->onValueChange = [this, ref, slider]
        {
            if (onValueChange != nullptr)
                onValueChange (ref, (int)slider->getValue());
        };
    }

    for (int row = 0; row < n; ++row)
    {
        const auto& spec = *list[(size_t)row];
        auto* label = r.values.add (new juce::Label());
        page.addAndMakeVisible (label);
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false, false, false);
        label->setColour (juce::Label::outlineColourId, look.valueBackground);
        label->setColour (juce::Label::backgroundColourId, look.valueBackground);
        label->setColour (juce::Label::textColourId, look.accent);
        label->setName (valueLabelName (r.base, row));
        // A row with no first text is a colour swatch.
        if (spec.firstText == nullptr)
        {
            // A colour swatch: painted in the row's colour, no text.
            label->setColour (juce::Label::backgroundColourId, look.accent);
            label->setLookAndFeel (look.swatch);
        }
        else
        {
            label->setLookAndFeel (look.value);
            // plainFirstText rows show their text as written, the others translated.
            label->setText (spec.plainFirstText ? juce::String (spec.firstText) : juce::translate (spec.firstText),
                            juce::dontSendNotification);
        }
    }

    for (int row = 0; row < n; ++row)
    {
        const auto& spec = *list[(size_t)row];
        auto* caption = r.captions.add (new juce::Label());
        page.addAndMakeVisible (caption);
        // The Chinese caption is used only on a Chinese page and only where the spec has one.
        caption->setText (
            juce::translate (chinese && spec.chineseCaption != nullptr ? spec.chineseCaption : spec.caption),
            juce::dontSendNotification);
        caption->setJustificationType (juce::Justification::centred);
        caption->setEditable (false, false, false);
        caption->setColour (juce::Label::outlineColourId, clear);
        caption->setColour (juce::Label::backgroundColourId, clear);
        caption->setColour (juce::Label::textColourId, look.captionText);
        caption->setName (combined);
    }

    // All add buttons (+1) are made for the section before all delete buttons (-1).
    for (const int direction : {1, -1})
    {
        for (int row = 0; row < n; ++row)
        {
            const Ref ref{s, row};
            auto* button = (direction > 0 ? r.addButtons : r.delButtons).add (new juce::ImageButton());
            page.addAndMakeVisible (button);
            button->setImages (true, true, true, direction > 0 ? look.addImage : look.delImage, look.stepButtonOpacity,
                               clear, {}, 1.0f, clear, {}, 1.0f, look.stepButtonDownOverlay, 0.0f);
            button->setName (combined);
            // The step range is looked up at each click, so a stepRange callback can change it
            // later.
            button->onClick = [this, ref, direction] { step (ref, stepRangeOf (ref), direction); };
        }
    }

    for (int row = 0; row < n; ++row)
    {
        using PageKit::Member;
        // Names from namesOf replace the defaults member by member; an empty name keeps the base
        // or combined name.
        const auto names = namesOf (s, row);
        const std::pair<juce::Component*, Member> members[] = {
            {r.sliders[row], Member::knob},   {r.values[row], Member::value},   {r.captions[row], Member::caption},
            {r.addButtons[row], Member::add}, {r.delButtons[row], Member::del},
        };
        for (const auto& [widget, member] : members)
            if (names[member].isNotEmpty())
                widget->setName (names[member]);
        r.addButtons[row]->setButtonText (names.addText);
        r.delButtons[row]->setButtonText (names.delText);

        // Hidden rows still have all their widgets, so row indices stay the same across every
        // widget list.
        if (list[(size_t)row]->hidden)
            for (auto* c : r.widgets (row))
                c->setVisible (false);
    }
}

PageKit::StepRange RowSet::stepRangeOf (Ref ref) const
{
    // A stepRange callback overrides the spec's own step for every row.
    return stepRange != nullptr ? stepRange (ref) : spec (ref.section, ref.row).step;
}

std::optional<RowSet::Ref> RowSet::findKnob (const juce::Component* c) const
{
    // A component that is not a Slider casts to nullptr, which no section holds, so it gives no
    // Ref.
    for (int s = 0; s < sectionCount(); ++s)
        if (const int row = sections[(size_t)s]->sliders.indexOf (dynamic_cast<const juce::Slider*> (c)); row >= 0)
            return Ref{s, row};
    return {};
}

std::optional<RowSet::Ref> RowSet::findValueLabel (const juce::Component* c) const
{
    for (int s = 0; s < sectionCount(); ++s)
        if (const int row = sections[(size_t)s]->values.indexOf (dynamic_cast<const juce::Label*> (c)); row >= 0)
            return Ref{s, row};
    return {};
}

void RowSet::show (Ref ref, int value)
{
    section (ref.section).sliders[ref.row]->setValue (value, juce::dontSendNotification);
}

void RowSet::showText (Ref ref, const PageKit::ShownText& text)
{
    auto& r = section (ref.section);
    // A colour tints both the value label and the knob's background; unchanged leaves both as they
    // are.
    switch (text.kind)
    {
    case PageKit::ShownText::Kind::text:
        r.values[ref.row]->setText (text.text, juce::dontSendNotification);
        break;
    case PageKit::ShownText::Kind::colour:
        r.values[ref.row]->setColour (juce::Label::backgroundColourId, juce::Colour (text.colour));
        r.sliders[ref.row]->setColour (juce::Slider::backgroundColourId, juce::Colour (text.colour));
        break;
    case PageKit::ShownText::Kind::unchanged:
        break;
    }
}

namespace
{
bool modeOf (const PageKit::RowSpec& spec, const std::function<bool (int)>& isModeOn)
{
    // False for a row with no mode (mode below 0) or when no callback is given.
    return spec.variant.mode >= 0 && isModeOn != nullptr && isModeOn (spec.variant.mode);
}
} // namespace

bool RowSet::store (Ref ref, int value, PageKit::RowBlock& block) const
{
    // Returns what writeValue returns for the spec's bytes.
    return PageKit::writeValue (spec (ref.section, ref.row).bytes, block, value);
}

void RowSet::refreshFrom (const PageKit::RowBlock& block, bool chinese, const std::function<bool (int)>& isModeOn)
{
    for (int s = 0; s < sectionCount(); ++s)
    {
        for (int row = 0; row < section (s).size(); ++row)
        {
            // A row whose bytes readValue cannot read keeps the value and text it shows.
            if (const auto v = PageKit::readValue (spec (s, row).bytes, block))
            {
                show ({s, row}, *v);
                showValueText ({s, row}, chinese, isModeOn);
            }
        }
    }
}

void RowSet::showValueText (Ref ref, bool chinese, const std::function<bool (int)>& isModeOn, int nameShift)
{
    const auto& rowSpec = spec (ref.section, ref.row);
    // The wording follows the knob's value, not the block, so show must come first.
    const int v = (int)section (ref.section).sliders[ref.row]->getValue();
    showText (ref, PageKit::textOf (rowSpec.textIn (modeOf (rowSpec, isModeOn)), v, chinese, nameShift));
}

void RowSet::showCaptions (bool chinese, const std::function<bool (int)>& isModeOn)
{
    for (int s = 0; s < sectionCount(); ++s)
    {
        for (int row = 0; row < section (s).size(); ++row)
        {
            const auto& rowSpec = spec (s, row);
            const char* key = rowSpec.captionIn (modeOf (rowSpec, isModeOn));
            // The Chinese caption is used only by rows without a mode; a moded row always takes
            // captionIn.
            if (chinese && rowSpec.chineseCaption != nullptr && rowSpec.variant.mode < 0)
                key = rowSpec.chineseCaption;
            section (s).captions[row]->setText (juce::translate (key), juce::dontSendNotification);
        }
    }
}

// Returns true only when the knob really moved; onValueChange is called just then.
bool RowSet::step (Ref ref, PageKit::StepRange range, int direction, int size)
{
    auto& slider = *section (ref.section).sliders[ref.row];
    const int before = (int)slider.getValue();
    const int wanted = PageKit::stepped (range, before, direction, size);
    if (wanted == before)
        return false;

    // The knob's own range may be narrower than the steps (a model's keys, say).
    slider.setValue (wanted, juce::dontSendNotification);
    const int now = (int)slider.getValue();
    if (now == before)
        return false;
    if (onValueChange != nullptr)
        onValueChange (ref, now);
    return true;
}

void RowSet::place (const DesignGrid& grid, const std::function<bool (int)>& isModeOn)
{
    for (int s = 0; s < sectionCount(); ++s)
    {
        auto& r = section (s);
        for (int row = 0; row < r.size(); ++row)
        {
            const auto& rowSpec = spec (s, row);
            const bool modeOn = modeOf (rowSpec, isModeOn);
            const auto& p = rowSpec.placeIn (modeOn);
            // Small rows use 94-pixel knobs and 54-pixel labels, others 100 and 60; the label sits
            // 20 right and 20 down from the knob's corner, inside it.
            const int size = p.small ? 94 : 100, labelSize = p.small ? 54 : 60;
            grid.place (*r.sliders[row], p.x - 20, p.y, size, size);
            grid.place (*r.values[row], p.x, p.y + 20, labelSize, labelSize);
            // Caption and both step buttons share one 15-high line, 95 below the row's top.
            grid.place (*r.captions[row], p.x + p.captionX, p.y + 95, p.captionWidth, 15);
            grid.place (*r.addButtons[row], p.x + p.addX, p.y + 95, 15, 15);
            grid.place (*r.delButtons[row], p.x + p.delX, p.y + 95, 15, 15);
        }
    }
}

//==============================================================================
void RangeLabels::build (juce::Component& page, RowSet& rows, int s, const std::function<Ends (int row)>& texts,
                         juce::Colour colour, const juce::String& name, juce::BorderSize<int> border)
{
    // Grows to hold section s; clear() then deletes any end labels an earlier build made for it.
    if (sections.size() <= (size_t)s)
        sections.resize ((size_t)s + 1);
    auto& list = sections[(size_t)s];
    auto& r = rows.section (s);
    list.clear();
    list.resize ((size_t)r.size());
    for (int row = 0; row < r.size(); ++row)
    {
        const auto ends = texts (row);
        // A row with no ends keeps an empty pair, which label() returns as nullptr and all()
        // skips.
        if (!ends.has_value())
            continue;
        const auto names = rows.namesOf (s, row);
        auto& pair = list[(size_t)row];
        for (auto* end : {&pair.low, &pair.high})
        {
            *end = std::make_unique<juce::Label>();
            auto& l = **end;
            page.addAndMakeVisible (l);
            // Behind the step buttons, whose pictures a long end may reach: the sign stays whole, and
            // a press on it steps.
            if (r.addButtons[0] != nullptr)
                l.toBehind (r.addButtons[0]);
            l.setText (end == &pair.low ? ends->first : ends->second, juce::dontSendNotification);
            const auto& own = names[end == &pair.low ? PageKit::Member::minimum : PageKit::Member::maximum];
            // The name falls back from the member's own, to the given name, to the caption's name.
            l.setName (own.isNotEmpty() ? own : name.isNotEmpty() ? name : r.captions[row]->getName());
            l.setJustificationType (juce::Justification::centred);
            l.setEditable (false, false, false);
            l.setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
            l.setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
            l.setColour (juce::Label::textColourId, colour);
            l.setBorderSize (border);
            l.setFont (juce::Font (12.0f));
        }
    }
    // The ends start hidden wherever the row's value label is hidden.
    followRows (rows);
}

juce::Label* RangeLabels::label (int s, int row, bool high) const
{
    // Out-of-range sections or rows give nullptr rather than failing.
    if (!juce::isPositiveAndBelow (s, (int)sections.size()) ||
        !juce::isPositiveAndBelow (row, (int)sections[(size_t)s].size()))
        return nullptr;
    const auto& pair = sections[(size_t)s][(size_t)row];
    return (high ? pair.high : pair.low).get();
}

std::vector<juce::Label*> RangeLabels::all() const
{
    std::vector<juce::Label*> labels;
    for (const auto& list : sections)
        for (const auto& pair : list)
            if (pair.low != nullptr)
                labels.insert (labels.end(), {pair.low.get(), pair.high.get()});
    return labels;
}

void RangeLabels::followRows (RowSet& rows)
{
    // Only rows present in both the labels and the RowSet are matched.
    for (int s = 0; s < (int)sections.size() && s < rows.sectionCount(); ++s)
        for (int row = 0; row < (int)sections[(size_t)s].size() && row < rows.section (s).size(); ++row)
            for (auto* l : {label (s, row, false), label (s, row, true)})
                if (l != nullptr)
                    l->setVisible (rows.section (s).values[row]->isVisible());
}

void RangeLabels::followModes (RowSet& rows, const std::function<bool (int mode)>& isModeOn)
{
    for (int s = 0; s < rows.sectionCount(); ++s)
        for (int row = 0; row < rows.section (s).size(); ++row)
        {
            const auto& spec = rows.spec (s, row);
            // Rows without a mode keep their range.
            if (spec.variant.mode < 0)
                continue;
            // The knob's range and the high end's text both follow the mode's maximum; a row whose
            // maximum is 127 with its mode off and 16 with it on shows "16" once isModeOn says on.
            const int maximum = spec.maximumIn (isModeOn (spec.variant.mode));
            rows.section (s).sliders[row]->setRange (spec.minimum, maximum, 1);
            if (auto* high = label (s, row, true))
                high->setText (juce::String (maximum), juce::dontSendNotification);
        }
}

//==============================================================================
PointerRule::Drag ValuePointer::dragOf (RowSet::Ref ref) const
{
    // A rule's own drag for the row wins; otherwise rows whose step range reaches 127 drag like
    // numbers and the rest like others.
    if (rule.dragOf != nullptr)
        if (const auto own = rule.dragOf (ref))
            return *own;
    return rows.stepRangeOf (ref).maximum >= 127 ? rule.numbers : rule.others;
}

std::optional<RowSet::Ref> ValuePointer::stepsUnder (const juce::Component* c) const
{
    // A value label always steps; a knob steps only when rule.knobSteps says so.
    if (const auto label = rows.findValueLabel (c))
        return label;
    if (const auto knob = rows.findKnob (c); knob.has_value() && rule.knobSteps != nullptr && rule.knobSteps (*knob))
        return knob;
    return std::nullopt;
}

void ValuePointer::dragged (const juce::MouseEvent& e)
{
    const auto ref = stepsUnder (e.eventComponent);
    // Nothing happens outside a row's value, or outside the band across the pointer's x.
    if (!ref.has_value() || !inBand (e.position.x))
        return;

    const auto range = rows.stepRangeOf (*ref);
    const auto drag = dragOf (*ref);
    const int value = (int)rows.section (ref->section).sliders[ref->row]->getValue();
    const float y = e.position.y;
    int direction = 0;
    // With downY 100 and threshold 6, y 107 steps down, y 93 steps up, and 94 to 106 does nothing.
    if (y > (float)(downY + drag.threshold))
        direction = -1;
    else if (y < (float)(downY - drag.threshold))
        direction = 1;

    const bool atEnd = direction < 0 ? value <= range.minimum : value >= range.maximum;
    // At the end of the range the drag stops, unless the anchor is to follow; then it moves
    // without a step, so turning back steps at once.
    if (direction == 0 || (atEnd && !rule.anchorFollowsAtEnd))
        return;
    // Re-anchoring here means each further threshold's distance gives one more step.
    downY = (int)y;
    // Upward drags use upSize when it is set.
    if (!atEnd)
        rows.step (*ref, range, direction, direction > 0 && drag.upSize > 0 ? drag.upSize : drag.size);
}

void ValuePointer::wheelMoved (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The page's own child that the wheel is over (the page itself over its background).
    auto* over = e.originalComponent;
    // Walks up to the page's direct child, or stops at the page.
    while (over != nullptr && over != &page && over->getParentComponent() != &page)
        over = over->getParentComponent();
    if (over == nullptr)
        return;

    const int turn = juce::Desktop::getInstance().getMouseWheelMoveCounter();
    const bool passedUp = e.eventComponent == &page;
    // One turn seen twice, once on the child and once passed up to the page, shares its counter
    // and child but differs in passedUp; the second sighting is dropped.
    const bool again = turn == lastTurn && over == lastOver && passedUp != lastPassedUp;
    lastTurn = turn;
    lastOver = over;
    lastPassedUp = passedUp;
    if (again)
        return;

    // On the screen, where the scrolled page does not carry it along.
    const auto at = e.eventComponent->localPointToGlobal (e.position);
    // A turn within wheelStillPixels and wheelPauseMs of the last scroll keeps scrolling, even
    // over a widget that would step.
    const bool stillScrolling = scrolling.has_value() && at.getDistanceFrom (scrolling->at) <= wheelStillPixels &&
                                e.eventTime >= scrolling->when &&
                                (e.eventTime - scrolling->when).inMilliseconds() < wheelPauseMs;
    // Scrolls only with a positive scrollStep and, where the rule has a scrolls test, only over a
    // widget it accepts.
    const bool scrollsHere = rule.scrollStep > 0 && (rule.scrolls == nullptr || rule.scrolls (*over));
    if (stillScrolling || scrollsHere)
    {
        scroll (wheel.deltaY);
        scrolling = Scrolling{at, e.eventTime};
    }
    else
    {
        scrolling.reset();
    }

    // Wheel steps never follow a turn that continues a scroll.
    if (stillScrolling || !rule.wheelSteps)
        return;
    const auto ref = stepsUnder (over);
    if (!ref.has_value() || (rule.wheelNeedsBand && !inBand (e.getEventRelativeTo (over).position.x)))
        return;
    // Any turn with deltaY above zero steps up, any other steps down.
    rows.step (*ref, rows.stepRangeOf (*ref), wheel.deltaY > 0.0f ? 1 : -1);
}

void ValuePointer::scroll (float deltaY)
{
    // Without an enclosing viewport the wheel scrolls nothing.
    auto* viewport = page.findParentComponentOfClass<juce::Viewport>();
    if (viewport == nullptr)
        return;

    // A purely sideways turn has no vertical meaning for the view.
    auto position = viewport->getViewPosition();
    // An upward turn moves the view up by scrollStep, stopping at 0; a downward one moves it down
    // while the view's bottom is above the page's.
    if (deltaY > 0.0f && position.y > 0)
        position.y = juce::jmax (0, position.y - rule.scrollStep);
    else if (deltaY < 0.0f && position.y + viewport->getHeight() < page.getHeight())
        position.y += rule.scrollStep;
    viewport->setViewPosition (position);
}
