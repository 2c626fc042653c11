/*
 * Builds a clickable group from a picture and a text badge, and puts it on the host's stage or
 * takes it off. The owner sets the badge and calls show() and hide(); clicks go to the callback
 * given at construction. The stage receives the group as a shared pointer, so the destructor takes
 * it off explicitly.
 */
#include "host/qmgamewrapper/gameservices/providers/StoreButton.h"

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/classic/MouseEvents.h"
#include "platform/classic/PictureLoader.h"
#include "platform/classic/Stage.h"

namespace qmgamewrapper::gameservices::providers {

using platform::classic::PictureLoader;

StoreButton::StoreButton(const std::string& name, const std::string& picture,
                         std::function<void()> onClick)
    : button_(std::make_shared<platform::classic::Group>()),
      badge_(std::make_shared<platform::classic::TextBox>()) {
    button_->setName(name);
    button_->setButtonMode(true);
    auto image = std::make_shared<PictureLoader>();
    // The listener is in place before load() starts, so an early failure is still logged; the name
    // is copied because the callback outlives the constructor's arguments.
    listeners_ += image->addEventListener(PictureLoader::IO_ERROR, [picture](auto&) {
        QMGameWrapper::debug("cannot show the store button picture " + picture);
    });
    image->load(picture);
    button_->addChild(image);

    platform::classic::text::TextStyle style;
    style.font = BADGE_FONT;
    style.size = BADGE_SIZE;
    style.color = 0xFFFFFF;
    style.align = platform::classic::text::TextAlign::Center;
    badge_->setName("badge");
    badge_->setDefaultStyle(style);
    badge_->setSize(BADGE_WIDTH, BADGE_HEIGHT);
    badge_->setPosition(BADGE_X, BADGE_Y);
    // Clicks on the number belong to the button.
    badge_->setMouseEnabled(false);
    // Added after the picture, so that the number is drawn over it.
    button_->addChild(badge_);

    listeners_ += button_->addEventListener(platform::classic::mouse_events::CLICK,
                                            [onClick = std::move(onClick)](auto&) {
                                                if (onClick)
                                                    onClick();
                                            });
}

StoreButton::~StoreButton() {
    // The click callback goes first, so that no click can reach an owner that is being destroyed.
    listeners_.removeAll();
    hide();
}

void StoreButton::setBadge(const std::string& text) {
    badge_->setText(text);
}

void StoreButton::show() {
    auto* host = QMGameWrapper::instance;
    if (!host || !host->stage())
        return;
    button_->setPosition(0, 0);
    host->stage()->addChild(button_);
}

void StoreButton::hide() {
    // Without a parent the button is not on the stage, so a repeated hide() does nothing.
    if (auto* parent = button_->parent())
        parent->removeChild(button_.get());
}

}  // namespace qmgamewrapper::gameservices::providers
