/*
 * Keeps a stored player name in step with a text box and shows a second box when the access code
 * is typed. Attaching the name box loads the name, or stores the default one, and listens to the
 * box. Focus-in swaps the greeting for the bare name, typing compares the text with the code, and
 * focus-out stores the result and restores the greeting. Both boxes are held weakly, so a handler
 * whose box has gone skips it.
 */
#include "host/qmgamewrapper/controllers/PlayerNameField.h"

#include <algorithm>
#include <cctype>

#include "host/qmgamewrapper/ALSettings.h"
#include "host/tessid/Tessid.h"

namespace qmgamewrapper::controllers {

using platform::classic::TextBox;

namespace {

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

PlayerNameField::PlayerNameField()
    : store_(platform::storage::LocalStore::getLocal(STORE_NAME)),
      accessCode_(ALSettings::getSetting(ACCESS_CODE_SETTING)) {
    // An empty code would show the device id to anyone who clears the name.
    if (accessCode_ && accessCode_->empty())
        accessCode_.reset();
}

void PlayerNameField::attachNameField(const std::shared_ptr<TextBox>& field) {
    // Attaching the same box again would add a second set of listeners.
    if (!field || nameField_.lock() == field)
        return;
    nameField_ = field;
    const auto& stored = store_ ? store_->get(NAME_KEY) : platform::value::Value();
    if (stored.isText()) {
        playerName_ = stored.asText();
    } else {
        playerName_ = DEFAULT_NAME;
        storeName();
    }
    field->setText(WELCOME + playerName_);
    listeners_ += field->addEventListener("focusIn", [this](auto&) { onFocusIn(); });
    listeners_ += field->addEventListener("focusOut", [this](auto&) { onFocusOut(); });
    listeners_ += field->addEventListener("change", [this](auto&) {
        if (auto name = nameField_.lock())
            showDeviceIdFor(name->text());
    });
}

void PlayerNameField::attachDeviceIdField(const std::shared_ptr<TextBox>& field) {
    if (!field)
        return;
    deviceIdField_ = field;
    field->setText(tessid::Tessid::getTessid());
    field->setVisible(false);
}

// Without this swap, focus-out would read the greeting back as part of the name: "Welcome Ann"
// would be stored and shown as "Welcome Welcome Ann".
void PlayerNameField::onFocusIn() {
    if (auto field = nameField_.lock())
        field->setText(playerName_);
}

void PlayerNameField::onFocusOut() {
    auto field = nameField_.lock();
    if (!field)
        return;
    playerName_ = field->text().empty() ? DEFAULT_NAME : field->text();
    storeName();
    field->setText(WELCOME + playerName_);
    // Checks the bare name, since the box now starts with the greeting.
    showDeviceIdFor(playerName_);
}

void PlayerNameField::showDeviceIdFor(const std::string& text) {
    if (auto deviceId = deviceIdField_.lock())
        deviceId->setVisible(accessCode_ && lowerCased(text) == *accessCode_);
}

void PlayerNameField::storeName() {
    if (!store_)
        return;
    store_->set(NAME_KEY, playerName_);
    store_->flush();
}

}  // namespace qmgamewrapper::controllers
