// The RTF writer: a header with the font and colour tables, then one \pard ... \par per
// paragraph with only the character properties that change written before each run.
#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "platform/cp932.h"
#include "platform/rtf_codec.h"

namespace tavelin::rtf {

namespace {

class Writer {
public:
    // The base font is the argument, else the first run font found, else a fixed name. It is
    // registered first so it becomes \f0, the \deff0 font, which Switch also uses for formats
    // without a font.
    Writer(const Document& document, const QString& baseFont) : document_(document) {
        QString base = baseFont;
        if (base.isEmpty()) {
            for (const Paragraph& p : document.paragraphs) {
                for (const Run& r : p.runs)
                    if (!r.format.font.isEmpty()) { base = r.format.font; break; }
                if (!base.isEmpty()) break;
            }
        }
        if (base.isEmpty()) base = QStringLiteral("MS UI Gothic");
        FontIndex(base);
        // Every font and colour is collected before Write, so the tables are complete before the
        // body uses them.
        for (const Paragraph& p : document.paragraphs) {
            for (const Run& r : p.runs) Collect(r.format);
            Collect(p.mark);
        }
    }

    std::string Write() {
        // With \ansicpg932 and \fcharset128 on every font, a reader decodes each \'xx byte written
        // by Text as CP932.
        out_ = "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1033\\deflangfe1041{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            out_ += "{\\f" + std::to_string(i) + "\\fnil\\fcharset128 ";
            // The space after \fcharset128 already delimits it, so the name starts without one.
            delimit_ = false;
            Text(fonts_[i], true);
            out_ += ";}";
        }
        // The leading ';' is the empty entry 0, which is why ColorIndex numbers from 1.
        out_ += "}\r\n{\\colortbl ;";
        for (QRgb c : colors_)
            out_ += "\\red" + std::to_string(qRed(c)) + "\\green" + std::to_string(qGreen(c)) +
                    "\\blue" + std::to_string(qBlue(c)) + ";";
        out_ += "}\r\n{\\*\\generator Tavelin;}\\viewkind4\\uc1";
        delimit_ = true;
        for (const Paragraph& p : document_.paragraphs) {
            Ctl("\\pard");
            if (p.alignment == kAlignCenter) Ctl("\\qc");
            else if (p.alignment == kAlignRight) Ctl("\\qr");
            for (const Run& r : p.runs) {
                Switch(r.format);
                Text(r.text, false);
            }
            // The paragraph mark's format is written before \par so a reader gives it to the
            // paragraph.
            Switch(p.mark);
            Ctl("\\par");
            out_ += "\r\n";
            // The line break delimits, so the \pard that comes next needs no space.
            delimit_ = false;
        }
        out_ += "}\r\n";
        return std::move(out_);
    }

private:
    // Fonts are numbered in order of first use, so numbers match their place in the font table.
    int FontIndex(const QString& name) {
        auto it = fontIndex_.find(name);
        if (it != fontIndex_.end()) return it->second;
        const int index = static_cast<int>(fonts_.size());
        fonts_.push_back(name);
        fontIndex_.emplace(name, index);
        return index;
    }

    int ColorIndex(QRgb rgb) {
        // Alpha is masked off, so colours that differ only in alpha share one entry.
        rgb &= 0xFFFFFFu;
        auto it = colorIndex_.find(rgb);
        if (it != colorIndex_.end()) return it->second;
        colors_.push_back(rgb);
        const int index = static_cast<int>(colors_.size());
        colorIndex_.emplace(rgb, index);
        return index;
    }

    void Collect(const CharFormat& f) {
        if (!f.font.isEmpty()) FontIndex(f.font);
        if (f.color) ColorIndex(*f.color);
    }

    // A control word; the next literal text gets a delimiting space.
    void Ctl(const std::string& word) {
        out_ += word;
        delimit_ = true;
    }

    // Compared with the state in force in the output, which \pard does not reset, so only changes
    // are written, even across paragraphs.
    void Switch(const CharFormat& f) {
        const int font = f.font.isEmpty() ? 0 : FontIndex(f.font);
        if (font != font_) {
            Ctl("\\f" + std::to_string(font));
            font_ = font;
        }
        const double size = f.size > 0 ? f.size : 12.0;
        if (std::fabs(size - size_) > 1e-9) {
            // 10.3 points gives \fs21; 10.5 differs from 10.3, so {\*\tavelinfs1030} follows and
            // carries the exact size. It has to follow \fs, because a reader's \fs drops any
            // earlier refinement.
            const long halfPoints = std::max(2L, std::lround(size * 2.0));
            Ctl("\\fs" + std::to_string(halfPoints));
            if (std::fabs(halfPoints / 2.0 - size) > 1e-9) {
                out_ += "{\\*\\tavelinfs" + std::to_string(std::lround(size * 100.0)) + "}";
                // The closing brace delimits, so the next text needs no space.
                delimit_ = false;
            }
            size_ = size;
        }
        if (f.bold != bold_) {
            Ctl(f.bold ? "\\b" : "\\b0");
            bold_ = f.bold;
        }
        if (f.italic != italic_) {
            Ctl(f.italic ? "\\i" : "\\i0");
            italic_ = f.italic;
        }
        if (f.underline != underline_) {
            Ctl(f.underline ? "\\ul" : "\\ulnone");
            underline_ = f.underline;
        }
        // 0 is the empty colour table entry, meaning no colour.
        const int color = f.color ? ColorIndex(*f.color) : 0;
        if (color != color_) {
            Ctl("\\cf" + std::to_string(color));
            color_ = color;
        }
    }

    void Literal(char c) {
        // A space ends the control word written just before; the reader consumes it as the
        // delimiter.
        if (delimit_) out_ += ' ';
        delimit_ = false;
        out_ += c;
    }

    void Hex(unsigned char b) {
        static const char digits[] = "0123456789abcdef";
        out_ += "\\'";
        out_ += digits[b >> 4];
        out_ += digits[b & 15];
        delimit_ = false;
    }

    // \uN with its one-byte fallback "?" (\uc1), N a signed 16-bit number.
    void UnicodeEscape(int unit) {
        char digits[8];
        const auto end = std::to_chars(digits, digits + sizeof digits, unit).ptr;
        out_ += "\\u";
        out_.append(digits, end);
        out_ += '?';
        delimit_ = false;
    }

    void Text(const QString& text, bool fontName) {
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t ch = text.at(i).unicode();
            if (ch == u'\\' || ch == u'{' || ch == u'}') {
                out_ += '\\';
                out_ += static_cast<char>(ch);
                delimit_ = false;
            } else if (fontName && ch == u';') {
                Hex(';');
            } else if (ch == u'\t' && fontName) {
                // no tab in a font name
            } else if (ch == u'\t') {
                Ctl("\\tab");
            } else if (ch == 0x2028 || ch == u'\n' || ch == u'\r' || ch == 0x2029) {
                // All line and paragraph breaks inside a paragraph become \line, which the reader
                // reads back as U+2028.
                Ctl("\\line");
            } else if (ch < 0x20 || ch == 0x7F || ch == 0xFFFC) {
                // control characters and object placeholders are not text
            } else if (ch < 0x80) {
                Literal(static_cast<char>(ch));
            } else {
                qsizetype len = 1;
                char32_t code = ch;
                if (QChar::isHighSurrogate(ch) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                    code = QChar::surrogateToUcs4(ch, text.at(i + 1).unicode());
                    len = 2;
                }
                const std::string bytes = QChar::isSurrogate(code) ? std::string() : Cp932Exact(code);
                if (!bytes.empty()) {
                    for (unsigned char b : bytes) Hex(b);
                } else {
                    for (qsizetype k = 0; k < len; ++k) {
                        const int unit = text.at(i + k).unicode();
                        UnicodeEscape(unit > 32767 ? unit - 65536 : unit);
                    }
                }
                // Steps over the low surrogate when two units were written together.
                i += len - 1;
            }
        }
    }

    const Document& document_;
    std::string out_;
    bool delimit_ = false;
    std::vector<QString> fonts_;
    std::map<QString, int> fontIndex_;
    std::vector<QRgb> colors_;
    std::map<QRgb, int> colorIndex_;
    // What is in force in the output: \plain's values with \deff0.
    int font_ = 0;
    double size_ = 12.0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    int color_ = 0;
};

}  // namespace

// Returns the whole document as one RTF string with CRLF line breaks.
std::string WriteRtf(const Document& document, const QString& baseFont) {
    Writer writer(document, baseFont);
    return writer.Write();
}

}  // namespace tavelin::rtf
