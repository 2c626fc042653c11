#include "hidden_objects/EngineWrapper.h"
#include "platform/runtime/AppShell.h"

int main(int argc, char** argv) {
    return platform::runtime::AppShell::main(argc, argv,
                                             [] { hidden_objects::EngineWrapper::start(); });
}
