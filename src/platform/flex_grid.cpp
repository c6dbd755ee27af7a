/*
 * Implements a grid control on a Qt table view. The grid owns rows of cell texts, each row with
 * optional per-cell formats, and a list of column settings; a model and a view read them through
 * it. The fixed row and fixed column (at most one of each) are drawn as the view's top and side
 * headers, so model indices are grid indices less fixedRows_ and fixedCols_. Sizes are kept in
 * twips: a change marks rows from some index, or all columns, as out of date, and one queued pass
 * (or any geometry query, through EnsureLayout) turns them into header section sizes in pixels.
 * Merges of equal texts are likewise rebuilt on one queued call.
 */
#include "platform/flex_grid.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

#include "platform/check_button.h"
#include "platform/flex_grid_internal.h"
#include "platform/grid_format.h"
#include "platform/numbers.h"
#include "platform/parallel.h"
#include "platform/twips.h"
#include "platform/workbook_file.h"

namespace tavelin {

using flex_detail::CellFormat;

namespace {

constexpr int kMarginX = 2;  // pixels between a cell's text and its left and right edges
constexpr int kMarginY = 1;  // and its top and bottom edges

// Rounds to whole twips and floors at 0, so a negative size from a caller reads as 0, which hides
// the row or column (RowShown, ColShown).
int TwipsInt(double twips) { return static_cast<int>(std::lround(std::max(0.0, twips))); }

// The width of a column whose widest text is `textPx` wide, in twips.
int ColTwipsForText(int textPx, double extraTwips = 0) { return TwipsInt(Twips(textPx + 2 * kMarginX + 1) + extraTwips); }

// \r\n is replaced first: replacing a lone \r first would turn each \r\n into two breaks.
QString ForDisplay(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Only text that survives a round trip through Latin-1 can count as a number; any character beyond
// Latin-1 makes it text before ParseNumberText sees the bytes.
bool LooksNumeric(const QString& text) {
    const QByteArray latin = text.toLatin1();
    if (QString::fromLatin1(latin) != text) return false;
    return ParseNumberText(std::string_view(latin.constData(), latin.size())).has_value();
}

// General alignment falls through to the last line: right for numeric-looking text, left
// otherwise, both centred vertically.
Qt::Alignment ToQt(FlexAlign align, bool numeric) {
    switch (align) {
    case FlexAlign::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case FlexAlign::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case FlexAlign::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case FlexAlign::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case FlexAlign::CenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case FlexAlign::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case FlexAlign::RightTop: return Qt::AlignRight | Qt::AlignTop;
    case FlexAlign::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case FlexAlign::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    case FlexAlign::General: break;
    }
    return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent) {
    const QPalette pal = palette();
    backColor_ = pal.color(QPalette::Base);
    foreColor_ = pal.color(QPalette::Text);
    backColorFixed_ = pal.color(QPalette::Button);
    foreColorFixed_ = pal.color(QPalette::ButtonText);
    backColorBkg_ = pal.color(QPalette::Dark);
    backColorSel_ = pal.color(QPalette::Highlight);
    foreColorSel_ = pal.color(QPalette::HighlightedText);
    gridColor_ = QColor(192, 192, 192);
    gridColorFixed_ = QColor(128, 128, 128);

    // Starts at 10 columns by 50 rows. Every row's text vector is kept exactly as long as cols_,
    // which the rest of the file relies on when it indexes texts.
    cols_.resize(10);
    rows_.resize(50);
    for (auto& row : rows_) row.text.resize(cols_.size());

    // The model and view come after the rows, since they read them. The view's horizontal header
    // (rowHeader_) shows the fixed row. Its vertical header (colHeader_) shows the fixed column,
    // whose sections are the scrollable rows.
    model_ = new flex_detail::Model(this);
    view_ = new flex_detail::View(this);
    rowHeader_ = static_cast<flex_detail::Header*>(view_->horizontalHeader());
    colHeader_ = static_cast<flex_detail::Header*>(view_->verticalHeader());
    view_->setGeometry(rect());
    SetBorderStyle(FlexBorder::Flat);
    SetBackColorBkg(backColorBkg_);
    // SyncAll queues the first layout and merge pass. FixCurrentCell then moves the current cell
    // into the grid, or sets it to -1 when there are no scrollable cells.
    SyncAll();
    FixCurrentCell();
}

FlexGrid::~FlexGrid() {
    // The view asks the model, and the model this grid's rows: it goes before the rows do.
    delete view_;
    view_ = nullptr;
}

// ---- Size -----------------------------------------------------------------------------------

int FlexGrid::Rows() const { return static_cast<int>(rows_.size()); }
int FlexGrid::Cols() const { return static_cast<int>(cols_.size()); }
int FlexGrid::FixedRows() const { return fixedRows_; }
int FlexGrid::FixedCols() const { return fixedCols_; }

// Three cases. Cutting into the fixed rows resets the whole model, and fixedRows_ follows the
// count. Growing inserts model rows at grid indices less fixedRows_: going from 5 to 8 rows with
// one fixed row inserts model rows 4 to 6. Shrinking removes them the same way.
void FlexGrid::SetRows(int rows) {
    rows = std::max(0, rows);
    const int old = Rows();
    if (rows == old) return;
    if (rows < fixedRows_) {
        model_->beginResetModel();
        rows_.resize(rows);
        fixedRows_ = rows;
        model_->endResetModel();
        SyncAll();
    } else if (rows > old) {
        model_->beginInsertRows(QModelIndex(), old - fixedRows_, rows - 1 - fixedRows_);
        rows_.resize(rows);
        // A long list's rows are made on a few threads.
        ForEachInParallel(std::size_t(rows - old), 4096, [&](std::size_t first, std::size_t last) {
            // Offsets within a chunk count from `old`, so only the new rows get their empty texts;
            // each thread touches its own rows.
            for (std::size_t r = first; r < last; ++r) rows_[std::size_t(old) + r].text.resize(cols_.size());
        });
        model_->endInsertRows();
        // Only section sizes from the first new row on need redoing.
        MarkRowsDirty(old);
    } else {
        model_->beginRemoveRows(QModelIndex(), rows - fixedRows_, old - 1 - fixedRows_);
        rows_.resize(rows);
        model_->endRemoveRows();
    }
    MarkMergesDirty();
    FixCurrentCell();
    RequestRepaint();
}

// resizeRows keeps every row's texts as long as cols_ and cuts formats that reach past the new
// count. Shorter formats are left alone, since FormatAt treats missing entries as no format.
void FlexGrid::SetCols(int cols) {
    cols = std::max(0, cols);
    const int old = Cols();
    if (cols == old) return;
    auto resizeRows = [&] {
        cols_.resize(cols);
        for (auto& row : rows_) {
            row.text.resize(cols);
            if (row.formats && row.formats->size() > std::size_t(cols)) row.formats->resize(cols);
        }
    };
    if (cols < fixedCols_) {
        model_->beginResetModel();
        resizeRows();
        fixedCols_ = cols;
        model_->endResetModel();
        SyncAll();
    } else if (cols > old) {
        model_->beginInsertColumns(QModelIndex(), old - fixedCols_, cols - 1 - fixedCols_);
        resizeRows();
        model_->endInsertColumns();
    } else {
        model_->beginRemoveColumns(QModelIndex(), cols - fixedCols_, old - 1 - fixedCols_);
        resizeRows();
        model_->endRemoveColumns();
    }
    // A stretched column past the new count is forgotten; the next layout picks the last shown
    // column again.
    if (stretchedCol_ >= cols) stretchedCol_ = -1;
    MarkColsDirty();
    MarkMergesDirty();
    FixCurrentCell();
    RequestRepaint();
}

void FlexGrid::SetFixedRows(int fixedRows) {
    // At most one fixed row, and none in an empty grid: a fixed row is shown only as the view's
    // single top header.
    fixedRows = std::clamp(fixedRows, 0, std::min(1, Rows()));
    if (fixedRows == fixedRows_) return;
    model_->beginResetModel();
    fixedRows_ = fixedRows;
    model_->endResetModel();
    SyncAll();
    // With true, a current cell that now lies in the fixed row moves down to the first scrollable
    // row.
    FixCurrentCell(true);
}

void FlexGrid::SetFixedCols(int fixedCols) {
    fixedCols = std::clamp(fixedCols, 0, std::min(1, Cols()));
    if (fixedCols == fixedCols_) return;
    model_->beginResetModel();
    fixedCols_ = fixedCols;
    // Header sections shift by the change in fixed columns, so the stretched column's index no
    // longer holds.
    stretchedCol_ = -1;
    model_->endResetModel();
    SyncAll();
    FixCurrentCell(true);
}

int FlexGrid::DefaultRowHeightTwips() const {
    if (defaultRowHeight_ >= 0) return defaultRowHeight_;
    // With no default set (below 0), a row fits one line of the grid font plus the top and bottom
    // margins and 3 more pixels, turned into twips.
    return TwipsInt(Twips(QFontMetrics(font()).height() + 2 * kMarginY + 3));
}

double FlexGrid::RowHeight(int row) const {
    // A row outside the grid reports the default height.
    return row < 0 || row >= Rows() ? DefaultRowHeightTwips() : RowHeightTwips(row);
}

void FlexGrid::SetRowHeight(int row, double twips) {
    // Row -1 sets the default: every row's own height is dropped (-1 means the default is used),
    // and SyncAll redoes every section.
    if (row == -1) {
        defaultRowHeight_ = TwipsInt(twips);
        for (auto& r : rows_) r.height = -1;
        SyncAll();
        return;
    }
    if (row < 0 || row >= Rows()) return;
    // A height of 0 hides the row through RowShown without setting its hidden flag.
    rows_[row].height = TwipsInt(twips);
    MarkRowsDirty(row);
    RequestRepaint();
}

double FlexGrid::ColWidth(int col) const { return col < 0 || col >= Cols() ? defaultColWidth_ : ColWidthTwips(col); }

void FlexGrid::SetColWidth(int col, double twips) {
    // Column -1 sets the default width the same way; every column's own width is dropped.
    if (col == -1) {
        defaultColWidth_ = TwipsInt(twips);
        for (auto& c : cols_) c.width = -1;
        SyncAll();
        return;
    }
    if (col < 0 || col >= Cols()) return;
    cols_[col].width = TwipsInt(twips);
    MarkColsDirty();
    RequestRepaint();
}

// The layout is brought up to date first, so rowAt reads sections that match the data. An empty
// view (-1) reports the first scrollable row.
int FlexGrid::TopRow() const {
    EnsureLayout();
    const int r = view_->rowAt(0);
    return r < 0 ? fixedRows_ : r + fixedRows_;
}

// The value set is the count of shown rows above the target, so hidden rows are skipped. With one
// fixed row and row 3 hidden, row 5 gets value 3 (rows 1, 2 and 4). A row past the end changes
// nothing.
void FlexGrid::SetTopRow(int row) {
    row = std::max(row, fixedRows_);
    if (row >= Rows()) return;
    EnsureLayout();
    int shownBefore = 0;
    for (int r = fixedRows_; r < row; ++r)
        if (RowShown(r)) ++shownBefore;
    view_->Relayout();
    view_->verticalScrollBar()->setValue(shownBefore);
}

// ---- Cells ----------------------------------------------------------------------------------

bool FlexGrid::IsCell(int row, int col) const { return row >= 0 && row < Rows() && col >= 0 && col < Cols(); }

QString FlexGrid::Text(int row, int col) const { return IsCell(row, col) ? rows_[row].text[col] : QString(); }

// Returns a reference, so a cell outside the grid gets one shared empty string rather than a
// temporary.
const QString& FlexGrid::CellText(int row, int col) const {
    static const QString outside;
    return IsCell(row, col) ? rows_[row].text[col] : outside;
}

void FlexGrid::SetText(int row, int col, const QString& text) {
    if (!IsCell(row, col)) return;
    rows_[row].text[col] = text;
    // Only a text in a merged column can change the merges, so other edits skip the merge pass.
    if (mergeCells_ != FlexMerge::Never && cols_[col].merge) MarkMergesDirty();
    RequestRepaint();
}

void FlexGrid::SetTextRange(int row1, int col1, int row2, int col2, const QString& text) {
    // The corners may come in either order and reach past the grid. ClipRange orders and cuts
    // them, and a range left empty changes nothing.
    if (!ClipRange(row1, col1, row2, col2)) return;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) rows_[r].text[c] = text;
    MarkMergesDirty();
    RequestRepaint();
}

// The texts are swapped in rather than copied, so the caller's span is left holding the cells' old
// texts. Texts beyond the row's last column are dropped.
void FlexGrid::SetRowTexts(int row, int col, std::span<QString> texts) {
    if (row < 0 || row >= Rows() || col < 0) return;
    std::vector<QString>& cells = rows_[row].text;
    for (std::size_t i = 0; i < texts.size() && col + i < cells.size(); ++i) cells[col + i].swap(texts[i]);
    MarkMergesDirty();
    RequestRepaint();
}

void FlexGrid::FillRows(int first, int last, int col,
                        const std::function<void(int row, std::span<QString> cells)>& make) {
    first = std::max(first, 0);
    last = std::min(last, Rows() - 1);
    if (first > last || col < 0 || col >= Cols()) return;
    // `make` may run on several threads at once. It gets each row's cells from `col` on and must
    // touch only the row it is given.
    ForEachInParallel(std::size_t(last - first + 1), 2048, [&](std::size_t begin, std::size_t end) {
        for (int row = first + int(begin); row < first + int(end); ++row)
            make(row, std::span<QString>(rows_[row].text).subspan(std::size_t(col)));
    });
    MarkMergesDirty();
    RequestRepaint();
}

// Formatting clears only the formats and Text only the texts; any other value clears both. Column
// settings and sizes stay.
void FlexGrid::Clear(FlexClear what) {
    for (auto& row : rows_) {
        if (what != FlexClear::Formatting)
            for (auto& t : row.text) t = QString();
        if (what != FlexClear::Text) row.formats.reset();
    }
    MarkMergesDirty();
    RequestRepaint();
}

// A row inserted among the fixed rows becomes the fixed row while fixedRows_ keeps its value, so
// the model is reset. Anywhere else one model row is inserted.
void FlexGrid::InsertRow(int row) {
    row = std::clamp(row, 0, Rows());
    flex_detail::Row fresh;
    fresh.text.resize(cols_.size());
    if (row < fixedRows_) {
        model_->beginResetModel();
        rows_.insert(rows_.begin() + row, std::move(fresh));
        model_->endResetModel();
        SyncAll();
    } else {
        model_->beginInsertRows(QModelIndex(), row - fixedRows_, row - fixedRows_);
        rows_.insert(rows_.begin() + row, std::move(fresh));
        model_->endInsertRows();
        MarkRowsDirty(row);
    }
    MarkMergesDirty();
    FixCurrentCell();
    RequestRepaint();
}

// Removing the fixed row makes the next row the fixed one. When no row is left, fixedRows_ drops
// to the row count.
void FlexGrid::RemoveRow(int row) {
    if (row < 0 || row >= Rows()) return;
    if (row < fixedRows_) {
        model_->beginResetModel();
        rows_.erase(rows_.begin() + row);
        fixedRows_ = std::min(fixedRows_, Rows());
        model_->endResetModel();
        SyncAll();
    } else {
        model_->beginRemoveRows(QModelIndex(), row - fixedRows_, row - fixedRows_);
        rows_.erase(rows_.begin() + row);
        model_->endRemoveRows();
        MarkRowsDirty(row);
    }
    MarkMergesDirty();
    FixCurrentCell();
    RequestRepaint();
}

// Only scrollable rows move, and the rows between shift by one. Moving 2 to 5 leaves rows 3, 4, 5,
// 2 in places 2 to 5; moving 5 to 2 leaves 5, 2, 3, 4.
void FlexGrid::MoveRow(int from, int to) {
    if (from < fixedRows_ || to < fixedRows_ || from >= Rows() || to >= Rows() || from == to) return;
    const auto at = [this](int row) { return rows_.begin() + row; };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else
        std::rotate(at(to), at(from), at(from + 1));
    // Heights can first differ at the lower of the two rows, so sizes are redone from there.
    MarkRowsDirty(std::min(from, to));
    MarkMergesDirty();
    RequestRepaint();
}

// ---- Cell formats ---------------------------------------------------------------------------

bool FlexGrid::ClipRange(int& row1, int& col1, int& row2, int& col2) const {
    // Orders each pair, then cuts it to the grid. The result is false when nothing is left: a
    // range wholly off the grid, or an empty grid, where Rows() - 1 is -1.
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, Rows() - 1);
    col2 = std::min(col2, Cols() - 1);
    return row1 <= row2 && col1 <= col2;
}

// Makes the row's format vector on first use and grows it to reach `col`. A pointer returned
// earlier is good only until the vector grows again. `row` must lie inside the grid, since it is
// not checked.
CellFormat* FlexGrid::FormatFor(int row, int col) {
    auto& r = rows_[row];
    // A row's formats reach only as far as its last formatted cell.
    if (!r.formats) r.formats = std::make_unique<std::vector<CellFormat>>();
    if (r.formats->size() <= std::size_t(col)) r.formats->resize(std::size_t(col) + 1);
    return &(*r.formats)[col];
}

// Null for a cell outside the grid, a row without formats, or a column past the row's last
// formatted cell. A format returned may still have no bits set.
const CellFormat* FlexGrid::FormatAt(int row, int col) const {
    if (!IsCell(row, col)) return nullptr;
    const auto& r = rows_[row];
    return r.formats && std::size_t(col) < r.formats->size() ? &(*r.formats)[col] : nullptr;
}

// Clips the range and grows each row's formats once to the last column, then applies `change` to
// every cell. The `formats` reference stays valid because nothing grows the vector inside the
// loop.
template <class F>
void FlexGrid::ForEachFormat(int row1, int col1, int row2, int col2, F&& change) {
    if (!ClipRange(row1, col1, row2, col2)) return;
    for (int r = row1; r <= row2; ++r) {
        FormatFor(r, col2);  // the row's formats reach the range's last column at once
        std::vector<CellFormat>& formats = *rows_[r].formats;
        for (int c = col1; c <= col2; ++c) change(formats[c]);
    }
    RequestRepaint();
}

// Clears one bit without making formats: rows without formats, and cells past a row's formats,
// already lack it. The value under the bit stays, but every reader checks the bit first.
void FlexGrid::ResetFormatBit(int row1, int col1, int row2, int col2, unsigned bit) {
    if (!ClipRange(row1, col1, row2, col2)) return;
    for (int r = row1; r <= row2; ++r) {
        if (!rows_[r].formats) continue;
        std::vector<CellFormat>& formats = *rows_[r].formats;
        for (int c = col1; c <= col2 && std::size_t(c) < formats.size(); ++c) formats[c].set &= static_cast<std::uint16_t>(~bit);
    }
    RequestRepaint();
}

// Cells keep an index into fontNames_ rather than the name. Names are stored once and never
// removed, so an index stays valid. Names are compared exactly, so names that differ in case get
// separate entries.
int FlexGrid::FontNameIndex(const QString& name) {
    for (std::size_t i = 0; i < fontNames_.size(); ++i)
        if (fontNames_[i] == name) return static_cast<int>(i);
    fontNames_.push_back(name);
    return static_cast<int>(fontNames_.size() - 1);
}

void FlexGrid::SetCellAlignment(int row1, int col1, int row2, int col2, FlexAlign align) {
    ForEachFormat(row1, col1, row2, col2, [&](CellFormat& f) {
        f.set |= CellFormat::kAlign;
        f.align = static_cast<std::int8_t>(align);
    });
}

void FlexGrid::SetCellBackColor(int row1, int col1, int row2, int col2, const QColor& color) {
    // An invalid colour, or any colour whose RGB is black whatever its alpha, clears the cell's
    // back colour, so the cell falls back to the grid's colours.
    if (!color.isValid() || (color.rgb() & 0xFFFFFF) == 0) {
        ResetFormatBit(row1, col1, row2, col2, CellFormat::kBack);
        return;
    }
    const QRgb rgb = color.rgb();
    ForEachFormat(row1, col1, row2, col2, [&](CellFormat& f) {
        f.set |= CellFormat::kBack;
        f.back = rgb;
    });
}

void FlexGrid::SetCellForeColor(int row1, int col1, int row2, int col2, const QColor& color) {
    // Unlike the back colour, black can be set here; only an invalid colour clears it.
    if (!color.isValid()) {
        ResetFormatBit(row1, col1, row2, col2, CellFormat::kFore);
        return;
    }
    const QRgb rgb = color.rgb();
    ForEachFormat(row1, col1, row2, col2, [&](CellFormat& f) {
        f.set |= CellFormat::kFore;
        f.fore = rgb;
    });
}

void FlexGrid::SetCellFontName(int row1, int col1, int row2, int col2, const QString& name) {
    // An empty name clears the cell's font name, so the cell takes the grid font's family.
    if (name.isEmpty()) {
        ResetFormatBit(row1, col1, row2, col2, CellFormat::kFontName);
        return;
    }
    const auto index = static_cast<std::int16_t>(FontNameIndex(name));
    ForEachFormat(row1, col1, row2, col2, [&](CellFormat& f) {
        f.set |= CellFormat::kFontName;
        f.fontName = index;
    });
}

void FlexGrid::SetCellFontSize(int row1, int col1, int row2, int col2, double points) {
    // A size of 0 or below clears the cell's size. Any other size is stored as a float.
    if (points <= 0) {
        ResetFormatBit(row1, col1, row2, col2, CellFormat::kFontSize);
        return;
    }
    ForEachFormat(row1, col1, row2, col2, [&](CellFormat& f) {
        f.set |= CellFormat::kFontSize;
        f.fontSize = static_cast<float>(points);
    });
}

namespace {

// Sets a font flag over a range. A row without formats whose cells would only get the grid's own
// value is left without formats, so "every cell plain" costs nothing on a long list.
template <class Grid, class Rows, class Get>
void SetFlag(Grid grid, Rows& rows, int row1, int col1, int row2, int col2, bool on, bool gridValue,
             std::uint16_t bit, Get member) {
    for (int r = row1; r <= row2; ++r) {
        // Turning bold off over rows without formats, when the grid font is not bold, skips them
        // all. Turning it on, or any row that already has formats, writes the flag into each cell,
        // so a later change of the grid font no longer reaches those cells.
        if (!rows[r].formats && on == gridValue) continue;
        grid(r, col2);  // the row's formats reach the range's last column at once
        for (int c = col1; c <= col2; ++c) {
            CellFormat& f = *grid(r, c);
            f.set |= bit;
            f.*member = on;
        }
    }
}

}  // namespace

void FlexGrid::SetCellFontBold(int row1, int col1, int row2, int col2, bool on) {
    if (!ClipRange(row1, col1, row2, col2)) return;
    // gridValue is the grid font's flag as it is now. A row without formats is left alone only
    // when its cells would show that value anyway.
    SetFlag([this](int r, int c) { return FormatFor(r, c); }, rows_, row1, col1, row2, col2, on,
            font().bold(), CellFormat::kBold, &CellFormat::bold);
    RequestRepaint();
}

void FlexGrid::SetCellFontItalic(int row1, int col1, int row2, int col2, bool on) {
    if (!ClipRange(row1, col1, row2, col2)) return;
    SetFlag([this](int r, int c) { return FormatFor(r, c); }, rows_, row1, col1, row2, col2, on,
            font().italic(), CellFormat::kItalic, &CellFormat::italic);
    RequestRepaint();
}

void FlexGrid::SetCellFontUnderline(int row1, int col1, int row2, int col2, bool on) {
    if (!ClipRange(row1, col1, row2, col2)) return;
    SetFlag([this](int r, int c) { return FormatFor(r, c); }, rows_, row1, col1, row2, col2, on,
            font().underline(), CellFormat::kUnderline, &CellFormat::underline);
    RequestRepaint();
}

void FlexGrid::SetCellFontStrikethrough(int row1, int col1, int row2, int col2, bool on) {
    if (!ClipRange(row1, col1, row2, col2)) return;
    SetFlag([this](int r, int c) { return FormatFor(r, c); }, rows_, row1, col1, row2, col2, on,
            font().strikeOut(), CellFormat::kStrike, &CellFormat::strike);
    RequestRepaint();
}

// A cell's own alignment wins. Otherwise a scrollable cell takes its column's alignment and a
// fixed-row cell takes General, so column alignment never reaches the fixed row.
FlexAlign FlexGrid::CellAlignment(int row, int col) const {
    const CellFormat* f = FormatAt(row, col);
    if (f && (f->set & CellFormat::kAlign)) return static_cast<FlexAlign>(f->align);
    if (IsCell(row, col) && row >= fixedRows_) return cols_[col].align;
    return FlexAlign::General;
}

// With no back colour of its own, the result is an invalid QColor, not a fallback. CellForeColor,
// by contrast, falls back to the grid's fixed or scrollable fore colour.
QColor FlexGrid::CellBackColor(int row, int col) const {
    const CellFormat* f = FormatAt(row, col);
    return f && (f->set & CellFormat::kBack) ? QColor::fromRgb(f->back) : QColor();
}

QColor FlexGrid::CellForeColor(int row, int col) const {
    const CellFormat* f = FormatAt(row, col);
    if (f && (f->set & CellFormat::kFore)) return QColor::fromRgb(f->fore);
    return row < fixedRows_ || col < fixedCols_ ? foreColorFixed_ : foreColor_;
}

QString FlexGrid::CellFontName(int row, int col) const { return CellFont(row, col).family(); }
double FlexGrid::CellFontSize(int row, int col) const { return CellFont(row, col).pointSizeF(); }
bool FlexGrid::CellFontBold(int row, int col) const { return CellFont(row, col).bold(); }
bool FlexGrid::CellFontItalic(int row, int col) const { return CellFont(row, col).italic(); }
bool FlexGrid::CellFontUnderline(int row, int col) const { return CellFont(row, col).underline(); }
bool FlexGrid::CellFontStrikethrough(int row, int col) const { return CellFont(row, col).strikeOut(); }

// Starts from the grid font and overrides only the properties whose bits are set, so a cell with
// no bits set shows the grid font.
QFont FlexGrid::CellFont(int row, int col) const {
    QFont f = font();
    const CellFormat* cf = FormatAt(row, col);
    if (!cf || !cf->set) return f;
    if (cf->set & CellFormat::kFontName) f.setFamily(fontNames_[cf->fontName]);
    if (cf->set & CellFormat::kFontSize) f.setPointSizeF(cf->fontSize);
    if (cf->set & CellFormat::kBold) f.setBold(cf->bold);
    if (cf->set & CellFormat::kItalic) f.setItalic(cf->italic);
    if (cf->set & CellFormat::kUnderline) f.setUnderline(cf->underline);
    if (cf->set & CellFormat::kStrike) f.setStrikeOut(cf->strike);
    return f;
}

// ---- Columns and rows -----------------------------------------------------------------------

FlexAlign FlexGrid::ColAlignment(int col) const {
    return col >= 0 && col < Cols() ? cols_[col].align : FlexAlign::General;
}

// Column -1 means every column; any other index outside the grid changes none. The other
// per-column setters below follow the same rule.
void FlexGrid::SetColAlignment(int col, FlexAlign align) {
    for (int c = 0; c < Cols(); ++c)
        if (col == -1 || c == col) cols_[c].align = align;
    RequestRepaint();
}

bool FlexGrid::ColHidden(int col) const { return col >= 0 && col < Cols() && cols_[col].hidden; }

// Hidden columns become hidden header sections at the next layout.
void FlexGrid::SetColHidden(int col, bool hidden) {
    for (int c = 0; c < Cols(); ++c)
        if (col == -1 || c == col) cols_[c].hidden = hidden;
    MarkColsDirty();
    RequestRepaint();
}

QString FlexGrid::ColFormat(int col) const { return col >= 0 && col < Cols() ? cols_[col].format : QString(); }

void FlexGrid::SetColFormat(int col, const QString& format) {
    for (int c = 0; c < Cols(); ++c)
        if (col == -1 || c == col) cols_[c].format = format;
    RequestRepaint();
}

QString FlexGrid::ColComboList(int col) const {
    return col >= 0 && col < Cols() ? cols_[col].comboList : QString();
}

void FlexGrid::SetColComboList(int col, const QString& list) {
    for (int c = 0; c < Cols(); ++c)
        if (col == -1 || c == col) cols_[c].comboList = list;
}

bool FlexGrid::RowHidden(int row) const { return row >= 0 && row < Rows() && rows_[row].hidden; }

// Row -1 hides or shows every row and redoes sizes from the top. Merges are redone too, since
// UpdateMerges skips hidden rows.
void FlexGrid::SetRowHidden(int row, bool hidden) {
    if (row == -1) {
        for (auto& r : rows_) r.hidden = hidden;
        MarkRowsDirty(0);
    } else if (row >= 0 && row < Rows()) {
        rows_[row].hidden = hidden;
        MarkRowsDirty(row);
    } else {
        return;
    }
    MarkMergesDirty();
    RequestRepaint();
}

// ---- Fitting --------------------------------------------------------------------------------

namespace {

// The size `shown` takes in `font`, wrapped at `widthPx` when that is above 0.
QSize TextBounds(const QFont& font, const QString& shown, int widthPx) {
    // An empty text still measures one line high. The rectangle is made large enough never to
    // bound the text; only widthPx, when above 0, bounds it and turns word wrap on.
    const QFontMetrics metrics(font);
    if (shown.isEmpty()) return QSize(0, metrics.height());
    const int big = INT_MAX / 4;
    if (widthPx > 0)
        return metrics.boundingRect(QRect(0, 0, widthPx, big), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown)
            .size();
    return metrics.boundingRect(QRect(0, 0, big, big), Qt::AlignLeft | Qt::AlignTop, shown).size();
}

}  // namespace

// Measures what is drawn: the formatted display text, in the cell's font. widthPx counts only when
// the grid wraps words; otherwise each line is measured unwrapped.
QSize FlexGrid::TextSize(int row, int col, int widthPx) const {
    return TextBounds(CellFont(row, col), ForDisplay(DisplayText(row, col)), wordWrap_ ? widthPx : -1);
}

// Starts at one line of the grid font, so a row of empty or hidden cells still gets a line's
// height. Each shown column wraps at its drawn width less margins and grid line: a 100 px column
// wraps at 100 - 4 - 1 = 95 px. The margins and the line are then added back.
int FlexGrid::RowTwipsForText(int row, int col1, int col2, double extraTwips) const {
    int height = QFontMetrics(font()).height();
    for (int c = col1; c <= col2; ++c) {
        if (!ColShown(c)) continue;
        const int inner = EffectiveColWidthPx(c) - 2 * kMarginX - 1;
        height = std::max(height, TextSize(row, c, inner).height());
    }
    return TwipsInt(Twips(height + 2 * kMarginY + 1) + extraTwips);
}

// Every row, the fixed row included, gets a height of its own from its texts in col1..col2.
void FlexGrid::AutoSizeRows(int col1, int col2, double extraTwips) {
    if (col1 > col2) std::swap(col1, col2);
    col1 = std::max(col1, 0);
    col2 = std::min(col2, Cols() - 1);
    for (int r = 0; r < Rows(); ++r) rows_[r].height = RowTwipsForText(r, col1, col2, extraTwips);
    MarkRowsDirty(0);
    RequestRepaint();
}

void FlexGrid::HeightenRowForText(int row, double laidOutTwips) {
    if (row < 0 || row >= Rows()) return;
    EnsureLayout();  // the widths the texts wrap in are those the grid shows
    rows_[row].height = WidthForText(TwipsInt(laidOutTwips), RowTwipsForText(row, 0, Cols() - 1, 0));
    MarkRowsDirty(row);
    RequestRepaint();
}

// Measures every row, the fixed row included.
void FlexGrid::AutoSizeCols(int col1, int col2, double extraTwips) {
    std::vector<int> every(static_cast<std::size_t>(Rows()));
    std::iota(every.begin(), every.end(), 0);
    AutoSizeCols(col1, col2, extraTwips, every);
}

// Each column gets the width of its widest non-empty text among `rows`, unwrapped, plus margins
// and extraTwips. A column with no such text gets just the margins, not the default width. Rows
// outside the grid are skipped.
void FlexGrid::AutoSizeCols(int col1, int col2, double extraTwips, const std::vector<int>& rows) {
    if (col1 > col2) std::swap(col1, col2);
    col1 = std::max(col1, 0);
    col2 = std::min(col2, Cols() - 1);
    for (int c = col1; c <= col2; ++c) {
        int width = 0;
        for (int r : rows) {
            if (r < 0 || r >= Rows() || rows_[r].text[c].isEmpty()) continue;
            width = std::max(width, TextSize(r, c, -1).width());
        }
        cols_[c].width = ColTwipsForText(width, extraTwips);
    }
    MarkColsDirty();
    RequestRepaint();
}

// Measures `text` in the grid font rather than any cell's font, without wrapping.
void FlexGrid::WidenColForText(int col, const QString& text) {
    if (col < 0 || col >= Cols()) return;
    const int textPx = TextBounds(font(), text, -1).width();
    cols_[col].width = WidthForText(ColWidthTwips(col), ColTwipsForText(textPx));
    MarkColsDirty();
    RequestRepaint();
}

// ---- Display settings -----------------------------------------------------------------------

bool FlexGrid::ExtendLastCol() const { return extendLastCol_; }

// Only the column sizes are marked; the stretch itself follows in the layout pass's ApplyStretch.
void FlexGrid::SetExtendLastCol(bool on) {
    extendLastCol_ = on;
    MarkColsDirty();
}

bool FlexGrid::WordWrap() const { return wordWrap_; }

void FlexGrid::SetWordWrap(bool on) {
    wordWrap_ = on;
    RequestRepaint();
}

FlexEdit FlexGrid::Editable() const { return editable_; }

// None allows no editing. Any other mode starts an edit on a key press, and KeyboardMouse also on
// a double click.
void FlexGrid::SetEditable(FlexEdit mode) {
    editable_ = mode;
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::NoEditTriggers;
    if (mode != FlexEdit::None) triggers = QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed;
    if (mode == FlexEdit::KeyboardMouse) triggers |= QAbstractItemView::DoubleClicked;
    view_->setEditTriggers(triggers);
}

FlexFocusRect FlexGrid::FocusRect() const { return focusRect_; }

void FlexGrid::SetFocusRect(FlexFocusRect mode) {
    focusRect_ = mode;
    RequestRepaint();
}

FlexHighLight FlexGrid::HighLight() const { return highLight_; }

void FlexGrid::SetHighLight(FlexHighLight mode) {
    highLight_ = mode;
    RequestRepaint();
}

FlexMerge FlexGrid::MergeCells() const { return mergeCells_; }

void FlexGrid::SetMergeCells(FlexMerge mode) {
    mergeCells_ = mode;
    MarkMergesDirty();
}

bool FlexGrid::MergeCol(int col) const { return col >= 0 && col < Cols() && cols_[col].merge; }

// Like every merge change, this takes effect at the next queued merge pass, not at once.
void FlexGrid::SetMergeCol(int col, bool on) {
    for (int c = 0; c < Cols(); ++c)
        if (col == -1 || c == col) cols_[c].merge = on;
    MarkMergesDirty();
}

QColor FlexGrid::BackColor() const { return backColor_; }
void FlexGrid::SetBackColor(const QColor& color) {
    backColor_ = color;
    RequestRepaint();
}
QColor FlexGrid::ForeColor() const { return foreColor_; }
void FlexGrid::SetForeColor(const QColor& color) {
    foreColor_ = color;
    RequestRepaint();
}
QColor FlexGrid::BackColorFixed() const { return backColorFixed_; }
void FlexGrid::SetBackColorFixed(const QColor& color) {
    backColorFixed_ = color;
    RequestRepaint();
}
QColor FlexGrid::ForeColorFixed() const { return foreColorFixed_; }
void FlexGrid::SetForeColorFixed(const QColor& color) {
    foreColorFixed_ = color;
    RequestRepaint();
}
QColor FlexGrid::BackColorBkg() const { return backColorBkg_; }
// The background colour fills the parts of the viewport no cell covers. It goes into both Base and
// Window of the viewport's palette, with auto fill on so the viewport paints it.
void FlexGrid::SetBackColorBkg(const QColor& color) {
    backColorBkg_ = color;
    QPalette pal = view_->viewport()->palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Window, color);
    view_->viewport()->setPalette(pal);
    view_->viewport()->setAutoFillBackground(true);
    RequestRepaint();
}
QColor FlexGrid::BackColorSel() const { return backColorSel_; }
void FlexGrid::SetBackColorSel(const QColor& color) {
    backColorSel_ = color;
    RequestRepaint();
}
QColor FlexGrid::ForeColorSel() const { return foreColorSel_; }
void FlexGrid::SetForeColorSel(const QColor& color) {
    foreColorSel_ = color;
    RequestRepaint();
}
QColor FlexGrid::GridColor() const { return gridColor_; }
void FlexGrid::SetGridColor(const QColor& color) {
    gridColor_ = color;
    RequestRepaint();
}
QColor FlexGrid::GridColorFixed() const { return gridColorFixed_; }
void FlexGrid::SetGridColorFixed(const QColor& color) {
    gridColorFixed_ = color;
    RequestRepaint();
}
bool FlexGrid::GridLines() const { return gridLines_; }
void FlexGrid::SetGridLines(bool on) {
    gridLines_ = on;
    RequestRepaint();
}
FlexBorder FlexGrid::BorderStyle() const { return border_; }
// Any style other than None draws a plain one-pixel box.
void FlexGrid::SetBorderStyle(FlexBorder style) {
    border_ = style;
    if (style == FlexBorder::None) {
        view_->setFrameStyle(QFrame::NoFrame);
    } else {
        view_->setFrameStyle(QFrame::Box | QFrame::Plain);
        view_->setLineWidth(1);
    }
}

// ---- Pointer and selection ------------------------------------------------------------------

int FlexGrid::MouseRow() const { return mouseInside_ ? RowAt(mouse_) : -1; }
// MouseRow and MouseCol use the last position a mouse event gave, and report -1 once the pointer
// has left the grid.
int FlexGrid::MouseCol() const { return mouseInside_ ? ColAt(mouse_) : -1; }
int FlexGrid::Row() const { return row_; }
int FlexGrid::Col() const { return col_; }

void FlexGrid::SetRow(int row) {
    // -1 is allowed and means no current row. A current cell in the fixed row or column has no
    // model index, so the view's current index is cleared.
    if (row == row_ || row < -1 || row >= Rows()) return;
    row_ = row;  // first, so that the view's report of the change finds nothing new
    if (row >= fixedRows_ && col_ >= fixedCols_)
        view_->selectionModel()->setCurrentIndex(model_->index(row - fixedRows_, col_ - fixedCols_),
                                                 QItemSelectionModel::ClearAndSelect);
    else
        view_->selectionModel()->clearCurrentIndex();
    emit rowColChange();
}

void FlexGrid::SetCol(int col) {
    if (col == col_ || col < -1 || col >= Cols()) return;
    col_ = col;
    if (col >= fixedCols_ && row_ >= fixedRows_)
        view_->selectionModel()->setCurrentIndex(model_->index(row_ - fixedRows_, col - fixedCols_),
                                                 QItemSelectionModel::ClearAndSelect);
    else
        view_->selectionModel()->clearCurrentIndex();
    emit rowColChange();
}

// Turns the view's model indices back into grid indices. A change that SetRow or SetCol started
// already matches row_ and col_, so no second rowColChange is emitted.
void FlexGrid::OnViewCurrentChanged(int modelRow, int modelCol) {
    const int row = modelRow + fixedRows_, col = modelCol + fixedCols_;
    if (row == row_ && col == col_) return;
    row_ = row;
    col_ = col;
    emit rowColChange();
}

// Keeps the current cell inside the grid after its size changed: a grid without scrollable cells
// has none (-1); a cell that went away becomes the first scrollable cell. After the fixed rows or
// columns changed (`intoScrollableCells`), a current cell among them moves to the first
// scrollable row or column.
void FlexGrid::FixCurrentCell(bool intoScrollableCells) {
    const bool hasBody = Rows() > fixedRows_ && Cols() > fixedCols_;
    int row = row_, col = col_;
    if (!hasBody) {
        row = col = -1;
    } else if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) {
        row = fixedRows_;
        col = fixedCols_;
    } else if (intoScrollableCells) {
        row = std::max(row, fixedRows_);
        col = std::max(col, fixedCols_);
    }
    const bool changed = row != row_ || col != col_;
    row_ = row;  // first, so that the view's report of the change finds nothing new
    col_ = col;
    // The >= 0 checks matter when there are no fixed rows or columns, where -1 would pass the
    // first two. NoUpdate moves the view's current index without touching its selection.
    if (row >= fixedRows_ && col >= fixedCols_ && row >= 0 && col >= 0) {
        const QModelIndex index = model_->index(row - fixedRows_, col - fixedCols_);
        if (view_->currentIndex() != index)
            view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    if (changed) emit rowColChange();
}

// Client coordinates start inside the view's frame: the view's top-left in the grid, plus the
// frame width on each axis.
QPoint FlexGrid::ClientOrigin() const {
    return view_->geometry().topLeft() + QPoint(view_->frameWidth(), view_->frameWidth());
}

// A point left of the frame's inner edge or right of the cells is in no row. A point on the shown
// top header is row 0, the fixed row. Otherwise the view's row is offset by fixedRows_, or -1 past
// the last row.
int FlexGrid::RowAt(const QPoint& client) const {
    EnsureLayout();
    const QPoint p = client + ClientOrigin();
    const QWidget* vp = view_->viewport();
    const QRect cells(vp->mapTo(this, QPoint(0, 0)), vp->size());
    if (p.x() < ClientOrigin().x() || p.x() > cells.right()) return -1;
    if (!rowHeader_->isHidden()) {
        const QRect header(rowHeader_->mapTo(this, QPoint(0, 0)), rowHeader_->size());
        if (p.y() >= header.top() && p.y() <= header.bottom()) return 0;
    }
    if (p.y() < cells.top() || p.y() > cells.bottom()) return -1;
    const int r = view_->rowAt(p.y() - cells.top());
    return r < 0 ? -1 : r + fixedRows_;
}

// The same as RowAt with the axes swapped: the side header gives column 0.
int FlexGrid::ColAt(const QPoint& client) const {
    EnsureLayout();
    const QPoint p = client + ClientOrigin();
    const QWidget* vp = view_->viewport();
    const QRect cells(vp->mapTo(this, QPoint(0, 0)), vp->size());
    if (p.y() < ClientOrigin().y() || p.y() > cells.bottom()) return -1;
    if (!colHeader_->isHidden()) {
        const QRect header(colHeader_->mapTo(this, QPoint(0, 0)), colHeader_->size());
        if (p.x() >= header.left() && p.x() <= header.right()) return 0;
    }
    if (p.x() < cells.left() || p.x() > cells.right()) return -1;
    const int c = view_->columnAt(p.x() - cells.left());
    return c < 0 ? -1 : c + fixedCols_;
}

// There are four cases, by where the cell shows: the corner where both headers meet, a section of
// the top header, a section of the side header, or a view cell. A cell not shown (hidden header or
// section, or an empty visual rect) gives an empty rect. The result is in client coordinates.
QRect FlexGrid::CellRect(int row, int col) const {
    if (!IsCell(row, col)) return QRect();
    EnsureLayout();
    QRect rect;
    if (row < fixedRows_ && col < fixedCols_) {
        if (rowHeader_->isHidden() || colHeader_->isHidden()) return QRect();
        rect = QRect(ClientOrigin(), QSize(colHeader_->width(), rowHeader_->height()));
    } else if (row < fixedRows_) {
        const int i = col - fixedCols_;
        if (rowHeader_->isHidden() || rowHeader_->isSectionHidden(i)) return QRect();
        const QWidget* vp = rowHeader_->viewport();
        rect = QRect(vp->mapTo(this, QPoint(rowHeader_->sectionViewportPosition(i), 0)),
                     QSize(rowHeader_->sectionSize(i), vp->height()));
    } else if (col < fixedCols_) {
        const int i = row - fixedRows_;
        if (colHeader_->isHidden() || colHeader_->isSectionHidden(i)) return QRect();
        const QWidget* vp = colHeader_->viewport();
        rect = QRect(vp->mapTo(this, QPoint(0, colHeader_->sectionViewportPosition(i))),
                     QSize(vp->width(), colHeader_->sectionSize(i)));
    } else {
        const QRect v = view_->visualRect(model_->index(row - fixedRows_, col - fixedCols_));
        if (v.isEmpty()) return QRect();
        rect = QRect(view_->viewport()->mapTo(this, v.topLeft()), v.size());
    }
    return rect.translated(-ClientOrigin());
}

// Setting a new parent hides a widget in Qt, so a child that was shown is shown again. Its
// geometry is turned from twips into client coordinates, and raise puts it above the view.
void FlexGrid::PlaceChild(QWidget* child, double left, double top, double width, double height) {
    if (!child) return;
    if (child->parentWidget() != this) {
        const bool shown = !child->isHidden();
        child->setParent(this);
        if (shown) child->show();
    }
    child->setGeometry(TwipsRect(left, top, width, height).translated(ClientOrigin()));
    child->raise();
}

// click needs a left release after a left press. A double click disarms it and emits dblClick with
// no mouseDown, so a double click emits mouseDown, mouseUp, click, dblClick, mouseUp, with no
// second click. Positions go out in twips, relative to the client area.
void FlexGrid::HandleMouse(QWidget* source, QMouseEvent* event, MouseKind kind) {
    const QPoint client = source->mapTo(this, event->position().toPoint()) - ClientOrigin();
    mouse_ = client;
    mouseInside_ = true;
    const int shift = ShiftCode(event->modifiers());
    const double x = Twips(client.x()), y = Twips(client.y());
    switch (kind) {
    case MouseKind::Press:
        clickArmed_ = event->button() == Qt::LeftButton;
        emit mouseDown(MouseButtonCode(event->button()), shift, x, y);
        break;
    case MouseKind::Release:
        emit mouseUp(MouseButtonCode(event->button()), shift, x, y);
        if (clickArmed_ && event->button() == Qt::LeftButton) {
            clickArmed_ = false;
            emit click();
        }
        break;
    case MouseKind::DoubleClick:
        if (event->button() == Qt::LeftButton) {
            clickArmed_ = false;
            emit dblClick();
        } else {
            // A double click with another button reads as a second press.
            emit mouseDown(MouseButtonCode(event->button()), shift, x, y);
        }
        break;
    case MouseKind::Move:
        // buttons() gives every button held during the move, not one that changed.
        emit mouseMove(MouseButtonCode(event->buttons()), shift, x, y);
        break;
    }
}

// Once the pointer leaves, MouseRow and MouseCol report -1.
void FlexGrid::leaveEvent(QEvent* event) {
    mouseInside_ = false;
    QWidget::leaveEvent(event);
}

// ---- Sorting --------------------------------------------------------------------------------

void FlexGrid::Sort(FlexSort order, int col) {
    // Sorts only the scrollable rows, by one column's text. SortedPositions gives, for each place,
    // the index of the row that goes there. Rows move whole, with their formats, heights and
    // hidden flags, into a new vector and back.
    if (col < 0 || col >= Cols()) return;
    const int first = fixedRows_;
    const std::size_t count = Rows() > first ? static_cast<std::size_t>(Rows() - first) : 0;
    if (count < 2) return;
    const std::vector<std::size_t> positions = SortedPositions(
        count, [&](std::size_t i) -> const QString& { return rows_[first + i].text[col]; }, order);
    std::vector<flex_detail::Row> sorted;
    sorted.reserve(count);
    bool special = false;
    for (std::size_t p : positions) {
        flex_detail::Row& row = rows_[first + p];
        // Only a row with its own height, or a hidden row, makes section sizes differ by row;
        // without one, every section keeps the right size after the move.
        special = special || row.height >= 0 || row.hidden;
        sorted.push_back(std::move(row));
    }
    std::move(sorted.begin(), sorted.end(), rows_.begin() + first);
    if (special) MarkRowsDirty(first);
    MarkMergesDirty();
    RequestRepaint();
}

// ---- Workbook -------------------------------------------------------------------------------

void FlexGrid::SaveGrid(const std::string& path, const std::string& sheetName, bool includeFixedCells) const {
    // Without fixed cells, the sheet starts at the first scrollable row and column. Only texts,
    // each column's width in twips and its hidden flag are saved; formats and row heights are not.
    const int firstRow = includeFixedCells ? 0 : fixedRows_;
    const int firstCol = includeFixedCells ? 0 : fixedCols_;
    SheetCells cells;
    cells.reserve(std::max(0, Rows() - firstRow));
    for (int r = firstRow; r < Rows(); ++r) {
        std::vector<std::string> row;
        row.reserve(std::max(0, Cols() - firstCol));
        for (int c = firstCol; c < Cols(); ++c) row.push_back(rows_[r].text[c].toStdString());
        cells.push_back(std::move(row));
    }
    std::vector<WorkbookColumn> columns;
    for (int c = firstCol; c < Cols(); ++c) columns.push_back({ColWidth(c), cols_[c].hidden});
    SaveWorkbook(path, sheetName, cells, columns);
}

void FlexGrid::LoadGrid(const std::string& path, const std::string& sheetName, bool includeFixedCells) {
    const SheetCells cells = LoadWorkbookSheet(path, sheetName);  // raises before the grid changes
    const int firstRow = includeFixedCells ? 0 : fixedRows_;
    const int firstCol = includeFixedCells ? 0 : fixedCols_;
    std::size_t width = 0;  // rows of the sheet end at their last cell
    for (const auto& row : cells) width = std::max(width, row.size());
    const int sheetCols = static_cast<int>(width);
    // Clear empties the fixed cells too, even when they are not loaded. Rows come to the fixed
    // rows plus the sheet's rows. The column count changes only when the sheet has a cell, so an
    // empty sheet keeps it.
    Clear(FlexClear::Everything);
    SetRows(firstRow + static_cast<int>(cells.size()));
    if (sheetCols > 0) SetCols(firstCol + sheetCols);
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t c = 0; c < cells[r].size() && firstCol + static_cast<int>(c) < Cols(); ++c)
            rows_[firstRow + r].text[firstCol + c] = QString::fromStdString(cells[r][c]);
    MarkMergesDirty();
    RequestRepaint();
}

// ---- Merging --------------------------------------------------------------------------------

void FlexGrid::MarkMergesDirty() {
    // Many changes in a row queue one merge pass: the flag keeps a second call from queueing
    // another. The pass runs on the next turn of the event loop, and showEvent runs it at once
    // when a grid is shown with merges due.
    mergesDirty_ = true;
    if (mergeUpdateQueued_) return;
    mergeUpdateQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mergeUpdateQueued_ = false;
            if (mergesDirty_) UpdateMerges();
        },
        Qt::QueuedConnection);
}

// Rebuilds every span from nothing. In each merged scrollable column, a run of shown rows with
// equal text, empty ones included, becomes one span. With one fixed row, texts A, A, B, B, B in
// rows 1 to 5 give spans at model row 0 (2 rows) and model row 2 (3 rows). Hidden rows are
// skipped, so a span may cover them.
void FlexGrid::UpdateMerges() {
    mergesDirty_ = false;
    if (!spans_.empty()) {
        view_->clearSpans();
        spans_.clear();
    }
    // With merging off, the spans are cleared and none are made.
    if (mergeCells_ == FlexMerge::Never) return;
    for (int c = fixedCols_; c < Cols(); ++c) {
        if (!cols_[c].merge) continue;
        int start = -1, end = -1;
        const QString* text = nullptr;
        auto flush = [&] {
            // A run of a single row gets no span.
            if (start >= 0 && end > start) {
                view_->setSpan(start - fixedRows_, c - fixedCols_, end - start + 1, 1);
                spans_.push_back({c, start, end - start + 1});
            }
        };
        for (int r = fixedRows_; r < Rows(); ++r) {
            if (!RowShown(r)) continue;
            const QString& t = rows_[r].text[c];
            if (start >= 0 && t == *text) {
                end = r;
                continue;
            }
            flush();
            start = end = r;
            text = &t;
        }
        flush();
    }
}

// Inside a span, a cell gets the span's row count at its first row and 0 in the rows below. A cell
// in no span gets 1. It reads the last merge pass, which may lag a change still queued.
int FlexGrid::MergedRowSpan(int row, int col) const {
    for (const Span& s : spans_) {
        if (s.col != col || row < s.row || row >= s.row + s.rows) continue;
        return row == s.row ? s.rows : 0;
    }
    return 1;
}

// ---- Keeping the view in step with the data -------------------------------------------------

int FlexGrid::RowHeightTwips(int row) const {
    return rows_[row].height >= 0 ? rows_[row].height : DefaultRowHeightTwips();
}
int FlexGrid::ColWidthTwips(int col) const { return cols_[col].width >= 0 ? cols_[col].width : defaultColWidth_; }
int FlexGrid::RowHeightPx(int row) const { return Px(RowHeightTwips(row)); }
int FlexGrid::ColWidthPx(int col) const { return Px(ColWidthTwips(col)); }
// A row shows only when it is not hidden and its height, own or default, is above 0.
bool FlexGrid::RowShown(int row) const { return !rows_[row].hidden && RowHeightTwips(row) > 0; }
bool FlexGrid::ColShown(int col) const { return !cols_[col].hidden && ColWidthTwips(col) > 0; }

// Section sizes are not set one row or column at a time: a change marks the sizes from that
// row on (or all columns) as out of date, and they are brought up to date together, on the next
// turn of the event loop or before the grid's geometry is asked for. Each cell edge lies at its
// twips position rounded once to pixels (sizes are differences of rounded positions), so
// children placed by twips (the calendar's frames) meet the cells they frame.
void FlexGrid::MarkRowsDirty(int from) {
    // Keeps the lowest row asked for; INT_MAX means no row is out of date.
    rowsDirtyFrom_ = std::min(rowsDirtyFrom_, std::max(from, 0));
    ScheduleLayout();
}

void FlexGrid::MarkColsDirty() {
    colsDirty_ = true;
    ScheduleLayout();
}

void FlexGrid::ScheduleLayout() {
    // However many marks come before it, one pass is queued.
    if (layoutQueued_) return;
    layoutQueued_ = true;
    // A hidden grid is laid out when it is shown (showEvent) or its geometry is asked for.
    QMetaObject::invokeMethod(
        this,
        [this] {
            layoutQueued_ = false;
            if (isVisible()) EnsureLayout();
        },
        Qt::QueuedConnection);
}

// Const readers such as TopRow, RowAt and CellRect need the sections in step before they read
// them, so const is cast away to bring them up to date.
void FlexGrid::EnsureLayout() const { const_cast<FlexGrid*>(this)->SyncNow(); }

void FlexGrid::SyncNow() {
    // inLayout_ stops a call made while the pass runs from starting another. The marks are cleared
    // before the work, so marks made during it are kept for the next pass.
    if (inLayout_ || (rowsDirtyFrom_ == INT_MAX && !colsDirty_)) return;
    inLayout_ = true;
    const int from = rowsDirtyFrom_;
    const bool cols = colsDirty_;
    rowsDirtyFrom_ = INT_MAX;
    colsDirty_ = false;
    if (from != INT_MAX) ApplyRowSizes(from);
    if (cols) ApplyColSizes();
    SyncHeaders();
    inLayout_ = false;
    // Runs after inLayout_ is dropped, since ApplyStretch returns at once while it is set.
    ApplyStretch();
}

void FlexGrid::ApplyRowSizes(int from) {
    // With updates on, each resized section makes the header find every section's position for
    // its repaint: quadratic over a long list; and each resize would tell the view apart. The
    // header and the view are brought up to date once afterwards (SyncHeaders).
    colHeader_->setUpdatesEnabled(false);
    const QSignalBlocker quiet(colHeader_);
    // position is the running twips edge, starting after the fixed row when it shows. A section's
    // size is the difference between its two rounded edges, so each edge lies where the sum of the
    // heights above it rounds to, and rounding never accumulates.
    long long position = fixedRows_ > 0 && RowShown(0) ? RowHeightTwips(0) : 0;
    for (int r = fixedRows_; r < Rows(); ++r) {
        const int i = r - fixedRows_;
        if (!RowShown(r)) {
            if (r >= from && !colHeader_->isSectionHidden(i)) colHeader_->setSectionHidden(i, true);
            continue;
        }
        const long long next = position + RowHeightTwips(r);
        const int size = Px(static_cast<double>(next)) - Px(static_cast<double>(position));
        position = next;
        // Rows above `from` are walked only to advance position; their sections are left as they
        // are.
        if (r < from) continue;
        if (colHeader_->isSectionHidden(i)) colHeader_->setSectionHidden(i, false);
        if (colHeader_->sectionSize(i) != size) colHeader_->resizeSection(i, size);
    }
    colHeader_->setUpdatesEnabled(true);
}

// Every column is redone, since column changes mark no starting column. The stretched column keeps
// the size ApplyStretch gave it.
void FlexGrid::ApplyColSizes() {
    rowHeader_->setUpdatesEnabled(false);
    const QSignalBlocker quiet(rowHeader_);
    long long position = fixedCols_ > 0 && ColShown(0) ? ColWidthTwips(0) : 0;
    for (int c = fixedCols_; c < Cols(); ++c) {
        const int i = c - fixedCols_;
        if (!ColShown(c)) {
            if (!rowHeader_->isSectionHidden(i)) rowHeader_->setSectionHidden(i, true);
            continue;
        }
        const long long next = position + ColWidthTwips(c);
        const int size = Px(static_cast<double>(next)) - Px(static_cast<double>(position));
        position = next;
        if (rowHeader_->isSectionHidden(i)) rowHeader_->setSectionHidden(i, false);
        if (c != stretchedCol_ && rowHeader_->sectionSize(i) != size) rowHeader_->resizeSection(i, size);
    }
    rowHeader_->setUpdatesEnabled(true);
}

void FlexGrid::SyncHeaders() {
    // A header shows only when its fixed row or column exists and is itself shown.
    rowHeader_->setHidden(!(fixedRows_ > 0 && RowShown(0)));
    colHeader_->setHidden(!(fixedCols_ > 0 && ColShown(0)));
    view_->Relayout();
    view_->viewport()->update();
    rowHeader_->viewport()->update();
    colHeader_->viewport()->update();
}

void FlexGrid::SyncAll() {
    // The default section sizes follow the default height and width and are set only when they
    // change. Sections with sizes of their own are redone at the next layout.
    const int rowPx = Px(DefaultRowHeightTwips());
    if (colHeader_->defaultSectionSize() != rowPx) colHeader_->setDefaultSectionSize(rowPx);
    const int colPx = Px(defaultColWidth_);
    if (rowHeader_->defaultSectionSize() != colPx) rowHeader_->setDefaultSectionSize(colPx);
    // The stretch is dropped here and set again at the end of the layout pass.
    stretchedCol_ = -1;
    // Brought up to date with the next layout, so that several settings in a row (every row's
    // height, then the fixed row's) cost one pass over the rows.
    MarkRowsDirty(0);
    MarkColsDirty();
    MarkMergesDirty();
    RequestRepaint();
}

int FlexGrid::LastShownCol() const {
    for (int c = Cols() - 1; c >= fixedCols_; --c)
        if (ColShown(c)) return c;
    return -1;
}

int FlexGrid::AvailableWidthPx() const {
    if (view_->isVisible()) return view_->viewport()->width();
    // Not laid out yet (a hidden grid): the grid's width less its border, the fixed column
    // and a vertical scroll bar when one is shown.
    int width = this->width() - 2 * view_->frameWidth();
    if (fixedCols_ > 0 && ColShown(0)) width -= ColWidthPx(0);
    if (view_->verticalScrollBar()->isVisibleTo(view_)) width -= view_->verticalScrollBar()->sizeHint().width();
    return std::max(0, width);
}

// Where a scrollable column starts in the cell area and how wide it is without stretching.
std::pair<int, int> FlexGrid::ColSpanPx(int col) const {
    // start is measured from the end of the fixed column, using the same rounded edges as
    // ApplyColSizes, so both agree on where each column begins.
    const long long base = fixedCols_ > 0 && ColShown(0) ? ColWidthTwips(0) : 0;
    long long position = base;
    for (int c = fixedCols_; c < col; ++c)
        if (ColShown(c)) position += ColWidthTwips(c);
    const int start = Px(static_cast<double>(position)) - Px(static_cast<double>(base));
    const int size = Px(static_cast<double>(position + ColWidthTwips(col))) - Px(static_cast<double>(position));
    return {start, size};
}

// For the fixed column this is its own width. For the last shown column, when ExtendLastCol is on,
// it is at least the room from its start to the viewport's right edge: start 300 px, own 80 px and
// a 500 px viewport give 200 px.
int FlexGrid::EffectiveColWidthPx(int col) const {
    if (col < fixedCols_) return ColWidthPx(col);
    const auto [start, size] = ColSpanPx(col);
    if (!extendLastCol_ || col != LastShownCol()) return size;
    return std::max(size, AvailableWidthPx() - start);
}

// A column that is no longer the one stretched first gets its own size back. Then the last shown
// column is sized to fill the room.
void FlexGrid::ApplyStretch() {
    if (inLayout_) return;
    const int last = extendLastCol_ ? LastShownCol() : -1;
    if (stretchedCol_ >= 0 && stretchedCol_ != last) {
        const int old = stretchedCol_;
        stretchedCol_ = -1;
        if (old < Cols() && ColShown(old)) rowHeader_->resizeSection(old - fixedCols_, ColSpanPx(old).second);
    }
    stretchedCol_ = last;
    if (last < 0) return;
    const int target = EffectiveColWidthPx(last);
    const int i = last - fixedCols_;
    if (rowHeader_->sectionSize(i) != target) rowHeader_->resizeSection(i, target);
}

// Asks once for a repaint of the cells and both headers; further calls do nothing while
// repaintPending_ is set.
void FlexGrid::RequestRepaint() {
    if (repaintPending_) return;
    repaintPending_ = true;
    view_->viewport()->update();
    rowHeader_->viewport()->update();
    colHeader_->viewport()->update();
    view_->update();
}

// The text goes through SetText, so merges follow the edit. afterEdit is emitted even for a cell
// outside the grid, whose text is not stored.
void FlexGrid::CommitEdit(int row, int col, const QString& text) {
    SetText(row, col, text);
    emit afterEdit(row, col);
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The view always covers the whole grid.
    view_->setGeometry(rect());
}

void FlexGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // ScheduleLayout lays out only a visible grid, so a grid that was hidden is laid out here, and
    // any merges due are made now.
    EnsureLayout();
    if (mergesDirty_) UpdateMerges();
}

void FlexGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A font change redoes sizes only when the row height follows the font (no default height
    // set).
    if (event->type() == QEvent::FontChange && defaultRowHeight_ < 0) SyncAll();
}

// ---- Painting -------------------------------------------------------------------------------

QString FlexGrid::DisplayText(int row, int col) const {
    // The fixed row always shows raw text; a scrollable cell goes through its column's format when
    // the column has one.
    if (!IsCell(row, col)) return QString();
    const QString& text = rows_[row].text[col];
    if (row < fixedRows_ || cols_[col].format.isEmpty()) return text;
    return FormatCellText(text, cols_[col].format);
}

// Whether the text looks numeric is judged on the formatted text, the text that is drawn.
Qt::Alignment FlexGrid::QtAlignment(int row, int col, const QString& shown) const {
    const FlexAlign align = CellAlignment(row, col);
    return ToQt(align, align == FlexAlign::General && LooksNumeric(shown));
}

void FlexGrid::PaintCell(QPainter* painter, const QRect& rect, int row, int col, bool selected, bool current,
                         bool viewHasFocus) const {
    // A place with no cell is filled with the background colour.
    if (!IsCell(row, col)) {
        painter->fillRect(rect, backColorBkg_);
        return;
    }
    const CellFormat* f = FormatAt(row, col);
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    QColor back = fixed ? backColorFixed_ : backColor_;
    QColor fore = fixed ? foreColorFixed_ : foreColor_;
    if (f && (f->set & CellFormat::kBack)) back = QColor::fromRgb(f->back);
    if (f && (f->set & CellFormat::kFore)) fore = QColor::fromRgb(f->fore);
    // Colours are chosen in order: fixed or scrollable colours, then the cell's own, then the
    // selection colours, which win over both. The current cell is not highlighted while a focus
    // rectangle shows, so the frame is drawn on the cell's own colours.
    const bool showFocus = current && !fixed && focusRect_ != FlexFocusRect::None;
    const bool highlight = !fixed && selected && !showFocus &&
                           (highLight_ == FlexHighLight::Always ||
                            (highLight_ == FlexHighLight::WithFocus && viewHasFocus));
    if (highlight) {
        back = backColorSel_;
        fore = foreColorSel_;
    }
    painter->fillRect(rect, back);
    const QString shown = ForDisplay(DisplayText(row, col));
    const int line = gridLines_ ? 1 : 0;
    if (!shown.isEmpty()) {
        painter->save();
        painter->setClipRect(rect);
        painter->setFont(CellFont(row, col));
        painter->setPen(fore);
        // The grid line takes the right and bottom pixel, so the text area leaves it out.
        const QRect inner = rect.adjusted(kMarginX, kMarginY, -kMarginX - line, -kMarginY - line);
        int flags = static_cast<int>(QtAlignment(row, col, shown));
        flags |= wordWrap_ ? Qt::TextWordWrap : 0;
        painter->drawText(inner, flags, shown);
        painter->restore();
    }
    // Lines go on the right and bottom edges only; the neighbouring cells to the left and above
    // draw the other two.
    if (gridLines_) {
        painter->setPen(fixed ? gridColorFixed_ : gridColor_);
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    if (showFocus) {
        // The focus frame is drawn in the grid's fore colour, whatever the cell's own colour.
        QPen pen(foreColor_);
        if (focusRect_ == FlexFocusRect::Light) {
            pen.setStyle(Qt::DotLine);
            pen.setWidth(1);
        } else {
            pen.setWidth(2);
        }
        painter->save();
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // The frame is inset 1 px at the top and left, and 2 px plus the grid line at the right
        // and bottom, so it stays inside the cell and clear of the grid line.
        painter->drawRect(rect.adjusted(1, 1, -2 - line, -2 - line));
        painter->restore();
    }
}

}  // namespace tavelin
