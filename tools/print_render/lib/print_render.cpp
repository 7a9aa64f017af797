/*
 * Renders each line of a print file as plain text. Mode tags set centring, condensed width and
 * bold for the rest of their line, and cut, feed, drawer and QR tags emit blocks of their own.
 * Renderer holds the line's text and modes and flushes text before each block. renderPrintFile
 * feeds it every line and takes the output; qrTextValid checks a QR URL when the options ask for
 * it.
 */
#include "print_render/lib/print_render.h"

#include <string_view>

#include "fiscal/danfe_xml.h"
#include "platform/text.h"

namespace tools {

namespace {

enum class Tag { None, Zera, Centre, Condensed, Bold, Cut, Feed, Drawer, QrOpen, QrClose };

struct TagName {
    const char* text;
    Tag tag;
};

// Longest names first where one begins another.
constexpr TagName kTags[] = {
    {"</corte_total>", Tag::Cut}, {"</pular_linhas>", Tag::Feed}, {"</gaveta>", Tag::Drawer},
    {"</qrcode>", Tag::QrClose},  {"<qrcode>", Tag::QrOpen},      {"</zera>", Tag::Zera},
    {"</ce>", Tag::Centre},       {"<ce>", Tag::Centre},          {"<c>", Tag::Condensed},
    {"<n>", Tag::Bold},
};

// Only ASCII capitals in `s` are lowered; `prefix` is compared as it is.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The tag at the start of `s`, and its length.
std::pair<Tag, std::size_t> tagAt(std::string_view s) {
    for (const auto& t : kTags)
        if (startsWithNoCase(s, t.text)) return {t.tag, std::string_view(t.text).size()};
    return {Tag::None, 0};
}

class Renderer {
public:
    explicit Renderer(const RenderOptions& o) : o_(o) {}

    void line(std::string_view s) {
        // Modes never carry over: each line starts plain, whatever the line before it set.
        centred_ = condensed_ = bold_ = false;
        text_.clear();
        bool printedBlock = false;  // a cut, feed, drawer or QR code of its own
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '<') {
                // A '<' that starts no known tag is kept as text, so "<x>" prints as it stands.
                const auto [tag, length] = tagAt(s.substr(i));
                if (tag != Tag::None) {
                    if (apply(tag)) printedBlock = true;
                    i += length;
                    continue;
                }
            }
            (inQr_ ? qr_ : text_) += s[i];
            ++i;
        }
        if (inQr_) closeQr();  // a QR code without its closing tag ends with the line
        // A line holding only a block and spaces adds no line of its own. An empty line with no
        // block still prints as an empty line.
        if (!printedBlock || !plat::Trim(text_).empty()) flushText();
    }

    std::vector<std::string> take() { return std::move(out_); }

private:
    // Applies a tag; true when it printed a block of its own.
    bool apply(Tag tag) {
        switch (tag) {
        // Modes are read when the text is flushed, not where the tag stands, so "abc<ce>" prints
        // "abc" centred.
        case Tag::Zera: centred_ = condensed_ = bold_ = false; return false;
        case Tag::Centre: centred_ = true; return false;
        case Tag::Condensed: condensed_ = true; return false;
        case Tag::Bold: bold_ = true; return false;
        case Tag::Cut:
            flushIfText();
            // With 48 columns, " CORTE " (7 characters) gets 20 dashes on the left and 21 on the
            // right.
            out_.push_back(centre(" CORTE ", '-', o_.columns));
            return true;
        case Tag::Feed:
            flushIfText();
            // Adds feedLines empty lines, or none when feedLines is zero or negative.
            for (int k = 0; k < o_.feedLines; ++k) out_.emplace_back();
            return true;
        case Tag::Drawer:
            flushIfText();
            out_.push_back("[GAVETA ABERTA]");
            return true;
        case Tag::QrOpen:
            flushIfText();
            inQr_ = true;
            qr_.clear();
            return true;
        case Tag::QrClose:
            // A closing tag with no QR code open prints nothing, yet it still counts as a block,
            // so blank text on its line is not flushed.
            if (inQr_) closeQr();
            return true;
        case Tag::None: return false;
        }
        return false;
    }

    void closeQr() {
        inQr_ = false;
        out_.push_back(place(o_.checkQr && !qrTextValid(qr_) ? "[QR CODE INVÁLIDO]" : "[QR CODE]"));
        out_.push_back(place(qr_));
        out_.push_back(place("[/QR CODE]"));
    }

    void flushIfText() {
        if (!plat::Trim(text_).empty()) flushText();
        // Blank text is dropped instead of printed as an empty line.
        text_.clear();
    }

    void flushText() {
        std::string t = plat::RTrim(text_);
        if (bold_ && !plat::Trim(t).empty()) {
            // The bold marks go after the leading spaces, so indentation stays: "  Total" becomes
            // "  **Total**".
            const std::string lead = plat::Left(t, plat::Len(t) - plat::Len(plat::LTrim(t)));
            t = lead + "**" + plat::LTrim(t) + "**";
        }
        out_.push_back(place(t));
        text_.clear();
    }

    // Centred on the line's width when the line asks for it.
    std::string place(const std::string& t) const {
        // Centring trims the text and pads only the left; condensed lines centre on
        // condensedColumns. 5 characters on 48 columns get 21 spaces, and text at least as wide as
        // the line comes back trimmed, not cut.
        if (!centred_) return t;
        const std::string s = plat::Trim(t);
        const long width = condensed_ ? o_.condensedColumns : o_.columns;
        const long len = plat::Len(s);
        if (len >= width) return s;
        return plat::Space((width - len) / 2) + s;
    }

    static std::string centre(const std::string& label, char fill, long width) {
        const long len = plat::Len(label);
        // When the label is as wide as `width` or wider, both fills are empty.
        const long left = width > len ? (width - len) / 2 : 0;
        const long right = width > len + left ? width - len - left : 0;
        return std::string(std::size_t(left), fill) + label + std::string(std::size_t(right), fill);
    }

    const RenderOptions& o_;
    bool centred_ = false, condensed_ = false, bold_ = false;
    bool inQr_ = false;
    std::string text_, qr_;
    std::vector<std::string> out_;
};

}  // namespace

bool qrTextValid(const std::string& text) {
    // Valid means an http or https URL with no "CDATA", "]]", '<', '>' or space, whose first "p="
    // is followed by a 44-character key that accessKeyValid accepts, then by the end of the text
    // or '|'.
    if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) return false;
    if (text.find("CDATA") != std::string::npos || text.find("]]") != std::string::npos ||
        text.find_first_of("<> ") != std::string::npos)
        return false;
    const size_t p = text.find("p=");
    if (p == std::string::npos) return false;
    const std::string key = text.substr(p + 2, 44);
    const size_t after = p + 2 + 44;
    return fiscal::accessKeyValid(key) && (after == text.size() || text[after] == '|');
}

std::vector<std::string> renderPrintFile(const std::vector<std::string>& lines, const RenderOptions& options) {
    // One Renderer serves the whole file, and take moves its output out, so it is called once.
    Renderer r(options);
    for (const auto& l : lines) r.line(l);
    return r.take();
}

}  // namespace tools
