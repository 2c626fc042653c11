#pragma once

#include <map>
#include <optional>
#include <string>

namespace qmgamewrapper {

/// Named text variables of the build (setting `var`) and of the host at run time; texts of
/// the promotion overlays name them in curly braces.
class GameConfig {
public:
    /// Substitutions one replaceText call makes at most, so that a variable whose value holds
    /// its own placeholder cannot loop for ever.
    static constexpr int MAX_REPLACEMENTS = 1000;
    /// The longest text replaceText makes: nested values could otherwise double it each time.
    static constexpr size_t MAX_TEXT_BYTES = 64 * 1024;

    static std::map<std::string, std::string> variables;

    static void setVariable(const std::string& name, const std::string& value);
    /// The variable's value, or none when it was never set.
    static std::optional<std::string> getVariable(const std::string& name);

    /// Fills variables from the text of setting `var`: pieces joined by "|" (or by ";" when
    /// there is no "|"), each a name and a value joined by ",".
    static void addVariables(const std::string& setting);

    /// Fills each "{name}" with the variable's value ("null" when absent), first to last,
    /// scanning inserted values too. A filling that would pass MAX_TEXT_BYTES is not made: the
    /// text is returned as it then stands.
    static std::string replaceText(const std::string& text);
    /// replaceText for an action text: in the values filled in, "%", "," and ";" are
    /// percent-encoded, so that a value stays one argument of one call whatever it holds.
    static std::string replaceActionText(const std::string& text);

private:
    static std::string fill(const std::string& text, bool escapeValues);
};

}  // namespace qmgamewrapper
