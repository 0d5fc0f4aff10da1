/*
 * Asks a question in a modal box and returns the number of the chosen answer, with the typed text
 * if one was wanted. The constructor does the building: it measures the texts, has LayoutConverser
 * compute the boxes in twips, creates the controls from them and prints the texts into their
 * canvases. A click, Space or Enter on a field, and Escape where SafeAnswer finds an answer, all
 * lead to FeedbackClick. That records the answer and ends the modal loop, after which Converse
 * reads it.
 */
#include "shell/converser.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <cmath>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace qrv::shell {

const std::array<FieldColors, kConverserFields> kFeedbackColors{{
    {Rgb(0x00, 0x40, 0x00), Rgb(0x00, 0xC0, 0x00)},
    {Rgb(0x40, 0x00, 0x00), Rgb(0xFF, 0x00, 0x00)},
    {Rgb(0x00, 0x00, 0x40), Rgb(0x80, 0xFF, 0xFF)},
    {Rgb(0x40, 0x00, 0x40), Rgb(0xC0, 0x00, 0xC0)},
    {Rgb(0x80, 0x40, 0x40), Rgb(0xFF, 0x80, 0x00)},
}};

// The layout code measures text through these two functions and so needs no Qt itself. Width is
// that of the widest line, Height the font's height times the number of lines: "a\r\nb" counts as
// two lines, and an empty text still as one.
TextMetrics QtTextMetrics() {
  TextMetrics m;
  m.Width = [](const std::string& text, const FontSettings& font) {
    const QFontMetricsF fm(MakeFont(font));
    double widest = 0;
    for (const std::string& line : MessageLines(text))
      widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(line)));
    return Twips(widest);
  };
  m.Height = [](const std::string& text, const FontSettings& font) {
    const QFontMetricsF fm(MakeFont(font));
    return Twips(fm.height() * double(MessageLines(text).size()));
  };
  return m;
}

namespace {
// A row at a box of the layout; a control not laid out gets no place.
ControlEntry At(ControlEntry::Kind kind, const char* key, const TwipsBox& box, bool laidOut = true) {
  ControlEntry row{kind, key, 0, 0, 0, 0};
  if (laidOut) {
    row.Left = box.Left;
    row.Top = box.Top;
    row.Width = box.Width;
    row.Height = box.Height;
  }
  return row;
}
}  // namespace

ConverserDialog::ConverserDialog(const ConvRequest& request, const std::string& iconFile,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), request_(request) {
  setWindowTitle("Converser");
  setModal(true);
  // A reader announces an alert as it opens and reads its texts: the message box, named by the
  // message. (A description as well would be read a second time.)
  SetAccessibleRole(this, QAccessible::AlertMessage);
  Describe(this, QString::fromStdString(request.Caption.empty() ? "Message" : request.Caption));
  // Readers hear the message as one text, its line breaks as spaces.
  const QString spoken = QString::fromStdString(request.Message).replace("\r\n", " ");
  setAutoFillBackground(true);
  QPalette pal = ClassicPalette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setFont(MakeFont("Arial", 7.8, true));

  QPixmap picture;
  // Loaded before the layout is computed, because the layout sets room aside for a picture when
  // hasIcon_ is true. A failed load leaves it false, and the text then takes the place.
  if (!iconFile.empty()) hasIcon_ = picture.load(QString::fromStdString(iconFile));

  // The screen the dialog opens on: its owner's, else the primary one.
  const QScreen* onScreen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect screen = onScreen ? onScreen->geometry() : QRect(0, 0, 1024, 768);
  ConverserInput in;
  in.Message = request.Message;
  in.Caption = request.Caption;
  in.Buttons = request.Buttons;
  in.HasIcon = hasIcon_;
  in.WantsText = request.WantsText;
  in.ScreenWidth = Twips(screen.width());
  in.ScreenHeight = Twips(screen.height());
  layout_ = LayoutConverser(in, QtTextMetrics());

  setFixedSize(TwipsRect(0, 0, layout_.Window.Width, layout_.Window.Height).size());
  // The layout centres the window on a screen that starts at 0, 0, so the real screen's corner is
  // added: 300 pixels from the left on a screen starting at 1920 is x 2220.
  move(screen.left() + Px(layout_.Window.Left), screen.top() + Px(layout_.Window.Top));

  // The rows follow the computed layout; their order is the tab order.
  using K = ControlEntry::Kind;
  static const char* const kFieldKeys[kConverserFields] = {"Field0", "Field1", "Field2", "Field3",
                                                           "Field4"};
  // Kept in a named string so that the pointer given to the message's row is still valid when
  // BuildControls reads the rows.
  const std::string spokenText = spoken.toStdString();
  std::vector<ControlEntry> rows;
  // Each control gets a row even when it has no place in this dialog, because the lookups by key
  // after BuildControls expect all of them; the ones not needed are hidden there.
  rows.push_back(At(K::Image, "Icon", layout_.Icon, hasIcon_));
  ControlEntry message = At(K::Picture, "Message", layout_.Message);
  message.Spoken = spokenText.c_str();
  rows.push_back(message);
  ControlEntry caption = At(K::Caption, "TopCaption", layout_.TopCaption);
  caption.Caption = request_.Caption.c_str();
  caption.Text = Rgb(0x80, 0x80, 0x80);
  caption.Align = Qt::AlignRight;
  caption.Font = "Arial";
  caption.Size = 9.6;
  caption.Bold = caption.Italic = caption.Underline = true;
  rows.push_back(caption);
  ControlEntry response = At(K::Line, "Response", layout_.Response, request.WantsText);
  response.Face = Rgb(0, 0, 0);
  response.Text = Rgb(0, 255, 0);
  if (request.WantsText) {
    response.Font = "Arial";
    // The layout rounds down twice, so a very narrow dialog can give size 0: a text and picture
    // 126 twips wide together give 126 / 14 = 9, then 9 / 10 = 0. The font gets at least 1.
    response.Size = std::max(1.0, layout_.ResponseFontSize);
    response.Bold = true;
  }
  response.Spoken = "answer";
  rows.push_back(response);
  for (int i = 0; i < kConverserFields; ++i) {
    ControlEntry field = At(K::Picture, kFieldKeys[i], layout_.Feedback[i], layout_.FeedbackShown[i]);
    // The reader names each answer by its caption.
    if (layout_.FeedbackShown[i]) field.Spoken = request_.Buttons[i].c_str();
    rows.push_back(field);
  }
  const Controls made = BuildControls(this, rows);

  icon_ = static_cast<QLabel*>(made.at("Icon"));
  if (hasIcon_)
    icon_->setPixmap(picture);
  else
    icon_->hide();

  message_ = static_cast<PictureBox*>(made.at("Message"));
  {
    QImageCanvas& c = message_->Canvas();
    c.Resize(message_->size());
    c.SetBackColor(Rgb(0, 0, 0));
    c.SetForeColor(Rgb(255, 255, 255));
    c.SetFont(ConverserMessageFont());
    // Prints the wrapped text, whose line count the box height was computed from, while the reader
    // below gets the message without the added breaks.
    c.Print(layout_.Text);
  }
  SetShownText(message_, spoken);
  SetAccessibleRole(message_, QAccessible::StaticText);

  topCaption_ = static_cast<LabelButton*>(made.at("TopCaption"));
  topCaption_->setVisible(layout_.CaptionShown);

  response_ = static_cast<QLineEdit*>(made.at("Response"));
  if (!request.WantsText) response_->hide();

  for (int i = 0; i < kConverserFields; ++i) {
    auto* field = static_cast<PictureBox*>(made.at(kFieldKeys[i]));
    // Stored before the check for unused fields, so that fields_ holds no null pointer and
    // keyPressEvent can ask each one for the focus.
    fields_[i] = field;
    if (!layout_.FeedbackShown[i]) {
      field->hide();
      field->setEnabled(false);
      continue;
    }
    QImageCanvas& c = field->Canvas();
    c.Resize(field->size());
    c.SetBackColor(kFeedbackColors[i].Face);
    c.SetForeColor(kFeedbackColors[i].Text);
    c.SetFont(ConverserFieldFont(layout_.FeedbackFontSize[i]));
    c.Print(request.Buttons[i]);
    field->setCursor(Qt::PointingHandCursor);
    // Tab reaches the answers.
    field->setFocusPolicy(Qt::StrongFocus);
    SetAccessibleRole(field, QAccessible::Button);
    // The index is captured by value, so each field reports its own number after the loop has
    // ended.
    connect(field, &PictureBox::clicked, this, [this, i] { FeedbackClick(i); });
  }
  // The focus starts on the answer that changes nothing, the one Escape gives, so that an Enter
  // pressed at once does not delete.
  const int safe = SafeAnswer(request.Buttons);
  // SafeAnswer gives 1 for "Yes" and "No", 0 for a single "OK", and -1 for two answers without a
  // "No"; in that last case no field is given the focus here.
  if (safe >= 0 && layout_.FeedbackShown[safe]) fields_[safe]->setFocus();
}

// The answer must be complete before accept() ends the modal loop, since Converse reads it right
// after. The text stays empty unless the request wanted one.
void ConverserDialog::FeedbackClick(int i) {
  answer_.Choice = i;
  if (request_.WantsText) answer_.Text = response_->text().toStdString();
  accept();
}

// QDialog calls this for Escape and for a request to close the window. The base method is not
// called, so without an answer from SafeAnswer the dialog stays open. Where there is one, the text
// typed so far is recorded with it, as for a click.
void ConverserDialog::reject() {
  const int safe = SafeAnswer(request_.Buttons);
  if (safe >= 0) FeedbackClick(safe);
}

void ConverserDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    for (int i = 0; i < kConverserFields; ++i)
      if (fields_[i]->hasFocus()) {
        FeedbackClick(i);
        return;
      }
  }
  // Other keys, and Enter pressed while no answer field has the focus, go to QDialog, which turns
  // Escape into reject().
  QDialog::keyPressEvent(e);
}

ConvAnswer Converse(const ConvRequest& request, const std::string& iconFile, QWidget* parent) {
  ConverserDialog dialog(request, iconFile, parent);
  // Blocks until FeedbackClick accepts; the answer is copied out before the dialog is destroyed.
  dialog.exec();
  return dialog.Answer();
}

}  // namespace qrv::shell
