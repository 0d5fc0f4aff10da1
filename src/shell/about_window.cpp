#include "shell/about_window.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>

#include "shell/order_form.h"
#include "toolkit/toolkit.h"

namespace qrv::shell {

namespace {

constexpr Color kWhite = Rgb(0xFF, 0xFF, 0xFF);

LabelButton* Label(QWidget* parent, const QString& text, int l, int t, int w, int h,
                   const char* face, double size, bool bold, bool underline, bool right) {
  auto* label = new LabelButton(text, parent);
  label->SetTransparent(kWhite);
  label->setFont(MakeFont(face, size, bold, false, underline));
  label->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  // Right-aligned texts end a little short of their edge: the picture starts just there.
  if (right) label->setContentsMargins(0, 0, Px(30), 0);
  Place(label, l, t, w, h);
  return label;
}

PageMetrics QtPageMetrics() {
  PageMetrics m;
  auto font = [](const PrintItem& item) {
    QFont f;
    f.setFamilies({MappedFace(item.Face), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(item.Size);
    f.setBold(item.Bold);
    return f;
  };
  // Measured at 72 points an inch: a point size is then a length in points.
  m.Width = [font](const PrintItem& item) {
    QFont f = font(item);
    f.setPixelSize(std::max(1, int(item.Size * 10)));
    return QFontMetricsF(f).horizontalAdvance(QString::fromStdString(item.Text)) / 720.0;
  };
  m.LineHeight = [font](const PrintItem& item) {
    QFont f = font(item);
    f.setPixelSize(std::max(1, int(item.Size * 10)));
    return QFontMetricsF(f).height() / 720.0;
  };
  return m;
}

}  // namespace

QImage AboutPicture(int side) {
  // A small calculator standing on a blue ground, its display reading 4.
  QImage image(side, side, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient sky(0, 0, 0, side);
  sky.setColorAt(0, QColor(0, 0, 0x60));
  sky.setColorAt(1, QColor(0, 0x40, 0x80));
  p.fillRect(image.rect(), sky);
  const double s = side / 100.0;
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5 * s));
  p.setBrush(QColor(0xC0, 0xC0, 0xC0));
  p.drawRoundedRect(QRectF(22 * s, 10 * s, 56 * s, 80 * s), 5 * s, 5 * s);
  p.setBrush(QColor(0x40, 0x40, 0x40));
  p.drawRect(QRectF(28 * s, 16 * s, 44 * s, 16 * s));
  // The digit 4 in green segments.
  p.setPen(QPen(QColor(64, 255, 64), 2.2 * s, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(56 * s, 19 * s), QPointF(55 * s, 24 * s));
  p.drawLine(QPointF(64 * s, 19 * s), QPointF(63 * s, 24 * s));
  p.drawLine(QPointF(55 * s, 24.5 * s), QPointF(63 * s, 24.5 * s));
  p.drawLine(QPointF(63 * s, 25 * s), QPointF(62 * s, 30 * s));
  p.setPen(QPen(QColor(0x10, 0x10, 0x10), 0.8 * s));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      p.setBrush(c == 3 ? QColor(0xFF, 0x40, 0x40) : QColor(0, 0, 0x40));
      p.drawRect(QRectF((29 + c * 11) * s, (38 + r * 12) * s, 8 * s, 8 * s));
    }
  return image;
}

AboutWindow::AboutWindow(Host* host, QWidget* parent)
    : QWidget(parent,
              FrameFlags(Qt::Dialog, Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)),
      host_(host) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("About Quorvance 4...");
  setFixedSize(TwipsRect(0, 0, 5052, 2928).size());
  RefuseMaximise(this);
  QPalette pal = ClassicPalette();
  pal.setColor(QPalette::Window, ToQColor(Rgb(0, 0, 0x40)));
  setPalette(pal);
  setAutoFillBackground(true);
  setFont(MakeFont("Arial", 7.8, true));

  auto* title = Label(this, "Quorvance 4", 120, 100, 2652, 252, "Arial", 10.8, true, false, true);
  title->SetColors(Rgb(0, 0, 0x40), kWhite);
  Label(this, QStringLiteral("Version %1, \u00A9 2026\nVelmora Software Works").arg(QRV_VERSION),
        600, 348, 2292, 384, "Arial", 7.8, true, false, true);
  Label(this, "Tested by the Velmora lab", 1200, 760, 1572, 132, "Small Fonts", 6, false, false,
        true);
  Label(this,
        "Quorvance 4 may be copied and shared freely.\nIts complete source code is yours by mail "
        "for:",
        360, 960, 2412, 372, "Small Fonts", 6, false, false, false);
  Label(this, "$25.00", 360, 1320, 852, 252, "Arial", 9.6, true, false, false);
  Label(this, "+   5.00                                   ", 360, 1560, 2412, 252, "Arial", 9.6,
        true, true, false);
  Label(this, "$30.00", 360, 1800, 852, 252, "Arial", 9.6, true, false, false);
  Label(this, "shipping and handling", 1320, 1800, 1332, 252, "Small Fonts", 6, false, false, true);

  auto* image = new QLabel(this);
  image->setScaledContents(true);
  Place(image, 2880, 120, 2000, 2000);
  image->setPixmap(QPixmap::fromImage(AboutPicture(std::max(64, image->width()))));

  auto* panel2 = new Panel3D(this);
  panel2->SetFace(Rgb(0xC0, 0xC0, 0xC0));
  Place(panel2, 360, 2280, 2000, 400);
  printOrder_ = new Button3D("Print Order Form", panel2);
  printOrder_->SetFace(Rgb(0xC0, 0x00, 0xC0));
  printOrder_->setFont(MakeFont("Arial", 9.6, true));
  Place(printOrder_, 48, 48, 1908, 300);

  auto* panel1 = new Panel3D(this);
  panel1->SetFace(Rgb(0xC0, 0xC0, 0xC0));
  Place(panel1, 2880, 2280, 2000, 400);
  aboutOut_ = new Button3D("OK", panel1);
  aboutOut_->setFont(MakeFont("Arial", 9.6, true));
  Place(aboutOut_, 48, 48, 1908, 300);

  connect(printOrder_, &QAbstractButton::clicked, this, [this] { PrintOrderClick(); });
  connect(aboutOut_, &QAbstractButton::clicked, this, [this] { AboutOutClick(); });
  // From the keyboard Enter is OK, not a printed form, and Escape closes the window too.
  aboutOut_->setFocus();
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { AboutOutClick(); });

  // Roughly centred: the left edge half a screen less 2600 twips in, the top 1650 above the
  // middle.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const long long w = std::llround(Twips(area.width())), h = std::llround(Twips(area.height()));
  move(area.left() + Px(double(w / 2 - 2600)), area.top() + Px(double(h / 2 - 1650)));
}

void AboutWindow::PrintOrderClick() {
  if (host_) host_->PrintPage(OrderForm(QtPageMetrics()));
}

void AboutWindow::AboutOutClick() {
  close();
}

AboutWindow* ShowAboutWindow(QWidget* parent, Host* host) {
  static QPointer<AboutWindow> open;
  if (!open) open = new AboutWindow(host, parent);
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

}  // namespace qrv::shell
