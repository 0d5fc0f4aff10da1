#include "toolkit/accessible.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "toolkit/label_button.h"

namespace qrv::shell {

namespace {

constexpr const char* kShownProperty = "qrvShownText";
constexpr const char* kRoleProperty = "qrvAccessibleRole";

QAccessible::Role RoleOf(const QWidget* w, QAccessible::Role otherwise) {
  const QVariant r = w->property(kRoleProperty);
  return r.isValid() ? QAccessible::Role(r.toInt()) : otherwise;
}

// A clickable label, panel or picture box: a caption to a reader, or a button where it is one
// (the command strips, the off switch, an answer field), named by its caption and pressed by its
// action.
class ClickableAccessible : public QAccessibleWidget {
 public:
  ClickableAccessible(QWidget* w, QAccessible::Role otherwise)
      : QAccessibleWidget(w, otherwise), otherwise_(otherwise) {}

  QAccessible::Role role() const override { return RoleOf(widget(), otherwise_); }
  QString text(QAccessible::Text t) const override {
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty())
      if (auto* label = qobject_cast<QLabel*>(widget())) s = label->text();
    return s;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (role() == QAccessible::Button) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && role() == QAccessible::Button)
      QMetaObject::invokeMethod(widget(), "clicked");
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  QAccessible::Role otherwise_;
};

// A picture box: its role as set, its shown text as value and as readable text, and a press
// action when it is an answer field.
class PictureBoxAccessible : public ClickableAccessible, public QAccessibleTextInterface {
 public:
  explicit PictureBoxAccessible(QWidget* w) : ClickableAccessible(w, QAccessible::Graphic) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return ShownText(widget());
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty()) s = ShownText(widget());
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The text interface: the shown text, read only, no selection or caret.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    return ShownText(widget()).mid(start, end < 0 ? -1 : end - start);
  }
  int characterCount() const override { return int(ShownText(widget()).size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  if (className == QLatin1String("qrv::shell::PictureBox")) return new PictureBoxAccessible(w);
  if (className == QLatin1String("qrv::shell::LabelButton"))
    return new ClickableAccessible(w, QAccessible::StaticText);
  if (className == QLatin1String("qrv::shell::Panel3D"))
    return new ClickableAccessible(w, QAccessible::Client);
  if (className == QLatin1String("qrv::shell::SpinButton"))
    return new ClickableAccessible(w, QAccessible::SpinBox);
  // The program's own windows: a plain widget window would be a bare "filler" to a reader.
  if (w->isWindow() && className.startsWith(QLatin1String("qrv::shell::")))
    return new ClickableAccessible(
        w, w->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

void Describe(QWidget* w, const QString& name, const QString& tip) {
  InstallAccessibleControls();
  w->setAccessibleName(name);
  if (!tip.isEmpty()) w->setToolTip(tip);
}

void SetSpokenName(QWidget* w, const QString& name) {
  if (w->accessibleName() != name) w->setAccessibleName(name);
}

void SetSpokenDescription(QWidget* w, const QString& description) {
  if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

void SetShownText(QWidget* box, const QString& text) {
  InstallAccessibleControls();
  const QString old = ShownText(box);
  if (old == text && box->property(kShownProperty).isValid()) return;
  box->setProperty(kShownProperty, text);
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent value(box, text);
  QAccessible::updateAccessibility(&value);
  QAccessibleTextUpdateEvent update(box, 0, old, text);
  QAccessible::updateAccessibility(&update);
}

QString ShownText(const QWidget* box) {
  return box->property(kShownProperty).toString();
}

namespace {
constexpr const char* kAnnouncerName = "Announcer";
constexpr const char* kAnnouncedSerial = "qrvAnnounced";
}  // namespace

void Announce(QWidget* window, const QString& text) {
  if (!window || text.isEmpty()) return;
  auto* notice = window->findChild<LabelButton*>(kAnnouncerName, Qt::FindDirectChildrenOnly);
  if (!notice) {
    // A label of no caption and one pixel: nothing to see, nothing to click, no Tab stop.
    notice = new LabelButton(QString(), window);
    notice->setObjectName(kAnnouncerName);
    notice->SetTransparent(0);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setGeometry(0, 0, 1, 1);
    SetAccessibleRole(notice, QAccessible::Notification);
    notice->hide();
  }
  // Shown again for every notice, so a reader hears it even when it repeats the last one; shown
  // a moment later, once the reader has followed the focus the same action moved: it drops the
  // events queued before it takes up a new focus.
  notice->hide();
  notice->setAccessibleName(text);
  notice->setProperty(kShownProperty, text);
  const int serial = notice->property(kAnnouncedSerial).toInt() + 1;
  notice->setProperty(kAnnouncedSerial, serial);
  QTimer::singleShot(kAnnounceDelayMs, notice, [notice, serial] {
    if (notice->property(kAnnouncedSerial).toInt() == serial)
      notice->setVisible(notice->parentWidget()->isVisible());
  });
}

QString Announced(const QWidget* window) {
  const auto* notice = window->findChild<LabelButton*>(kAnnouncerName, Qt::FindDirectChildrenOnly);
  return notice ? ShownText(notice) : QString();
}

void SetAccessibleRole(QWidget* box, QAccessible::Role role) {
  InstallAccessibleControls();
  box->setProperty(kRoleProperty, int(role));
}

}  // namespace qrv::shell
