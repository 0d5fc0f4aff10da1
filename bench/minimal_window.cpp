// The yardstick of the start-up timing: a plain Qt window with a few dozen buttons, as light as
// a Qt Widgets program with a keypad can be. Its first button opens a second such window, built
// when it is clicked: the yardstick of a window's first opening.
#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QWidget>

namespace {

QWidget* NewWindow(const char* title) {
  auto* window = new QWidget;
  window->setWindowTitle(title);
  auto* grid = new QGridLayout(window);
  for (int i = 0; i < 48; ++i)
    grid->addWidget(new QPushButton(QString::number(i), window), i / 8, i % 8);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget* window = NewWindow("Minimal Window");
  auto* open = window->findChild<QPushButton*>();
  QObject::connect(open, &QPushButton::clicked, [] { NewWindow("Minimal Second")->show(); });
  window->show();
  return app.exec();
}
