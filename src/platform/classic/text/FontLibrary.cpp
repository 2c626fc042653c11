/*
 * Registers font files in a private fontconfig configuration and gives Pango a font map bound to
 * it, so text is laid out with the fonts added here. Bytes from memory are first written to a file
 * in a temporary folder and then take the same route as a file on disk. Every successful add
 * refreshes an index from lower-case family name to real name, and name lookups read that index.
 * The lookups first ask FontLibraryAccess::fontMap for the map, because its first call is what
 * loads the application's fonts folder.
 */
#include "platform/classic/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/classic/text/PangoFonts.h"
#include "platform/classic/text/Utf8.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

namespace platform::classic::text {

namespace {

// Colour emoji come as bitmaps of one fixed size. Without this rule the bitmaps would be
// drawn at that size whatever size the text asks for: it scales each bitmap face by the
// asked pixel size over its own.
constexpr const char* kScaleBitmapFaces = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name>
        <matrix><name>pixelsizefixupfactor</name><double>0</double>
                <double>0</double><name>pixelsizefixupfactor</name></matrix>
      </times>
    </edit>
    <edit name="size" mode="assign">
      <divide><name>size</name><name>pixelsizefixupfactor</name></divide>
    </edit>
  </match>
</fontconfig>)";

// Goes by the extension alone, in any letter case, so "A.TTF" passes. Whether the content is
// readable is found out later, in addFile.
bool isFontFile(const std::filesystem::path& p) {
    std::string ext = asciiLower(p.extension().string());
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

/// The first four bytes of TrueType, OpenType and collection files.
bool looksLikeFont(std::span<const uint8_t> b) {
    // The sfnt header takes 12 bytes, so shorter data cannot be a font. The check also makes the
    // four-byte read below valid.
    if (b.size() < 12)
        return false;
    std::string tag(b.begin(), b.begin() + 4);
    // The explicit length 4 is needed because the first tag starts with a zero byte; built from
    // the bare literal, the string would end there and be empty.
    return tag == std::string("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

}  // namespace

// Keeps the fontconfig and Pango types out of the header. The library owns both pointers; fontMap
// stays null until FontLibraryAccess::fontMap first builds it.
struct FontLibrary::Impl {
    FcConfig* config = nullptr;
    PangoFontMap* fontMap = nullptr;
    // Set on the first attempt, whether or not the folder held fonts, so the folder is read once.
    bool applicationFontsLoaded = false;
    // Lower-case family name to the name as the font spells it. The first font registered under a
    // key decides the spelling.
    std::map<std::string, std::string> familiesByLower;
    // Lower-case names that resolve has already logged, so that a missing font gives one line and
    // not one per lookup.
    std::set<std::string> warned;
    bool warnedNoFont = false;
    // Fonts from memory are handed to fontconfig as files of a private folder, made on the
    // first such font and removed with the library.
    std::filesystem::path memoryFolder;
    int memoryFonts = 0;
};

// Built on the first call and destroyed at normal process exit, which is when the folder of memory
// fonts is removed.
FontLibrary& FontLibrary::instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    // An empty configuration: no system folders and no system rules, only what we add.
    impl_->config = FcConfigCreate();
    // Zero turns off fontconfig's periodic check for changed files; the set changes through
    // addFile instead.
    FcConfigSetRescanInterval(impl_->config, 0);
    // A failure here is just logged: outline fonts do not depend on the rule.
    if (!FcConfigParseAndLoadFromMemory(
            impl_->config, reinterpret_cast<const FcChar8*>(kScaleBitmapFaces), FcTrue))
        runtime::Log::debug("FontLibrary: the bitmap scaling rule did not load");
}

// The order matters: the font map goes first because it holds fonts of the configuration, then the
// configuration, and last the files that its fonts were read from.
FontLibrary::~FontLibrary() {
    if (impl_->fontMap) {
        // Drops the font map's caches, which hold the configuration's fonts.
        pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(impl_->fontMap));
        g_object_unref(impl_->fontMap);
    }
    FcConfigDestroy(impl_->config);
    if (!impl_->memoryFolder.empty()) {
        // The error code form keeps remove_all from throwing out of a destructor; a folder that
        // cannot be removed is left behind.
        std::error_code ec;
        std::filesystem::remove_all(impl_->memoryFolder, ec);
    }
}

bool FontLibrary::addBytes(const std::string& name, std::span<const uint8_t> bytes) {
    // A font of exactly kMaxFontBytes is still accepted. Both tests come before anything is
    // written to disk.
    if (bytes.size() > kMaxFontBytes || !looksLikeFont(bytes)) {
        runtime::Log::debug("FontLibrary: " + name + " is not a font");
        return false;
    }
    if (impl_->memoryFolder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "fonts-XXXXXX").string();
        // mkdtemp creates the folder and replaces the X's in place, so from here on pattern holds
        // the real path.
        if (!mkdtemp(pattern.data())) {
            runtime::Log::debug("FontLibrary: no folder for the font " + name);
            return false;
        }
        impl_->memoryFolder = pattern;
    }
    // Our own file name: the bundle's name never reaches a path.
    auto file = impl_->memoryFolder / ("font-" + std::to_string(++impl_->memoryFonts) + ".ttf");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closed before the test, since a full disk may show up just when the buffer is flushed. The
    // file must also be complete before fontconfig reads it.
    out.close();
    if (!out) {
        runtime::Log::debug("FontLibrary: cannot keep the font " + name);
        return false;
    }
    // The file has to stay on disk after this call, because fontconfig keeps its path and the font
    // is opened from there.
    return addFile(file);
}

bool FontLibrary::addFile(const std::filesystem::path& file) {
    auto path = reinterpret_cast<const FcChar8*>(file.c_str());
    if (!FcConfigAppFontAddFile(impl_->config, path)) {
        runtime::Log::debug("FontLibrary: cannot read font file " + file.string());
        return false;
    }
    // The set belongs to the configuration and must not be freed here. It is walked in full
    // because one file, such as a collection, can add several faces; families already indexed are
    // left as they are by emplace.
    FcFontSet* set = FcConfigGetFonts(impl_->config, FcSetApplication);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        // A face can carry several family names, for example in different languages. Each becomes
        // a key, and the loop ends at the first index without a name.
        for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch;
             ++n) {
            std::string name(reinterpret_cast<const char*>(family));
            impl_->familiesByLower.emplace(asciiLower(name), name);
        }
    }
    // An existing map has cached earlier font matches and must be told to drop them. Before the
    // map exists there is nothing to refresh.
    if (impl_->fontMap)
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(impl_->fontMap));
    ++generation_;
    return true;
}

int FontLibrary::addFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // A missing folder is said once, by hasUsableFont, when no font came from anywhere.
    if (!std::filesystem::is_directory(folder, ec))
        return 0;
    std::vector<std::filesystem::path> files;
    // Subfolders are not searched. A folder that cannot be opened gives an end iterator, so the
    // result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && isFontFile(entry.path()))
            files.push_back(entry.path());
    // Sorted, so that the same folder always gives the same font order.
    std::sort(files.begin(), files.end());
    int added = 0;
    // A file that fails is logged by addFile and left out of the count; the others are still
    // added.
    for (const auto& f : files)
        added += addFile(f) ? 1 : 0;
    return added;
}

// Keys must be lower case, because resolve looks them up with a lowered name: "Arial" becomes
// "arial" and gives "Liberation Sans".
const std::map<std::string, std::string>& FontLibrary::aliases() {
    static const std::map<std::string, std::string> table{
        {"cooper black", "Lobster Two"},       {"lobster", "Lobster Two"},
        {"lobster two italic", "Lobster Two"}, {"lato bold italic", "Lato"},
        {"font awesome", "FontAwesome"},       {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},      {"verdana", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},         {"trebuchet ms", "Liberation Sans"},
        {"_sans", "Liberation Sans"},          {"sans", "Liberation Sans"},
        {"sans-serif", "Liberation Sans"},     {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},         {"georgia", "Liberation Serif"},
        {"_serif", "Liberation Serif"},        {"serif", "Liberation Serif"},
        {"courier new", "Liberation Mono"},    {"courier", "Liberation Mono"},
        {"_typewriter", "Liberation Mono"},    {"monospace", "Liberation Mono"},
    };
    return table;
}

std::string FontLibrary::resolve(const std::string& family) {
    // Called for its side effect: without it a lookup made before any layout would miss the
    // application's own fonts.
    FontLibraryAccess::fontMap(*this);
    std::string key = asciiLower(family);
    // A registered family wins over an alias, so "Lobster" maps to "Lobster Two" just while no
    // font named Lobster is registered.
    if (auto it = impl_->familiesByLower.find(key); it != impl_->familiesByLower.end())
        return it->second;
    if (auto it = aliases().find(key); it != aliases().end())
        return it->second;
    if (impl_->warned.insert(key).second)
        runtime::Log::debug("FontLibrary: font \"" + family + "\" is not shipped; using " +
                            DEFAULT_FAMILY);
    return DEFAULT_FAMILY;
}

// Looks at registered fonts and ignores aliases, unlike resolve.
bool FontLibrary::hasFamily(const std::string& family) {
    FontLibraryAccess::fontMap(*this);
    return impl_->familiesByLower.count(asciiLower(family)) > 0;
}

bool FontLibrary::hasUsableFont() {
    FontLibraryAccess::fontMap(*this);
    // Asked afresh on each call, so a font added later turns the answer to true even after the log
    // line was written.
    if (!impl_->familiesByLower.empty())
        return true;
    if (!impl_->warnedNoFont)
        runtime::Log::debug("FontLibrary: [ERROR] no usable font in " +
                            (runtime::Folders::application() / "fonts").string() +
                            "; text is left out");
    impl_->warnedNoFont = true;
    return false;
}

// Ordered by lower-case name, with one entry for each distinct key.
std::vector<std::string> FontLibrary::families() {
    FontLibraryAccess::fontMap(*this);
    std::vector<std::string> out;
    for (const auto& [key, name] : impl_->familiesByLower)
        out.push_back(name);
    return out;
}

PangoFontMap* FontLibraryAccess::fontMap(FontLibrary& library) {
    auto& impl = *library.impl_;
    if (!impl.applicationFontsLoaded) {
        // Set before the folder is read, so a folder without fonts is not searched again on every
        // lookup.
        impl.applicationFontsLoaded = true;
        library.addFolder(runtime::Folders::application() / "fonts");
    }
    if (!impl.fontMap) {
        // The FreeType kind is asked for because the fontconfig calls used on this map need a
        // fontconfig-based one.
        impl.fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        // Without this the map would use fontconfig's default configuration, and with it the
        // system's fonts.
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(impl.fontMap), impl.config);
    }
    // Borrowed by the caller: the library keeps its reference and releases it in the destructor.
    return impl.fontMap;
}

}  // namespace platform::classic::text
