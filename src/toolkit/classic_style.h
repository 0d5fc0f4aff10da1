// The style of the stock widgets (scroll bars, drop-down lists, text boxes): Qt's Fusion with
// the classic scroll bars and drop-down buttons, every part of them sized by the zoom. Fusion
// keeps its parts at one size whatever the zoom, so at --zoom 2 a scroll bar would stay as thin
// as at 1 beside controls twice as large.
#pragma once

#include <QProxyStyle>

namespace qrv::shell {

class ClassicStyle : public QProxyStyle {
  Q_OBJECT
 public:
  ClassicStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
};

// Makes ClassicStyle the application's style; call once the application exists.
void UseClassicStyle();

}  // namespace qrv::shell
