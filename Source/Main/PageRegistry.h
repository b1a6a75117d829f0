#pragma once

#include "Pages/Common/EditorPage.h"
#include "Pictures/DeviceLayouts.h"

#include <memory>
#include <vector>

// Which editor page serves which models and how the frame shows it. Adding a page is a row here
// plus the page's folder; the frame only loops over these rows.
namespace PageRegistry
{
using Factory = std::unique_ptr<EditorPage> (*) (PageContext&);

// The arrangement of the buttons, preset list and overview strip under the page.
enum class Band
{
    standard,
    oneRow
};

struct Row
{
    int firstModel, lastModel; // the device selector ids the page serves
    Factory make;
    bool permanent;                  // made with the frame; otherwise made anew each time its model is chosen
    DeviceLayouts::Rel pageArea;     // the page's size, as fractions of the window
    DeviceLayouts::Rel viewportArea; // where the page's viewport sits in the window
    const char* viewportName;        // "" for a viewport without a vertical scroll bar
    bool scrollBarLocked;            // the frame listens to the scroll bar and keeps it disabled
    Band band;
    const char* overviewPicture;
    bool velocityCurveButton;
    bool plainUserMenu; // the user menu drawn as a text button

    bool serves (int modelId) const { return modelId >= firstModel && modelId <= lastModel; }
};

const std::vector<Row>& rows();
// The index in rows() of the page serving a device selector id; -1 for no model and unknown ids.
int indexOf (int modelId);
const Row* rowOf (int modelId);
} // namespace PageRegistry
