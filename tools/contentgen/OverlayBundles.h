#pragma once

#include <filesystem>

namespace contentgen {

class GlyphLibrary;

/// The promotion overlays' asset bundles in the application folder: notifyDynamic.clip,
/// notifyHiddenObject.clip and quickLaunch.clip, each its XML and its pictures (a smoky
/// banner, a happy and a sad face, and for the first a close button); the desktop build's
/// testMessage.clip and rewardedVideoTest.clip; and crossPromo.clip, which opens the store
/// page of the studio's other game.
class OverlayBundles {
public:
    explicit OverlayBundles(const GlyphLibrary& glyphs) : glyphs_(glyphs) {}

    void write(const std::filesystem::path& appDir) const;

private:
    const GlyphLibrary& glyphs_;
};

}  // namespace contentgen
