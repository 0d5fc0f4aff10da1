/*
 * Shows the program's credits and source code offer in a dialog of fixed size, and sends the order
 * form to the host for printing. ShowAboutWindow builds the window or brings the open one forward.
 * The constructor turns a table of controls, placed in twips, into widgets, paints the picture in
 * code and ties the two buttons to their handlers. The order form gets its text measurements from
 * Qt fonts through QtPageMetrics.
 */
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

using K = ControlEntry::Kind;
constexpr Color kAboutBack = Rgb(0, 0, 0x40);
constexpr Color kGrey = Rgb(0xC0, 0xC0, 0xC0);
constexpr auto kRight = Qt::AlignRight;

// The constructor fetches Picture, PrintOrder and AboutOut by Key and casts them unchecked, so a
// change of Key or What here needs a matching change there. Both buttons sit at 48, 48 because
// their places count from the panel named in In.
const ControlEntry kAboutControls[] = {
    {K::Caption, "Title", 120, 100, 2652, 252, "Quorvance 4", kAboutBack, kWhite, kRight,
     "Arial", 10.8, true},
    {K::Caption, "Version", 600, 348, 2292, 384,
     "Version " QRV_VERSION ", \u00A9 2026\nVelmora Software Works", 0, kWhite, kRight, "Arial",
     7.8, true},
    {K::Caption, "Tested", 1200, 760, 1572, 132, "Tested by the Velmora lab", 0, kWhite, kRight,
     "Small Fonts", 6},
    {K::Caption, "Offer", 360, 960, 2412, 372,
     "Quorvance 4 may be copied and shared freely.\nIts complete source code is yours by mail "
     "for:",
     0, kWhite, Qt::AlignLeft, "Small Fonts", 6},
    {K::Caption, "Price", 360, 1320, 852, 252, "$25.00", 0, kWhite, Qt::AlignLeft, "Arial", 9.6,
     true},
    {.What = K::Caption, .Key = "Shipping", .Left = 360, .Top = 1560, .Width = 2412,
     .Height = 252, .Caption = "+   5.00                                   ", .Text = kWhite,
     .Font = "Arial", .Size = 9.6, .Bold = true, .Underline = true},
    {K::Caption, "Total", 360, 1800, 852, 252, "$30.00", 0, kWhite, Qt::AlignLeft, "Arial", 9.6,
     true},
    {K::Caption, "ShippingName", 1320, 1800, 1332, 252, "shipping and handling", 0, kWhite,
     kRight, "Small Fonts", 6},
    {K::Image, "Picture", 2880, 120, 2000, 2000},
    {K::Panel, "PrintPanel", 360, 2280, 2000, 400, "", kGrey},
    {.What = K::Button3D, .Key = "PrintOrder", .Left = 48, .Top = 48, .Width = 1908,
     .Height = 300, .Caption = "Print Order Form", .Face = Rgb(0xC0, 0x00, 0xC0),
     .Font = "Arial", .Size = 9.6, .Bold = true, .In = "PrintPanel"},
    {K::Panel, "OkPanel", 2880, 2280, 2000, 400, "", kGrey},
    {.What = K::Button3D, .Key = "AboutOut", .Left = 48, .Top = 48, .Width = 1908,
     .Height = 300, .Caption = "OK", .Font = "Arial", .Size = 9.6, .Bold = true,
     .In = "OkPanel"},
};

PageMetrics QtPageMetrics() {
  PageMetrics m;
  // Captured by value in both measuring functions, which are called after this function has
  // returned.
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
    // Ten pixels stand for one point, so 720 make an inch: size 12 is measured at 120 pixels, and
    // an advance of 360 pixels gives 0.5 inch. The pixel size replaces the point size set above,
    // which keeps the screen's resolution out of the result. Qt refuses a pixel size of zero,
    // hence the lower bound of 1.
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
  // Every shape below is placed in hundredths of the side. At side 200, s is 2 and the body runs
  // from x 44 to 156 and y 20 to 180.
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
      // The last column is red, the others dark blue. Columns start at 29, 40, 51 and 62, so the
      // keys end at 70, within the display's span of 28 to 72.
      p.setBrush(c == 3 ? QColor(0xFF, 0x40, 0x40) : QColor(0, 0, 0x40));
      p.drawRect(QRectF((29 + c * 11) * s, (38 + r * 12) * s, 8 * s, 8 * s));
    }
  return image;
}

AboutWindow::AboutWindow(Host* host, QWidget* parent)
    : QWidget(parent,
              FrameFlags(Qt::Dialog, Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)),
      host_(host) {
  // Closing destroys the object, so a pointer kept elsewhere must be one that notices, like the
  // QPointer in ShowAboutWindow.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("About Quorvance 4...");
  setFixedSize(TwipsRect(0, 0, 5052, 2928).size());
  RefuseMaximise(this);
  QPalette pal = ClassicPalette();
  pal.setColor(QPalette::Window, ToQColor(Rgb(0, 0, 0x40)));
  setPalette(pal);
  setAutoFillBackground(true);
  setFont(MakeFont("Arial", 7.8, true));

  const Controls made = BuildControls(this, kAboutControls);
  // Right-aligned texts end a little short of their edge: the picture starts just there.
  for (const ControlEntry& row : kAboutControls)
    if (row.What == K::Caption && (row.Align & Qt::AlignRight))
      made.at(row.Key)->setContentsMargins(0, 0, Px(30), 0);
  auto* image = static_cast<QLabel*>(made.at("Picture"));
  image->setPixmap(QPixmap::fromImage(AboutPicture(std::max(64, image->width()))));
  printOrder_ = static_cast<Button3D*>(made.at("PrintOrder"));
  aboutOut_ = static_cast<Button3D*>(made.at("AboutOut"));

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
  // On a screen 15360 by 11520 twips the offsets are 7680 - 2600 = 5080 and 5760 - 1650 = 4110.
  // The screen's own corner is added because a primary screen need not start at 0, 0.
  move(area.left() + Px(double(w / 2 - 2600)), area.top() + Px(double(h / 2 - 1650)));
}

void AboutWindow::PrintOrderClick() {
  // Without a host the click does nothing.
  if (host_) host_->PrintPage(OrderForm(QtPageMetrics()));
}

void AboutWindow::AboutOutClick() {
  // Qt queues the deletion instead of doing it here, so the button whose click led here still
  // exists when this returns.
  close();
}

AboutWindow* ShowAboutWindow(QWidget* parent, Host* host) {
  static QPointer<AboutWindow> open;
  // The QPointer turns null when the window is destroyed, by its own closing or with its parent,
  // and the next call then builds a new one. While a window is open, the parent and host passed in
  // are ignored.
  if (!open) open = new AboutWindow(host, parent);
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

}  // namespace qrv::shell
