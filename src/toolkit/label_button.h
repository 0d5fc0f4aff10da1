// A label that can be clicked: a caption drawn on its own colour, or transparent over its parent.
#pragma once

#include <QLabel>

#include "base/canvas.h"

namespace qrv::shell {

class LabelButton : public QLabel {
  Q_OBJECT
 public:
  explicit LabelButton(const QString& caption = {}, QWidget* parent = nullptr);
  void SetColors(Color back, Color text);
  // Transparent: only the caption is drawn; the parent shows through.
  void SetTransparent(Color text);
  // A label that works as a button: Tab reaches it, Space or Enter presses it, a reader calls
  // it a button.
  void SetPressable();

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  bool pressed_ = false;
};

}  // namespace qrv::shell
