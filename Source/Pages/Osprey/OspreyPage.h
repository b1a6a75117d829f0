#pragma once

#include "Osprey_MainControl.h"
#include "Model/OspreyFamily.h"
#include "Pages/Common/PageRow.h"

namespace OspreyPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page{&OspreyFamily::descriptor(),
                              PageRow::factory<Osprey_MainControl>,
                              false,
                              {0, 0.0132, 1, 1.12},
                              {0, 0.0862, 1, 0.6379},
                              "pedalViewOsprey",
                              false,
                              PageRow::Band::standard,
                              "overview_strip",
                              true,
                              false};
    return page;
}
} // namespace OspreyPage
