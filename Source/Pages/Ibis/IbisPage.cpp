/*
 * Builds the Ibis page row once, as a function-local static, from the family descriptor and the
 * main-control page, and chains the viewport and option settings onto it.
 */
#include "IbisPage.h"

#include "IbisSeries_MainControl.h"
#include "Model/IbisFamily.h"

namespace IbisPage
{
const PageRow& row()
{
    static const PageRow page = PageRow::of<IbisSeries_MainControl> (IbisFamily::descriptor(), {0, 0.0132, 1.2, 1})
                                    .keptOnceMade()
                                    .inViewport ({0, 0.0862, 0.835, 1})
                                    .withoutVelocityCurveButton();
    return page;
}
} // namespace IbisPage
