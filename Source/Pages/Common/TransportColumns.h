#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Pages/Common/DesignGrid.h"
#include "Pages/Common/PageControls.h"
#include "Pages/Common/SectionPicker.h"
#include "Pictures/PictureLibrary.h"

#include <array>
#include <functional>

// The Play, Stop and Record columns of the small keyboard pages: a dashed frame with an icon and a
// title over a "CC"/"MMC" switch, the button's rows and a Gate/Toggle switch. The families differ
// only in names and places, which their Look holds.
class TransportColumns
{
public:
    static constexpr int count = 3;

    // A widget's place on the design grid; x counts from the column's centre.
    struct Box
    {
        double x, y, w, h;
    };
    struct Look
    {
        const char* frameNames[count];
        juce::String (*framePicture)();
        const char* toggleOffText; // the toggle's left position until the captions are set
        double firstCentre, centreStep;
        Box frame, icon, title, modeOff, modeButton, modeOn, toggleOff, toggleButton, toggleOn;
        double playIconTaller = 2; // the Play icon's picture is taller than the others'
        // Set: each column's own centre and its frame's left edge, Play first, instead of even steps.
        const double* centres = nullptr;
        const double* frameLefts = nullptr;
        const double* iconXs = nullptr; // set: each column's icon x from its centre, for titles of unlike widths
    };

    using SideSwitch = PageControls::SideSwitch;
    // Builds the page's switch at 'index' of its switches.
    using BuildSwitch = std::function<void (int index, const juce::String& name, const char* off, const char* on)>;

    // The page keeps the switches: the "CC"/"MMC" ones from 'firstMode' on, the Gate/Toggle ones
    // from 'firstToggle' on, Play first.
    TransportColumns (const Look& lookToUse, const std::unique_ptr<SideSwitch>* pageSwitches, int firstMode,
                      int firstToggle)
        : look (lookToUse), switches (pageSwitches), modeIndex (firstMode), toggleIndex (firstToggle)
    {
    }

    // Adds the columns and their switches to the page, in that order; each picks 'section'.
    void build (juce::Component& page, SectionPicker&, int section, juce::Colour captionColour, const BuildSwitch&);
    void place (const DesignGrid&);
    void showModes (const ValueRows& transportRows, const std::function<bool (int index)>& isOn);
    void setCaptions();
    // The Play title stands out in 'first'.
    void setTitleFonts (const juce::Font& titles, const juce::Font& first);

    // Column b's dashed frame, icon and title, Play first.
    juce::Component& frame (int b) { return columns[(size_t)b].frame; }
    juce::Component& icon (int b) { return columns[(size_t)b].icon; }
    juce::Label& title (int b) { return columns[(size_t)b].title; }

private:
    struct Column
    {
        Pictures::PictureComponent frame, icon;
        juce::Label title;
    };

    SideSwitch& mode (int b) const { return *switches[modeIndex + b]; }
    SideSwitch& toggle (int b) const { return *switches[toggleIndex + b]; }

    const Look& look;
    const std::unique_ptr<SideSwitch>* switches;
    int modeIndex, toggleIndex;
    std::array<Column, count> columns;
};
