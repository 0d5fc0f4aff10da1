// The spin button: a pair of arrows that raise an up and a down event; it holds no value.
#pragma once

#include <QWidget>

namespace qrv::shell {

class SpinButton : public QWidget {
  Q_OBJECT
 public:
  // Horizontal: left arrow down, right arrow up. Vertical: upper arrow up, lower arrow down.
  // Tab reaches it (a click leaves the focus where it was); the arrow keys spin it.
  explicit SpinButton(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

 signals:
  void spinUp();
  void spinDown();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  QRect Half(bool up) const;
  Qt::Orientation orientation_;
  int pressed_ = 0;  // 1 up, -1 down
};

}  // namespace qrv::shell
