/*
 * Builds display objects by walking the JSON description recursively: node checks the limits, make
 * picks a builder by kind, and the builders for containers call node again for what they hold. The
 * helpers at the top read one typed field each, with a fallback for an absent one. Each call
 * passes along the path of the value it reads, so a thrown fault can name its exact place. The
 * reader counts objects over its whole life, so one reader serves one document.
 */
#include "platform/classic/document/DocumentReader.h"

#include <cmath>
#include <numbers>

#include "platform/classic/Canvas.h"
#include "platform/classic/ImageNode.h"
#include "platform/classic/ShapeNode.h"
#include "platform/classic/TextBox.h"
#include "platform/classic/document/ButtonNode.h"
#include "platform/classic/document/MovieNode.h"
#include "platform/media/ImageDecoder.h"

namespace platform::classic::document {

namespace {

using nlohmann::json;

// Marked as never returning, so functions that give back a value can end on a call to it.
[[noreturn]] void fault(const std::string& where, const std::string& why) {
    throw DocumentError(where + ": " + why);
}

// An explicit null counts as absent, so optional fields may be written as null. The pointer leads
// into `j` and must not outlive it.
const json* field(const json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// The range applies to a value that is present; the fallback is returned unchecked, so callers
// must pick one that suits them.
double number(const json& j, const char* key, const std::string& where, double fallback,
              double min = -1e6, double max = 1e6) {
    const json* v = field(j, key);
    if (!v)
        return fallback;
    if (!v->is_number())
        fault(where + "/" + key, "is not a number");
    double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        fault(where + "/" + key, "is out of range");
    return d;
}

std::string textOf(const json& j, const char* key, const std::string& where,
                   const std::string& fallback = {}) {
    const json* v = field(j, key);
    if (!v)
        return fallback;
    if (!v->is_string())
        fault(where + "/" + key, "is not a text");
    return v->get<std::string>();
}

bool flag(const json& j, const char* key, const std::string& where, bool fallback) {
    const json* v = field(j, key);
    if (!v)
        return fallback;
    if (!v->is_boolean())
        fault(where + "/" + key, "is not true or false");
    return v->get<bool>();
}

uint32_t colour(const json& v, const std::string& where) {
    if (!v.is_string())
        fault(where, "is not a colour \"#rrggbb\"");
    const std::string s = v.get<std::string>();
    // With exactly seven characters and nothing but hex digits after the '#', stoul cannot fail or
    // overflow. "#ff8000" gives 0xff8000.
    if (s.size() != 7 || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        fault(where, "is not a colour \"#rrggbb\"");
    return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

const json& list(const json& j, const char* key, const std::string& where) {
    // The function returns a reference, so an absent list needs an array that outlives the call.
    static const json empty = json::array();
    const json* v = field(j, key);
    if (!v)
        return empty;
    if (!v->is_array())
        fault(where + "/" + key, "is not a list");
    return *v;
}

// Takes three forms: a bare colour string, an object with "color" and an optional "alpha", or an
// object with "gradient". The width and height only matter to a gradient, whose box they set.
void fill(Drawing& d, const json& f, double w, double h, const std::string& where) {
    if (f.is_string()) {
        d.beginFill(colour(f, where));
        return;
    }
    if (!f.is_object())
        fault(where, "is neither a colour nor a fill");
    std::string gradient = textOf(f, "gradient", where);
    if (gradient.empty()) {
        const json* c = field(f, "color");
        if (!c)
            fault(where + "/color", "is missing");
        d.beginFill(colour(*c, where + "/color"), number(f, "alpha", where, 1, 0, 1));
        return;
    }
    if (gradient != "linear" && gradient != "radial")
        fault(where + "/gradient", "is neither linear nor radial");
    std::vector<uint32_t> colours;
    std::vector<double> alphas, ratios;
    const json& cs = list(f, "colors", where);
    // At least two colours are needed, also because the spacing below divides by the count less
    // one.
    if (cs.size() < 2 || cs.size() > 16)
        fault(where + "/colors", "needs 2 to 16 colours");
    for (size_t i = 0; i < cs.size(); ++i) {
        colours.push_back(colour(cs[i], where + "/colors/" + std::to_string(i)));
        alphas.push_back(1);
        // The default ratios spread the colours evenly over 0 to 255: three colours get 0, 127.5
        // and 255.
        ratios.push_back(255.0 * i / (cs.size() - 1));
    }
    const json& as = list(f, "alphas", where);
    // The given alphas overwrite the defaults from the front. A shorter list leaves the remaining
    // colours opaque, and values beyond the number of colours are ignored without being checked.
    for (size_t i = 0; i < as.size() && i < alphas.size(); ++i) {
        if (!as[i].is_number() || as[i].get<double>() < 0 || as[i].get<double>() > 1)
            fault(where + "/alphas/" + std::to_string(i), "is not an alpha of 0 to 1");
        alphas[i] = as[i].get<double>();
    }
    const json& rs = list(f, "ratios", where);
    // Works like the alphas: for three colours, the list [0, 200] gives the ratios 0, 200 and 255.
    for (size_t i = 0; i < rs.size() && i < ratios.size(); ++i) {
        if (!rs[i].is_number() || rs[i].get<double>() < 0 || rs[i].get<double>() > 255)
            fault(where + "/ratios/" + std::to_string(i), "is not a ratio of 0 to 255");
        ratios[i] = rs[i].get<double>();
    }
    // The description gives degrees and gradientBox is passed radians; an absent angle of 90
    // becomes pi / 2.
    double angle = number(f, "angle", where, 90, -360, 360) * std::numbers::pi / 180;
    d.beginGradientFill(gradient == "linear" ? GradientKind::Linear : GradientKind::Radial, colours,
                        alphas, ratios, Matrix::gradientBox(w, h, angle));
}

text::TextAlign alignment(const std::string& name, const std::string& where) {
    if (name == "left")
        return text::TextAlign::Left;
    if (name == "center")
        return text::TextAlign::Center;
    if (name == "right")
        return text::TextAlign::Right;
    if (name == "justify")
        return text::TextAlign::Justify;
    fault(where, "is not left, center, right or justify");
}

/// A frame action's target: a frame number or a label.
MovieNode::Action action(const json& a, const std::string& where, int frames) {
    if (!a.is_object())
        fault(where, "is not an action");
    MovieNode::Action out;
    out.button = textOf(a, "button", where);
    if (out.button.empty())
        fault(where + "/button", "is missing");
    // The 0 used for an absent onFrame makes the action apply on every frame, as
    // MovieNode::onClick tests it. A fraction is cut off, so 2.7 means frame 2.
    out.onFrame = static_cast<int>(number(a, "onFrame", where, 0, 0, frames));
    const json* target = field(a, "gotoAndStop");
    if (!target)
        fault(where + "/gotoAndStop", "is missing");
    // A label is only stored here; movie checks it afterwards against the labels of its frames.
    if (target->is_string())
        out.label = target->get<std::string>();
    else if (target->is_number_integer() && target->get<int64_t>() >= 1 &&
             target->get<int64_t>() <= frames)
        out.frame = static_cast<int>(target->get<int64_t>());
    else
        fault(where + "/gotoAndStop", "is neither a frame of the movie nor a label");
    return out;
}

}  // namespace

std::shared_ptr<Node> DocumentReader::node(const json& j, const std::string& where, int depth) {
    // The root comes in at depth 0, so an object at depth 64 still passes and one at 65 is
    // refused. The check stands before make, which is where the recursion goes on.
    if (depth > kMaxDepth)
        fault(where, "the tree is deeper than " + std::to_string(kMaxDepth));
    // Counted before the object is built, so a tree that is too large stops at the first object
    // over the limit.
    if (++count_ > kMaxNodes)
        fault(where, "the tree has more than " + std::to_string(kMaxNodes) + " objects");
    if (!j.is_object())
        fault(where, "is not an object");
    std::string kind = textOf(j, "kind", where);
    // The part special to the kind, with all its children, is built first; the properties common
    // to every kind are then laid on top.
    auto n = make(j, kind, where, depth);
    n->setName(textOf(j, "name", where));
    n->setPosition(number(j, "x", where, 0), number(j, "y", where, 0));
    n->setScaleX(number(j, "scaleX", where, 1, -1000, 1000));
    n->setScaleY(number(j, "scaleY", where, 1, -1000, 1000));
    n->setRotation(number(j, "rotation", where, 0, -3600, 3600));
    n->setAlpha(number(j, "alpha", where, 1, 0, 1));
    if (!flag(j, "visible", where, true))
        n->setVisible(false);
    return n;
}

std::shared_ptr<Node> DocumentReader::make(const json& j, const std::string& kind,
                                           const std::string& where, int depth) {
    if (kind == "group")
        return group(j, where, depth);
    if (kind == "movie")
        return movie(j, where, depth);
    if (kind == "picture")
        return picture(j, where);
    if (kind == "shape")
        return shape(j, where);
    if (kind == "text")
        return textBox(j, where);
    if (kind == "button")
        return button(j, where, depth);
    fault(where + "/kind", kind.empty() ? "is missing" : "\"" + kind + "\" is no kind of object");
}

// Children are added in list order. Each is complete, name included, before it joins the parent,
// which a movie relies on to match names to frames.
void DocumentReader::children(Group& parent, const json& j, const std::string& where, int depth) {
    const json& cs = list(j, "children", where);
    for (size_t i = 0; i < cs.size(); ++i)
        parent.addChild(node(cs[i], where + "/children/" + std::to_string(i), depth + 1));
}

std::shared_ptr<Node> DocumentReader::group(const json& j, const std::string& where, int depth) {
    auto g = std::make_shared<Group>();
    children(*g, j, where, depth);
    return g;
}

std::shared_ptr<Node> DocumentReader::movie(const json& j, const std::string& where, int depth) {
    // A missing "frames" reads as an empty list and is refused by the same check.
    const json& fs = list(j, "frames", where);
    if (fs.empty() || fs.size() > 10000)
        fault(where + "/frames", "needs 1 to 10000 frames");
    std::vector<MovieNode::Frame> frames;
    for (size_t i = 0; i < fs.size(); ++i) {
        std::string at = where + "/frames/" + std::to_string(i);
        if (!fs[i].is_object())
            fault(at, "is not a frame");
        // The names to show start empty and are filled in below. They are not compared with the
        // children, so a name without a child passes.
        MovieNode::Frame f{textOf(fs[i], "label", at), {}, flag(fs[i], "stop", at, false)};
        const json& shown = list(fs[i], "show", at);
        for (size_t k = 0; k < shown.size(); ++k) {
            if (!shown[k].is_string())
                fault(at + "/show/" + std::to_string(k), "is not a name");
            f.shown.push_back(shown[k].get<std::string>());
        }
        frames.push_back(std::move(f));
    }
    std::vector<MovieNode::Action> actions;
    const json& as = list(j, "actions", where);
    for (size_t i = 0; i < as.size(); ++i)
        actions.push_back(
            action(as[i], where + "/actions/" + std::to_string(i), int(frames.size())));
    // Labels can be checked only once all frames are read, since an action may lead to any of
    // them. An action with an empty label passes, as it was given a frame number.
    for (size_t i = 0; i < actions.size(); ++i) {
        bool known = actions[i].label.empty();
        for (const auto& f : frames)
            known = known || f.label == actions[i].label;
        if (!known)
            fault(where + "/actions/" + std::to_string(i) + "/gotoAndStop",
                  "names no label of the movie");
    }
    // The frames and actions are moved into the movie here, so every check that needs them has to
    // come before.
    auto m = std::make_shared<MovieNode>(std::move(frames), std::move(actions),
                                         number(j, "frameRate", where, frameRate_, 1, 120));
    // The children have to be in place before frame 1 is entered, because entering a frame sets
    // the visibility of the children present at that moment.
    children(*m, j, where, depth);
    m->gotoAndPlay(1);
    // Stopping comes after the jump, so a movie that does not play still shows frame 1. A stop
    // mark on frame 1 halts it even when "playing" is true.
    if (!flag(j, "playing", where, true))
        m->stop();
    return m;
}

std::shared_ptr<Node> DocumentReader::picture(const json& j, const std::string& where) {
    std::string name = textOf(j, "file", where);
    const Bundle::Entry* e = files_.find(name);
    if (!e)
        fault(where + "/file", "\"" + name + "\" is not in the bundle");
    // The picture is decoded on each call, so two nodes naming the same file each get a canvas of
    // their own.
    auto decoded = media::ImageDecoder::decode(e->bytes);
    if (!decoded.ok())
        fault(where + "/file", "\"" + name + "\" is not a picture: " + decoded.error);
    auto canvas = std::make_shared<Canvas>(std::move(*decoded.picture));
    return std::make_shared<ImageNode>(canvas, flag(j, "smoothing", where, true));
}

// The line style and fill are set before the outline is drawn, since they apply to what is drawn
// after them; endFill then closes the fill.
std::shared_ptr<Node> DocumentReader::shape(const json& j, const std::string& where) {
    auto s = std::make_shared<ShapeNode>();
    Drawing& d = s->drawing();
    std::string form = textOf(j, "shape", where);
    double w = number(j, "width", where, 0, 0, 1e5), h = number(j, "height", where, 0, 0, 1e5);
    if (const json* line = field(j, "line")) {
        std::string at = where + "/line";
        if (!line->is_object())
            fault(at, "is not a line");
        const json* c = field(*line, "color");
        // A line without a colour is black, and without a thickness it is 1 wide. With no "line"
        // at all, no line style is set.
        d.lineStyle(number(*line, "thickness", at, 1, 0, 1000), c ? colour(*c, at + "/color") : 0,
                    number(*line, "alpha", at, 1, 0, 1));
    }
    if (const json* f = field(j, "fill"))
        fill(d, *f, w, h, where + "/fill");
    if (form == "rect")
        d.drawRect(0, 0, w, h);
    else if (form == "roundRect")
        d.drawRoundRect(0, 0, w, h, 2 * number(j, "radius", where, 8, 0, 1e5));
    else if (form == "ellipse")
        d.drawEllipse(0, 0, w, h);
    else
        fault(where + "/shape", "is not rect, roundRect or ellipse");
    d.endFill();
    return s;
}

std::shared_ptr<Node> DocumentReader::textBox(const json& j, const std::string& where) {
    auto t = std::make_shared<TextBox>();
    text::TextStyle style;
    // The style's own font serves as the fallback, so a description without "font" keeps it.
    style.font = textOf(j, "font", where, style.font);
    style.size = number(j, "size", where, 12, 1, 1000);
    if (const json* c = field(j, "color"))
        style.color = colour(*c, where + "/color");
    style.bold = flag(j, "bold", where, false);
    style.italic = flag(j, "italic", where, false);
    style.align = alignment(textOf(j, "align", where, "left"), where + "/align");
    style.leading = number(j, "leading", where, 0, -1000, 1000);
    t->setDefaultStyle(style);
    t->setSize(number(j, "width", where, 100, 0, 1e5), number(j, "height", where, 100, 0, 1e5));
    t->setWordWrap(flag(j, "wordWrap", where, false));
    t->setMultiline(flag(j, "multiline", where, false));
    t->setInput(flag(j, "input", where, false));
    t->setMaxChars(static_cast<int>(number(j, "maxChars", where, 0, 0, 1e6)));
    // When both are given, "html" wins and "text" is not even read. A null "html" counts as absent
    // and lets "text" through.
    if (field(j, "html"))
        t->setHtmlText(textOf(j, "html", where));
    else
        t->setText(textOf(j, "text", where));
    return t;
}

std::shared_ptr<Node> DocumentReader::button(const json& j, const std::string& where, int depth) {
    // Looks go through node like any child, one level deeper, so they count towards both limits.
    // An absent look gives null, which ButtonNode replaces with the up look.
    auto look = [&](const char* key) -> std::shared_ptr<Node> {
        const json* v = field(j, key);
        return v ? node(*v, where + "/" + key, depth + 1) : nullptr;
    };
    auto up = look("up");
    if (!up)
        fault(where + "/up", "is missing");
    // C++ leaves open which of these two arguments is evaluated first, so when both looks are
    // faulty either one may be reported.
    return std::make_shared<ButtonNode>(up, look("over"), look("down"));
}

}  // namespace platform::classic::document
