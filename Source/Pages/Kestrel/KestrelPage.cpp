/*
 * Builds the Kestrel page's row on first call and returns that same function-local static to every
 * caller.
 */
#include "KestrelPage.h"

#include "Kestrel_MainControl.h"
#include "Model/KestrelFamily.h"

namespace KestrelPage
{
const PageRow& row()
{
    static const PageRow page = PageRow::of<Kestrel_MainControl> (KestrelFamily::descriptor(), {0, 0.0132, 1.2, 2.26})
                                    .keptOnceMade()
                                    .scrolledBy ("pedalViewKestrel");
    return page;
}
} // namespace KestrelPage
