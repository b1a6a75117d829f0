/*
 * Builds the Midge page row on its first call, then returns that same static instance.
 */
#include "MidgePage.h"

#include "Midge_MainControl.h"
#include "Model/MidgeFamily.h"

namespace MidgePage
{
const PageRow& row()
{
    static const PageRow page = PageRow::of<Midge_MainControl> (MidgeFamily::descriptor(), {0, 0.0132, 1.2, 0.6379});
    return page;
}
} // namespace MidgePage
