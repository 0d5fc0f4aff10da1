// About: the program's name, version and makers, and the printed order form for its source code.
#pragma once

#include <QWidget>

#include "base/host.h"

namespace qrv::shell {

class Button3D;

class AboutWindow : public QWidget {
  Q_OBJECT
 public:
  AboutWindow(Host* host, QWidget* parent = nullptr);

  // PrintOrder: the order form on the default printer; the window stays open.
  void PrintOrderClick();
  // AboutOut: unloads the window.
  void AboutOutClick();

  Button3D* PrintOrder() { return printOrder_; }
  Button3D* AboutOut() { return aboutOut_; }

 private:
  Host* host_;
  Button3D* printOrder_ = nullptr;
  Button3D* aboutOut_ = nullptr;
};

// Loads the about window and shows it without waiting (an open one is brought to the front).
AboutWindow* ShowAboutWindow(QWidget* parent, Host* host);

// The picture of the about window.
QImage AboutPicture(int side);

}  // namespace qrv::shell
