#include "toolkit/choice_list.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>

namespace qrv::shell {

ChoiceList::ChoiceList(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // No completion while typing: what the field shows is the name a Save or an Add takes.
  setCompleter(nullptr);
  QLineEdit* field = lineEdit();
  // The combo box would take a typed text that spells an item as a choice of that item when
  // editing ends or Enter is pressed: these keys are this list's to handle.
  disconnect(field, &QLineEdit::editingFinished, this, nullptr);
  disconnect(field, &QLineEdit::returnPressed, this, nullptr);
  field->installEventFilter(this);
  connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
    browsed_ = false;
    emit edited(text);
  });
  // Only the open list's own choice is a choice: the combo box reports it as an activation
  // once nothing else does.
  connect(this, &QComboBox::activated, this, &ChoiceList::Choose);
  // Installed after the popup's own filter, so this one sees the open list's keys first.
  view()->installEventFilter(this);
}

void ChoiceList::Choose(int index) {
  browsed_ = false;
  if (index >= 0 && index < count()) emit chosen(index);
}

void ChoiceList::Browse(int step) {
  if (count() == 0) return;
  // The arrows stop at either end.
  const int at = std::clamp(currentIndex() < 0 ? 0 : currentIndex() + step, 0, count() - 1);
  setCurrentIndex(at);
  setEditText(itemText(at));
  browsed_ = true;
  emit edited(itemText(at));
}

bool ChoiceList::ClosedListKey(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods =
      e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (mods != Qt::NoModifier) return false;  // Alt+Down opens the list, as the combo box does
  switch (e->key()) {
    case Qt::Key_Up:
      Browse(-1);
      return true;
    case Qt::Key_Down:
      Browse(+1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (browsed_) Choose(currentIndex());
      return true;  // a typed name is no choice
    case Qt::Key_Space:
      if (!browsed_) return false;  // a name has spaces
      Choose(currentIndex());
      return true;
    default:
      return false;
  }
}

bool ChoiceList::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (watched == lineEdit()) return ClosedListKey(key);
    // Space on an item of the open list chooses it, as Enter does.
    if (watched == view() && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
      const QModelIndex at = view()->currentIndex();
      if (at.isValid() && (at.flags() & Qt::ItemIsEnabled)) {
        hidePopup();
        setCurrentIndex(at.row());
        Choose(at.row());
      }
      return true;
    }
  }
  return QComboBox::eventFilter(watched, e);
}

void ChoiceList::keyPressEvent(QKeyEvent* e) {
  if (!ClosedListKey(e)) QComboBox::keyPressEvent(e);
}

void ChoiceList::wheelEvent(QWheelEvent* e) {
  // The wheel scrolls whatever is under the list; it chooses nothing.
  e->ignore();
}

}  // namespace qrv::shell
