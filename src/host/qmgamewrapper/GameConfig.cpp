/*
 * Keeps a process-wide map of text variables and fills them into texts that name them in braces.
 * addVariables and setVariable write the map; replaceText and replaceActionText both go through
 * fill, which looks each name up at the moment it is replaced. The action form differs only in
 * encoding the values before they are inserted.
 */
#include "host/qmgamewrapper/GameConfig.h"

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/SplitText.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper {

std::map<std::string, std::string> GameConfig::variables;

void GameConfig::setVariable(const std::string& name, const std::string& value) {
    variables[name] = value;
}

std::optional<std::string> GameConfig::getVariable(const std::string& name) {
    auto it = variables.find(name);
    if (it == variables.end())
        return std::nullopt;
    return it->second;
}

void GameConfig::addVariables(const std::string& setting) {
    auto pieces = splitText(setting, '|');
    // One piece means the text has no "|", so ";" is tried. "a,1;b,2" gives two variables, but in
    // "a,1|b,2;3" the value of b is "2;3".
    if (pieces.size() == 1)
        pieces = splitText(setting, ';');
    QMGameWrapper::debug("Found var values");
    for (const auto& piece : pieces) {
        auto parts = splitText(piece, ',');
        const std::string& name = parts[0];
        if (name.empty())
            platform::runtime::Log::debug(
                "GameConfig: setting var names a variable without a name");
        // A piece without "," leaves its variable without a value.
        if (parts.size() < 2) {
            // Erasing also drops a value set earlier, so getVariable gives none and replaceText
            // fills in "null".
            variables.erase(name);
            QMGameWrapper::debug("Adding variable:" + name + " with value:null");
            continue;
        }
        variables[name] = parts[1];
        QMGameWrapper::debug("Adding variable:" + name + " with value:" + parts[1]);
    }
}

namespace {

std::string escapeActionValue(const std::string& value) {
    std::string out;
    for (char c : value) {
        // "%" is encoded as well, so that a value already holding "%2C" is not later decoded to a
        // comma. "5%,x" becomes "5%25%2Cx".
        if (c == '%')
            out += "%25";
        else if (c == ',')
            out += "%2C";
        else if (c == ';')
            out += "%3B";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string GameConfig::replaceText(const std::string& text) {
    return fill(text, false);
}

std::string GameConfig::replaceActionText(const std::string& text) {
    return fill(text, true);
}

std::string GameConfig::fill(const std::string& text, bool escapeValues) {
    std::string out = text;
    for (int round = 0; round < MAX_REPLACEMENTS; ++round) {
        // The search restarts at the beginning each round, which is how inserted values get
        // scanned: with a = "{b}" and b = "x", "{a}" becomes "{b}" and then "x". A brace that is
        // never closed ends the filling.
        size_t open = out.find('{');
        if (open == std::string::npos)
            return out;
        size_t close = out.find('}', open + 1);
        if (close == std::string::npos)
            return out;
        std::string name = out.substr(open + 1, close - open - 1);
        const std::string value = getVariable(name).value_or("null");
        const std::string filled = escapeValues ? escapeActionValue(value) : value;
        // The new length is worked out before anything changes: 10 bytes with a 4-byte placeholder
        // and a 6-byte value make 12. It counts the encoded value.
        if (out.size() - (close - open + 1) + filled.size() > MAX_TEXT_BYTES) {
            platform::runtime::Log::debug(
                "GameConfig: filling {" + name + "} would make a text of more than " +
                std::to_string(MAX_TEXT_BYTES) + " bytes; its placeholders are left as they stand");
            return out;
        }
        out.replace(open, close - open + 1, filled);
    }
    QMGameWrapper::debug("GameConfig: placeholders still left after " +
                         std::to_string(MAX_REPLACEMENTS) + " replacements");
    return out;
}

}  // namespace qmgamewrapper
