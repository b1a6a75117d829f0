#pragma once

// The names of the outlines over the device pictures and of the glows they light, spelled once: the
// picture layouts draw them and the pages' outline tables select and light by them.
namespace OutlineNames
{
struct Outline
{
    const char* line;
    const char* hover; // the hover glow ("…50"); nullptr where one glow serves hover and selection
    const char* glow;  // the glow a selection lights; nullptr for a glow the frame keeps unnamed
};

namespace WrenB
{
constexpr Outline keyboard{"KeyboardLine", "keyboard50", "keyboard100"}, knobs{"KnobsLine", "knobs50", "knobs100"},
    touch{"TouchLine", "TouchPad50", "TouchPad100"},
    transportLeft{"TranspLeftLine", "TransportLeft50", "TransportLeft100"},
    transportRight{"TranspRightLine", "TransportRight50", "TransportRight100"};
} // namespace WrenB

namespace WrenA
{
constexpr Outline keyboard{"WrenA_KeyboardLine", nullptr, "WrenA_Keyboard100"},
    knobs{"WrenA_KnobsLine", nullptr, "WrenA_Knobs100"}, touch{"WrenA_TouchLine", nullptr, "WrenA_Touch100"},
    transport{"WrenA_TranspLine", nullptr, "WrenA_Transp100"}, pad{"WrenA_PadLine", nullptr, "WrenA_Pad100"},
    arp{"WrenA_ArpLine", nullptr, "WrenA_Arp100"};
} // namespace WrenA

// Midge and Midge+ share the keyboard, joystick and transport.
namespace Midge
{
constexpr Outline keyboard{"midgeOne_KeyboardLine", "midgeOne_keyboard50", "midgeOne_keyboard100"},
    joystick{"midgeOne_joystickLine", "midgeOne_joystick50", "midgeOne_joystick100"},
    transport{"midge_TransportLine", "midge_transport50", "midge_transport100"},
    knobs{"midgeTwo_KnobsLine", "midgeTwo_knobs50", "midgeTwo_knobs100"},
    pads{"midgeTwo_PadsLine", "midgeTwo_pads50", "midgeTwo_pads100"};
} // namespace Midge

// The Heron's glows are unnamed: the frame finds them by their outline. Their pictures' names follow.
namespace Heron
{
constexpr Outline xKnob{"Heron_X_KnobLine", nullptr, nullptr}, keyboard{"Heron_KeyboardLine", nullptr, nullptr},
    knobs{"Heron_KnobsLine", nullptr, nullptr}, transport{"Heron_TranspLine", nullptr, nullptr},
    wheels{"Heron_WheelsLine", nullptr, nullptr}, pedals{"Heron_PadLine", nullptr, nullptr};
constexpr const char *xKnobGlow = "Heron_XKnobGlow", *knobsGlow = "Heron_KnobsGlow",
                     *transportGlow = "Heron_TransportGlow", *wheelsGlow = "Heron_WheelsGlow",
                     *pedalsGlow = "Heron_PadGlow";
// The keyboard's glow of each model, A to D.
constexpr const char* keyboardGlows[] = {"Heron_KeyboardGlowA", "Heron_KeyboardGlowB", "Heron_KeyboardGlowC",
                                         "Heron_KeyboardGlowD"};
} // namespace Heron

namespace Kestrel
{
constexpr Outline xKnob{"Kestrel_XknobLine", nullptr, "Kestrel__Xknob100"},
    transport{"Kestrel_TranspLine", nullptr, "Kestrel_Transp100"},
    sustain{"Kestrel_SustainLine", nullptr, "Kestrel_Sustain100"},
    knobs{"Kestrel_KnobsLine", nullptr, "Kestrel__Knobs100"},
    buttons{"Kestrel_ButtonLine", nullptr, "Kestrel_Button100"},
    faders{"Kestrel_FeaderLine", nullptr, "Kestrel__Feader100"}, pads{"Kestrel_PadLine", nullptr, "Kestrel__Pad100"},
    xBand{"Kestrel_XbandLine", nullptr, "Kestrel__Xband100"}, wheels{"Kestrel_WhileLine", nullptr, "Kestrel__While100"},
    keyboard{"Kestrel_KeyboardLine", nullptr, "Kestrel_Keyboard100"};
} // namespace Kestrel

namespace Osprey
{
constexpr Outline xKnob{"Osprey_XknobLine", nullptr, "Osprey__Xknob100"},
    transport{"Osprey_TranspLine", nullptr, "Osprey_Transp100"},
    sustain{"Osprey_SustainLine", nullptr, "Osprey_Sustain100"}, knobs{"Osprey_KnobsLine", nullptr, "Osprey__Knobs100"},
    controlKnobs{"Osprey_ControlKnobsLine", nullptr, "Osprey__ControlKnobs100"},
    pads{"Osprey_PadLine", nullptr, "Osprey__Pad100"},
    touchSliders{"Osprey_TouchSlidersLine", nullptr, "Osprey__TouchSliders100"},
    keyboard{"Osprey_KeyboardLine", nullptr, "Osprey_Keyboard100"};
} // namespace Osprey

namespace Pipit
{
constexpr Outline xKnob{"Pipit_XknobLine", nullptr, "Pipit_Xknob100"},
    transport{"Pipit_TranspLine", nullptr, "Pipit_Transp100"}, knobs{"Pipit_KnobsLine", nullptr, "Pipit_Knobs100"},
    touchSliders{"Pipit_TouchSlidersLine", nullptr, "Pipit_TouchSliders100"},
    keyboard{"Pipit_KeyboardLine", nullptr, "Pipit_Keyboard100"};
} // namespace Pipit
} // namespace OutlineNames
