#include "platform/runtime/Screen.h"

namespace platform::runtime {

Screen& Screen::current() {
    static Screen s;
    return s;
}

}  // namespace platform::runtime
