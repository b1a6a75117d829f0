#pragma once

#include "WrenA_MainControl.h"
#include "Model/WrenAFamily.h"
#include "Pages/Common/PageRow.h"

namespace WrenAPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page = PageRow::of<WrenA_MainControl> (WrenAFamily::descriptor(), {0, 0.0132, 1, 1.25})
                                    .inViewport ({0, 0.0882, 1, 0.6379})
                                    .scrolledBy ("pedalViewWrenA")
                                    .withBand (PageRow::Band::oneRow, "overview_strip_WrenA");
    return page;
}
} // namespace WrenAPage
