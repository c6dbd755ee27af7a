// Bounds-checked reader of BIFF5 and BIFF8 workbook streams. Records are walked one at a time,
// each checked to lie whole inside the stream; a record's body and the bodies of its CONTINUE
// records are read through one cursor that checks every read against the bytes that are there.
#include "platform/biff_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <unordered_map>

#include "platform/biff_records.h"
#include "platform/cp932.h"
#include "platform/failure.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tavelin {

namespace {

using namespace biff;
using DateKind = BiffWorkbook::DateKind;

[[noreturn]] void Damaged() { throw Failure(kInvalidFileFormat); }

constexpr unsigned kBiff5 = 0x0500;
constexpr unsigned kBiff8 = 0x0600;
constexpr unsigned kGlobalsSubstream = 0x0005;

unsigned Le16(const char* p) {
    return static_cast<unsigned>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

// ---------------------------------------------------------------------------------------------
// Text.

// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string Utf8(const std::u16string& s) {
    std::string out;
    out.reserve(s.size() * 3);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// Windows-1252 to UTF-8.
std::string FromWindows1252(std::string_view bytes) {
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Records.

struct Record {
    unsigned type = 0;
    std::string_view body;
};

// The records of a stream from a position on.
class RecordReader {
public:
    RecordReader(std::string_view stream, std::size_t at) : stream_(stream), pos_(at) {
        if (at > stream.size()) Damaged();  // sheet position outside the workbook stream
    }

    // The next record; raises when the stream ends before it or inside it.
    Record Next() {
        if (stream_.size() - pos_ < 4) Damaged();  // workbook stream cut short
        Record r;
        r.type = Le16(stream_.data() + pos_);
        const std::size_t length = Le16(stream_.data() + pos_ + 2);
        if (length > kMaxRecordBody || stream_.size() - pos_ - 4 < length) Damaged();  // damaged record
        r.body = stream_.substr(pos_ + 4, length);
        pos_ += 4 + length;
        return r;
    }

    // `first` followed by the bodies of the CONTINUE records that come next, which are consumed.
    std::vector<std::string_view> WithContinues(std::string_view first) {
        std::vector<std::string_view> pieces{first};
        while (stream_.size() - pos_ >= 4 && Le16(stream_.data() + pos_) == kContinue)
            pieces.push_back(Next().body);
        return pieces;
    }

private:
    std::string_view stream_;
    std::size_t pos_;
};

// Calls `visit` with each record of the substream whose BOF `records` has just read, up to its
// EOF; the records of substreams inside it (embedded charts) are passed over.
template <class Visit>
void ForEachRecord(RecordReader& records, Visit visit) {
    int depth = 1;
    while (true) {
        const Record r = records.Next();
        if (r.type == kBof) ++depth;
        else if (r.type == kEof && --depth == 0) return;
        else if (depth == 1) visit(r);
    }
}

// Reads the bytes of a record body and its continuations front to back. Numbers and other bytes
// run on from one piece into the next; a BIFF8 string's characters that go on into the next
// piece are preceded there by a new option byte. A read past the last byte raises.
class BodyReader {
public:
    explicit BodyReader(std::span<const std::string_view> pieces) : pieces_(pieces) {}

    unsigned U8() {
        Settle();
        if (pos_ == pieces_[piece_].size()) Damaged();  // record too short
        return static_cast<unsigned char>(pieces_[piece_][pos_++]);
    }
    unsigned U16() {
        const unsigned low = U8();
        return low | (U8() << 8);
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | (static_cast<std::uint32_t>(U16()) << 16);
    }
    double F64() {
        std::uint64_t bits = U32();
        bits |= static_cast<std::uint64_t>(U32()) << 32;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    void Skip(std::uint64_t n) {
        while (n > 0) {
            Settle();
            const std::size_t left = pieces_[piece_].size() - pos_;
            if (left == 0) Damaged();  // record too short
            const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, left));
            pos_ += take;
            n -= take;
        }
    }
    bool AtEnd() {
        Settle();
        return pos_ == pieces_[piece_].size();
    }
    std::size_t BytesLeft() const {
        std::size_t n = pieces_[piece_].size() - pos_;
        for (std::size_t i = piece_ + 1; i < pieces_.size(); ++i) n += pieces_[i].size();
        return n;
    }

    // `count` bytes, running on from piece to piece.
    std::string Bytes(std::size_t count) {
        std::string out;
        while (out.size() < count) {
            Settle();
            const std::size_t left = pieces_[piece_].size() - pos_;
            if (left == 0) Damaged();  // text runs past its record
            const std::size_t take = std::min(count - out.size(), left);
            out.append(pieces_[piece_].substr(pos_, take));
            pos_ += take;
        }
        return out;
    }

    // `count` characters of a BIFF8 string whose option byte gave `highByte` (UTF-16LE when
    // set, else one byte a character).
    std::u16string Chars(std::size_t count, bool highByte) {
        std::u16string out;
        while (out.size() < count) {
            if (pos_ == pieces_[piece_].size()) {
                if (piece_ + 1 == pieces_.size() || pieces_[piece_ + 1].empty())
                    Damaged();  // text runs past its record
                ++piece_;
                highByte = (static_cast<unsigned char>(pieces_[piece_][0]) & 1) != 0;
                pos_ = 1;
            }
            const std::size_t unit = highByte ? 2 : 1;
            const std::size_t fit = (pieces_[piece_].size() - pos_) / unit;
            if (fit == 0) Damaged();  // character split between records
            const std::size_t take = std::min(count - out.size(), fit);
            const char* p = pieces_[piece_].data() + pos_;
            for (std::size_t i = 0; i < take; ++i)
                out += static_cast<char16_t>(highByte ? Le16(p + 2 * i) : static_cast<unsigned char>(p[i]));
            pos_ += take * unit;
        }
        return out;
    }

private:
    // Moves on to the next piece when the current one is used up (never past the last).
    void Settle() {
        while (pos_ == pieces_[piece_].size() && piece_ + 1 < pieces_.size()) {
            ++piece_;
            pos_ = 0;
        }
    }

    std::span<const std::string_view> pieces_;
    std::size_t piece_ = 0;
    std::size_t pos_ = 0;
};

// The characters of a string after its count: in BIFF8 an option byte and the characters, in
// BIFF5 bytes of the workbook's code page (932, or else Windows-1252).
std::string StringBody(BodyReader& in, std::size_t count, bool biff8, unsigned codePage) {
    if (biff8) return Utf8(in.Chars(count, (in.U8() & 1) != 0));
    const std::string bytes = in.Bytes(count);
    return codePage == 932 ? FromCp932(bytes) : FromWindows1252(bytes);
}

// ---------------------------------------------------------------------------------------------
// Number formats and dates.

DateKind BuiltInFormatKind(unsigned id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return DateKind::Date;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47)) return DateKind::Time;
    if (id == 22) return DateKind::DateTime;
    return DateKind::None;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// What a number format code shows of a number, judged by its first section: year, day and era
// letters make a date, hour and second letters a time, a lone month letter a date. Quoted text,
// escaped characters and bracketed colours and locales are not format letters.
DateKind FormatCodeKind(std::string_view code) {
    bool date = false, time = false, month = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = Lower(code[i]);
        if (c == ';') break;
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) break;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) time = true;
            i = close;
        } else if (c == 'g' && code.size() - i >= 7 && Lower(code[i + 1]) == 'e' && Lower(code[i + 2]) == 'n' &&
                   Lower(code[i + 3]) == 'e' && Lower(code[i + 4]) == 'r' && Lower(code[i + 5]) == 'a' &&
                   Lower(code[i + 6]) == 'l') {
            i += 6;  // "General"
        } else if (c == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-')) {
            ++i;  // an exponent
        } else if (c == 'y' || c == 'd' || c == 'e' || c == 'g') {
            date = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        } else if (c == 'm') {
            month = true;
        }
    }
    if (month && !time) date = true;
    if (date && time) return DateKind::DateTime;
    if (date) return DateKind::Date;
    return time ? DateKind::Time : DateKind::None;
}

// Year, month and day of a day count from 1970-01-01 (proleptic Gregorian).
void CivilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long year = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(year + (m <= 2));
}

// A serial date number as text: days from 1899-12-30 (or from 1904-01-01) and the fraction
// of a day. Numbers outside year 1900 to 9999 stay numbers.
std::string SerialDateText(double serial, DateKind kind, bool dates1904) {
    if (!(serial >= 0 && serial < 2958466)) return ShortestNumberText(serial);
    long long days = static_cast<long long>(std::floor(serial));
    long long seconds = 0;
    if (kind != DateKind::Date) {
        const long long total = std::llround(serial * 86400.0);
        days = total / 86400;
        seconds = total % 86400;
    }
    char text[32];
    if (kind == DateKind::Time) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
        return text;
    }
    int y;
    unsigned m, d;
    CivilFromDays(days + (dates1904 ? -24107 : -25569), y, m, d);
    if (kind == DateKind::Date) {
        std::snprintf(text, sizeof text, "%04d/%02u/%02u", y, m, d);
    } else {
        std::snprintf(text, sizeof text, "%04d/%02u/%02u %02lld:%02lld:%02lld", y, m, d, seconds / 3600,
                      seconds / 60 % 60, seconds % 60);
    }
    return text;
}

// The value of an RK number: a 30-bit integer or the top 30 bits of a double, perhaps / 100.
double RkValue(std::uint32_t rk) {
    double value;
    if (rk & 2) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1) ? value / 100 : value;
}

// ---------------------------------------------------------------------------------------------
// The cells of a sheet as they are read.

struct Cell {
    unsigned row;
    unsigned col;
    std::string text;
};

// A shared string is stored once but copied into every cell that names it, so a small stream
// could make a huge sheet; no sheet the program writes holds more text than this (a full
// entry file is about 60 MB as UTF-8).
constexpr std::size_t kMaxSheetTextBytes = 64u << 20;

class SheetBuilder {
public:
    // Records a cell; a later cell at the same place replaces an earlier one.
    void Add(unsigned row, unsigned col, std::string text = std::string()) {
        if (col >= kWorkbookMaxColumns) Damaged();  // a cell beyond the last column
        rows_ = std::max(rows_, row + 1);
        Count(text);
        cells_.push_back({row, col, std::move(text)});
    }
    std::size_t Cells() const { return cells_.size(); }
    void SetText(std::size_t i, std::string text) {
        Count(text);
        cells_[i].text = std::move(text);
    }

    // The rows up to the last one holding a cell, each as long as its own last cell: the cost
    // follows the cells present, however far apart they lie.
    SheetCells Take() {
        SheetCells out(rows_);
        std::vector<unsigned> widths(rows_);
        for (const Cell& cell : cells_) widths[cell.row] = std::max(widths[cell.row], cell.col + 1);
        for (unsigned r = 0; r < rows_; ++r) out[r].resize(widths[r]);
        for (Cell& cell : cells_) out[cell.row][cell.col] = std::move(cell.text);
        return out;
    }

private:
    void Count(const std::string& text) {
        textBytes_ += text.size();
        if (textBytes_ > kMaxSheetTextBytes) Damaged();  // the sheet holds more text than any workbook of the program
    }

    std::vector<Cell> cells_;
    unsigned rows_ = 0;
    std::size_t textBytes_ = 0;
};

}  // namespace

// -------------------------------------------------------------------------------------------------

BiffWorkbook::BiffWorkbook(std::string_view stream) : stream_(stream) {
    RecordReader records(stream, 0);
    const Record bof = records.Next();
    if (bof.type != kBof || bof.body.size() < 4) Damaged();  // no BOF record
    const unsigned version = Le16(bof.body.data());
    if (version != kBiff5 && version != kBiff8) Damaged();  // unsupported BIFF version
    if (Le16(bof.body.data() + 2) != kGlobalsSubstream) Damaged();  // no workbook globals
    biff8_ = version == kBiff8;

    auto text = [this](BodyReader& in, bool wideCount) {
        return StringBody(in, wideCount ? in.U16() : in.U8(), biff8_, codePage_);
    };

    std::vector<unsigned> xfFormats;
    std::unordered_map<unsigned, DateKind> formatKinds;
    ForEachRecord(records, [&](const Record& r) {
        const std::string_view one[] = {r.body};
        BodyReader in(one);
        switch (r.type) {
        case kFilePass:
            Damaged();  // password protected
        case kCodePage:
            codePage_ = in.U16();
            break;
        case kDateMode:
            dates1904_ = in.U16() == 1;
            break;
        case kFormat: {
            const unsigned id = in.U16();
            formatKinds[id] = FormatCodeKind(text(in, biff8_));
            break;
        }
        case kXf:
            in.U16();
            xfFormats.push_back(in.U16());
            break;
        case kBoundSheet:
            sheetPositions_.push_back(in.U32());
            in.U16();  // visibility and sheet type
            sheetNames_.push_back(text(in, false));
            break;
        case kSst: {
            const std::vector<std::string_view> pieces = records.WithContinues(r.body);
            BodyReader sst(pieces);
            sst.U32();  // cells that use the table
            const std::uint32_t unique = sst.U32();
            sharedStrings_.reserve(std::min<std::size_t>(unique, sst.BytesLeft() / 3));
            for (std::uint32_t i = 0; i < unique && !sst.AtEnd(); ++i) {
                const unsigned count = sst.U16();
                const unsigned options = sst.U8();
                const unsigned runs = (options & 0x08) ? sst.U16() : 0;
                const std::uint32_t phonetic = (options & 0x04) ? sst.U32() : 0;
                sharedStrings_.push_back(Utf8(sst.Chars(count, (options & 1) != 0)));
                sst.Skip(4ull * runs + phonetic);
            }
            break;
        }
        default:
            break;
        }
    });
    xfDateKinds_.reserve(xfFormats.size());
    for (unsigned id : xfFormats) {
        const auto custom = formatKinds.find(id);
        xfDateKinds_.push_back(custom != formatKinds.end() ? custom->second : BuiltInFormatKind(id));
    }
}

SheetCells BiffWorkbook::ReadSheet(std::size_t index) const {
    RecordReader records(stream_, sheetPositions_.at(index));
    if (records.Next().type != kBof) Damaged();  // no BOF record at the sheet's position

    auto text = [this](BodyReader& in) { return StringBody(in, in.U16(), biff8_, codePage_); };
    auto number = [this](double value, unsigned xf) {
        const DateKind kind = xf < xfDateKinds_.size() ? xfDateKinds_[xf] : DateKind::None;
        return kind == DateKind::None ? ShortestNumberText(value) : SerialDateText(value, kind, dates1904_);
    };

    SheetBuilder sheet;
    std::size_t pendingString = SIZE_MAX;  // the formula cell whose text the next STRING gives
    ForEachRecord(records, [&](const Record& r) {
        const std::string_view one[] = {r.body};
        BodyReader in(one);
        switch (r.type) {
        case kLabel:
        case kRString: {
            const std::vector<std::string_view> pieces = records.WithContinues(r.body);
            BodyReader label(pieces);
            const unsigned row = label.U16(), col = label.U16();
            label.U16();
            sheet.Add(row, col, text(label));
            break;
        }
        case kLabelSst: {
            const unsigned row = in.U16(), col = in.U16();
            in.U16();
            const std::uint32_t i = in.U32();
            if (i >= sharedStrings_.size()) Damaged();  // a cell names a shared string that is not there
            sheet.Add(row, col, sharedStrings_[i]);
            break;
        }
        case kNumber: {
            const unsigned row = in.U16(), col = in.U16(), xf = in.U16();
            sheet.Add(row, col, number(in.F64(), xf));
            break;
        }
        case kRk: {
            const unsigned row = in.U16(), col = in.U16(), xf = in.U16();
            sheet.Add(row, col, number(RkValue(in.U32()), xf));
            break;
        }
        case kMulRk: {
            if (r.body.size() < 6 || (r.body.size() - 6) % 6 != 0) Damaged();  // damaged MULRK record
            const unsigned row = in.U16(), first = in.U16();
            const std::size_t count = (r.body.size() - 6) / 6;
            for (std::size_t k = 0; k < count; ++k) {
                const unsigned xf = in.U16();
                sheet.Add(row, first + static_cast<unsigned>(k), number(RkValue(in.U32()), xf));
            }
            break;
        }
        case kBlank:
        case kBoolErr: {
            const unsigned row = in.U16(), col = in.U16();
            sheet.Add(row, col);
            break;
        }
        case kMulBlank: {
            if (r.body.size() < 6 || r.body.size() % 2 != 0) Damaged();  // damaged MULBLANK record
            const unsigned row = in.U16(), first = in.U16();
            const std::size_t count = (r.body.size() - 6) / 2;
            for (std::size_t k = 0; k < count; ++k) sheet.Add(row, first + static_cast<unsigned>(k));
            break;
        }
        case kFormula: {
            const unsigned row = in.U16(), col = in.U16(), xf = in.U16();
            const std::string_view result = r.body.size() >= 14 ? r.body.substr(6, 8) : std::string_view();
            if (result.empty()) Damaged();  // damaged FORMULA record
            const bool special = Le16(result.data() + 6) == 0xFFFF;  // not a number
            sheet.Add(row, col, special ? std::string() : number(in.F64(), xf));
            // A text result follows as a STRING record; booleans and errors stay empty.
            pendingString = special && result[0] == 0 ? sheet.Cells() - 1 : SIZE_MAX;
            return;
        }
        case kString:
            if (pendingString != SIZE_MAX) {
                const std::vector<std::string_view> pieces = records.WithContinues(r.body);
                BodyReader string(pieces);
                sheet.SetText(pendingString, text(string));
            }
            break;
        default:
            return;  // records between a formula and its STRING keep pendingString
        }
        pendingString = SIZE_MAX;
    });
    return sheet.Take();
}

}  // namespace tavelin
