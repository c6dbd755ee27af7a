// The RTF reader: one loop over the bytes with an explicit stack of group states.
#include <QChar>
#include <cctype>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <unordered_set>

#include "platform/cp932.h"
#include "platform/failure.h"
#include "platform/rtf_codec.h"

namespace tavelin::rtf {

namespace {

// Control words may have at most 32 letters; the 33rd letter fails the read as an invalid format.
constexpr int kMaxWordLength = 32;
// Up to ten digits still fit a long long without overflow; the value is then clamped to the int
// range before use, and an eleventh digit fails the read.
constexpr int kMaxParamDigits = 10;
// Caps both the font map and the colour list; entries past the cap are dropped rather than failing
// the read.
constexpr std::size_t kMaxTableEntries = 32768;

// Where the content of the current group goes; each group keeps its own value and gets the outer
// one back when it closes.
enum class Dest { Text, FontTable, ColorTable, Skip, Upr };
enum class Codepage { Cp1252, Cp932 };
// Which associated-font selector a following \af sets; only Hich and Dbch record it, so \af after
// \loch or with no selector is ignored.
enum class Assoc { None, Loch, Hich, Dbch };

// Everything a group carries and restores when it closes.
struct State {
    Dest dest = Dest::Text;
    bool uprChild = false;   // a group directly inside \upr: skipped unless it is \*\ud
    int font = -1;           // \f; -1: \deff
    int hichFont = -1;       // \hich\af
    int dbchFont = -1;       // \dbch\af
    Assoc assoc = Assoc::None;
    // Kept next to size so that a {\*\tavelinfsN} refinement is accepted only for the \fs it
    // belongs to.
    int halfPoints = 24;     // \fs in force
    double size = 12.0;      // the size, refined by {\*\tavelinfs}
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Index into colors_; 0 and any index outside the table mean no colour.
    int color = 0;
    int align = kAlignLeft;
    int uc = 1;
};

struct FontEntry {
    QString name;
    int charset = 1;  // 1: DEFAULT_CHARSET, the \ansicpg decides
};

// Windows-1252 for 0x80 to 0x9F; the rest is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// CP932 is decoded by FromCp932, whose result goes to fromStdString, which reads it as UTF-8;
// otherwise each byte maps to one UTF-16 unit, through the table for 0x80 to 0x9F and unchanged
// for the rest.
QString DecodeBytes(const std::string& bytes, Codepage cp) {
    if (cp == Codepage::Cp932) return QString::fromStdString(FromCp932(bytes));
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char b : bytes) {
        if (b >= 0x80 && b < 0xA0) out.append(QChar(kCp1252High[b - 0x80]));
        else out.append(QChar(static_cast<char16_t>(b)));
    }
    return out;
}

// Decides which characters take the \dbch font in AppendText. Surrogate halves count as wide, so
// both halves of a character outside the BMP fall in the same run.
bool IsWide(char16_t ch) {
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7AF) ||
           (ch >= 0xD800 && ch <= 0xDFFF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFFEF);
}

// Destinations whose content is not text and is skipped even without \*.
const std::unordered_set<std::string>& SkippedDestinations() {
    // Built once on first use; Word sends a group to Dest::Skip when its destination word is in
    // this set.
    static const std::unordered_set<std::string> names = {
        "author", "annotation", "atnauthor", "atndate", "atnicn", "atnid", "atnparent", "atnref",
        "atntime", "atrfend", "atrfstart", "bkmkend", "bkmkstart", "buptim", "category",
        "colorschememapping", "comment", "company", "creatim", "datafield", "datastore",
        "defchp", "defpap", "do", "doccomm", "docvar", "dptxbxtext", "falt", "fchars", "ffdeftext",
        "ffentrymcr", "ffexitmcr", "ffformat", "ffhelptext", "ffl", "ffname", "ffstattext",
        "file", "filetbl", "fldinst", "fontemb", "fontfile", "footer", "footerf", "footerl",
        "footerr", "footnote", "formfield", "ftncn", "ftnsep", "ftnsepc", "g", "generator",
        "gridtbl", "header", "headerf", "headerl", "headerr", "hl", "hlfr", "hlinkbase", "hlloc",
        "hlsrc", "hsv", "htmltag", "info", "keycode", "keywords", "latentstyles", "lchars",
        "levelnumbers", "leveltext", "lfolevel", "linkval", "list", "listlevel", "listname",
        "listoverride", "listoverridetable", "listpicture", "liststylename", "listtable",
        "mmath", "mmathPict", "mmathPr", "nesttableprops", "nextfile", "nonesttables",
        "nonshppict", "objalias", "objclass", "objdata", "object", "objname", "objsect",
        "objtime", "oldcprops", "oldpprops", "oldsprops", "oldtprops", "operator", "panose",
        "password", "passwordhash", "pgdsc", "pgdsctbl", "pgp", "pgptbl", "picprop", "pict",
        "pn", "pnseclvl", "pntxta", "pntxtb", "printim", "private", "propname", "protend",
        "protstart", "protusertbl", "pxe", "result", "revtbl", "revtim", "rsidtbl", "rxe",
        "shp", "shpgrp", "shpinst", "shppict", "shprslt", "shptxt", "sn", "sp", "staticval",
        "stylesheet", "subject", "sv", "svb", "tc", "template", "themedata", "title", "txe",
        "userprops", "wgrffmtfilter", "windowcaption", "writereservation",
        "writereservhash", "xe", "xform", "xmlattrname", "xmlattrvalue", "xmlclose", "xmlname",
        "xmlnstbl", "xmlopen"};
    return names;
}

class Reader {
public:
    // Keeps only a view of the input, so the bytes must outlive the reader.
    explicit Reader(std::string_view in) : in_(in) {}

    // Only the close of the outermost group ends the read successfully; any bytes after that brace
    // are never looked at.
    Document Read() {
        // Throws TooLargeToShow before any parsing when the input is over the byte limit.
        CheckRtfByteCount(in_.size());
        if (!LooksLikeRtf(in_)) Fail("not rich text");
        while (pos_ < in_.size() && in_[pos_] != '{') ++pos_;
        bool finished = false;
        while (pos_ < in_.size()) {
            const unsigned char c = static_cast<unsigned char>(in_[pos_]);
            if (c == '{') {
                ++pos_;
                OpenGroup();
            } else if (c == '}') {
                ++pos_;
                if (CloseGroup()) {
                    finished = true;
                    break;
                }
            } else if (c == '\\') {
                ++pos_;
                Control();
            } else if (c == '\r' || c == '\n' || c == 0) {
                ++pos_;
            } else {
                ++pos_;
                // A raw tab behaves like \tab; every other byte is marked literal, so a ';'
                // written as itself can end a font or colour entry.
                if (c == '\t') Word("tab", false, 0);
                else Byte(c, true);
            }
        }
        // Reaching the end of the input before the outermost brace closes fails the read.
        if (!finished) Fail("the rich text ends inside a group");
        return Finish();
    }

private:
    // The argument names the rule the input broke, for whoever reads this code; the user reads
    // the description of failure 321.
    [[noreturn]] void Fail(const std::string& /*why*/) { throw Failure(kInvalidFileFormat); }

    // Raises TooLargeToShow as soon as the text read so far exceeds a limit.
    void CheckSize() const {
        // runs_ counts only finished paragraphs, so the runs of the paragraph being built are
        // added here.
        const std::size_t runs = current_.runs.size();
        if (paragraphCharacters_ > kMaxRtfParagraphCharacters || runs > kMaxRtfParagraphRuns ||
            characters_ > kMaxRtfCharacters || runs_ + runs > kMaxRtfRuns ||
            document_.paragraphs.size() > kMaxRtfParagraphs)
            throw TooLargeToShow();
    }

    // ---- groups ---------------------------------------------------------------------------

    void OpenGroup() {
        // Pending bytes are decoded first, under the outer group's state, before the new group can
        // change destination or font.
        Flush();
        skip_ = 0;
        if (static_cast<int>(stack_.size()) >= kMaxRtfDepth) Fail("groups nested too deeply");
        // The copy pushed here is what CloseGroup restores, so a group's format changes last only
        // until its closing brace.
        stack_.push_back(st_);
        st_.uprChild = false;
        if (st_.dest == Dest::Upr) {
            st_.dest = Dest::Skip;
            st_.uprChild = true;
        }
        // Clears a \* left over from before the brace, so only the \* right after this brace can
        // mark this group.
        ignorable_ = false;
    }

    // Returns true when the outermost group closed.
    bool CloseGroup() {
        Flush();
        skip_ = 0;
        ignorable_ = false;
        if (stack_.empty()) Fail("unbalanced braces");
        const Dest closing = st_.dest;
        // The state in force when the outermost group closes gives Finish the format and alignment
        // of the last paragraph.
        if (stack_.size() == 1) lastState_ = st_;
        st_ = stack_.back();
        stack_.pop_back();
        // Closing a font entry's subgroup, or the font table itself, stores an entry whose ';' was
        // missing.
        if (closing == Dest::FontTable) FinishFont();
        return stack_.empty();
    }

    // ---- control words and symbols --------------------------------------------------------

    void Control() {
        // pos_ is on the byte after the backslash.
        if (pos_ >= in_.size()) Fail("a backslash at the end");
        const unsigned char c = static_cast<unsigned char>(in_[pos_]);
        if (std::isalpha(c)) {
            const std::size_t start = pos_;
            while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) {
                if (pos_ - start >= kMaxWordLength) Fail("a control word too long");
                ++pos_;
            }
            const std::string_view word = in_.substr(start, pos_ - start);
            bool hasParam = false;
            bool negative = false;
            long long value = 0;
            // A '-' counts as a sign only when a digit follows; otherwise it stays in the input
            // and is read as text.
            if (pos_ + 1 < in_.size() && in_[pos_] == '-' &&
                std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
                negative = true;
                ++pos_;
            }
            int digits = 0;
            while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
                if (++digits > kMaxParamDigits) Fail("a numeric parameter too long");
                value = value * 10 + (in_[pos_] - '0');
                hasParam = true;
                ++pos_;
            }
            // A single space after a control word is its delimiter and is consumed; a second space
            // is text.
            if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
            if (negative) value = -value;
            if (value > INT_MAX) value = INT_MAX;
            if (value < INT_MIN) value = INT_MIN;
            const int param = static_cast<int>(value);
            // Checked before skip_, so \bin never counts as a fallback unit; a missing or negative
            // count, or one past the end, fails the read.
            if (word == "bin") {
                // Binary data: skipped whatever the destination, also inside a fallback.
                if (!hasParam || param < 0 || static_cast<std::size_t>(param) > in_.size() - pos_)
                    Fail("binary data beyond the end");
                pos_ += static_cast<std::size_t>(param);
                ignorable_ = false;
                return;
            }
            if (skip_ > 0) {
                --skip_;
                ignorable_ = false;
                return;
            }
            Word(std::string(word), hasParam, param);
            return;
        }
        if (c == '\'') {
            // pos_ is on the quote, so both hex digits need pos_ + 1 and pos_ + 2 to exist.
            if (pos_ + 2 >= in_.size()) Fail("a hexadecimal byte cut off");
            const int hi = HexValue(in_[pos_ + 1]);
            const int lo = HexValue(in_[pos_ + 2]);
            if (hi < 0 || lo < 0) Fail("a malformed hexadecimal byte");
            pos_ += 3;
            ignorable_ = false;
            // Not literal, so an escaped ';' (\'3b) stays part of a font name; Byte also counts it
            // as one fallback unit.
            Byte(static_cast<unsigned char>(hi * 16 + lo));
            return;
        }
        ++pos_;
        if (c == '*') {
            ignorable_ = true;
            return;
        }
        // Escaped braces and backslash are text bytes, and not literal, so they never end a table
        // entry.
        if (c == '\\' || c == '{' || c == '}') {
            ignorable_ = false;
            Byte(c);
            return;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        ignorable_ = false;
        switch (c) {
        case '\r':
        // A backslash followed by a line break is the same as \par.
        case '\n': Word("par", false, 0); break;
        case '~': Unicode(0x00A0); break;
        case '_': Unicode(0x2011); break;
        case '\t': Word("tab", false, 0); break;
        default: break;  // \- \: \| and unknown symbols
        }
    }

    // Returns -1 for anything but a hex digit, so Control can reject \'xx with a bad digit.
    static int HexValue(char ch) {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    }

    void Word(const std::string& word, bool hasParam, int param) {
        // Taken and cleared before anything else, so \* marks only this one word.
        const bool ignorable = ignorable_;
        ignorable_ = false;
        // Pending bytes are decoded under the format in force before this word changes it.
        Flush();

        if (st_.dest == Dest::Skip) {
            if (st_.uprChild && word == "ud") {
                st_.dest = Dest::Text;
                st_.uprChild = false;
            }
            return;
        }

        // Destinations.
        if (word == "fonttbl") {
            st_.dest = Dest::FontTable;
            return;
        }
        if (word == "colortbl") {
            st_.dest = Dest::ColorTable;
            // With all three at -1, the next ';' stores an empty entry, which is how the leading
            // ';' makes index 0 mean no colour.
            colorRed_ = colorGreen_ = colorBlue_ = -1;
            return;
        }
        if (word == "upr") {
            st_.dest = Dest::Upr;
            return;
        }
        if (word == "ud") {
            st_.dest = Dest::Text;
            return;
        }
        if (word == "tavelinfs") {
            // {\*\tavelinfsN}: the exact size of the \fs in force outside this group.
            if (!stack_.empty() && hasParam) {
                State& outer = stack_.back();
                const double exact = NormalizeFontSize(param / 100.0);
                if (exact > 0 && std::lround(exact * 2.0) == outer.halfPoints) outer.size = exact;
            }
            st_.dest = Dest::Skip;
            return;
        }
        if (SkippedDestinations().count(word) != 0 || (ignorable && !IsKnownWord(word))) {
            st_.dest = Dest::Skip;
            return;
        }

        // In the font table, format words are not applied; only the words FontTableWord handles
        // have an effect.
        if (st_.dest == Dest::FontTable) {
            FontTableWord(word, hasParam, param);
            return;
        }
        if (st_.dest == Dest::ColorTable) {
            // A component without a parameter counts as 0.
            const int v = std::clamp(param, 0, 255);
            if (word == "red") colorRed_ = v;
            else if (word == "green") colorGreen_ = v;
            else if (word == "blue") colorBlue_ = v;
            return;
        }
        if (st_.dest == Dest::Upr) return;

        // Document properties.
        if (word == "ansicpg") {
            // Every code page other than 932 decodes as Windows-1252.
            ansiCodepage_ = param == 932 ? Codepage::Cp932 : Codepage::Cp1252;
            return;
        }
        if (word == "deff") {
            defaultFont_ = param;
            return;
        }
        // Character formats.
        if (word == "plain") {
            st_.font = -1;
            st_.hichFont = st_.dbchFont = -1;
            st_.assoc = Assoc::None;
            st_.halfPoints = 24;
            st_.size = 12.0;
            st_.bold = st_.italic = st_.underline = false;
            st_.color = 0;
            return;
        }
        // Without a parameter the font is 0; a negative one selects \deff in FontName.
        if (word == "f") {
            st_.font = param;
            return;
        }
        if (word == "af") {
            if (st_.assoc == Assoc::Dbch) st_.dbchFont = param;
            else if (st_.assoc == Assoc::Hich) st_.hichFont = param;
            return;
        }
        if (word == "loch") {
            st_.assoc = Assoc::Loch;
            return;
        }
        if (word == "hich") {
            st_.assoc = Assoc::Hich;
            return;
        }
        if (word == "dbch") {
            st_.assoc = Assoc::Dbch;
            return;
        }
        if (word == "rtlch" || word == "ltrch") {
            st_.assoc = Assoc::None;
            return;
        }
        if (word == "fs") {
            // A missing or non-positive size falls back to 12 points. Any \fs also drops a
            // \tavelinfs refinement, so the refinement has to come after it.
            if (!hasParam || param <= 0) {
                st_.halfPoints = 24;
                st_.size = 12.0;
            } else {
                const int hp = std::clamp(param, 2, static_cast<int>(kMaxFontSize * 2));
                st_.halfPoints = hp;
                st_.size = hp / 2.0;
            }
            return;
        }
        if (word == "b") {
            st_.bold = !hasParam || param != 0;
            return;
        }
        if (word == "i") {
            st_.italic = !hasParam || param != 0;
            return;
        }
        if (word == "ulnone") {
            st_.underline = false;
            return;
        }
        if (word.size() >= 2 && word.compare(0, 2, "ul") == 0 && word != "ulc") {
            st_.underline = !hasParam || param != 0;
            return;
        }
        if (word == "cf") {
            st_.color = param;
            return;
        }
        // Paragraph formats.
        if (word == "pard") {
            st_.align = kAlignLeft;
            return;
        }
        // Justified and distributed paragraphs are shown left aligned.
        if (word == "ql" || word == "qj" || word == "qd" || word == "qt" || word == "qk") {
            st_.align = kAlignLeft;
            return;
        }
        if (word == "qr") {
            st_.align = kAlignRight;
            return;
        }
        if (word == "qc") {
            st_.align = kAlignCenter;
            return;
        }
        // Unicode.
        if (word == "uc") {
            st_.uc = std::clamp(param, 0, 16);
            return;
        }
        if (word == "u") {
            int unit = param;
            if (unit < 0) unit += 65536;
            if (!hasParam || unit < 0 || unit > 0xFFFF) unit = 0xFFFD;
            Unicode(static_cast<char16_t>(unit));
            // Set after the unit is added, so the fallback units that follow are dropped.
            skip_ = st_.uc;
            return;
        }
        // Text.
        if (word == "par" || word == "sect" || word == "page" || word == "row") {
            EndParagraph();
            return;
        }
        if (word == "line") return Unicode(0x2028);
        if (word == "tab" || word == "cell" || word == "nestcell") return Unicode(u'\t');
        if (word == "emdash") return Unicode(0x2014);
        if (word == "endash") return Unicode(0x2013);
        if (word == "bullet") return Unicode(0x2022);
        if (word == "lquote") return Unicode(0x2018);
        if (word == "rquote") return Unicode(0x2019);
        if (word == "ldblquote") return Unicode(0x201C);
        if (word == "rdblquote") return Unicode(0x201D);
        if (word == "emspace") return Unicode(0x2003);
        if (word == "enspace") return Unicode(0x2002);
        if (word == "qmspace") return Unicode(0x2005);
        if (word == "zwj") return Unicode(0x200D);
        if (word == "zwnj") return Unicode(0x200C);
        if (word == "zwbo") return Unicode(0x200B);
        // Every other control word is ignored.
    }

    // Control words with a meaning here; an unknown one after \* makes its group skipped.
    static bool IsKnownWord(const std::string& word) {
        return word == "ud" || word == "fldrslt" || word == "pntext";
    }

    // Inside the font table, the name bytes arrive through Byte and Flush; this handles only the
    // words that start an entry or set its code page.
    void FontTableWord(const std::string& word, bool hasParam, int param) {
        if (word == "f") {
            // A new \f also stores the previous entry when its ';' was missing.
            FinishFont();
            fontActive_ = true;
            fontNumber_ = hasParam ? param : 0;
            fontCharset_ = 1;
            fontName_.clear();
        } else if (word == "fcharset") {
            fontCharset_ = param;
        } else if (word == "cpg") {
            // \cpg932 makes the entry's name and the text in that font decode as CP932.
            if (param == 932) fontCharset_ = 128;
        } else if (word == "u") {
            // Unicode appends the unit to the name being read, and skip_ drops its fallback as in
            // Word.
            int unit = param < 0 ? param + 65536 : param;
            if (unit < 0 || unit > 0xFFFF) unit = 0xFFFD;
            Unicode(static_cast<char16_t>(unit));
            skip_ = st_.uc;
        }
    }

    void FinishFont() {
        // Bytes still pending belong to the name and must be in fontName_ before it is stored.
        Flush();
        if (!fontActive_) return;
        fontActive_ = false;
        // A repeated \fN replaces the earlier entry; past the cap only font numbers already
        // present can still be updated.
        if (fonts_.size() < kMaxTableEntries || fonts_.count(fontNumber_) != 0)
            fonts_[fontNumber_] = FontEntry{Clean(fontName_).remove(QLatin1Char('\t')).trimmed(), fontCharset_};
        fontName_.clear();
    }

    // ---- text ------------------------------------------------------------------------------

    Codepage CurrentCodepage() const {
        // Charset 1 follows \ansicpg and 128 means CP932; any other charset, and a font not in the
        // table, decodes as Windows-1252.
        int charset = 1;
        // While the font table is read, the entry being read decides how its own name is decoded.
        if (st_.dest == Dest::FontTable) {
            charset = fontCharset_;
        } else {
            const auto it = fonts_.find(st_.font >= 0 ? st_.font : defaultFont_);
            if (it != fonts_.end()) charset = it->second.charset;
        }
        if (charset == 128) return Codepage::Cp932;
        if (charset == 1) return ansiCodepage_;
        return Codepage::Cp1252;
    }

    // A text byte; `literal` when it stood in the input as itself (not as \'xx or \\).
    void Byte(unsigned char b, bool literal = false) {
        if (skip_ > 0) {
            --skip_;
            return;
        }
        switch (st_.dest) {
        case Dest::Text:
            break;
        case Dest::FontTable:
            // Bytes before the first \f of an entry are ignored.
            if (b == ';' && literal) {
                FinishFont();
                return;
            }
            if (!fontActive_) return;
            break;
        case Dest::ColorTable:
            if (b == ';' && literal) {
                if (colors_.size() < kMaxTableEntries) {
                    // An entry with no components is stored as no colour; missing components count
                    // as 0, so \red255; gives pure red.
                    if (colorRed_ < 0 && colorGreen_ < 0 && colorBlue_ < 0) colors_.push_back(std::nullopt);
                    else colors_.push_back(qRgb(std::max(colorRed_, 0), std::max(colorGreen_, 0),
                                                std::max(colorBlue_, 0)));
                }
                colorRed_ = colorGreen_ = colorBlue_ = -1;
            }
            return;
        case Dest::Skip:
        case Dest::Upr:
            return;
        }
        const Codepage cp = CurrentCodepage();
        // Bytes are batched so that a two-byte CP932 character written as \'82\'a0 decodes as one;
        // a change of code page decodes the batch first.
        if (!pending_.empty() && cp != pendingCodepage_) Flush();
        pendingCodepage_ = cp;
        pending_.push_back(static_cast<char>(b));
    }

    void Unicode(char16_t unit) {
        // Pending bytes come before this unit in the text, so they are decoded first to keep the
        // order.
        Flush();
        if (st_.dest == Dest::FontTable) {
            if (fontActive_) fontName_.append(QChar(unit));
            return;
        }
        if (st_.dest != Dest::Text) return;
        AddText(QString(QChar(unit)));
    }

    void Flush() {
        if (pending_.empty()) return;
        // The batch decodes under the code page it was collected with and goes to the destination
        // now in force.
        const QString text = DecodeBytes(pending_, pendingCodepage_);
        pending_.clear();
        if (st_.dest == Dest::FontTable) {
            if (fontActive_) fontName_.append(text);
        } else if (st_.dest == Dest::Text) {
            AddText(text);
        }
    }

    QString FontName(int index) const {
        // A negative index means \deff; an unknown font number also falls back to the \deff entry,
        // and without that the name is empty.
        auto it = fonts_.find(index >= 0 ? index : defaultFont_);
        if (it == fonts_.end()) it = fonts_.find(defaultFont_);
        return it == fonts_.end() ? QString() : it->second.name;
    }

    CharFormat FormatOf(const State& s, int font) const {
        CharFormat f;
        f.font = FontName(font);
        f.size = s.size;
        f.bold = s.bold;
        f.italic = s.italic;
        f.underline = s.underline;
        // Index 0 and indices past the table give a format without colour.
        if (s.color > 0 && static_cast<std::size_t>(s.color) < colors_.size()) f.color = colors_[s.color];
        return f;
    }

    // Control characters other than the tab and object placeholders are no text of the box;
    // a paragraph separator inside text is a line break.
    static QString Clean(const QString& text) {
        QString out;
        out.reserve(text.size());
        for (QChar ch : text) {
            const char16_t c = ch.unicode();
            if ((c < 0x20 && c != u'\t') || c == 0x7F || c == 0xFFFC) continue;
            out.append(c == 0x2029 ? QChar(QChar::LineSeparator) : ch);
        }
        return out;
    }

    void AddText(const QString& raw) {
        // The limits count characters after cleaning, so dropped control characters do not count.
        const QString text = Clean(raw);
        if (text.isEmpty()) return;
        characters_ += static_cast<std::size_t>(text.size());
        paragraphCharacters_ += static_cast<std::size_t>(text.size());
        AppendText(text);
        CheckSize();
    }

    void AppendText(const QString& text) {
        // Without associated fonts all the text is one run in the current font.
        if (st_.dbchFont < 0 && st_.hichFont < 0) {
            AppendRun(current_, text, FormatOf(st_, st_.font));
            return;
        }
        // Associated fonts: wide characters in the \dbch font, other non-ASCII in the \hich font.
        qsizetype start = 0;
        // INT_MIN matches no font, and i > start is false at i = 0, so the first character never
        // splits. With font 1 and \dbch font 3, "Aあ" becomes the run "A" in font 1 and the run "あ"
        // in font 3.
        int runFont = INT_MIN;
        // The extra pass at i == text.size() appends the last run.
        for (qsizetype i = 0; i <= text.size(); ++i) {
            int font = runFont;
            if (i < text.size()) {
                const char16_t ch = text.at(i).unicode();
                if (IsWide(ch) && st_.dbchFont >= 0) font = st_.dbchFont;
                else if (ch >= 0x80 && !IsWide(ch) && st_.hichFont >= 0) font = st_.hichFont;
                else font = st_.font;
            }
            if (i == text.size() || (font != runFont && i > start)) {
                if (i > start) AppendRun(current_, text.mid(start, i - start), FormatOf(st_, runFont));
                start = i;
            }
            runFont = font;
        }
    }

    // A surrogate without its other half (a lone \uN, or halves split by a format change)
    // becomes U+FFFD.
    static void PairSurrogates(Paragraph& paragraph) {
        // Each run is checked on its own, so halves that fall in different runs both become
        // U+FFFD.
        for (Run& run : paragraph.runs) {
            QString& t = run.text;
            for (qsizetype i = 0; i < t.size(); ++i) {
                const char16_t c = t.at(i).unicode();
                if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t.at(i + 1).unicode())) {
                    ++i;
                } else if (QChar::isSurrogate(c)) {
                    t[i] = QChar(QChar::ReplacementCharacter);
                }
            }
        }
    }

    void EndParagraph() {
        // Paragraph words inside skipped or table groups end no paragraph.
        if (st_.dest != Dest::Text) return;
        PairSurrogates(current_);
        // The paragraph takes the alignment and mark format in force at its \par.
        current_.alignment = st_.align;
        current_.mark = FormatOf(st_, st_.font);
        // Counted before the move, while current_ still holds the runs.
        runs_ += current_.runs.size();
        document_.paragraphs.push_back(std::move(current_));
        current_ = Paragraph();
        paragraphCharacters_ = 0;
        CheckSize();
    }

    Document Finish() {
        // The \par that ends the last paragraph (as rich-edit controls and word processors
        // write it) opens no empty paragraph of its own.
        PairSurrogates(current_);
        // An empty document still yields one paragraph; trailing text after the last \par becomes
        // a final paragraph.
        if (document_.paragraphs.empty() || !current_.runs.empty()) {
            current_.alignment = lastState_.align;
            current_.mark = FormatOf(lastState_, lastState_.font);
            document_.paragraphs.push_back(std::move(current_));
        }
        return std::move(document_);
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    // One saved state per open group, so its size is the nesting depth.
    std::vector<State> stack_;
    State st_;
    State lastState_;
    // Set by \* and cleared by the next word, symbol, hex byte or brace.
    bool ignorable_ = false;
    int skip_ = 0;

    Codepage ansiCodepage_ = Codepage::Cp1252;
    // Font 0 unless \deff says otherwise.
    int defaultFont_ = 0;
    std::map<int, FontEntry> fonts_;
    // True from \f until the entry is stored.
    bool fontActive_ = false;
    int fontNumber_ = 0;
    int fontCharset_ = 1;
    QString fontName_;
    // Index 0 is normally the empty entry from the leading ';' of the colour table.
    std::vector<std::optional<QRgb>> colors_;
    int colorRed_ = -1, colorGreen_ = -1, colorBlue_ = -1;

    // Text bytes not yet decoded, all in pendingCodepage_.
    std::string pending_;
    Codepage pendingCodepage_ = Codepage::Cp1252;
    Paragraph current_;
    Document document_;
    std::size_t characters_ = 0;           // in the document so far
    std::size_t paragraphCharacters_ = 0;  // in current_
    std::size_t runs_ = 0;                 // in document_
};

}  // namespace

// The failure for input past a size limit, with a message for the user.
Failure TooLargeToShow() { return Failure(kTooLargeToShow, "リッチテキストが大きすぎて表示できません。"); }

void CheckRtfByteCount(std::uintmax_t bytes) {
    if (bytes > kMaxRtfBytes) throw TooLargeToShow();
}

// Accepts an optional UTF-8 byte order mark and spaces, tabs and line breaks before {\rtf.
bool LooksLikeRtf(std::string_view bytes) {
    std::size_t i = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    return bytes.substr(i, 5) == "{\\rtf";
}

// Throws a Failure for input that is not valid rich text or is over a size limit.
Document ReadRtf(std::string_view bytes) {
    Reader reader(bytes);
    return reader.Read();
}

}  // namespace tavelin::rtf
