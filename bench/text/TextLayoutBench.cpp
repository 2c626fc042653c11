// Laying out long texts in a 300-wide wrapping field, as a panel document's text object is:
// one long word and ordinary words, N characters each (20,000 by default), then 4 N. The
// time should grow in step with N (a ratio near 4), a few hundred milliseconds at most for
// N = 80,000 in a release build.
//
//   text_layout_bench [characters]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/classic/TextBox.h"
#include "platform/classic/text/FontLibrary.h"

namespace {

double layoutMs(const std::string& text) {
    platform::classic::TextBox box;
    box.setSize(300, 100);
    box.setWordWrap(true);
    box.setText(text);
    auto start = std::chrono::steady_clock::now();
    const int lines = box.numLines();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("    %zu characters: %d lines\n", text.size(), lines);
    return ms;
}

std::string words(size_t length) {
    std::string text;
    while (text.size() < length)
        text += "hidden ";
    return text.substr(0, length);
}

}  // namespace

int main(int argc, char** argv) {
    const size_t n = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
    platform::classic::text::FontLibrary::instance().addFolder(std::string(HO_BENCH_APP_DIR) +
                                                               "/fonts");
    for (const char* kind : {"one word", "words"}) {
        auto make = [&](size_t length) {
            return std::string(kind) == "words" ? words(length) : std::string(length, 'm');
        };
        const double small = layoutMs(make(n));
        const double large = layoutMs(make(4 * n));
        std::printf("%-8s %8zu: %8.1f ms  %8zu: %8.1f ms  ratio %.1f\n", kind, n, small, 4 * n,
                    large, large / small);
    }
}
