#pragma once

#include "Pipit_MainControl.h"
#include "Model/PipitFamily.h"
#include "Pages/Common/PageRow.h"

namespace PipitPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page{&PipitFamily::descriptor(),
                              PageRow::factory<Pipit_MainControl>,
                              true,
                              {0, 0.0132, 1.2, 1.7},
                              {0, 0.0862, 0.999, 0.6379},
                              "pedalViewPipit",
                              false,
                              PageRow::Band::standard,
                              "overview_strip",
                              true,
                              true};
    return page;
}
} // namespace PipitPage
