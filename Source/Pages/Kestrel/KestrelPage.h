#pragma once

#include "Kestrel_MainControl.h"
#include "Model/KestrelFamily.h"
#include "Pages/Common/PageRow.h"

namespace KestrelPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page = PageRow::of<Kestrel_MainControl> (KestrelFamily::descriptor(), {0, 0.0132, 1.2, 2.26})
                                    .madeWithTheFrame()
                                    .scrolledBy ("pedalViewKestrel");
    return page;
}
} // namespace KestrelPage
