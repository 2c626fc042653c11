#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/classic/Group.h"
#include "platform/classic/Quality.h"
#include "platform/media/PixelBuffer.h"

namespace platform::classic {

class TextBox;

/// How the stage's design area maps onto the window; content is anchored at the top left.
enum class ScaleMode {
    NoScale,   ///< one design pixel is one window pixel
    ExactFit,  ///< stretched to the window, each axis on its own
    NoBorder,  ///< scaled evenly until the window is covered; the overflow is cut off
    ShowAll,   ///< scaled evenly until the design area fits inside the window
};

/// Where the scaled design area sits in the window: at the top left, or centred across and
/// against the bottom edge.
enum class StageAlign { TopLeft, Bottom };

/// The root of the classic tree. It draws the whole tree into one pixel buffer of the
/// window's size, only when something changed, and routes the mouse to its objects.
class Stage : public Group {
public:
    /// A stage whose window and design area are both width x height.
    static std::shared_ptr<Stage> create(int width, int height);
    std::string className() const override { return "platform::classic::Stage"; }

    /// The names the settings use: "noScale", "exactFit", "noBorder", "showAll".
    static std::optional<ScaleMode> scaleModeFromName(const std::string& name);
    static std::string nameOf(ScaleMode mode);
    /// "low", "medium", "high", "best"; anything else is none.
    static std::optional<Quality> qualityFromName(const std::string& name);

    /// A new window size; a change sends "resize" to the stage.
    void setWindowSize(int width, int height);
    void setDesignSize(int width, int height);
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    /// The stage size content sees: the window's without scaling, the design area's with it.
    int stageWidth() const;
    int stageHeight() const;
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode);
    StageAlign align() const { return align_; }
    void setAlign(StageAlign align);
    Quality quality() const { return quality_; }
    void setQuality(Quality q);

    /// From stage coordinates to window pixels.
    Matrix contentMatrix() const;

    /// Sends "enterFrame" with the time passed to every object of the tree that listens
    /// (movies play on it).
    void advanceTime(double ms);

    /// True when the tree changed since the last render.
    bool changed() const { return changed_; }
    /// Draws the tree when it changed and returns the window-sized picture.
    const media::PixelBuffer& render();

    /// Mouse input in window pixels.
    void mouseMove(double x, double y);
    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    /// True while the mouse is over an object in button mode (the hand cursor shows).
    bool handCursor() const;
    /// The object under the mouse, if any.
    std::shared_ptr<Node> hovered() const { return hovered_.lock(); }

    /// The text field that receives typing; focusing sends "focusOut" and "focusIn".
    void setFocus(const std::shared_ptr<TextBox>& field);
    std::shared_ptr<TextBox> focus() const { return focus_.lock(); }
    /// Typing into the focused input field.
    void typeText(const std::string& text);
    void deleteBackward();

protected:
    void treeChanged() override { changed_ = true; }

private:
    Stage(int width, int height);
    /// An even scale placed by the alignment.
    Matrix aligned(double scale) const;
    Node* targetAt(double x, double y, Point& stagePoint);
    void send(Node* target, const char* type, Point stagePoint);
    void updateHover(Node* target, Point stagePoint);

    int windowW_, windowH_, designW_, designH_;
    ScaleMode scaleMode_ = ScaleMode::NoScale;
    StageAlign align_ = StageAlign::TopLeft;
    Quality quality_ = Quality::High;
    bool changed_ = true;
    media::PixelBuffer frame_;
    std::weak_ptr<Node> hovered_;
    std::weak_ptr<Node> pressed_;
    std::weak_ptr<TextBox> focus_;
};

}  // namespace platform::classic
