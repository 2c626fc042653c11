#include "fakes/http/RunUntil.h"

namespace fakes::http {

bool runUntil(platform::runtime::RunLoop& loop, const std::function<bool()>& done, double maxMs) {
    double end = loop.now() + maxMs;
    while (!done() && loop.now() < end)
        loop.runFor(5.0);
    return done();
}

}  // namespace fakes::http
