#pragma once

#include "MidgeTwo_MainControl.h"
#include "Model/MidgeTwoFamily.h"
#include "Pages/Common/PageRow.h"

namespace MidgeTwoPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page = PageRow::of<MidgeTwo_MainControl> (MidgeTwoFamily::descriptor(), {0, 0.0132, 1.2, 1.02})
                                    .scrolledBy ("pedalViewMidgeTwo");
    return page;
}
} // namespace MidgeTwoPage
