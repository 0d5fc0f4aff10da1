// The bevelled 3-D panel: a container with a face colour and an optional caption that can
// itself be clicked.
#pragma once

#include <QWidget>

#include "base/canvas.h"

namespace qrv::shell {

class Panel3D : public QWidget {
  Q_OBJECT
 public:
  explicit Panel3D(QWidget* parent = nullptr);

  void SetFace(Color face);
  Color Face() const { return face_; }
  void SetCaption(const QString& caption, Qt::Alignment align = Qt::AlignCenter);
  QString Caption() const { return caption_; }
  void SetCaptionColor(Color c);
  // Bevel rings in pixels (before the zoom); 0 draws a flat face.
  void SetBevel(int outer, bool sunken = false);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  // A panel that Tab reaches (a focus policy given) is pressed by Space or Enter.
  void keyPressEvent(QKeyEvent*) override;

 private:
  Color face_ = Rgb(192, 192, 192);
  Color captionColor_ = Rgb(0, 0, 0);
  QString caption_;
  Qt::Alignment align_ = Qt::AlignCenter;
  int bevel_ = 1;
  bool sunken_ = false;
  bool pressed_ = false;
};

}  // namespace qrv::shell
