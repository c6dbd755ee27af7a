// FlexGrid: the grid control every list, table, calendar and editor screen is built on.
//
// Coordinates are the original control's: rows 0..Rows()-1 and columns 0..Cols()-1 include the
// fixed row and column, so with one fixed row the data rows start at 1. Sizes are in twips
// (15 twips a pixel). The fixed row and column stay in view while the rest scrolls.
//
// Inside, a QTableView shows our own table model; texts are plain QStrings kept per row, cell
// formats are kept only for the rows that have any, and there is no widget or item object per
// cell. Screens use only the methods below (their names follow the original control's
// properties), never the inner view.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <climits>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/flex_grid_sort.h"

namespace tavelin {

namespace flex_detail {
class View;
class Header;
class Model;
class Delegate;
struct Row;
struct Column;
struct CellFormat;
}  // namespace flex_detail

// Horizontal and vertical alignment of a cell's text (values as the original control's).
// General: texts left, numbers right, both vertically centred.
enum class FlexAlign : int {
    LeftTop = 0,
    LeftCenter = 1,
    LeftBottom = 2,
    CenterTop = 3,
    CenterCenter = 4,
    CenterBottom = 5,
    RightTop = 6,
    RightCenter = 7,
    RightBottom = 8,
    General = 9,
};

enum class FlexEdit { None = 0, Keyboard = 1, KeyboardMouse = 2 };
enum class FlexFocusRect { None = 0, Light = 1, Heavy = 2 };
enum class FlexHighLight { Never = 0, Always = 1, WithFocus = 2 };
enum class FlexMerge { Never = 0, Free = 1 };
enum class FlexClear { Everything = 0, Text = 1, Formatting = 2 };
enum class FlexBorder { None = 0, Flat = 1 };

class FlexGrid : public QWidget {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // ---- Size. A new grid has 50 rows, 10 columns, one fixed row and one fixed column.
    int Rows() const;
    void SetRows(int rows);  // rows added at the end are empty, with the default height
    int Cols() const;
    void SetCols(int cols);
    int FixedRows() const;
    void SetFixedRows(int fixedRows);  // 0 or 1 (and at most Rows())
    int FixedCols() const;
    void SetFixedCols(int fixedCols);  // 0 or 1 (and at most Cols())

    // Row height and column width in twips. Row (column) -1 sets every row (column) and the
    // height (width) of rows (columns) added later. A size of 0 hides the row or column.
    double RowHeight(int row) const;
    void SetRowHeight(int row, double twips);
    double ColWidth(int col) const;
    void SetColWidth(int col, double twips);

    // The first scrollable row shown below the fixed row; setting it scrolls.
    int TopRow() const;
    void SetTopRow(int row);

    // ---- Cells. Reading outside the grid gives "", writing outside does nothing.
    QString Text(int row, int col) const;
    // The same without a copy, for reading down a long column: valid until the grid changes.
    const QString& CellText(int row, int col) const;
    // Whether cell (row, col) holds `text`.
    bool TextIs(int row, int col, const QString& text) const { return CellText(row, col) == text; }
    void SetText(int row, int col, const QString& text);
    // The same text into every cell of a range (rows row1..row2, columns col1..col2).
    void SetTextRange(int row1, int col1, int row2, int col2, const QString& text);
    // texts[0], texts[1], ... into cells (row, col), (row, col + 1), ... as far as the row goes:
    // one call for a whole row of a long list. The texts are swapped in: `texts` then holds what
    // the cells held.
    void SetRowTexts(int row, int col, std::span<QString> texts);
    // Rows first..last written at once: make(row, cells) writes the texts of `row` into `cells`
    // (the row's cells from column `col` on). A long range is shared out among a few threads, so
    // `make` must only read what no one changes meanwhile.
    void FillRows(int first, int last, int col, const std::function<void(int row, std::span<QString> cells)>& make);
    // Empties texts and/or cell formats of every cell, fixed cells included; sizes, column
    // settings and hidden rows stay.
    void Clear(FlexClear what = FlexClear::Everything);
    // Inserts an empty row before `row` (Rows() appends); removes row `row`.
    void InsertRow(int row);
    void RemoveRow(int row);
    // Moves scrollable row `from` to stand at `to` (texts, formats, height, hidden state), the
    // rows between moving up or down one place, as a sort moves rows.
    void MoveRow(int from, int to);

    // ---- Cell formats over a range of cells: rows row1..row2, columns col1..col2 (either
    // order; clipped to the grid). Setters with a "no value" argument reset the cell to the
    // grid's own: back colour invalid or RGB(0,0,0) (the original control's 0), text colour
    // invalid, font name empty, font size 0 or less.
    void SetCellAlignment(int row1, int col1, int row2, int col2, FlexAlign align);
    void SetCellBackColor(int row1, int col1, int row2, int col2, const QColor& color);
    void SetCellForeColor(int row1, int col1, int row2, int col2, const QColor& color);
    void SetCellFontName(int row1, int col1, int row2, int col2, const QString& name);
    void SetCellFontSize(int row1, int col1, int row2, int col2, double points);
    void SetCellFontBold(int row1, int col1, int row2, int col2, bool on);
    void SetCellFontItalic(int row1, int col1, int row2, int col2, bool on);
    void SetCellFontUnderline(int row1, int col1, int row2, int col2, bool on);
    void SetCellFontStrikethrough(int row1, int col1, int row2, int col2, bool on);
    // What one cell shows: its own format, else the column's (alignment) or the grid's.
    // CellBackColor is invalid while the cell shows the grid's own back colour.
    FlexAlign CellAlignment(int row, int col) const;
    QColor CellBackColor(int row, int col) const;
    QColor CellForeColor(int row, int col) const;
    QString CellFontName(int row, int col) const;
    double CellFontSize(int row, int col) const;
    bool CellFontBold(int row, int col) const;
    bool CellFontItalic(int row, int col) const;
    bool CellFontUnderline(int row, int col) const;
    bool CellFontStrikethrough(int row, int col) const;

    // ---- Per column (col -1: every column) and per row (row -1: every row).
    // Column alignment applies to the column's scrollable rows; fixed rows use cell formats.
    FlexAlign ColAlignment(int col) const;
    void SetColAlignment(int col, FlexAlign align);
    bool ColHidden(int col) const;
    void SetColHidden(int col, bool hidden);
    // Display format of the column's scrollable cells, as "#,##0" or "yyyy/mm/dd"
    // (FormatCellText); the cell texts themselves are unchanged.
    QString ColFormat(int col) const;
    void SetColFormat(int col, const QString& format);
    // Drop-down list offered when a cell of the column is edited, as "|未|当選|落選": items
    // separated by "|"; a leading "|" lets the cell also take typed text. Empty: no list.
    QString ColComboList(int col) const;
    void SetColComboList(int col, const QString& list);
    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);

    // ---- Fitting. Every row's height to the texts of columns col1..col2 (wrapped when word
    // wrap is on), or the widths of columns col1..col2 to the texts of every row, plus
    // `extraTwips`.
    void AutoSizeRows(int col1, int col2, double extraTwips = 0);
    void AutoSizeCols(int col1, int col2, double extraTwips = 0);
    // The widths fitted to the texts of the given rows only.
    void AutoSizeCols(int col1, int col2, double extraTwips, const std::vector<int>& rows);
    // Widens column `col` just enough that `text` shows whole in the grid's font; a column wide
    // enough for it keeps its width (WidthForText).
    void WidenColForText(int col, const QString& text);
    // Gives row `row` `laidOutTwips`, or just enough for the texts of its shown cells (wrapped
    // in their columns when word wrap is on) when they need more (WidthForText).
    void HeightenRowForText(int row, double laidOutTwips);

    // ---- Display settings.
    bool ExtendLastCol() const;
    void SetExtendLastCol(bool on);  // the last visible column fills the rest of the width
    bool WordWrap() const;
    void SetWordWrap(bool on);
    FlexEdit Editable() const;
    void SetEditable(FlexEdit mode);  // editing of scrollable cells by keyboard (and mouse)
    FlexFocusRect FocusRect() const;
    void SetFocusRect(FlexFocusRect mode);  // the frame around the current cell
    FlexHighLight HighLight() const;
    void SetHighLight(FlexHighLight mode);  // highlighting of the selected cells
    // Merging of equal neighbouring cells: vertically, in the scrollable rows of the columns
    // switched on with SetMergeCol, while MergeCells is not Never.
    FlexMerge MergeCells() const;
    void SetMergeCells(FlexMerge mode);
    bool MergeCol(int col) const;
    void SetMergeCol(int col, bool on);
    // Colours: cells, fixed cells, the area beyond the last row and column, selected cells,
    // grid lines. Defaults: the system's window, button and highlight colours.
    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    QColor ForeColor() const;
    void SetForeColor(const QColor& color);
    QColor BackColorFixed() const;
    void SetBackColorFixed(const QColor& color);
    QColor ForeColorFixed() const;
    void SetForeColorFixed(const QColor& color);
    QColor BackColorBkg() const;
    void SetBackColorBkg(const QColor& color);
    QColor BackColorSel() const;
    void SetBackColorSel(const QColor& color);
    QColor ForeColorSel() const;
    void SetForeColorSel(const QColor& color);
    QColor GridColor() const;
    void SetGridColor(const QColor& color);
    QColor GridColorFixed() const;
    void SetGridColorFixed(const QColor& color);
    bool GridLines() const;
    void SetGridLines(bool on);
    FlexBorder BorderStyle() const;
    void SetBorderStyle(FlexBorder style);

    // ---- Pointer and selection. MouseRow/MouseCol: the cell under the pointer as of the last
    // mouse event over the grid, -1 outside the cells (or after the pointer left the grid).
    // Row/Col: the current cell (-1 when the grid has no scrollable cell). Only the left button
    // moves the current cell; a program may set it to a fixed cell too.
    int MouseRow() const;
    int MouseCol() const;
    int Row() const;
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);

    // Geometry in the grid's client coordinates (pixels; the origin is the top-left corner
    // inside the border, where mouse events measure X and Y): the cell under a point (-1 for a
    // coordinate outside the cells), and the rectangle a cell shows in (empty when not shown).
    int RowAt(const QPoint& client) const;
    // The client origin in the grid widget's own coordinates (inside the border).
    QPoint ClientOrigin() const;
    int ColAt(const QPoint& client) const;
    QRect CellRect(int row, int col) const;
    // Places a child widget at a position given in the grid's client coordinates in twips,
    // above the cells (the calendar's frames).
    void PlaceChild(QWidget* child, double left, double top, double width, double height);

    // ---- Sorting rows FixedRows()..Rows()-1 by column `col`; fixed rows never move; rows move
    // whole (texts, formats, heights, hidden state). See flex_grid_sort.h for the orders.
    void Sort(FlexSort order, int col);

    // ---- Workbook save and load (Excel 97-2003 .xls, one named sheet). Without
    // `includeFixedCells`, only the scrollable cells travel: with no fixed row the header row
    // is the sheet's first row; on load the sheet's cell (0, 0) lands in the first scrollable
    // cell, and Rows/Cols become the fixed ones plus the sheet's. Load replaces every text and
    // format of the grid. Both raise a Failure (workbook_file.h) and leave the grid and the
    // file as they were on failure.
    void SaveGrid(const std::string& path, const std::string& sheetName, bool includeFixedCells = false) const;
    void LoadGrid(const std::string& path, const std::string& sheetName, bool includeFixedCells = false);

    // Applies pending merges now (they are otherwise applied on the next turn of the event loop).
    void UpdateMerges();
    // The spans of merged cells currently applied: the number of rows the cell at (row, col)
    // covers (1 when not merged, 0 when covered by a cell above).
    int MergedRowSpan(int row, int col) const;

signals:
    // Mouse events over any part of the grid, fixed cells included. button: 1 left, 2 right,
    // 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in twips in client coordinates. A double
    // click with the left button gives dblClick in place of its second mouseDown.
    void mouseDown(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void click();
    void dblClick();
    // The current cell changed (by the user or by SetRow/SetCol).
    void rowColChange();
    // The user finished editing cell (row, col); its new text is in place.
    void afterEdit(int row, int col);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class flex_detail::View;
    friend class flex_detail::Header;
    friend class flex_detail::Model;
    friend class flex_detail::Delegate;

    enum class MouseKind { Press, Release, DoubleClick, Move };

    bool IsCell(int row, int col) const;
    bool ClipRange(int& row1, int& col1, int& row2, int& col2) const;
    flex_detail::CellFormat* FormatFor(int row, int col);
    const flex_detail::CellFormat* FormatAt(int row, int col) const;
    template <class F>
    void ForEachFormat(int row1, int col1, int row2, int col2, F&& change);
    void ResetFormatBit(int row1, int col1, int row2, int col2, unsigned bit);
    int FontNameIndex(const QString& name);

    int RowHeightTwips(int row) const;
    int ColWidthTwips(int col) const;
    int RowHeightPx(int row) const;
    int ColWidthPx(int col) const;
    bool RowShown(int row) const;
    bool ColShown(int col) const;
    int DefaultRowHeightTwips() const;
    void SyncAll();
    void MarkRowsDirty(int from);
    void MarkColsDirty();
    void ScheduleLayout();
    void EnsureLayout() const;
    void SyncNow();
    void ApplyRowSizes(int from);
    void ApplyColSizes();
    void SyncHeaders();
    void ApplyStretch();
    int LastShownCol() const;
    int AvailableWidthPx() const;
    std::pair<int, int> ColSpanPx(int col) const;
    int EffectiveColWidthPx(int col) const;
    // The twips a row needs for the texts of its shown columns col1..col2, one line at least.
    int RowTwipsForText(int row, int col1, int col2, double extraTwips) const;
    void MarkMergesDirty();
    void RequestRepaint();
    void FixCurrentCell(bool intoScrollableCells = false);
    void OnViewCurrentChanged(int modelRow, int modelCol);
    void CommitEdit(int row, int col, const QString& text);

    void HandleMouse(QWidget* source, QMouseEvent* event, MouseKind kind);
    QString DisplayText(int row, int col) const;
    QFont CellFont(int row, int col) const;
    Qt::Alignment QtAlignment(int row, int col, const QString& shown) const;
    QSize TextSize(int row, int col, int widthPx) const;
    void PaintCell(QPainter* painter, const QRect& rect, int row, int col, bool selected, bool current,
                   bool viewHasFocus) const;

    flex_detail::View* view_ = nullptr;
    flex_detail::Model* model_ = nullptr;
    flex_detail::Header* rowHeader_ = nullptr;  // the fixed row (horizontal header)
    flex_detail::Header* colHeader_ = nullptr;  // the fixed column (vertical header)

    std::vector<flex_detail::Row> rows_;
    std::vector<flex_detail::Column> cols_;
    std::vector<QString> fontNames_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int defaultRowHeight_ = -1;  // twips; -1: from the font
    int defaultColWidth_ = 960;  // twips
    int row_ = -1;
    int col_ = -1;
    QPoint mouse_{-1, -1};  // client coordinates of the last mouse event; (-1,-1): none
    bool mouseInside_ = false;
    bool clickArmed_ = false;
    bool extendLastCol_ = false;
    int stretchedCol_ = -1;
    bool wordWrap_ = false;
    FlexEdit editable_ = FlexEdit::None;
    FlexFocusRect focusRect_ = FlexFocusRect::Light;
    FlexHighLight highLight_ = FlexHighLight::Always;
    FlexMerge mergeCells_ = FlexMerge::Never;
    struct Span {
        int col, row, rows;
    };
    std::vector<Span> spans_;  // merges applied to the view, in grid coordinates
    bool mergesDirty_ = false;
    bool mergeUpdateQueued_ = false;
    bool repaintPending_ = false;
    int rowsDirtyFrom_ = INT_MAX;  // row sections from this grid row on need their sizes again
    bool colsDirty_ = false;
    bool layoutQueued_ = false;
    bool inLayout_ = false;
    QColor backColor_, foreColor_, backColorFixed_, foreColorFixed_, backColorBkg_, backColorSel_,
        foreColorSel_, gridColor_, gridColorFixed_;
    bool gridLines_ = true;
    FlexBorder border_ = FlexBorder::Flat;
};

}  // namespace tavelin
