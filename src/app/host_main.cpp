#include "platform/runtime/AppShell.h"
#include "platform/runtime/Log.h"

int main(int argc, char** argv) {
    return platform::runtime::AppShell::main(
        argc, argv, [] { platform::runtime::Log::debug("host: started"); });
}
