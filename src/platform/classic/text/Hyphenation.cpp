/*
 * Keeps one libhyphen dictionary per language key in a process-wide table and turns the library's
 * per-byte break marks into code-point indices. A language must be registered before breakPoints
 * can find breaks for it.
 */
#include "platform/classic/text/Hyphenation.h"

#include <hyphen.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "platform/classic/text/Utf8.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

namespace platform::classic::text {

namespace {

struct DictDeleter {
    void operator()(HyphenDict* d) const { hnj_hyphen_free(d); }
};

std::map<std::string, std::unique_ptr<HyphenDict, DictDeleter>>& dictionaries() {
    static std::map<std::string, std::unique_ptr<HyphenDict, DictDeleter>> table;
    return table;
}

// Shortest pieces left before and after a break, in characters, whatever the file says.
constexpr int kLeftMin = 2;
// With 2 characters before and 3 after, a word of fewer than five has no break.
constexpr int kRightMin = 3;

}  // namespace

bool Hyphenation::registerPatterns(const std::string& language, const std::filesystem::path& file) {
    HyphenDict* dict = hnj_hyphen_load(file.c_str());
    if (!dict) {
        runtime::Log::debug("Hyphenation: cannot read patterns " + file.string());
        return false;
    }
    // Registering a key again frees its earlier dictionary; a failed load returned above and left
    // that one in place.
    dictionaries()[language].reset(dict);
    return true;
}

bool Hyphenation::registerEnglish() {
    return registerPatterns("en", runtime::Folders::application() / "hyphen" / "hyph_en_US.dic");
}

bool Hyphenation::hasLanguage(const std::string& language) {
    return dictionaries().count(language) > 0;
}

std::vector<size_t> Hyphenation::breakPoints(const std::string& language, const std::string& word) {
    std::vector<size_t> out;
    auto it = dictionaries().find(language);
    if (it == dictionaries().end() || word.empty())
        return out;
    std::string lowered = word;
    // Lowers ASCII letters alone, which keeps the byte length and so the positions of the marks.
    for (char& c : lowered)
        if (static_cast<unsigned char>(c) < 0x80)
            c = static_cast<char>(std::tolower(c));
    int len = static_cast<int>(lowered.size());
    // libhyphen requires a buffer five bytes longer than the word.
    std::vector<char> hyphens(lowered.size() + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    int failed =
        hnj_hyphen_hyphenate3(it->second.get(), lowered.c_str(), len, hyphens.data(), nullptr, &rep,
                              &pos, &cut, kLeftMin, kRightMin, kLeftMin, kRightMin);
    // Dictionaries with spelling changes at a break fill these arrays, which the caller must free.
    // The changes themselves are not used.
    if (rep) {
        for (int i = 0; i < len; ++i)
            std::free(rep[i]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    if (failed)
        return out;
    // hyphens[i] odd: a break after byte i, that is before the next character.
    size_t chars = 0;
    for (int i = 0; i < len; ++i) {
        if ((static_cast<unsigned char>(lowered[i]) & 0xC0) != 0x80)
            ++chars;
        bool endOfChar =
            i + 1 >= len || (static_cast<unsigned char>(lowered[i + 1]) & 0xC0) != 0x80;
        // If "überall" breaks after "über", the mark is on byte 4, as "ü" takes bytes 0 and 1;
        // chars is then 4, the index of "a".
        if (endOfChar && (hyphens[i] & 1))
            out.push_back(chars);
    }
    return out;
}

}  // namespace platform::classic::text
