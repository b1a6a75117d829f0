/*
 * Builds the two tables of control groups that place each key, fader, encoder and the jog wheel on
 * the compact and full model pictures, with every position given as a fraction of the picture, and
 * gives the pixel sizes of the pictures and of each look's hover and selection picture.
 * makeCompact and makeFull each fill a StripPlaces with that model's coordinates and hand it to
 * addStrips, which emits the eight channel strips, partly through addKeys. makeFull then appends
 * the controls only the full model has. groups builds both tables once and hands out references to
 * them, so the order of emission is the order later lookups walk.
 */
#include "IbisLayout.h"

namespace IbisLayout
{
namespace
{
using Row = double[8];

// Joins word, a space, the number and tail: ("Fader", 3, " Touch") gives "Fader 3 Touch", and
// ("F", 1) gives "F 1".
juce::String numbered (const char* word, int n, const char* tail = "")
{
    return juce::String (word) + " " + juce::String (n) + tail;
}

// Emits eight groups, one per column x, all sharing y, width and height. Picture and selection use
// the same box, and the single caption, numbered 1 to 8, covers the key itself.
void addKeys (std::vector<Group>& out, Look look, const char* word, const Row& xs, double y, double w, double h)
{
    for (int i = 0; i < 8; ++i)
    {
        const Box b{xs[i], y, w, h};
        out.push_back ({look, b, b, {{numbered (word, i + 1), b}}});
    }
}

// Per-model strip coordinates. makeCompact and makeFull fill these fields by position through
// brace initialisation, so reordering them would silently reassign every number.
struct StripPlaces
{
    Row fKeyX;
    double fKeyY, fKeyW;
    Row soloX, muteX;
    double keyW;
    Row selX;
    double selY;
    Row faderX, faderCaptionX;
    double faderY, faderCaptionY, touchCaptionY, faderCaptionW, faderCaptionH, firstFaderSelectionY;
    Row knobX, knobCaptionX;
    double knobY, knobW, knobH, knobCaptionW;
};

// Emits 48 groups in a fixed order: F keys, Solo, Mute, Sel, faders, then encoders, eight of each.
// The Solo and Mute rows share the fixed y 0.29 and height 0.045 in both models.
void addStrips (std::vector<Group>& out, const StripPlaces& p)
{
    addKeys (out, Look::fKey, "F", p.fKeyX, p.fKeyY, p.fKeyW, 0.035);
    addKeys (out, Look::soloMute, "Solo", p.soloX, 0.29, p.keyW, 0.045);
    addKeys (out, Look::soloMute, "Mute", p.muteX, 0.29, p.keyW, 0.045);
    addKeys (out, Look::select, "Sel", p.selX, p.selY, p.keyW, 0.045);
    for (int i = 0; i < 8; ++i)
    {
        const Box b{p.faderX[i], p.faderY, 0.085, 0.151};
        Box sel = b;
        // Only the first fader's selection box has a y of its own. The full model moves it from
        // 0.428 to 0.43, while the compact one keeps 0.428.
        if (i == 0)
            sel.y = p.firstFaderSelectionY;
        // Each fader gets two captions in the same column: the fader caption at faderCaptionY,
        // then its Touch caption at touchCaptionY.
        out.push_back (
            {Look::fader,
             b,
             sel,
             {{numbered ("Fader", i + 1), {p.faderCaptionX[i], p.faderCaptionY, p.faderCaptionW, p.faderCaptionH}},
              {numbered ("Fader", i + 1, " Touch"),
               {p.faderCaptionX[i], p.touchCaptionY, p.faderCaptionW, p.faderCaptionH}}}});
    }
    for (int i = 0; i < 8; ++i)
    {
        const Box b{p.knobX[i], p.knobY, p.knobW, p.knobH};
        // Encoder captions sit on fixed rows shared by both models: Rotate at y 0.195 and Switch
        // at y 0.268.
        out.push_back ({Look::knob,
                        b,
                        b,
                        {{numbered ("VPot", i + 1, " Rotate"), {p.knobCaptionX[i], 0.195, p.knobCaptionW, 0.02}},
                         {numbered ("VPot", i + 1, " Switch"), {p.knobCaptionX[i], 0.268, p.knobCaptionW, 0.02}}}});
    }
}

// The compact model has only the strips, so its table ends with 48 groups.
std::vector<Group> makeCompact()
{
    std::vector<Group> g;
    addStrips (g, {{0.073, 0.185, 0.297, 0.409, 0.521, 0.633, 0.745, 0.857},
                   0.043,
                   0.062,
                   {0.057, 0.171, 0.283, 0.395, 0.507, 0.619, 0.732, 0.844},
                   {0.11, 0.222, 0.334, 0.446, 0.558, 0.671, 0.783, 0.896},
                   0.04,
                   {0.083, 0.196, 0.309, 0.42, 0.5325, 0.645, 0.758, 0.87},
                   0.854,
                   {0.0585, 0.1715, 0.2845, 0.3975, 0.5105, 0.6225, 0.7355, 0.8485},
                   {0.084, 0.197, 0.31, 0.423, 0.536, 0.648, 0.761, 0.874},
                   0.428,
                   0.43,
                   0.54,
                   0.035,
                   0.035,
                   0.428,
                   {0.069, 0.1815, 0.294, 0.406, 0.519, 0.6315, 0.7435, 0.8555},
                   {0.083, 0.195, 0.307, 0.42, 0.532, 0.645, 0.757, 0.87},
                   0.203,
                   0.068,
                   0.078,
                   0.04});
    return g;
}

// The full table holds the strips (48), the jog wheel, the Function key, 17 pairs giving 34 keys,
// and Cycle, for 85 groups in all.
std::vector<Group> makeFull()
{
    std::vector<Group> g;
    addStrips (g, {{0.164, 0.252, 0.34, 0.428, 0.517, 0.605, 0.693, 0.781},
                   0.042,
                   0.051,
                   {0.1525, 0.2405, 0.329, 0.417, 0.505, 0.5935, 0.6815, 0.77},
                   {0.193, 0.281, 0.3695, 0.4575, 0.546, 0.634, 0.722, 0.8105},
                   0.033,
                   {0.1735, 0.2615, 0.3495, 0.438, 0.526, 0.614, 0.702, 0.7905},
                   0.853,
                   {0.1455, 0.2345, 0.3225, 0.4105, 0.4995, 0.5875, 0.6765, 0.7655},
                   {0.174, 0.263, 0.351, 0.4395, 0.528, 0.616, 0.7055, 0.794},
                   0.428,
                   0.438,
                   0.547,
                   0.027,
                   0.03,
                   0.43,
                   {0.1615, 0.25, 0.338, 0.426, 0.514, 0.603, 0.691, 0.7795},
                   {0.172, 0.2605, 0.3495, 0.4365, 0.5255, 0.6135, 0.7015, 0.79},
                   0.205,
                   0.055,
                   0.075,
                   0.033});

    const Box wheel{0.859, 0.557, 0.121, 0.175};
    g.push_back (
        {Look::jogWheel,
         wheel,
         wheel,
         {{"Jog Wheel Rotate", {0.902, 0.6095, 0.033, 0.02}}, {"Jog Wheel Switch", {0.902, 0.6545, 0.033, 0.02}}}});
    const Box function{0.055, 0.042, 0.051, 0.035};
    g.push_back ({Look::fKey, function, function, {{"Function", function}}});

    struct Pair
    {
        const char *first, *second;
        double y;
    };
    // For each pair, emits the left key at x1 and then the right key at x2, each 0.033 by 0.045.
    // Each caption keeps its key's box but moves to cx1 or cx2. Example: {"Track", "Pan", 0.105}
    // puts Track at (0.043, 0.105) with its caption from x 0.0425, and Pan at (0.0835, 0.105) with
    // its caption from x 0.083.
    const auto addPairs = [&] (std::initializer_list<Pair> pairs, double x1, double x2, double cx1, double cx2)
    {
        for (auto& p : pairs)
            for (int k = 0; k < 2; ++k)
            {
                const Box b{k == 0 ? x1 : x2, p.y, 0.033, 0.045};
                Box caption = b;
                caption.x = k == 0 ? cx1 : cx2;
                g.push_back ({Look::select, b, b, {{k == 0 ? p.first : p.second, caption}}});
            }
    };
    // The left column: eleven rows, giving 22 keys.
    addPairs ({{"Track", "Pan", 0.105},
               {"EQ", "Send", 0.166},
               {"Plugin", "Inst", 0.228},
               {"S Clear", "M Clear", 0.29},
               {"Read", "Write", 0.42},
               {"Touch", "Latch", 0.482},
               {"Trim", "Group", 0.544},
               {"Flip", "Global", 0.62},
               {"Shift", "Option", 0.696},
               {"Control", "Alt", 0.758},
               {"Rec", "Select", 0.853}},
              0.043, 0.0835, 0.0425, 0.083);
    // The right column: six rows, giving 12 keys.
    addPairs ({{"Undo", "Save", 0.17},
               {"Cancel", "Enter", 0.232},
               {"Cursor", "Scroll", 0.316},
               {"Zoom", "Master", 0.378},
               {"Marker", "Nudge", 0.44},
               {"Bank", "Channel", 0.502}},
              0.8795, 0.92, 0.879, 0.9195);
    const Box cycle{0.88, 0.8535, 0.033, 0.045};
    g.push_back ({Look::select, cycle, cycle, {{"Cycle", cycle}}});
    return g;
}
} // namespace

// Both tables are function-local statics, and the first call passes both declarations, so that
// call builds both tables. The returned references stay valid for the rest of the program.
const std::vector<Group>& groups (bool compact)
{
    static const auto compactGroups = makeCompact();
    static const auto fullGroups = makeFull();
    return compact ? compactGroups : fullGroups;
}

PixelSize modelPictureSize (bool compact)
{
    return compact ? PixelSize{1009, 893} : PixelSize{1210, 843};
}

// A value outside the six looks returns {0, 0}.
PixelSize hoverSize (Look look)
{
    switch (look)
    {
    case Look::fKey:
        return {97, 45};
    case Look::soloMute:
        return {59, 57};
    case Look::select:
        return {59, 58};
    case Look::fader:
        return {141, 205};
    case Look::knob:
        return {96, 100};
    case Look::jogWheel:
        return {254, 249};
    }
    return {};
}

// Only fKey, knob and jogWheel have selection pictures with a size of their own. soloMute, select
// and fader fall through to their hover size.
PixelSize selectionSize (Look look)
{
    switch (look)
    {
    case Look::fKey:
        return {99, 47};
    case Look::knob:
        return {98, 100};
    case Look::jogWheel:
        return {255, 249};
    case Look::soloMute:
    case Look::select:
    case Look::fader:
        break;
    }
    return hoverSize (look);
}
} // namespace IbisLayout
