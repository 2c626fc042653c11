#pragma once

#include <pango/pangocairo.h>

#include "platform/classic/text/FontLibrary.h"

namespace platform::classic::text {

/// Private to the classic layer: the font map of the library, for text layouts.
struct FontLibraryAccess {
    /// The private font map; registers the application's fonts folder on first use.
    static PangoFontMap* fontMap(FontLibrary& library);
};

}  // namespace platform::classic::text
