// An editable drop-down list whose items are chosen only on purpose. A name typed into its
// field stays typed text even when it spells an item, and leaving the field chooses nothing;
// the arrow keys on the closed list show the items one after another without choosing them.
// A choice is a click on an item of the open list, Enter or Space on an item of the open
// list, or Enter or Space on the closed list while it shows an item the arrows brought.
#pragma once

#include <QComboBox>

namespace qrv::shell {

class ChoiceList : public QComboBox {
  Q_OBJECT
 public:
  explicit ChoiceList(QWidget* parent = nullptr);

 signals:
  // The user chose item `index`.
  void chosen(int index);
  // The field's text changed by the user's typing or by the arrows' browsing.
  void edited(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  // The list's own handling of a key on the closed list; true when the key was taken.
  bool ClosedListKey(QKeyEvent* e);
  void Browse(int step);
  void Choose(int index);
  bool browsed_ = false;  // the field shows the item the arrows brought, untouched
};

}  // namespace qrv::shell
