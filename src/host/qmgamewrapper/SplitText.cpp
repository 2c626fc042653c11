/*
 * Cuts a text into pieces with one left-to-right scan.
 */
#include "host/qmgamewrapper/SplitText.h"

namespace qmgamewrapper {

// The result is never empty: "" gives one empty piece, and "a;b;" gives "a", "b" and "".
std::vector<std::string> splitText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace qmgamewrapper
