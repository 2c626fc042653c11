#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/classic/TextBox.h"
#include "platform/events/ListenerHandle.h"
#include "platform/storage/LocalStore.h"

namespace qmgamewrapper::controllers {

/// The launcher's player-name field and the hidden device-id field beside it. The name is kept
/// in the local store "sel_name" and shown as "Welcome " and the name; typing the access code
/// (build setting `idc`) as the name shows the device id, for support.
class PlayerNameField {
public:
    static constexpr const char* STORE_NAME = "sel_name";
    static constexpr const char* NAME_KEY = "name";
    static constexpr const char* DEFAULT_NAME = "Player";
    static constexpr const char* WELCOME = "Welcome ";
    static constexpr const char* ACCESS_CODE_SETTING = "idc";

    PlayerNameField();
    PlayerNameField(const PlayerNameField&) = delete;
    PlayerNameField& operator=(const PlayerNameField&) = delete;

    /// The name field; a field already attached is left as it is.
    void attachNameField(const std::shared_ptr<platform::classic::TextBox>& field);
    /// The device-id field: it gets the device id and starts hidden.
    void attachDeviceIdField(const std::shared_ptr<platform::classic::TextBox>& field);

    /// "" until the name field is found.
    const std::string& playerName() const { return playerName_; }

private:
    void onFocusIn();
    void onFocusOut();
    void showDeviceIdFor(const std::string& text);
    void storeName();

    std::shared_ptr<platform::storage::LocalStore> store_;
    std::optional<std::string> accessCode_;
    std::string playerName_;
    std::weak_ptr<platform::classic::TextBox> nameField_;
    std::weak_ptr<platform::classic::TextBox> deviceIdField_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper::controllers
