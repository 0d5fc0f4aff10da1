// The 3-D check box and 3-D option button: a sunken indicator and a caption on the parent's
// face (they paint no background of their own).
#pragma once

#include <QAbstractButton>

#include "base/canvas.h"

namespace qrv::shell {

class Check3D : public QAbstractButton {
  Q_OBJECT
 public:
  explicit Check3D(const QString& caption = {}, QWidget* parent = nullptr);
  void SetTextColor(Color c);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent*) override;  // Enter checks as Space does
  virtual void PaintIndicator(QPainter& p, const QRect& box);
  Color text_ = Rgb(0, 0, 0);
};

// One of a group: the option buttons with one parent are exclusive.
class Option3D : public Check3D {
  Q_OBJECT
 public:
  explicit Option3D(const QString& caption = {}, QWidget* parent = nullptr);

 protected:
  void PaintIndicator(QPainter& p, const QRect& box) override;
};

}  // namespace qrv::shell
