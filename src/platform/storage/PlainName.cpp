#include "platform/storage/PlainName.h"

namespace platform::storage {

namespace {
constexpr size_t kMaxLength = 200;

bool isPlainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || c == ' ';
}
}  // namespace

bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxLength)
        return false;
    // Names made only of dots name the folder itself or its parent.
    if (name.find_first_not_of('.') == std::string_view::npos)
        return false;
    // A leading or trailing blank makes two names that look the same.
    if (name.front() == ' ' || name.back() == ' ')
        return false;
    for (char c : name) {
        if (!isPlainChar(c))
            return false;
    }
    return true;
}

}  // namespace platform::storage
