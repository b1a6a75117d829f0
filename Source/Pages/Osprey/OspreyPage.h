#pragma once

#include "Osprey_MainControl.h"
#include "Model/OspreyFamily.h"
#include "Pages/Common/PageRow.h"

namespace OspreyPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page = PageRow::of<Osprey_MainControl> (OspreyFamily::descriptor(), {0, 0.0132, 1, 1.12})
                                    .inViewport ({0, 0.0862, 1, 0.6379})
                                    .scrolledBy ("pedalViewOsprey");
    return page;
}
} // namespace OspreyPage
