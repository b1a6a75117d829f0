#pragma once

#include "WrenA_MainControl.h"
#include "Model/WrenAFamily.h"
#include "Pages/Common/PageRow.h"

namespace WrenAPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page{&WrenAFamily::descriptor(),
                              PageRow::factory<WrenA_MainControl>,
                              false,
                              {0, 0.0132, 1, 1.25},
                              {0, 0.0882, 1, 0.6379},
                              "pedalViewWrenA",
                              false,
                              PageRow::Band::oneRow,
                              "overview_strip_WrenA",
                              true,
                              false};
    return page;
}
} // namespace WrenAPage
