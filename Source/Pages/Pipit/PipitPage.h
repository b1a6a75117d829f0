#pragma once

#include "Pipit_MainControl.h"
#include "Model/PipitFamily.h"
#include "Pages/Common/PageRow.h"

namespace PipitPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page = PageRow::of<Pipit_MainControl> (PipitFamily::descriptor(), {0, 0.0132, 1.2, 1.7})
                                    .madeWithTheFrame()
                                    .scrolledBy ("pedalViewPipit")
                                    .withPlainUserMenu();
    return page;
}
} // namespace PipitPage
