#pragma once

#include "IbisSeries_MainControl.h"
#include "Model/IbisFamily.h"
#include "Pages/Common/PageRow.h"

namespace IbisPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page{&IbisFamily::descriptor(),
                              PageRow::factory<IbisSeries_MainControl>,
                              true,
                              {0, 0.0132, 1.2, 1},
                              {0, 0.0862, 0.835, 1},
                              "",
                              false,
                              PageRow::Band::standard,
                              "overview_strip",
                              false,
                              false};
    return page;
}
} // namespace IbisPage
