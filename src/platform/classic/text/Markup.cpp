/*
 * Turns a small HTML-like markup into text with a style for each piece. The parser gathers plain
 * characters and decoded entities in a buffer, and at each tag writes the buffer out in the
 * current style before the tag changes anything. Opening tags push a changed copy of the enclosing
 * style on a stack and closing tags drop back to the style beneath. Line breaks around blocks are
 * held as a flag and written when more text follows, so a block at the end leaves no empty line.
 */
#include "platform/classic/text/Markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/classic/text/Utf8.h"

namespace platform::classic::text {

namespace {

// One tag as written between the angle brackets. The name and the attribute keys are lower case;
// attribute values keep their case.
struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
    std::map<std::string, std::string> attributes;
};

// Takes the text between '<' and '>' and does not fail: whatever is absent stays empty. For
// example, "FONT Size='12'" gives the name "font" and size = "12".
Tag readTag(const std::string& body) {
    Tag tag;
    size_t i = 0, n = body.size();
    auto skipSpace = [&] {
        while (i < n && std::isspace(static_cast<unsigned char>(body[i])))
            ++i;
    };
    skipSpace();
    if (i < n && body[i] == '/')
        tag.closing = true, ++i;
    size_t start = i;
    while (i < n && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/')
        ++i;
    tag.name = asciiLower(body.substr(start, i - start));
    while (i < n) {
        skipSpace();
        // A slash after the name, as in "br/" or "br /", marks the tag as having no content. The
        // slash of a closing tag was consumed before the name.
        if (i < n && body[i] == '/') {
            tag.selfClosing = true;
            ++i;
            continue;
        }
        start = i;
        while (i < n && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i])))
            ++i;
        std::string key = asciiLower(body.substr(start, i - start));
        skipSpace();
        std::string value;
        if (i < n && body[i] == '=') {
            ++i;
            skipSpace();
            if (i < n && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                start = i;
                // Without a closing quote the value runs to the end of the tag.
                while (i < n && body[i] != q)
                    ++i;
                value = body.substr(start, i - start);
                if (i < n)
                    ++i;
            } else {
                // An unquoted value ends at white space, so a slash inside it belongs to the
                // value.
                start = i;
                while (i < n && !std::isspace(static_cast<unsigned char>(body[i])))
                    ++i;
                value = body.substr(start, i - start);
            }
        }
        // An attribute without a value is kept with an empty one, and a repeated one takes its
        // last value. A stray '=' gives an empty key and is dropped, but it has been consumed, so
        // the loop still moves on.
        if (!key.empty())
            tag.attributes[key] = value;
    }
    return tag;
}

void appendUtf8(std::string& out, uint32_t cp) {
    // Zero, surrogates and values past the Unicode range have no valid encoding here and become
    // the replacement character.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes: U+20AC gives E2 82 AC, from its top 4, middle 6 and low 6 bits.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one entity starting at '&'; returns false (leaving the '&' as text) when unknown.
bool readEntity(const std::string& s, size_t& i, std::string& out) {
    size_t semi = s.find(';', i);
    // The name may have at most 9 characters. A plain '&' in a sentence with a semicolon much
    // later is thus left as text.
    if (semi == std::string::npos || semi - i > 10)
        return false;
    std::string name = s.substr(i + 1, semi - i - 1);
    static const std::map<std::string, std::string> named{{"amp", "&"},  {"lt", "<"},
                                                          {"gt", ">"},   {"quot", "\""},
                                                          {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    // Entity names are matched in exact case, unlike tag names.
    if (auto it = named.find(name); it != named.end()) {
        out += it->second;
    } else if (name.size() > 1 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        const char* b = name.data() + (hex ? 2 : 1);
        uint32_t cp = 0;
        auto [p, ec] = std::from_chars(b, name.data() + name.size(), cp, hex ? 16 : 10);
        // All the digits must be used up and fit in 32 bits, so "&#65;" gives "A" while "&#65x;"
        // and "&#x;" remain text.
        if (ec != std::errc() || p != name.data() + name.size())
            return false;
        appendUtf8(out, cp);
    } else {
        return false;
    }
    // Moved just on success; on failure the caller still stands on the '&' and copies it.
    i = semi + 1;
    return true;
}

// Paragraphs and headings stand on lines of their own; every other element runs inline.
bool isBlock(const std::string& tag) {
    // Expects a lower-case name, as readTag delivers it; of the headings, h1 to h6 count.
    return tag == "p" || (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6');
}

std::vector<std::string> classesOf(const Tag& tag) {
    std::vector<std::string> out;
    auto it = tag.attributes.find("class");
    if (it == tag.attributes.end())
        return out;
    std::istringstream in(it->second);
    for (std::string c; in >> c;)
        out.push_back(c);
    return out;
}

// An unknown word gives no value, so the caller keeps the inherited alignment.
std::optional<TextAlign> alignOf(const std::string& v) {
    std::string a = asciiLower(v);
    if (a == "left")
        return TextAlign::Left;
    if (a == "center")
        return TextAlign::Center;
    if (a == "right")
        return TextAlign::Right;
    if (a == "justify")
        return TextAlign::Justify;
    return std::nullopt;
}

// Serves one run: the output and the style stack are members, and run moves the output away at its
// end.
class Parser {
public:
    Parser(const TextStyle& base, const StyleTable* styles) : styles_(styles) {
        // The base style sits at the bottom under an empty tag name. close does not remove it, so
        // top() has a style to return even after surplus closing tags.
        stack_.push_back({"", base});
    }

    StyledText run(const std::string& html) {
        size_t i = 0;
        std::string pending;
        while (i < html.size()) {
            char c = html[i];
            if (c == '<') {
                size_t close = html.find('>', i);
                // A '<' with no '>' after it ends the parse; text gathered before it is still
                // written below.
                if (close == std::string::npos)
                    break;
                // Must come before handle, or the text ahead of the tag would take the style that
                // the tag sets.
                emit(pending);
                handle(readTag(html.substr(i + 1, close - i - 1)));
                i = close + 1;
            } else if (c == '&') {
                if (!readEntity(html, i, pending))
                    pending += html[i++];
            } else {
                pending += html[i++];
            }
        }
        emit(pending);
        return std::move(out_);
    }

private:
    struct Frame {
        std::string tag;
        TextStyle style;
    };

    const TextStyle& top() const { return stack_.back().style; }

    // Writes the gathered text in the current style and empties the buffer. For "<p>a</p><p>b</p>"
    // the closing tag sets the flag, the second opening leaves it set, and "b" writes a single
    // break first: "a\nb".
    void emit(std::string& text) {
        if (text.empty())
            return;
        // A line break in the text right after a block ends is that block's break.
        if (paragraphPending_ && text[0] == '\n')
            paragraphPending_ = false;
        if (paragraphPending_)
            newline();
        out_.append(text, top());
        text.clear();
    }

    void newline() {
        paragraphPending_ = false;
        out_.append("\n", top());
    }

    void handle(const Tag& tag) {
        // Skips tags such as "<>" that hold no name.
        if (tag.name.empty())
            return;
        if (tag.name == "br") {
            if (!tag.closing)
                out_.append("\n", top());
            return;
        }
        if (tag.closing) {
            close(tag.name);
            return;
        }
        // Starts from a copy of the enclosing style, so nested tags add to each other.
        TextStyle style = top();
        bool known = apply(tag, style);
        // An unknown tag is dropped but its content stays, in the enclosing style. As it is not
        // pushed, its closing tag finds no match and does nothing.
        if (!known)
            return;
        if (isBlock(tag.name)) {
            // A paragraph or heading starts on a line of its own.
            if (!out_.text.empty() && out_.text.back() != '\n')
                paragraphPending_ = true;
        }
        // A self-closing tag has no content and no closing tag to pop it, so its style is not
        // pushed.
        if (!tag.selfClosing)
            stack_.push_back({tag.name, style});
    }

    bool apply(const Tag& tag, TextStyle& style) const {
        const std::string& n = tag.name;
        // With a style table, a class attribute or a style for the tag's name is enough to make an
        // otherwise unknown tag count.
        bool styled = styles_ && (styles_->hasStyle(n) || tag.attributes.count("class"));
        // Applied before the tag's own effect, so "b" is bold and an align attribute holds
        // whatever the table says.
        if (styled)
            styles_->resolve(n, classesOf(tag)).applyTo(style);
        if (n == "b") {
            style.bold = true;
        } else if (n == "i") {
            style.italic = true;
        } else if (n == "u") {
            style.underline = true;
        } else if (n == "p") {
            if (auto a = tag.attributes.find("align"); a != tag.attributes.end())
                if (auto al = alignOf(a->second))
                    style.align = *al;
        } else if (n == "font") {
            applyFont(tag, style);
        } else if (n != "span" && !styled && !isBlock(n)) {
            return false;
        }
        return true;
    }

    // Each attribute stands alone: one that cannot be read leaves the inherited value and does not
    // affect the others.
    static void applyFont(const Tag& tag, TextStyle& style) {
        if (auto c = tag.attributes.find("color"); c != tag.attributes.end()) {
            uint32_t rgb;
            if (Markup::parseColor(c->second, rgb))
                style.color = rgb;
        }
        if (auto f = tag.attributes.find("face"); f != tag.attributes.end() && !f->second.empty())
            style.font = f->second;
        if (auto s = tag.attributes.find("size"); s != tag.attributes.end()) {
            const std::string& v = s->second;
            bool relative = !v.empty() && (v[0] == '+' || v[0] == '-');
            double d = 0;
            // from_chars accepts a leading '-' but not a '+', so the plus is stepped over. On a
            // size of 12, "+2" gives 14, "-2" gives 10 and "20" gives 20.
            const char* b = v.data() + (relative && v[0] == '+' ? 1 : 0);
            auto [p, ec] = std::from_chars(b, v.data() + v.size(), d);
            if (ec == std::errc() && p == v.data() + v.size()) {
                double size = relative ? style.size + d : d;
                // A result of zero or less is ignored, as "-12" would give on a size of 12.
                if (size > 0)
                    style.size = size;
            }
        }
    }

    void close(const std::string& name) {
        // Searches from the innermost tag outwards and stops above the base entry. Dropping the
        // match also drops tags left open inside it: in "<b><i>x</b>y" the "y" is neither bold nor
        // italic. A closing tag without an opening one changes nothing.
        for (size_t k = stack_.size(); k-- > 1;) {
            if (stack_[k].tag != name)
                continue;
            stack_.resize(k);
            if (isBlock(name))
                paragraphPending_ = true;
            return;
        }
    }

    // Not owned and may be null, which means no style table; it must live as long as the parser.
    const StyleTable* styles_;
    std::vector<Frame> stack_;
    StyledText out_;
    // A line break is owed before the next text.
    bool paragraphPending_ = false;
};

}  // namespace

StyledText Markup::parse(const std::string& html, const TextStyle& base, const StyleTable* styles) {
    return Parser(base, styles).run(html);
}

// Reads up to six hexadecimal digits, bare or after "#" or "0x", as one number: "#FF8000" gives
// 0xFF8000 and "FF" gives 0x0000FF. On false, rgb keeps its earlier value.
bool Markup::parseColor(const std::string& text, uint32_t& rgb) {
    std::string v = text;
    // The prefix is removed by hand because from_chars does not accept one.
    if (!v.empty() && v[0] == '#')
        v = v.substr(1);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X'))
        v = v.substr(2);
    if (v.empty() || v.size() > 6)
        return false;
    uint32_t out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out, 16);
    if (ec != std::errc() || p != v.data() + v.size())
        return false;
    rgb = out;
    return true;
}

}  // namespace platform::classic::text
