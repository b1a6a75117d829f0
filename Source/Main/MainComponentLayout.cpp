// Proportional layout of the frame: every child is a fixed fraction of the window.

#include "MainComponent.h"

#include "Main/PageRegistry.h"
#include "Pictures/DeviceLayouts.h"
#include "Widgets/AnimatedGIFComponent.h"

namespace
{
using DeviceLayouts::Rel;

// Pairs a child with its rectangle in fractions of the window, so a whole band of the frame can be
// laid out as one list.
struct Placement
{
    juce::Component* child;
    Rel r;
};

// Converts each fraction rectangle to pixels for the current window size. A null child is skipped,
// so an optional component can stay in the list.
void place (std::initializer_list<Placement> placements, int w, int h)
{
    for (auto& p : placements)
        if (p.child != nullptr)
            p.child->setBounds (DeviceLayouts::toBounds (p.r, w, h));
}

// Lays N copies of one glow picture side by side (or as a grid of two rows for pads) over a section.
void placeArray (juce::Array<juce::Component*> copies, Rel r, bool twoRows, int w, int h)
{
    const int n = copies.size();
    if (n == 0)
        return;
    // Two rows only for a pads section with at least eight copies: eight pads give two rows of
    // four, while seven pads stay in one row of seven.
    const int rows = twoRows && n >= 8 ? 2 : 1;
    // Ceiling division, so no copy is left without a cell: nine pads in two rows give five per
    // row, and the second row holds four.
    const int perRow = (n + rows - 1) / rows;
    for (int i = 0; i < n; ++i)
    {
        // Column is i % perRow and row is i / perRow. For r.x 0.2, r.w 0.4, perRow 4 and i 5, this
        // gives column 1 at x 0.3, width 0.1, starting halfway down r.
        const Rel cell{r.x + r.w * (i % perRow) / perRow, r.y + r.h * (i / perRow) / rows, r.w / perRow, r.h / rows};
        copies[i]->setBounds (DeviceLayouts::toBounds (cell, w, h));
    }
}
} // namespace

void MainComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    const int id = selectedModelId();
    const auto* row = PageRegistry::rowOf (id);
    // A model with no registry row gets neither bottom arrangement, so the bottom band keeps its
    // last bounds.
    const bool oneRow = row != nullptr && row->band == PageRegistry::Band::oneRow;

    // Overlay, pages and viewports.
    upgradeOverlay.setBounds (DeviceLayouts::toBounds ({0, 0, 1, 1}, w, h));
    // Bounded by both counts, so neither the registry rows nor the page slots are read past their
    // end.
    for (size_t i = 0; i < PageRegistry::rows().size() && i < pages.size(); ++i)
        placePage (i);

    // Bottom band: one row, the standard arrangement for every other model, untouched with none.
    auto* layout = DeviceLayouts::find (id, devicePidText);
    if (oneRow)
    {
        // One line at the foot: four transfer buttons on the left, the strip in the centre, and
        // the cloud buttons and list on the right.
        place (
            {
                {&readButton, {0.11, 0.808, 0.065, 0.117}},
                {&sendButton, {0.18, 0.808, 0.065, 0.117}},
                {&exportButton, {0.25, 0.808, 0.065, 0.117}},
                {&importButton, {0.32, 0.808, 0.065, 0.117}},
                {&newCloudPresetButton, {0.62, 0.808, 0.065, 0.117}},
                {&saveCloudPresetButton, {0.69, 0.808, 0.065, 0.117}},
                {&presetList, {0.76, 0.81, 0.1333, 0.1037}},
                {&overviewStrip, {0.4, 0.7477, 0.2042, 0.2293}},
            },
            w, h);
    }
    else if (row != nullptr)
    {
        // Read and Send sit above Export and Import at the left, the list sits above the cloud
        // buttons at the right, and the strip spans between them.
        place (
            {
                {&readButton, {0.015, 0.73, 0.065, 0.117}},
                {&sendButton, {0.085, 0.73, 0.065, 0.117}},
                {&exportButton, {0.015, 0.847, 0.065, 0.117}},
                {&importButton, {0.085, 0.847, 0.065, 0.117}},
                {&presetList, {0.84, 0.7327, 0.1333, 0.1017}},
                {&newCloudPresetButton, {0.84, 0.847, 0.065, 0.117}},
                {&saveCloudPresetButton, {0.91, 0.847, 0.065, 0.117}},
                {&overviewStrip, {0.159, 0.7327, 0.6742, 0.2293}},
            },
            w, h);
    }
    if (row != nullptr)
        applyLanguagePictures();
    // The lookup needs both the model id and the device PID text. Without a match, the device
    // picture and the section outlines and glows are not placed.
    if (layout != nullptr)
        devicePicture.setBounds (DeviceLayouts::toBounds (DeviceLayouts::pictureArea (*layout), w, h));
    // Three whole rows at any size; their text grows with them.
    presetList.setRowHeight (juce::jmax (1, presetList.getHeight() / 3));

    // Header band and the no-device view.
    place (
        {
            {&logoButton, {0.019, 0.0344, 0.148, 0.06}},
            {&deviceSelector, {0.1952, 0.0448, 0.2238, 0.0413}},
            {&userIcon, {0.7991, 0.0431, 0.0238, 0.0431}},
            {&userCenterButton, {0.8321, 0.0401, 0.0538, 0.0501}},
            {&userMenu, {0.8321, 0.038, 0.1138, 0.0501}},
            {&menuButton, {0.9591, 0.0431, 0.0238, 0.0431}},
            {&velocityCurveButton, {-0.042, 0.0444, 0.0328, 0.042}},
            {&separatorLine, oneRow ? Rel{0, 0.732, 1, 0.0017} : Rel{0.019, 0.1293, 0.9619, 0.0017}},
            {&noDevicePicture, {0.3571, 0.1724, 0.2857, 0.5172}},
            {&noDeviceLabel, isChinese() ? Rel{0.3483, 0.7068, 0.3047, 0.0517} : Rel{0.3523, 0.7068, 0.3047, 0.0517}},
            {&noDeviceBanner, {0.4142, 0.8275, 0.17, 0.0948}},
        },
        w, h);
    // The caption grows with the window like the pages' labels (20 points at the design size).
    noDeviceLabel.setFont (noDeviceLabel.getFont().withHeight ((float)noDeviceLabel.getHeight() * (2.0f / 3.0f)));
    // The animation takes the same rectangle as noDevicePicture, but only while
    // noDeviceAnimationShown is 1.
    if (noDeviceAnimationShown == 1 && noDeviceAnimation != nullptr)
        noDeviceAnimation->setBounds (DeviceLayouts::toBounds ({0.3571, 0.1724, 0.2857, 0.5172}, w, h));

    // Section outlines and glows over the device picture.
    if (layout != nullptr)
    {
        for (auto& s : layout->sections)
        {
            if (auto* outline = findFrameChild (s.outline))
                outline->setBounds (DeviceLayouts::toBounds (s.outlineRect, w, h));
            for (auto& name : s.pictures)
            {
                auto copies = picturesNamed (name);
                // Per-control glows split the section among the copies; otherwise every copy
                // covers the whole pictureRect.
                if (layout->glowPerControl)
                    placeArray (copies, s.pictureRect, s.kind == DeviceLayouts::Kind::pads, w, h);
                else
                    for (auto* p : copies)
                        p->setBounds (DeviceLayouts::toBounds (s.pictureRect, w, h));
            }
            // Pictures with no name are matched to this section through their "outline" property.
            if (s.unnamedGlow.isNotEmpty())
                for (auto* p : heronSectionPictures)
                    if (p->getProperties()["outline"].toString() == s.outline)
                        p->setBounds (DeviceLayouts::toBounds (s.pictureRect, w, h));
        }
    }
}

void MainComponent::placePage (size_t index)
{
    const int w = getWidth(), h = getHeight();
    const auto& row = PageRegistry::rows()[index];
    if (auto& page = pages[index])
    {
        auto area = row.pageArea;
        // An optional page-specific height replaces the row's height. At a window 600 pixels high,
        // a factor of 1.5 gives a page 900 pixels tall.
        if (const auto factor = page->pageHeightFactor())
            area.h = *factor;
        // The page always starts at y 0, whatever pageArea.y holds.
        area.y = 0.0;
        page->setBounds (DeviceLayouts::toBounds (area, w, h));
    }
    // The viewport is placed even when this page slot is empty.
    pageViewport[(int)index]->setBounds (DeviceLayouts::toBounds (row.viewArea(), w, h));
}
