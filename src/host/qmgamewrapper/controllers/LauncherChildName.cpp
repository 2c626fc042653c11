/*
 * Splits a launcher child's instance name into kind, action and parameter, and words the log line
 * for a name that stops too early, so the launcher can reject it before acting on it.
 */
#include "host/qmgamewrapper/controllers/LauncherChildName.h"

#include <vector>

#include "host/qmgamewrapper/SplitText.h"

namespace qmgamewrapper::controllers {

// "btn_showpage_3" gives kind "btn", action "showpage" and parameter "3", while "btn" alone leaves
// hasAction false. That flag records that a second part was there, even if its text is empty.
LauncherChildName LauncherChildName::parse(const std::string& name) {
    LauncherChildName out;
    out.name = name;
    const std::vector<std::string> parts = splitText(name, '_');
    if (!parts.empty())
        out.kind = parts[0];
    if (parts.size() > 1) {
        out.action = parts[1];
        out.hasAction = true;
    }
    if (parts.size() > 2)
        out.parameter = parts[2];
    return out;
}

std::optional<std::string> LauncherChildName::missingPartLine() const {
    std::string rest;
    if (kind == "content" && !hasAction)
        rest = " is a content type but does not have additional parameters";
    else if (kind == "btn" && !hasAction)
        rest = " is a btn type but does not have additional parameters";
    else if (!parameter.empty())
        return std::nullopt;
    else if (is("content", "ad300x250"))
        rest =
            " is an game ad but does not have all the needed information.  Format should be "
            "content_ad300x250_{type}";
    else if (is("btn", "showpage"))
        rest =
            " is btn of type showpage but does not have a page number.  Format should be "
            "btn_showpage_[pageNum]";
    else if (is("btn", "moregamescategory"))
        rest =
            " is btn of type moregamescategory but does not have the category name.  Format "
            "should be btn_moregamescategory_[categoryname]";
    else if (is("btn", "openapppurchasepage"))
        rest =
            " is btn of type openAppPurchasePage but does not have the app name.  Format "
            "should be btn_openapppurchasepage_[appname]";
    else if (is("btn", "loadgame"))
        rest =
            " is btn of type loadgame but does not have the game's module name.  Format "
            "should be btn_loadgame_[modulename], without the file extension";
    else
        return std::nullopt;
    return "Error: " + name + rest;
}

}  // namespace qmgamewrapper::controllers
