#pragma once

#include "Heron_MainControl.h"
#include "Model/HeronFamily.h"
#include "Pages/Common/PageRow.h"

namespace HeronPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page{&HeronFamily::descriptor(),
                              PageRow::factory<Heron_MainControl>,
                              false,
                              {0, 0.0132, 1, 1.35},
                              {0, 0.0862, 1, 0.6379},
                              "pedalViewHeron",
                              true,
                              PageRow::Band::standard,
                              "overview_strip",
                              true,
                              true};
    return page;
}
} // namespace HeronPage
