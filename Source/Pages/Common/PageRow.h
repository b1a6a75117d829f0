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

    const FamilyDescriptor* family = nullptr; // its models are the page's
    Factory make = nullptr;
    bool permanent = false;                                    // made when first needed and kept; else made per choice
    DeviceLayouts::Rel pageArea;                               // the page's size, as fractions of the window
    DeviceLayouts::Rel viewportArea{0, 0.0862, 0.999, 0.6379}; // where the page's viewport sits in the window
    const char* viewportName = "";                             // "" for a viewport without a vertical scroll bar
    bool scrollBarLocked = false; // the frame listens to the scroll bar and keeps it disabled
    Band band = Band::standard;
    const char* overviewPicture = "overview_strip";
    bool velocityCurveButton = true;
    bool plainUserMenu = false; // the user menu drawn as a text button

    // A page row with the frame's usual arrangement; the setters below name what a page does otherwise.
    template <typename Page> static PageRow of (const FamilyDescriptor& family, DeviceLayouts::Rel pageArea)
    {
        PageRow row;
        row.family = &family;
        row.make = factory<Page>;
        row.pageArea = pageArea;
        return row;
    }
    // Where the page is seen: from the page's top edge, below the header, so a scrolled page slides out
    // of sight there instead of running up under the header's controls.
    DeviceLayouts::Rel viewArea() const
    {
        auto view = viewportArea;
        view.y += pageArea.y;
        view.h -= pageArea.y;
        return view;
    }

    PageRow& keptOnceMade() { return permanent = true, *this; }
    PageRow& inViewport (DeviceLayouts::Rel area) { return viewportArea = area, *this; }
    PageRow& scrolledBy (const char* name) { return viewportName = name, *this; }
    PageRow& withLockedScrollBar() { return scrollBarLocked = true, *this; }
    PageRow& withBand (Band b, const char* picture) { return band = b, overviewPicture = picture, *this; }
    PageRow& withoutVelocityCurveButton() { return velocityCurveButton = false, *this; }
    PageRow& withPlainUserMenu() { return plainUserMenu = true, *this; }

    template <typename Page> static std::unique_ptr<EditorPage> factory (PageContext& context)
    {
        return std::make_unique<Page> (context);
    }
};
