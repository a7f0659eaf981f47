/*
 * Shows a string grid as a Qt table whose headings are the grid's own row 0 and column 0. The
 * model reads cells straight from the grid and keeps only a row count; an edit goes from the
 * delegate's line editor through setData into the grid, and the grid's observer turns changes into
 * Qt's signals. The view fixes the pixel layout and, through one event filter, paints the corner
 * cell and lets the user drag the heading column wider.
 */
#include "app/qt/grid_view.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

#include "app/qt/look.h"
#include "app/qt/sjis_validator.h"

namespace tunaro_qt {
namespace {

constexpr int fixed_column_width = 40;
constexpr int title_column_width = 869;
// Also the height of the horizontal header, so that the heading row matches the rows below it.
constexpr int row_height = 15;
// How close to the heading column's right edge a press starts a resize.
constexpr int grip = 3;

class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(option.font);
    // As a child of the editor, the validator is found again in setEditorData and is destroyed
    // with the editor.
    editor->setValidator(new SjisValidator(editor));
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* line = static_cast<QLineEdit*>(editor);
    // The replacement characters already in the cell set how many the validator allows: a text
    // showing two of them allows two.
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* validator = dynamic_cast<SjisValidator*>(line->findChild<QValidator*>()))
      validator->set_allowed_replacements(static_cast<int>(text.count(QChar(u'\uFFFD'))));
    line->setText(text);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
  }
};

}  // namespace

GridModel::GridModel(toolkit::StringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      shown_rows_(grid.shown_rows()) {
  // The callback holds this model's address, so the destructor has to take it out of the grid
  // again.
  grid_.set_observer([this](int col, int row) { changed(col, row); });
}

GridModel::~GridModel() { grid_.set_observer(nullptr); }

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  // The heading column is not counted: model column 0 is grid column 1, and likewise for rows. A
  // table's cells have no children, hence 0 under a valid parent.
  return parent.isValid() ? 0 : grid_.col_count() - 1;
}

QString GridModel::shown(int col, int row) const { return tunaro_qt::shown(grid_.cell(col, row)); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return shown(index.column() + 1, index.row() + 1);
}

// The new text is converted against the cell's present bytes; when that gives no result the cell
// stays as it was and the edit is refused. dataChanged is not emitted here but in changed(), the
// grid's observer.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const auto bytes =
      toolkit::ShownText(grid_.cell(index.column() + 1, index.row() + 1)).after_edit(value.toString().toStdU16String());
  if (!bytes) return false;
  grid_.set_cell(index.column() + 1, index.row() + 1, *bytes);
  return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  return orientation == Qt::Horizontal ? shown(section + 1, 0) : shown(0, section + 1);
}

// Takes grid coordinates, headings included, and tells the view what to redraw. New rows are
// announced first, so that a cell in one of them is already part of the model when its own change
// is reported.
void GridModel::changed(int col, int row) {
  if (grid_.shown_rows() > shown_rows_) {
    // Qt wants the inclusive range before rowCount() changes: going from 20 to 23 shown rows
    // announces rows 20 to 22.
    beginInsertRows({}, shown_rows_, grid_.shown_rows() - 1);
    shown_rows_ = grid_.shown_rows();
    endInsertRows();
  }
  // A row equal to shown_rows_ is still on screen, because grid row 0 is the heading.
  if (col < 0 || row < 0 || col >= grid_.col_count() || row > shown_rows_) return;
  if (row == 0 && col == 0) {
    if (corner_changed_) corner_changed_();
  } else if (row == 0) {
    emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
  } else if (col == 0) {
    emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
  } else {
    const QModelIndex at = index(row - 1, col - 1);
    emit dataChanged(at, at);
  }
}

GridView::GridView(toolkit::StringGrid& grid, QWidget* parent) : QTableView(parent), model_(new GridModel(grid, this)) {
  setModel(model_);
  setItemDelegate(new CellDelegate(this));
  setFont(fixed_font());
  horizontalHeader()->setFont(fixed_font());
  verticalHeader()->setFont(fixed_font());

  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    // Qt's default minimum depends on the style and font and could be more than the 15-pixel rows.
    header->setMinimumSectionSize(1);
  }
  horizontalHeader()->setFixedHeight(row_height);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(false);
  // The section exists only once the model is set, so this has to follow setModel().
  horizontalHeader()->resizeSection(0, title_column_width);
  verticalHeader()->setFixedWidth(fixed_column_width);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(row_height);
  // A header's mouse events arrive at its viewport, so the filter goes there. Tracking brings
  // moves with no button held, which the resize cursor needs.
  verticalHeader()->viewport()->installEventFilter(this);
  verticalHeader()->viewport()->setMouseTracking(true);

  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // The edit key is the form's (app::grid_keys), opened through edit_current.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::AnyKeyPressed);
  // Tab leaves the grid for the next control, as in every other field.
  setTabKeyNavigation(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setWordWrap(false);
  setCornerButtonEnabled(false);

  // QTableView creates the corner button itself and gives no accessor for it, so it is looked up
  // by type.
  corner_ = findChild<QAbstractButton*>();
  if (corner_) {
    corner_->installEventFilter(this);
    model_->on_corner_changed([this] { corner_->update(); });
  }
}

// Commits before closing, because closing with NoHint does not save the text. The commit runs
// through the delegate's setModelData into GridModel::setData. Does nothing when no cell is being
// edited.
void GridView::commit_edit() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

// AllEditTriggers opens the editor whichever triggers the view is set to; an invalid current index
// gives false.
bool GridView::edit_current() { return edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr); }

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    paint_corner(corner_);
    return true;
  }
  // The heading column lives in the vertical header, which Qt does not let the user
  // widen; dragging its right edge does it here, as for the title column.
  if (watched == verticalHeader()->viewport()) {
    auto* header = verticalHeader();
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int x = mouse->position().toPoint().x();
        if (mouse->button() == Qt::LeftButton && x >= header->width() - grip) {
          dragging_ = true;
          // Keeps the edge at the same distance from the pointer: a press at 38 in a 40-pixel
          // header stores 2, and a move to 60 then makes it 62 wide.
          drag_offset_ = header->width() - x;
          return true;
        }
        break;
      }
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int x = mouse->position().toPoint().x();
        if (dragging_) {
          // The lower limit of 4 pixels leaves an edge that can be gripped again.
          header->setFixedWidth(std::max(grip + 1, x + drag_offset_));
          return true;
        }
        header->viewport()->setCursor(x >= header->width() - grip ? Qt::SplitHCursor : Qt::ArrowCursor);
        break;
      }
      case QEvent::MouseButtonRelease:
        // Only the release that ends a drag is consumed; others go on to the header.
        if (dragging_) {
          dragging_ = false;
          return true;
        }
        break;
      default:
        break;
    }
  }
  return QTableView::eventFilter(watched, event);
}

// Draws cell (0, 0) as a header section, with the horizontal header's font and alignment, so that
// it looks like the headings beside it.
void GridView::paint_corner(QWidget* corner) {
  QStyleOptionHeader option;
  option.initFrom(corner);
  // The corner button is disabled so that a click selects nothing; its heading is not.
  option.palette.setCurrentColorGroup(QPalette::Active);
  option.state = QStyle::State_Enabled | QStyle::State_Raised | QStyle::State_Horizontal;
  option.rect = corner->rect();
  option.position = QStyleOptionHeader::OnlyOneSection;
  option.text = model_->shown(0, 0);
  option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  option.fontMetrics = QFontMetrics(horizontalHeader()->font());
  QPainter painter(corner);
  painter.setFont(horizontalHeader()->font());
  style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

}  // namespace tunaro_qt
