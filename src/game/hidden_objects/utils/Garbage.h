#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/classic/Canvas.h"
#include "platform/gpu/texture/Texture.h"

namespace hidden_objects::utils {

/// The list of textures and pixel buffers drawn at run time, freed in one sweep when a menu
/// screen leaves the stage. A texture that is marked as shown (the router's background) is
/// left listed and untouched by the sweep until it is no longer shown, so the picture on
/// screen never loses its pixels.
class Garbage {
public:
    /// A GPU texture, a pixel buffer of the classic layer, or anything else by description.
    /// The list does not keep its items alive: one that its owners dropped is gone already.
    using Item = std::variant<std::weak_ptr<platform::gpu::Texture>,
                              std::weak_ptr<platform::classic::Canvas>, std::string>;

    /// Keeps one texture from being freed while it lives (move only).
    class Shown {
    public:
        Shown() = default;
        explicit Shown(std::shared_ptr<platform::gpu::Texture> texture);
        Shown(Shown&& other) noexcept;
        Shown& operator=(Shown&& other) noexcept;
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;
        ~Shown();

    private:
        void release();
        // Held so that the source cannot go and its address be reused while it is shown.
        std::shared_ptr<platform::gpu::Texture> texture_;
    };

    /// Appends every item, in argument order.
    template <typename... Items>
    static void add(Items&&... items) {
        (list_.emplace_back(Item(std::forward<Items>(items))), ...);
    }
    /// Frees the listed items (each once, however often it is listed) and clears the list;
    /// shown textures stay listed for a later sweep.
    static void empty();
    /// Marks a texture as on screen until the returned holder goes.
    [[nodiscard]] static Shown markShown(std::shared_ptr<platform::gpu::Texture> texture);
    /// The number of listed items (tests).
    static size_t size() { return list_.size(); }

private:
    static bool isShown(const Item& item);
    static void free(const Item& item);

    static inline std::vector<Item> list_;
    static inline std::map<const platform::gpu::TextureSource*, int> shown_;
};

}  // namespace hidden_objects::utils
