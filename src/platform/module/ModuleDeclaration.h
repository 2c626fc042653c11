#pragma once

namespace platform::module {

/// What a module file declares about itself: the frame rate it wants and its stage size.
struct ModuleDeclaration {
    /// The class under which a module exports its declaration (read-only fields frameRate,
    /// width and height); the dots keep it apart from every namespace path of ours.
    static constexpr const char* kClassName = ".module";

    double frameRate = 60;
    int width = 0;
    int height = 0;
};

}  // namespace platform::module
