#pragma once
// StringGrid1 on screen: row 0 in the horizontal header, column 0 in the vertical header,
// cell (0, 0) on the corner, the title cells in the body; the rows the grid says to show
// (toolkit::StringGrid::shown_rows).

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

#include "toolkit/string_grid.h"

namespace tunaro_qt {

class GridModel : public QAbstractTableModel {
 public:
  // Unbinds itself when destroyed; the grid must outlive it.
  GridModel(toolkit::StringGrid& grid, QObject* parent);
  ~GridModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The text of any cell, the fixed ones included, as shown.
  QString shown(int col, int row) const;
  // Cell (0, 0) has no place in a model: whoever draws it hears of its changes here.
  void on_corner_changed(std::function<void()> changed) { corner_changed_ = std::move(changed); }

 private:
  void changed(int col, int row);

  toolkit::StringGrid& grid_;
  int shown_rows_;  // below the heading row
  std::function<void()> corner_changed_;
};

// Q_OBJECT: the window finds its grid with findChild, which Qt 6.8 allows only for classes
// that have their own meta-object.
class GridView : public QTableView {
  Q_OBJECT

 public:
  GridView(toolkit::StringGrid& grid, QWidget* parent);

  // Takes the text of a cell being edited into the grid and closes its editor.
  void commit_edit();
  // Opens the editor on the current cell; false when there is none to edit.
  bool edit_current();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paint_corner(QWidget* corner);

  GridModel* model_;
  QWidget* corner_ = nullptr;
  bool dragging_ = false;  // the heading column's right edge
  int drag_offset_ = 0;
};

}  // namespace tunaro_qt
