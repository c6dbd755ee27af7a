// Inner parts of FlexGrid: its data per row and column, the table model over it, the table view,
// the headers that show the fixed row and column, and the delegate that paints and edits cells.
// Only flex_grid*.cpp include this file.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/flex_grid.h"

namespace tavelin::flex_detail {

// One cell's own format; `set` says which fields it has.
struct CellFormat {
    enum : std::uint16_t {
        kBack = 1 << 0,
        kFore = 1 << 1,
        kFontName = 1 << 2,
        kFontSize = 1 << 3,
        kBold = 1 << 4,
        kItalic = 1 << 5,
        kUnderline = 1 << 6,
        kStrike = 1 << 7,
        kAlign = 1 << 8,
    };
    std::uint16_t set = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::int8_t align = 0;
    std::int16_t fontName = 0;  // index into FlexGrid::fontNames_
    float fontSize = 0;
    QRgb back = 0;
    QRgb fore = 0;
};

struct Row {
    std::vector<QString> text;
    // Null until a cell of the row has a format; then as long as the last cell that has one.
    std::unique_ptr<std::vector<CellFormat>> formats;
    int height = -1;                                   // twips; -1: the grid's default
    bool hidden = false;
};

struct Column {
    int width = -1;  // twips; -1: the grid's default
    bool hidden = false;
    FlexAlign align = FlexAlign::General;
    QString format;
    QString comboList;
    bool merge = false;
};

// The scrollable part of the grid as a table: model row r is grid row r + FixedRows(),
// model column c grid column c + FixedCols(). Painting never goes through data().
class Model : public QAbstractTableModel {
public:
    explicit Model(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

private:
    FlexGrid* grid_;
};

// A header that shows the fixed row (horizontal) or the fixed column (vertical) as grid cells
// and reports mouse events to the grid instead of resizing or selecting sections.
class Header : public QHeaderView {
public:
    Header(Qt::Orientation orientation, FlexGrid* grid);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    FlexGrid* grid_;
};

class View : public QTableView {
public:
    explicit View(FlexGrid* grid);
    // Paints the top-left fixed cell on the view's corner button and takes its mouse events.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Relayout() { updateGeometries(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    FlexGrid* grid_;
    QWidget* corner_ = nullptr;
};

class Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    FlexGrid* grid_;
};

}  // namespace tavelin::flex_detail
