/*
 * Builds the frame's description of the Pipit page once, on first call, from the family
 * descriptor: kept once made, scrolled by pedalViewPipit, with the plain user menu.
 */
#include "PipitPage.h"

#include "Pipit_MainControl.h"
#include "Model/PipitFamily.h"

namespace PipitPage
{
const PageRow& row()
{
    static const PageRow page = PageRow::of<Pipit_MainControl> (PipitFamily::descriptor(), {0, 0.0132, 1.2, 1.7})
                                    .keptOnceMade()
                                    .scrolledBy ("pedalViewPipit")
                                    .withPlainUserMenu();
    return page;
}
} // namespace PipitPage
