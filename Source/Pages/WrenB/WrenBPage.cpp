/*
 * Gives the frame the Wren B page: its main control, its family descriptor and the area it fills.
 */
#include "WrenBPage.h"

#include "WrenB_MainControl.h"
#include "Model/WrenBFamily.h"

namespace WrenBPage
{
const PageRow& row()
{
    static const PageRow page = PageRow::of<WrenB_MainControl> (WrenBFamily::descriptor(), {0, 0.0132, 1.2, 0.6379});
    return page;
}
} // namespace WrenBPage
