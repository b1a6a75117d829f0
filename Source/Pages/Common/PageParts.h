#pragma once

// What the row section pages build with: the page base, its value rows and the shared controls.
#include <juce_gui_basics/juce_gui_basics.h>

#include "Pages/Common/PageControls.h"
#include "Pages/Common/SectionPage.h"
#include "Pages/Common/ValueRows.h"
#include "Widgets/PageFontLookAndFeel.h"
#include "Widgets/SwitchButton.h"

#include <array>
#include <optional>
