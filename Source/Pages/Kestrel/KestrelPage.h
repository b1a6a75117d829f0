#pragma once

#include "Kestrel_MainControl.h"
#include "Model/KestrelFamily.h"
#include "Pages/Common/PageRow.h"

namespace KestrelPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page{&KestrelFamily::descriptor(),
                              PageRow::factory<Kestrel_MainControl>,
                              true,
                              {0, 0.0132, 1.2, 2.26},
                              {0, 0.0862, 0.999, 0.6379},
                              "pedalViewKestrel",
                              false,
                              PageRow::Band::standard,
                              "overview_strip",
                              true,
                              false};
    return page;
}
} // namespace KestrelPage
