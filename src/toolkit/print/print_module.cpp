// The print module: Qt's print support and the page layouts, loaded on the first print (see
// toolkit/print_module.h).
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "toolkit/print_module.h"

namespace {

using qrv::PrintItem;

// The default printer, or the PDF file the user chose instead.
void Direct(QPrinter& printer, const QString& pdf) {
  if (pdf.isEmpty()) {
    printer.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
  } else {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool QrvPrinterInstalled() {
  return !QPrinterInfo::defaultPrinter().isNull();
}

extern "C" __attribute__((visibility("default"))) bool QrvPrintItems(
    const QString& pdf, const std::vector<PrintItem>& items, const std::vector<QString>& faces) {
  QPrinter printer(QPrinter::HighResolution);
  Direct(printer, pdf);
  printer.setFullPage(false);
  QPainter p;
  if (!p.begin(&printer)) return false;
  const double dpi = printer.resolution();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PrintItem& item = items[i];
    QFont font;
    font.setFamilies({i < faces.size() ? faces[i] : QString(), QStringLiteral("DejaVu Sans")});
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

extern "C" __attribute__((visibility("default"))) bool QrvPrintImage(const QString& pdf,
                                                                     const QImage& image) {
  QPrinter printer(QPrinter::HighResolution);
  Direct(printer, pdf);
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
