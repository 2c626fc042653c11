/*
 * Installs a scripted extension under the wrapper tools' id and rebuilds the log lines from its
 * recorded calls on request.
 */
#include "fakes/extensions/ToolLog.h"

#include "host/wrappertools/WrapperTools.h"

namespace fakes::extensions {

ToolLog::ToolLog()
    : native(platform::ext::ScriptedExtension::install(wrappertools::WrapperTools::EXTENSION_ID)) {
    native->reply("logDebug", {});
}

std::vector<std::string> ToolLog::lines() const {
    std::vector<std::string> out;
    for (const auto& call : native->calls()) {
        // The size test guards the two reads: arguments "a" and "b" give "a: b".
        if (call.functionName == "logDebug" && call.args.size() == 2)
            out.push_back(call.args[0].asText() + ": " + call.args[1].asText());
    }
    return out;
}

}  // namespace fakes::extensions
