// The yardstick of the start-up timing: a plain Qt window with a few dozen buttons, as light as
// a Qt Widgets program with a keypad can be.
#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Minimal Window");
  auto* grid = new QGridLayout(&window);
  for (int i = 0; i < 48; ++i)
    grid->addWidget(new QPushButton(QString::number(i), &window), i / 8, i % 8);
  window.show();
  return app.exec();
}
