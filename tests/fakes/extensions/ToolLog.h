#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ext/ScriptedExtension.h"

namespace fakes::extensions {

/// A scripted tool extension that takes native log lines and keeps them as "tag: message".
struct ToolLog {
    ToolLog();
    std::vector<std::string> lines() const;

    std::shared_ptr<platform::ext::ScriptedExtension> native;
};

}  // namespace fakes::extensions
