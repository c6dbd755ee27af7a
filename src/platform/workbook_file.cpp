// BIFF8 writer and reader of one-sheet workbooks in OLE2 compound files (libgsf). No Qt header
// may be included here: glib's headers (through libgsf) clash with Qt's keywords.
#include "platform/workbook_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/atomic_file.h"
#include "platform/biff_reader.h"
#include "platform/biff_records.h"
#include "platform/failure.h"
#include "platform/numbers.h"

namespace tavelin {

namespace {

using namespace biff;

// ---------------------------------------------------------------------------------------------
// UTF-8 to UTF-16; invalid sequences become U+FFFD.

std::u16string Utf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c < 0xF5) {
            len = c < 0xE0 ? 2 : (c < 0xF0 ? 3 : 4);
            if (i + len > s.size()) {
                len = 1;
            } else {
                cp = c & (len == 2 ? 0x1F : (len == 3 ? 0x0F : 0x07));
                for (std::size_t k = 1; k < len; ++k) {
                    unsigned char t = static_cast<unsigned char>(s[i + k]);
                    if ((t & 0xC0) != 0x80) {
                        cp = 0xFFFD;
                        len = k;
                        break;
                    }
                    cp = (cp << 6) | (t & 0x3F);
                }
                const char32_t minimum = len == 2 ? 0x80 : (len == 3 ? 0x800 : 0x10000);
                if (cp != 0xFFFD && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)))
                    cp = 0xFFFD;
            }
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

bool FitsOneByte(const std::u16string& s) {
    for (char16_t c : s)
        if (c > 0xFF) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Little-endian record building.

void Put8(std::string& b, unsigned v) { b += static_cast<char>(v & 0xFF); }
void Put16(std::string& b, unsigned v) {
    Put8(b, v);
    Put8(b, v >> 8);
}
void Put32(std::string& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutDouble(std::string& b, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Put32(b, static_cast<std::uint32_t>(bits));
    Put32(b, static_cast<std::uint32_t>(bits >> 32));
}
// The characters of a BIFF8 string (after its length field): option byte, then one byte a
// character when every character fits, else UTF-16LE.
void PutStringBody(std::string& b, const std::u16string& s) {
    const bool narrow = FitsOneByte(s);
    Put8(b, narrow ? 0 : 1);
    for (char16_t c : s) narrow ? Put8(b, c) : Put16(b, c);
}

void Record(std::string& out, unsigned type, const std::string& body) {
    Put16(out, type);
    Put16(out, static_cast<unsigned>(body.size()));
    out += body;
}

std::string BofBody(unsigned substreamType) {
    std::string b;
    Put16(b, 0x0600);          // BIFF8
    Put16(b, substreamType);   // 5 workbook globals, 0x10 worksheet
    Put16(b, 0x0DBB);          // build
    Put16(b, 0x07CC);          // year
    Put32(b, 0);               // file history flags
    Put32(b, 6);               // lowest version that can read all records
    return b;
}

std::string U16Body(unsigned v) {
    std::string b;
    Put16(b, v);
    return b;
}

std::string FontBody() {
    std::string b;
    Put16(b, 220);      // 11 points, in twentieths
    Put16(b, 0);        // no italic, strike-out, outline, shadow
    Put16(b, 0x7FFF);   // automatic colour
    Put16(b, 400);      // normal weight
    Put16(b, 0);        // no super- or subscript
    Put8(b, 0);         // no underline
    Put8(b, 3);         // family: modern
    Put8(b, 0x80);      // character set: Shift-JIS
    Put8(b, 0);
    const std::u16string name = u"ＭＳ Ｐゴシック";
    Put8(b, static_cast<unsigned>(name.size()));
    PutStringBody(b, name);
    return b;
}

std::string XfBody(bool style) {
    std::string b;
    Put16(b, 0);                          // font 0
    Put16(b, 0);                          // format 0: General
    Put16(b, style ? 0xFFF5 : 0x0001);    // locked; style XF (parent 0xFFF) or cell XF of style 0
    Put8(b, 0x20);                        // general alignment, bottom
    Put8(b, 0);                           // no rotation
    Put8(b, 0);                           // no indent
    Put8(b, style ? 0x00 : 0x00);         // attributes taken from the style
    Put32(b, 0);                          // no borders
    Put32(b, 0);
    Put16(b, 0x20C0);                     // pattern colours: automatic
    return b;
}

std::string Window1Body() {
    std::string b;
    Put16(b, 0x01E0);
    Put16(b, 0x005A);
    Put16(b, 0x3FCF);
    Put16(b, 0x2A4E);
    Put16(b, 0x0038);  // horizontal and vertical scroll bars, sheet tabs
    Put16(b, 0);       // active sheet
    Put16(b, 0);       // first visible tab
    Put16(b, 1);       // selected sheets
    Put16(b, 0x0258);  // tab bar width ratio
    return b;
}

std::string Window2Body() {
    std::string b;
    Put16(b, 0x06B6);  // grid lines, headers, zeros, default grid colour, outline, selected, shown
    Put16(b, 0);       // first row shown
    Put16(b, 0);       // first column shown
    Put16(b, 64);      // grid line colour: automatic
    Put16(b, 0);
    Put16(b, 0);       // page break preview zoom: default
    Put16(b, 0);       // normal zoom: default
    Put32(b, 0);
    return b;
}

std::string WriteAccessBody() {
    std::string b;
    const std::u16string user = u"Tavelin";
    Put16(b, static_cast<unsigned>(user.size()));
    PutStringBody(b, user);
    b.resize(112, ' ');
    return b;
}

// The shared string table as SST and CONTINUE records, and the EXTSST that indexes it.
// A string is never split when it fits in one record; a longer one starts a fresh record and
// runs into the next.
struct SstPlacement {
    std::size_t record;  // index into bodies
    std::size_t offset;  // byte offset of the string inside that record's body
};

std::string BuildSst(const std::vector<std::u16string>& strings, std::uint32_t totalCells,
                     std::size_t sstStart) {
    std::vector<std::string> bodies(1);
    Put32(bodies[0], totalCells);
    Put32(bodies[0], static_cast<std::uint32_t>(strings.size()));
    std::vector<SstPlacement> placements;
    placements.reserve(strings.size());
    for (const std::u16string& s : strings) {
        const bool narrow = FitsOneByte(s);
        const std::size_t unit = narrow ? 1 : 2;
        const std::size_t whole = 3 + s.size() * unit;
        if (bodies.back().size() + whole > kMaxRecordBody) bodies.emplace_back();
        placements.push_back({bodies.size() - 1, bodies.back().size()});
        std::string* body = &bodies.back();
        Put16(*body, static_cast<unsigned>(s.size()));
        Put8(*body, narrow ? 0 : 1);
        for (char16_t c : s) {
            if (body->size() + unit > kMaxRecordBody) {
                bodies.emplace_back();
                body = &bodies.back();
                Put8(*body, narrow ? 0 : 1);  // a continued string repeats its option byte
            }
            narrow ? Put8(*body, c) : Put16(*body, c);
        }
    }
    std::string out;
    std::vector<std::size_t> recordStarts;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        recordStarts.push_back(sstStart + out.size());
        Record(out, i == 0 ? kSst : kContinue, bodies[i]);
    }
    // EXTSST: one entry per bucket of dsst strings, at most 128 buckets.
    std::size_t dsst = 8;
    while ((strings.size() + dsst - 1) / dsst > 128) dsst *= 2;
    std::string ext;
    Put16(ext, static_cast<unsigned>(dsst));
    for (std::size_t i = 0; i < strings.size(); i += dsst) {
        const SstPlacement& p = placements[i];
        Put32(ext, static_cast<std::uint32_t>(recordStarts[p.record] + 4 + p.offset));
        Put16(ext, static_cast<unsigned>(4 + p.offset));
        Put16(ext, 0);
    }
    Record(out, kExtSst, ext);
    return out;
}

void CheckSheetName(const std::u16string& name) {
    if (name.empty() || name.size() > 31)
        throw Failure(kInvalidFileFormat);  // a sheet name has 1 to 31 characters
    for (char16_t c : name)
        if (c == u':' || c == u'\\' || c == u'/' || c == u'?' || c == u'*' || c == u'[' ||
            c == u']')
            throw Failure(kInvalidFileFormat);  // and none of : \ / ? * [ ]
}

// ---------------------------------------------------------------------------------------------
// libgsf plumbing.

void InitGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // A damaged file makes libgsf log assertion messages before it reports the error we
        // turn into a Failure; keep them off the terminal.
        auto quiet = [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {};
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), quiet, nullptr);
    });
}

struct GObjectUnref {
    void operator()(void* p) const {
        if (p) g_object_unref(p);
    }
};
template <class T>
using GPtr = std::unique_ptr<T, GObjectUnref>;

// A file that is not a readable workbook; libgsf's error, when it gave one, is let go.
[[noreturn]] void Unreadable(const std::string& path, GError* error = nullptr) {
    if (error) g_error_free(error);
    throw Failure(kInvalidFileFormat, path);
}

// The size of the file at `path`, which must be a regular file.
gsf_off_t CheckFileExists(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) throw FailureFromErrno(errno, path);
    if (!S_ISREG(st.st_mode)) Unreadable(path);  // not a file
    return static_cast<gsf_off_t>(st.st_size);
}

// The workbook stream ("Workbook", or "Book" in BIFF5 files) of the compound file at `path`.
// Its declared size is checked against the file's before anything is allocated for it.
std::string ReadWorkbookStream(const std::string& path) {
    const gsf_off_t fileSize = CheckFileExists(path);
    InitGsf();
    GError* error = nullptr;
    GPtr<GsfInput> input(gsf_input_stdio_new(path.c_str(), &error));
    if (!input) Unreadable(path, error);
    GPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
    if (!ole) Unreadable(path, error);
    GPtr<GsfInput> stream(gsf_infile_child_by_name(ole.get(), "Workbook"));
    if (!stream) stream.reset(gsf_infile_child_by_name(ole.get(), "Book"));
    if (!stream) Unreadable(path);  // no Workbook stream
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0 || size > fileSize) Unreadable(path);  // workbook stream larger than the file
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1 << 20);
        if (!gsf_input_read(stream.get(), chunk, reinterpret_cast<guint8*>(&bytes[done])))
            Unreadable(path);  // workbook stream cut short
        done += chunk;
    }
    return bytes;
}

// Runs `read` over the workbook at `path`; a damaged workbook's failure names the file.
template <class Read>
auto ReadWorkbook(const std::string& path, Read read) {
    const std::string stream = ReadWorkbookStream(path);
    try {
        const BiffWorkbook book(stream);
        return read(book);
    } catch (const Failure& failure) {
        if (failure.number() != kInvalidFileFormat) throw;
        Unreadable(path);
    }
}

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// -------------------------------------------------------------------------------------------------

std::string BuildCompoundFile(const std::string& streamName, std::string_view stream) {
    InitGsf();
    GPtr<GsfOutput> sink(gsf_output_memory_new());
    GPtr<GsfOutfile> ole(gsf_outfile_msole_new(sink.get()));
    if (!ole) throw Failure(kPathAccessError);
    {
        GPtr<GsfOutput> child(gsf_outfile_new_child(ole.get(), streamName.c_str(), FALSE));
        if (!child) throw Failure(kPathAccessError);
        if (!stream.empty() &&
            !gsf_output_write(child.get(), stream.size(), reinterpret_cast<const guint8*>(stream.data())))
            throw Failure(kPathAccessError);
        if (!gsf_output_close(child.get()))
            throw Failure(kPathAccessError);
    }
    if (!gsf_output_close(GSF_OUTPUT(ole.get())))
        throw Failure(kPathAccessError);
    GsfOutputMemory* memory = GSF_OUTPUT_MEMORY(sink.get());
    const guint8* data = gsf_output_memory_get_bytes(memory);
    const gsf_off_t size = gsf_output_size(sink.get());
    return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::string BuildWorkbookStream(const std::string& sheetName, const SheetCells& cells,
                                const std::vector<WorkbookColumn>& columns) {
    const std::u16string sheet16 = Utf16(sheetName);
    CheckSheetName(sheet16);
    std::size_t width = 0;
    for (const auto& row : cells) width = std::max(width, row.size());
    if (cells.size() > kWorkbookMaxRows)
        throw Failure(kInvalidFileFormat);
    if (width > kWorkbookMaxColumns)
        throw Failure(kInvalidFileFormat);

    // Cells first: the shared strings and the worksheet's cell records.
    std::vector<std::u16string> strings;
    std::unordered_map<std::string, std::uint32_t> stringIndex;
    std::uint32_t labelCells = 0;
    std::string cellRecords;
    std::size_t lastRow = 0, lastCol = 0;  // one past the last row and column written
    auto cellHead = [](std::size_t r, std::size_t c) {
        std::string body;
        Put16(body, static_cast<unsigned>(r));
        Put16(body, static_cast<unsigned>(c));
        Put16(body, 15);  // the default cell XF
        return body;
    };
    for (std::size_t r = 0; r < cells.size(); ++r) {
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            const std::string& text = cells[r][c];
            if (text.empty()) continue;
            lastRow = std::max(lastRow, r + 1);
            lastCol = std::max(lastCol, c + 1);
            std::string body = cellHead(r, c);
            if (IsCanonicalNumberText(text)) {
                PutDouble(body, *ParseNumberText(text));
                Record(cellRecords, kNumber, body);
                continue;
            }
            auto [it, added] = stringIndex.try_emplace(text, static_cast<std::uint32_t>(strings.size()));
            if (added) {
                std::u16string s = Utf16(text);
                if (s.size() > kWorkbookMaxCellUnits)
                    throw Failure(kInvalidFileFormat);
                strings.push_back(std::move(s));
            }
            Put32(body, it->second);
            Record(cellRecords, kLabelSst, body);
            ++labelCells;
        }
    }
    // A sheet is read back as large as its cells reach: trailing empty rows or columns are kept
    // by an empty cell in the last row and column.
    if (width > 0 && (lastRow < cells.size() || lastCol < width))
        Record(cellRecords, kBlank, cellHead(cells.size() - 1, width - 1));

    // Workbook globals.
    std::string out;
    Record(out, kBof, BofBody(0x0005));
    Record(out, 0x00E1, U16Body(0x04B0));  // INTERFACEHDR
    Record(out, 0x00C1, U16Body(0));       // MMS
    Record(out, 0x00E2, std::string());    // INTERFACEEND
    Record(out, 0x005C, WriteAccessBody());
    Record(out, 0x0042, U16Body(1200));    // CODEPAGE: UTF-16
    Record(out, 0x0161, U16Body(0));       // DSF
    Record(out, 0x013D, U16Body(1));       // TABID
    Record(out, 0x009C, U16Body(0x0E));    // FNGROUPCOUNT
    Record(out, 0x0019, U16Body(0));       // WINDOWPROTECT
    Record(out, 0x0012, U16Body(0));       // PROTECT
    Record(out, 0x0013, U16Body(0));       // PASSWORD
    Record(out, 0x01AF, U16Body(0));       // PROT4REV
    Record(out, 0x01BC, U16Body(0));       // PROT4REVPASS
    Record(out, 0x0040, U16Body(0));       // BACKUP
    Record(out, 0x008D, U16Body(0));       // HIDEOBJ
    Record(out, 0x003D, Window1Body());
    Record(out, 0x0022, U16Body(0));       // DATEMODE: 1900
    Record(out, 0x000E, U16Body(1));       // PRECISION: as shown
    Record(out, 0x01B7, U16Body(0));       // REFRESHALL
    Record(out, 0x00DA, U16Body(0));       // BOOKBOOL
    for (int i = 0; i < 5; ++i) Record(out, 0x0031, FontBody());  // fonts 0, 1, 2, 3, 5
    for (int i = 0; i < 15; ++i) Record(out, 0x00E0, XfBody(true));
    Record(out, 0x00E0, XfBody(false));    // XF 15: the default cell format
    {
        std::string style;
        Put16(style, 0x8000);  // built-in style of XF 0
        Put8(style, 0);        // "Normal"
        Put8(style, 0xFF);
        Record(out, 0x0293, style);
    }
    Record(out, 0x0160, U16Body(1));       // USESELFS
    const std::size_t boundSheetAt = out.size();
    {
        std::string body;
        Put32(body, 0);  // position of the sheet's BOF, set below
        Put16(body, 0);  // visible worksheet
        Put8(body, static_cast<unsigned>(sheet16.size()));
        PutStringBody(body, sheet16);
        Record(out, kBoundSheet, body);
    }
    {
        std::string country;
        Put16(country, 81);
        Put16(country, 81);
        Record(out, 0x008C, country);  // COUNTRY: Japan
    }
    out += BuildSst(strings, labelCells, out.size());
    Record(out, kEof, std::string());

    // The worksheet.
    const std::size_t sheetAt = out.size();
    for (int k = 0; k < 4; ++k) out[boundSheetAt + 4 + k] = static_cast<char>((sheetAt >> (8 * k)) & 0xFF);
    Record(out, kBof, BofBody(0x0010));
    Record(out, 0x0055, U16Body(8));  // DEFCOLWIDTH
    for (std::size_t c = 0; c < columns.size() && c < width; ++c) {
        const WorkbookColumn& col = columns[c];
        if (col.widthTwips < 0 && !col.hidden) continue;
        std::string body;
        Put16(body, static_cast<unsigned>(c));
        Put16(body, static_cast<unsigned>(c));
        // Width in 1/256 of the digit width of the default font (8 pixels at 96 dpi).
        const double pixels = col.widthTwips < 0 ? 64.0 : col.widthTwips / 15.0;
        Put16(body, static_cast<unsigned>(std::min(65535.0, pixels * 32.0 + 0.5)));
        Put16(body, 15);
        Put16(body, col.hidden ? 1 : 0);
        Put16(body, 0);
        Record(out, 0x007D, body);  // COLINFO
    }
    {
        std::string body;
        Put32(body, 0);
        Put32(body, static_cast<std::uint32_t>(cells.size()));
        Put16(body, 0);
        Put16(body, static_cast<unsigned>(width));
        Put16(body, 0);
        Record(out, kDimensions, body);
    }
    out += cellRecords;
    Record(out, 0x023E, Window2Body());
    Record(out, kEof, std::string());

    // A workbook stream under 4096 bytes would go into the compound file's small-block stream,
    // which some spreadsheet programs refuse; pad it with zeros as other writers do.
    if (out.size() < 4096) out.resize(4096, '\0');
    return out;
}

std::string BuildWorkbookBytes(const std::string& sheetName, const SheetCells& cells,
                               const std::vector<WorkbookColumn>& columns) {
    return BuildCompoundFile("Workbook", BuildWorkbookStream(sheetName, cells, columns));
}

void SaveWorkbook(const std::string& path, const std::string& sheetName, const SheetCells& cells,
                  const std::vector<WorkbookColumn>& columns) {
    WriteFileAtomically(path, BuildWorkbookBytes(sheetName, cells, columns));
}

std::vector<std::string> WorkbookSheetNames(const std::string& path) {
    return ReadWorkbook(path, [](const BiffWorkbook& book) { return book.SheetNames(); });
}

SheetCells LoadWorkbookSheet(const std::string& path, const std::string& sheetName) {
    return ReadWorkbook(path, [&](const BiffWorkbook& book) {
        const std::vector<std::string>& names = book.SheetNames();
        std::size_t index = names.size();
        for (std::size_t i = 0; i < names.size() && index == names.size(); ++i)
            if (names[i] == sheetName) index = i;
        for (std::size_t i = 0; i < names.size() && index == names.size(); ++i)
            if (SameIgnoringAsciiCase(names[i], sheetName)) index = i;
        if (index == names.size())
            throw Failure(kInvalidFileFormat);  // no such sheet
        return book.ReadSheet(index);
    });
}

}  // namespace tavelin
