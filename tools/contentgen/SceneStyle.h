#pragma once

#include <string>

namespace contentgen {

/// The look of one scene: a room or an outdoor view, and its palette (0xRRGGBB colours).
struct SceneStyle {
    std::string title;  // used in the story text
    bool indoor;
    unsigned top;     // wall or sky at the top
    unsigned bottom;  // wall or sky at the horizon
    unsigned ground;  // floor or ground near the viewer
    unsigned groundFar;
    unsigned accent;     // wallpaper, hills, trim
    unsigned wood;       // shelves, furniture, trunks
    unsigned tint;       // the colour icon-font objects are drawn in
    bool water = false;  // outdoor: the sea lies along the horizon
    bool snow = false;   // outdoor: snow on the trees

    /// The style of scene `index`; styles repeat after the table's length.
    static const SceneStyle& forScene(int index);
    static int count();
};

}  // namespace contentgen
