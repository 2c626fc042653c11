/*
 * Keeps the fixed list of scene looks and hands them out by scene index. The list is built once,
 * on first use, and lives until the program ends, so a reference that was given out stays valid.
 * Lookup and count read the same list, so a new row changes both the count and the point where
 * styles start to repeat.
 */
#include "SceneStyle.h"

#include <vector>

namespace contentgen {

namespace {

// Rows are filled in the order of the struct's members, so a member inserted in the middle shifts
// every colour after it. The two trailing flags are water, then snow: the winter village has to
// spell out false for water to reach snow.
const std::vector<SceneStyle>& table() {
    static const std::vector<SceneStyle> styles = {
        {"the dusty attic", true, 0x6b4f3a, 0xa88463, 0x5a3b22, 0x8a6440, 0xc9a77c, 0x4a2f1b,
         0x7a3e1d},
        {"the sunny garden", false, 0x5fa8e8, 0xcfe8f5, 0x4f8a2e, 0x8cbf5a, 0x6f9e4a, 0x6b4a2b,
         0x3d5f8a},
        {"grandmother's kitchen", true, 0xe8d9b0, 0xf3e9cc, 0x8b5a3c, 0xb07b52, 0xc0503a, 0x7b4b2a,
         0x2f5f8f},
        {"the old library", true, 0x3f5a4a, 0x6d8a70, 0x4a2c1d, 0x6e4530, 0xd8c27a, 0x3d2314,
         0x8a2b2b},
        {"the seaside", false, 0x3a86c8, 0xf6dca8, 0xe8c98e, 0xf2dcae, 0x2c7fa8, 0x8a6a48, 0xb04a3a,
         true},
        {"the workshop", true, 0x56606a, 0x8c949a, 0x5c4630, 0x7e6448, 0xd9963b, 0x4e3a26,
         0x2f4f6f},
        {"the enchanted forest", false, 0x1f3b4a, 0x7fa88a, 0x2f4a24, 0x587a3a, 0x35603a, 0x4a3222,
         0x8a5a2a},
        {"the music room", true, 0x5a2a3a, 0x9a5a62, 0x3e2418, 0x6a3f28, 0xe0b860, 0x3a1e12,
         0x1f4f5f},
        {"the cosy bedroom", true, 0x8aa6c8, 0xd6e2ef, 0x7a5a44, 0x9e7a5c, 0xf0c8d0, 0x6a4a34,
         0x8a3a5a},
        {"the harbour at dusk", false, 0x2a2a5a, 0xf0a060, 0x5a5a62, 0x7a7a80, 0x3a4a6a, 0x5a4030,
         0xc08a2a, true},
        {"the toy shop", true, 0xc85a5a, 0xf0c0a0, 0x6a4a3a, 0x9a6a4a, 0xf8e0a0, 0x5a3a2a,
         0x2a6a4a},
        {"the winter village", false, 0x7a9ac0, 0xe6eef6, 0xe8eef4, 0xf8fbff, 0x9ab0c8, 0x5a4030,
         0x2a4a7a, false, true},
    };
    return styles;
}

}  // namespace

// With twelve rows, index 14 gives 14 % 12 = 2, the kitchen. The index must not be negative, since
// the cast would turn it into a huge unsigned number.
const SceneStyle& SceneStyle::forScene(int index) {
    const auto& styles = table();
    return styles[static_cast<size_t>(index) % styles.size()];
}

int SceneStyle::count() {
    return static_cast<int>(table().size());
}

}  // namespace contentgen
