/*
 * Gives the frame a single shared description of the Heron page, built on first call: its control
 * page and family, its area, the viewport that clips it, the widget it scrolls by, a locked scroll
 * bar and the plain user menu.
 */
#include "HeronPage.h"

#include "Heron_MainControl.h"
#include "Model/HeronFamily.h"

namespace HeronPage
{
const PageRow& row()
{
    static const PageRow page = PageRow::of<Heron_MainControl> (HeronFamily::descriptor(), {0, 0.0132, 1, 1.35})
                                    .inViewport ({0, 0.0862, 1, 0.6379})
                                    .scrolledBy ("pedalViewHeron")
                                    .withLockedScrollBar()
                                    .withPlainUserMenu();
    return page;
}
} // namespace HeronPage
