/*
 * Loads the opt-in, success and failure panels from files, fills in their texts, wires their
 * buttons to the owner's commands and puts them on the stage. Each loaded file passes through
 * size(), bind() and writeTexts(); the texts are also kept here, so they may be set before or
 * after loading. show() turns game input off, but remove() does not turn it back on: the caller
 * does that once anyUp() is false.
 */
#include "host/qmgamewrapper/adservices/rewarded/RewardPanels.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/FileStorage.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/commands/InlineCommand.h"
#include "host/qmgamewrapper/commands/StageButtonAdapter.h"
#include "platform/classic/document/Document.h"
#include "platform/classic/document/MovieNode.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::adservices::rewarded {

using platform::classic::Group;
using platform::classic::TextBox;

namespace {

void debug(const std::string& line) {
    QMGameWrapper::debug(line);
}

bool landscape() {
    return QMGameWrapper::ORIENTATION == "landscape";
}

size_t index(RewardPanels::Panel which) {
    return static_cast<size_t>(which);
}

}  // namespace

RewardPanels::RewardPanels(std::weak_ptr<platform::classic::Stage> stage, Commands commands)
    : stage_(std::move(stage)), commands_(std::move(commands)) {
    // Any orientation other than "landscape" uses the portrait files.
    const std::string end = landscape() ? "-l.clip" : "-p.clip";
    auto loadAll = [this, end] {
        load(Panel::Failure, "rewardFailure" + end);
        load(Panel::Success, "rewardSuccess" + end);
        load(Panel::OptIn, "brandOptIn" + end);
    };
    // The files are read on a later turn, as a loader's would be.
    if (auto* loop = platform::runtime::RunLoop::current())
        loading_ = loop->callLater(0, loadAll);
    else
        loadAll();
}

RewardPanels::~RewardPanels() {
    // The pending load uses this object, so it must not run after destruction.
    loading_.cancel();
    bool wasUp = false;
    for (auto which : {Panel::OptIn, Panel::Success, Panel::Failure})
        wasUp = remove(which) || wasUp;
    if (wasUp)
        setGameInput(true);
}

void RewardPanels::load(Panel which, const std::string& file) {
    std::string error;
    auto doc = platform::classic::document::Document::load(FileStorage::getFilePath(file), &error);
    if (!doc) {
        debug("Error loading overlay");
        platform::runtime::Log::debug("RewardPanels: " + file + ": " + error);
        // The slot stays empty, so show() returns false for this panel while the other two can
        // still load.
        return;
    }
    panels_[index(which)] = doc->root;
    size(*doc->root);
    // The failure panel's text fields are not collected, so setTexts() never changes them,
    // whatever their names.
    bind(*doc->root, which != Panel::Failure);
    // Texts set before this file was read reach its fields here.
    writeTexts();
}

void RewardPanels::bind(Group& container, bool texts) {
    // A button can outlive this object if something else still holds its panel; its command then
    // does nothing.
    std::weak_ptr<int> alive = alive_;
    auto command = [alive](const char* label, const std::function<void()>& action) {
        return std::make_shared<commands::InlineCommand>(
            label, [alive, action](const platform::value::List&) {
                if (!alive.expired() && action)
                    action();
            });
    };
    for (int i = 0; i < container.numChildren(); ++i) {
        auto child = container.getChildAt(i);
        auto group = std::dynamic_pointer_cast<Group>(child);
        // Names are found at the top and down the chain of first children only.
        if (i == 0 && group)
            bind(*group, texts);
        const std::string& name = child->name();
        if (auto field = std::dynamic_pointer_cast<TextBox>(child); field && texts) {
            if (name == "achievementText")
                titleTextFields_.push_back(field);
            else if (name == "rewardText")
                rewardTextFields_.push_back(field);
            else if (name == "finalRewardText")
                finalRewardTexts_.push_back(field);
            continue;
        }
        if (!group)
            continue;
        if (name == "btn_claimReward")
            commands::StageButtonAdapter(group, command("userOptIn", commands_.userOptIn));
        else if (name == "btn_cancel")
            commands::StageButtonAdapter(group, command("userCancel", commands_.userCancel));
        else if (name == "btn_closeFailure")
            commands::StageButtonAdapter(group, command("closeFailure", commands_.closeFailure));
        else if (name == "btn_closeConfirmation")
            commands::StageButtonAdapter(group,
                                         command("closeConfirmation", commands_.closeConfirmation));
    }
}

// Stretches the panel to the stage, each axis on its own, under the "noScaleForced" setting only.
// In landscape a 1280 by 720 stage gives 1280 / 1024 = 1.25 across and 720 / 600 = 1.2 down.
void RewardPanels::size(Group& panel) const {
    auto stage = stage_.lock();
    if (!stage || ALSettings::getSetting("stg") != "noScaleForced")
        return;
    const double designW = landscape() ? 1024 : 600, designH = landscape() ? 600 : 1024;
    panel.setScaleX(stage->stageWidth() / designW);
    panel.setScaleY(stage->stageHeight() / designH);
}

std::shared_ptr<Group> RewardPanels::panel(Panel which) const {
    return panels_[index(which)];
}

// Having a parent is the only record of being up, so there is no flag to keep in step.
bool RewardPanels::isUp(Panel which) const {
    auto p = panel(which);
    return p && p->parent();
}

bool RewardPanels::anyUp() const {
    return isUp(Panel::OptIn) || isUp(Panel::Success) || isUp(Panel::Failure);
}

bool RewardPanels::show(Panel which) {
    auto p = panel(which);
    auto stage = stage_.lock();
    // Checked before input is turned off, so a false return leaves the game's input as it was.
    if (!p || !stage)
        return false;
    // Sized again at each show, since the stage may have changed since the file was loaded.
    size(*p);
    setGameInput(false);
    if (which == Panel::OptIn) {
        if (auto movie = std::dynamic_pointer_cast<platform::classic::document::MovieNode>(p))
            movie->gotoAndStop(1);
        else
            debug("RewardAdManager: the opt-in panel has no frames; shown as it is");
    }
    stage->addChild(p);
    return true;
}

bool RewardPanels::remove(Panel which) {
    auto p = panel(which);
    // False means the panel was not up, which lets callers tell whether they took anything down.
    if (!p || !p->parent())
        return false;
    p->parent()->removeChild(p.get());
    return true;
}

void RewardPanels::setTexts(const std::string& title, const std::string& offer,
                            const std::string& confirmation) {
    title_ = title;
    offer_ = offer;
    confirmation_ = confirmation;
    writeTexts();
}

void RewardPanels::writeTexts() {
    auto write = [](const auto& fields, const std::string& text) {
        // The fields are held weakly, and those already destroyed are skipped.
        for (const auto& weak : fields)
            if (auto field = weak.lock())
                field->setText(text);
    };
    write(titleTextFields_, title_);
    write(rewardTextFields_, offer_);
    write(finalRewardTexts_, confirmation_);
}

void RewardPanels::setGameInput(bool on) {
    auto* host = QMGameWrapper::instance;
    auto* root = host && host->usesGpuDisplay && host->gpuDisplayReference
                     ? host->gpuDisplayReference->root()
                     : nullptr;
    // Without a GPU display in use there is nothing to switch, so the call only logs.
    if (!root) {
        debug(on ? "RewardAdManager: game input on (no game display)"
                 : "RewardAdManager: game input off (no game display)");
        return;
    }
    root->setTouchable(on);
}

}  // namespace qmgamewrapper::adservices::rewarded
