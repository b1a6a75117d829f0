/*
 * Describes once how the frame hosts the MidgeTwo page: a MidgeTwo_MainControl bound to its
 * family's descriptor, scrolled by the named viewport.
 */
#include "MidgeTwoPage.h"

#include "MidgeTwo_MainControl.h"
#include "Model/MidgeTwoFamily.h"

namespace MidgeTwoPage
{
const PageRow& row()
{
    static const PageRow page = PageRow::of<MidgeTwo_MainControl> (MidgeTwoFamily::descriptor(), {0, 0.0132, 1.2, 1.02})
                                    .scrolledBy ("pedalViewMidgeTwo");
    return page;
}
} // namespace MidgeTwoPage
