/*
 * Builds, lays out and words the three transport columns of a page. build adds each column's
 * frame, icon and title to the page, then has the page build the column's two switches through
 * buildSwitch, and registers every widget with the picker under one section, region 0. place sets
 * each widget's box relative to its column's centre. showModes and setCaptions refresh the
 * switches' state and text. mode(b) and toggle(b) dereference the page's switch pointers at
 * modeIndex + b and toggleIndex + b, so those switches must exist before either is called, as they
 * do in build once buildSwitch has run.
 */
#include "TransportColumns.h"

#include "Pictures/WrenBPictures.h"

namespace
{
const char* const baseNames[] = {"Transport_Play", "Transport_Stop", "Transport_Record"};
const char* const titles[] = {"PLAY", "STOP", "RECORD"};
} // namespace

void TransportColumns::build (juce::Component& page, SectionPicker& picker, int section, juce::Colour captionColour,
                              const BuildSwitch& buildSwitch)
{
    // In column order, matching baseNames and titles: Play, Stop, Record.
    const WrenBPictures::Icon icons[] = {WrenBPictures::Icon::play, WrenBPictures::Icon::stop,
                                         WrenBPictures::Icon::record};
    // All three widgets of each column go to the picker with region 0, so a press anywhere on any
    // column selects the same section.
    for (int b = 0; b < count; ++b)
    {
        auto& column = columns[(size_t)b];
        const juce::String name = look.frameNames[b];
        column.frame.setName (name);
        Pictures::show (column.frame, look.framePicture());
        page.addAndMakeVisible (column.frame);
        // The three icons share the name of the Play switch's captions.
        column.icon.setName ("Transport_PlayMode");
        Pictures::show (column.icon, WrenBPictures::iconName (icons[b]));
        page.addAndMakeVisible (column.icon);
        // The title caption is named from the base, e.g. "Transport_RecordText".
        PageControls::setUpCaption (page, column.title, titles[b], juce::String (baseNames[b]) + "Text", captionColour);
        for (juce::Component* c :
             {(juce::Component*)&column.frame, (juce::Component*)&column.icon, (juce::Component*)&column.title})
            picker.add (*c, section, 0);
    }
    for (int b = 0; b < count; ++b)
    {
        // The CC/MMC switch sits at modeIndex + b and the Gate/Toggle switch at toggleIndex + b;
        // the toggle's name carries b + 2, e.g. "Transport_StopSwitch3" for Stop (b 1).
        buildSwitch (modeIndex + b, juce::String (baseNames[b]) + "Switch", "CC", "MMC");
        buildSwitch (toggleIndex + b, juce::String (baseNames[b]) + "Switch" + juce::String (b + 2), look.toggleOffText,
                     "Toggle");
        // "CC" and "MMC" are the protocol's own words.
        mode (b).off.setText ("CC", juce::dontSendNotification);
        mode (b).on.setText ("MMC", juce::dontSendNotification);
        // A switch's two captions share a name: "Transport_StopMode", and "Transport_StopMode3" for the toggle.
        for (auto* l : {&mode (b).off, &mode (b).on})
            l->setName (juce::String (baseNames[b]) + "Mode");
        for (auto* l : {&toggle (b).off, &toggle (b).on})
            l->setName (juce::String (baseNames[b]) + "Mode" + juce::String (b + 2));
        // Every part of both switches picks the same section as the column.
        for (auto* sw : {&mode (b), &toggle (b)})
            for (auto* c : sw->parts())
                picker.add (*c, section, 0);
    }
}

void TransportColumns::place (const DesignGrid& grid)
{
    // Box x counts from the column's centre, so the centre is added before placing on the grid.
    const auto put = [&grid] (juce::Component& c, double centre, const Box& box)
    { grid.place (c, centre + box.x, box.y, box.w, box.h); };
    for (int b = 0; b < count; ++b)
    {
        // A centres table wins over even steps; with firstCentre 100 and centreStep 150, Record (b
        // 2) centres at 400.
        const double centre = look.centres != nullptr ? look.centres[b] : look.firstCentre + look.centreStep * b;
        auto& column = columns[(size_t)b];
        // frameLefts holds absolute left edges, so the centre is not added to them.
        if (look.frameLefts != nullptr)
            grid.place (column.frame, look.frameLefts[b], look.frame.y, look.frame.w, look.frame.h);
        else
            put (column.frame, centre, look.frame);
        const double iconX = look.iconXs != nullptr ? look.iconXs[b] : look.icon.x;
        // Only the Play icon (b 0) is made playIconTaller higher.
        put (column.icon, centre, {iconX, look.icon.y, look.icon.w, look.icon.h + (b == 0 ? look.playIconTaller : 0)});
        put (column.title, centre, look.title);
        put (mode (b).off, centre, look.modeOff);
        put (mode (b).button, centre, look.modeButton);
        put (mode (b).on, centre, look.modeOn);
        put (toggle (b).off, centre, look.toggleOff);
        put (toggle (b).button, centre, look.toggleButton);
        put (toggle (b).on, centre, look.toggleOn);
    }
}

// isOn is asked with each mode switch's index among the page's switches, modeIndex + b, not with
// the column number.
void TransportColumns::showModes (const ValueRows& transportRows, const std::function<bool (int)>& isOn)
{
    for (int b = 0; b < count; ++b)
        PageControls::showTransportMode (transportRows, b, isOn (modeIndex + b), toggle (b));
}

void TransportColumns::setCaptions()
{
    for (int b = 0; b < count; ++b)
    {
        // Replaces the toggle's first off text, look.toggleOffText, with the translated "Gate".
        columns[(size_t)b].title.setText (TRANS (titles[b]), juce::dontSendNotification);
        toggle (b).off.setText (TRANS ("Gate"), juce::dontSendNotification);
        toggle (b).on.setText (TRANS ("Toggle"), juce::dontSendNotification);
    }
}

void TransportColumns::setTitleFonts (const juce::Font& titles, const juce::Font& first)
{
    // Every title gets the common font first; Play's is then replaced, so this order keeps Play
    // standing out.
    for (auto& column : columns)
        column.title.setFont (titles);
    columns[0].title.setFont (first);
}
