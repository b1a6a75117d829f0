#pragma once

#include "Midge_MainControl.h"
#include "Model/MidgeFamily.h"
#include "Pages/Common/PageRow.h"

namespace MidgePage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page{&MidgeFamily::descriptor(),
                              PageRow::factory<Midge_MainControl>,
                              false,
                              {0, 0.0132, 1.2, 0.6379},
                              {0, 0.0862, 0.999, 0.6379},
                              "",
                              false,
                              PageRow::Band::standard,
                              "overview_strip",
                              true,
                              false};
    return page;
}
} // namespace MidgePage
