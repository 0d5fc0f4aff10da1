#include "toolkit/printer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "toolkit/fonts.h"

namespace qrv::shell {

namespace {
std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}

// Sets up the printer: the default one, or a PDF file the user chose instead.
bool Prepare(Host& host, QPrinter& printer) {
  if (PrinterInstalled()) {
    printer.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
    return true;
  }
  if (Say(host, kNoPrinterMessage, {"Yes", "No"}).Choice != 0) return false;
  FileDialogSettings settings;
  settings.Title = "Write PDF";
  settings.Filter = "PDF Files (*.pdf)|*.pdf";
  settings.DefaultExt = "pdf";
  settings.InitialName = "quorvance.pdf";
  const std::string path = host.AskSaveFile(settings);
  if (path.empty()) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  return true;
}
}  // namespace

bool PrinterInstalled() {
  if (Probe()) return Probe()();
  return !QPrinterInfo::defaultPrinter().isNull();
}

void SetPrinterProbe(std::function<bool()> probe) {
  Probe() = std::move(probe);
}

bool PrintItems(Host& host, const std::vector<PrintItem>& items) {
  QPrinter printer(QPrinter::HighResolution);
  if (!Prepare(host, printer)) return false;
  printer.setFullPage(false);
  QPainter p;
  if (!p.begin(&printer)) return false;
  const double dpi = printer.resolution();
  for (const PrintItem& item : items) {
    QFont font;
    font.setFamilies({MappedFace(item.Face), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(item.Size > 0 ? item.Size : 10);
    font.setBold(item.Bold);
    p.setFont(font);
    const QFontMetricsF fm(font, &printer);
    const QString text = QString::fromStdString(item.Text);
    // The position names the top-left corner of the text, as the classic printer's pen does.
    const QPointF base(item.X * dpi, item.Y * dpi + fm.ascent());
    p.drawText(base, text);
    if (item.Underline) {
      // Drawn by hand so that trailing blanks are underlined too: they make the fill-in lines.
      const double y = base.y() + fm.underlinePos();
      p.setPen(QPen(Qt::black, std::max(1.0, fm.lineWidth())));
      p.drawLine(QPointF(base.x(), y), QPointF(base.x() + fm.horizontalAdvance(text), y));
    }
  }
  return p.end();
}

bool PrintImage(Host& host, const QImage& image) {
  QPrinter printer(QPrinter::HighResolution);
  if (!Prepare(host, printer)) return false;
  QPainter p;
  if (!p.begin(&printer)) return false;
  // Screen pixels are 1/96 inch; the picture keeps its size on paper.
  const double scale = printer.resolution() / 96.0;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  double w = image.width() * scale, h = image.height() * scale;
  if (w > page.width()) {
    h *= page.width() / w;
    w = page.width();
  }
  p.drawImage(QRectF(0, 0, w, h), image);
  return p.end();
}

}  // namespace qrv::shell
