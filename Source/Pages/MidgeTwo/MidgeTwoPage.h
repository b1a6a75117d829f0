#pragma once

#include "MidgeTwo_MainControl.h"
#include "Model/MidgeTwoFamily.h"
#include "Pages/Common/PageRow.h"

namespace MidgeTwoPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page{&MidgeTwoFamily::descriptor(),
                              PageRow::factory<MidgeTwo_MainControl>,
                              false,
                              {0, 0.0132, 1.2, 1.02},
                              {0, 0.0862, 0.999, 0.6379},
                              "pedalViewMidgeTwo",
                              false,
                              PageRow::Band::standard,
                              "overview_strip",
                              true,
                              false};
    return page;
}
} // namespace MidgeTwoPage
