// Push buttons: the classic push button and the bevelled 3-D push button. Both paint their own
// face colour and caption, so a key looks the same on every desktop style.
#pragma once

#include <QAbstractButton>
#include <functional>

#include "base/canvas.h"

class QKeyEvent;

namespace qrv::shell {

class PushButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit PushButton(const QString& caption = {}, QWidget* parent = nullptr);

  void SetFace(Color face);
  Color Face() const { return face_; }
  // Without an explicit text colour the caption is black or white, whichever reads on the face.
  void SetTextColor(Color c);
  void SetDefault(bool isDefault);
  bool IsDefault() const { return default_; }

  // When set, every key press that reaches the button goes here and the button never clicks
  // from the keyboard by itself (the handler decides what Space and Enter do). Without it Space
  // and Enter press the button.
  std::function<void(QKeyEvent*)> KeyHandler;

  QSize sizeHint() const override;

 signals:
  void doubleClicked();
  // Any mouse button pressed on the button: 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl,
  // 4 Alt.
  void mouseButtonPressed(int button, int shift);

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  virtual int BevelRings() const;

  Color face_ = Rgb(192, 192, 192);
  Color text_ = Rgb(0, 0, 0);
  bool textSet_ = false;
  bool default_ = false;
};

// The 3-D push button: a wider bevel.
class Button3D : public PushButton {
  Q_OBJECT
 public:
  explicit Button3D(const QString& caption = {}, QWidget* parent = nullptr);

 protected:
  int BevelRings() const override;
};

// Return or the keypad's Enter, without Ctrl, Alt or Meta.
bool IsEnterKey(const QKeyEvent* e);

}  // namespace qrv::shell
