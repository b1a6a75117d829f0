#pragma once

#include "Heron_MainControl.h"
#include "Model/HeronFamily.h"
#include "Pages/Common/PageRow.h"

namespace HeronPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page = PageRow::of<Heron_MainControl> (HeronFamily::descriptor(), {0, 0.0132, 1, 1.35})
                                    .inViewport ({0, 0.0862, 1, 0.6379})
                                    .scrolledBy ("pedalViewHeron")
                                    .withLockedScrollBar()
                                    .withPlainUserMenu();
    return page;
}
} // namespace HeronPage
