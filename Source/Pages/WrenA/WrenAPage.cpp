/*
 * Builds, once, the page's row description: the WrenA_MainControl page with its family descriptor,
 * its placed area, a clipping viewport, the view that scrolls it, and a one-row overview band.
 */
#include "WrenAPage.h"

#include "WrenA_MainControl.h"
#include "Model/WrenAFamily.h"

namespace WrenAPage
{
const PageRow& row()
{
    static const PageRow page = PageRow::of<WrenA_MainControl> (WrenAFamily::descriptor(), {0, 0.0132, 1, 1.25})
                                    .inViewport ({0, 0.0882, 1, 0.6379})
                                    .scrolledBy ("pedalViewWrenA")
                                    .withBand (PageRow::Band::oneRow, "overview_strip_WrenA");
    return page;
}
} // namespace WrenAPage
