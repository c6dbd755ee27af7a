// The inner parts of FlexGrid: table model, view, fixed-row and fixed-column headers, delegate.
#include <QAbstractButton>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>

#include "platform/flex_grid_internal.h"
#include "platform/text_boxes.h"

namespace tavelin::flex_detail {

// ---- Model ----------------------------------------------------------------------------------

int Model::rowCount(const QModelIndex& parent) const {
    // The model covers only the scrolling cells, so model row 0 is grid row FixedRows() and the
    // headers paint the fixed cells; with 1 fixed row and 11 rows in all, the model has 10 rows.
    return parent.isValid() ? 0 : grid_->Rows() - grid_->FixedRows();
}

int Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_->Cols() - grid_->FixedCols();
}

QVariant Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    // Model indexes are turned back into grid coordinates by adding the fixed counts, as every
    // method here does.
    const int row = index.row() + grid_->FixedRows(), col = index.column() + grid_->FixedCols();
    // Display shows the grid's display text while an editor receives the stored text; other roles
    // stay empty, since colours and fonts come from PaintCell through the delegate.
    if (role == Qt::DisplayRole) return grid_->DisplayText(row, col);
    if (role == Qt::EditRole) return grid_->Text(row, col);
    return QVariant();
}

bool Model::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // Edits reach the grid only through CommitEdit at grid coordinates, and every valid edit
    // reports success.
    grid_->CommitEdit(index.row() + grid_->FixedRows(), index.column() + grid_->FixedCols(), value.toString());
    return true;
}

Qt::ItemFlags Model::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Every valid cell is selectable, and all of them become editable together whenever the grid's
    // edit mode is anything but None.
    if (grid_->Editable() != FlexEdit::None) flags |= Qt::ItemIsEditable;
    return flags;
}

// ---- Header ---------------------------------------------------------------------------------

Header::Header(Qt::Orientation orientation, FlexGrid* grid) : QHeaderView(orientation, grid), grid_(grid) {
    // The header takes no clicks, highlights or resizes of its own; mouse tracking lets the grid
    // see moves with no button held.
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(0);
    setSectionResizeMode(QHeaderView::Fixed);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

QSize Header::sizeHint() const {
    // Only the first fixed row or column sets the header's thickness, and a grid with none of them
    // gets a header of zero thickness.
    if (orientation() == Qt::Horizontal)
        return QSize(length(), grid_->FixedRows() > 0 ? grid_->RowHeightPx(0) : 0);
    return QSize(grid_->FixedCols() > 0 ? grid_->ColWidthPx(0) : 0, length());
}

void Header::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, grid_->BackColorBkg());
    const bool horizontal = orientation() == Qt::Horizontal;
    const int first = horizontal ? area.left() : area.top();
    const int last = horizontal ? area.right() : area.bottom();
    // Sections are walked in visual order from the first one touching the dirty area (or from 0
    // when none is found), skipping hidden ones and those ending before it, until one starts after
    // it.
    int visual = visualIndexAt(first);
    if (visual < 0) visual = 0;
    for (; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical)) continue;
        const int pos = sectionViewportPosition(logical);
        if (pos > last) break;
        const int size = sectionSize(logical);
        if (pos + size <= first) continue;
        const QRect rect = horizontal ? QRect(pos, 0, size, viewport()->height())
                                      : QRect(0, pos, viewport()->width(), size);
        // Each section is drawn as grid row 0 (horizontal) or grid column 0 (vertical), shifted by
        // the fixed counts along the header, so only the first fixed row and column are shown.
        const int row = horizontal ? 0 : logical + grid_->FixedRows();
        const int col = horizontal ? logical + grid_->FixedCols() : 0;
        grid_->PaintCell(&painter, rect, row, col, false, false, false);
    }
}

void Header::mousePressEvent(QMouseEvent* event) {
    // The base QHeaderView handler is never called, so presses, releases, double clicks and moves
    // go only to the grid.
    grid_->HandleMouse(viewport(), event, FlexGrid::MouseKind::Press);
    event->accept();
}

void Header::mouseReleaseEvent(QMouseEvent* event) {
    grid_->HandleMouse(viewport(), event, FlexGrid::MouseKind::Release);
    event->accept();
}

void Header::mouseDoubleClickEvent(QMouseEvent* event) {
    grid_->HandleMouse(viewport(), event, FlexGrid::MouseKind::DoubleClick);
    event->accept();
}

void Header::mouseMoveEvent(QMouseEvent* event) {
    grid_->HandleMouse(viewport(), event, FlexGrid::MouseKind::Move);
    event->accept();
}

// ---- View -----------------------------------------------------------------------------------

View::View(FlexGrid* grid) : QTableView(grid), grid_(grid) {
    setHorizontalHeader(new Header(Qt::Horizontal, grid));
    setVerticalHeader(new Header(Qt::Vertical, grid));
    setItemDelegate(new Delegate(grid));
    setModel(grid->model_);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The view opens no editor by itself, and ScrollPerItem scrolls by whole rows and columns.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The table view's direct child buttons are filtered and corner_ keeps the last one found, so
    // the corner's painting and mouse input go to the grid.
    for (QAbstractButton* button : findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        corner_ = button;  // the corner button: the top-left fixed cell
        corner_->installEventFilter(this);
        corner_->setMouseTracking(true);
    }
}

bool View::eventFilter(QObject* watched, QEvent* event) {
    if (watched != corner_) return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(corner_);
        // The corner is painted as grid cell (0, 0), and returning true keeps the button from
        // painting or clicking by itself; events not listed go on to the button.
        grid_->PaintCell(&painter, corner_->rect(), 0, 0, false, false, false);
        return true;
    }
    case QEvent::MouseButtonPress:
        grid_->HandleMouse(corner_, static_cast<QMouseEvent*>(event), FlexGrid::MouseKind::Press);
        return true;
    case QEvent::MouseButtonRelease:
        grid_->HandleMouse(corner_, static_cast<QMouseEvent*>(event), FlexGrid::MouseKind::Release);
        return true;
    case QEvent::MouseButtonDblClick:
        grid_->HandleMouse(corner_, static_cast<QMouseEvent*>(event), FlexGrid::MouseKind::DoubleClick);
        return true;
    case QEvent::MouseMove:
        grid_->HandleMouse(corner_, static_cast<QMouseEvent*>(event), FlexGrid::MouseKind::Move);
        return true;
    default:
        return false;
    }
}

// Only the left button moves the current cell and the selection, as in the original control;
// the others are reported and go no further.
void View::mousePressEvent(QMouseEvent* event) {
    // When the handler destroys this view, the guard turns into an early return instead of passing
    // the event on to a destroyed base class.
    const QPointer<View> alive(this);  // a handler may close the screen that owns the grid
    grid_->HandleMouse(viewport(), event, FlexGrid::MouseKind::Press);
    if (!alive) return;
    if (event->button() == Qt::LeftButton)
        QTableView::mousePressEvent(event);
    else
        event->accept();
}

void View::mouseReleaseEvent(QMouseEvent* event) {
    const QPointer<View> alive(this);
    grid_->HandleMouse(viewport(), event, FlexGrid::MouseKind::Release);
    if (!alive) return;
    if (event->button() == Qt::LeftButton)
        QTableView::mouseReleaseEvent(event);
    else
        event->accept();
}

void View::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointer<View> alive(this);
    grid_->HandleMouse(viewport(), event, FlexGrid::MouseKind::DoubleClick);
    if (!alive) return;
    if (event->button() == Qt::LeftButton)
        QTableView::mouseDoubleClickEvent(event);
    else
        event->accept();
}

void View::mouseMoveEvent(QMouseEvent* event) {
    const QPointer<View> alive(this);
    grid_->HandleMouse(viewport(), event, FlexGrid::MouseKind::Move);
    // Moves reach the base for every button, so hovering and drag selection keep working.
    if (alive) QTableView::mouseMoveEvent(event);
}

void View::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // An invalid current index is not reported to the grid.
    if (current.isValid()) grid_->OnViewCurrentChanged(current.row(), current.column());
}

void View::updateGeometries() {
    QTableView::updateGeometries();
    // The stretch is applied after the base has laid out the headers and scroll bars.
    grid_->ApplyStretch();
}

bool View::viewportEvent(QEvent* event) {
    // The grid's repaintPending_ flag is cleared whenever the viewport paints.
    if (event->type() == QEvent::Paint) grid_->repaintPending_ = false;
    return QTableView::viewportEvent(event);
}

void View::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The repaint is needed because Delegate::paint passes the view's focus to PaintCell, so the
    // current cell is drawn differently with and without focus.
    viewport()->update();
}

void View::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

// ---- Delegate -------------------------------------------------------------------------------

void Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int row = index.row() + grid_->FixedRows(), col = index.column() + grid_->FixedCols();
    const bool selected = option.state & QStyle::State_Selected;
    // The current cell is compared in grid coordinates, so a cell counts as current only when it
    // matches both Row() and Col().
    const bool current = row == grid_->Row() && col == grid_->Col();
    grid_->PaintCell(painter, option.rect, row, col, selected, current, grid_->view_->hasFocus());
}

QWidget* Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int row = index.row() + grid_->FixedRows(), col = index.column() + grid_->FixedCols();
    const QString list = grid_->ColComboList(col);
    if (!list.isEmpty()) {
        // A combo list holds items separated by "|", and a leading "|" makes the box typed
        // (editable) and drops the empty first item: "|A|B" gives an editable box with A and B,
        // while "A|B" gives a fixed drop-down with A and B.
        const bool typed = list.startsWith(u'|');
        QStringList items = list.split(u'|');
        if (typed) items.removeFirst();
        auto* combo = new QComboBox(parent);
        if (typed) MakeEditable(combo);
        combo->addItems(items);
        combo->setFont(grid_->CellFont(row, col));
        return combo;
    }
    // With no combo list, the editor is a frameless LineBox in the cell's font.
    auto* edit = new LineBox(parent);
    edit->setFrame(false);
    edit->setFont(grid_->CellFont(row, col));
    return edit;
}

void Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.model()->data(index, Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A fixed-list combo whose text is not among its items gets index -1 from findText and so
        // shows no item.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
    }
}

void Delegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    // Whatever the editor, its text goes through the model's EditRole, which forwards it to
    // CommitEdit.
    model->setData(index, text, Qt::EditRole);
}

}  // namespace tavelin::flex_detail
