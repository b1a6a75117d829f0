/*
 * Gives the frame one shared description of the Osprey page: its editor type, family, area,
 * clipping viewport and scroll name, built on first use.
 */
#include "OspreyPage.h"

#include "Osprey_MainControl.h"
#include "Model/OspreyFamily.h"

namespace OspreyPage
{
const PageRow& row()
{
    static const PageRow page = PageRow::of<Osprey_MainControl> (OspreyFamily::descriptor(), {0, 0.0132, 1, 1.12})
                                    .inViewport ({0, 0.0862, 1, 0.6379})
                                    .scrolledBy ("pedalViewOsprey");
    return page;
}
} // namespace OspreyPage
