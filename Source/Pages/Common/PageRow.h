#pragma once

#include "EditorPage.h"
#include "Pictures/DeviceLayouts.h"

#include <memory>

class FamilyDescriptor;

// How the frame shows a family's page: made by the family's folder, registered beside its descriptor.
struct PageRow
{
    using Factory = std::unique_ptr<EditorPage> (*) (PageContext&);

    // The arrangement of the buttons, preset list and overview strip under the page.
    enum class Band
    {
        standard,
        oneRow
    };

    const FamilyDescriptor* family; // its models are the page's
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

    template <typename Page> static std::unique_ptr<EditorPage> factory (PageContext& context)
    {
        return std::make_unique<Page> (context);
    }
};
