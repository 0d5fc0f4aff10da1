// What assistive tools (screen readers, through AT-SPI) learn of the toolkit's own controls.
// The picture boxes and clickable labels paint themselves, so Qt cannot tell what they show or
// that they can be pressed unless they say it here.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace qrv::shell {

// Installs the accessible interfaces of the picture box, the clickable label and the clickable
// panel (once; every call after the first does nothing).
void InstallAccessibleControls();

// The spoken name and the tooltip of a control in one call.
void Describe(QWidget* w, const QString& name, const QString& tip = {});

// A spoken name or description that changes with the state: set only on a change, so a reader
// is not told of a change that did not happen.
void SetSpokenName(QWidget* w, const QString& name);
void SetSpokenDescription(QWidget* w, const QString& description);

// The text a picture box shows (a readout's number, a message), read as the box's value and
// text; a change is announced to the tools listening.
void SetShownText(QWidget* box, const QString& text);
QString ShownText(const QWidget* box);

// Says `text` to a reader at once: a notification of `window`, which a reader speaks as it shows
// (for a change nothing else announces: a result, a mode, a saved formula). The notification is
// an invisible child of the window; Announced() is what it said last.
void Announce(QWidget* window, const QString& text);
inline constexpr int kAnnounceDelayMs = 250;  // from the action to the notice's showing
QString Announced(const QWidget* window);

// What a picture box, label or panel is to a reader: a picture box is a picture by default,
// StaticText for a readout, Button for an answer field (its press action clicks it); a label is
// StaticText unless made a Button; a panel made a Button is pressed by its action. The program's
// windows are a Window, or a Dialog when they are one, unless made an AlertMessage.
void SetAccessibleRole(QWidget* box, QAccessible::Role role);

}  // namespace qrv::shell
