// The frames the layouts give the windows, kept on X11 and Wayland alike: no window offers to
// be maximised, since every layout is drawn for its own size.
#pragma once

#include <QWidget>

namespace qrv::shell {

// The flags of a top-level window of `type` with a title bar and `buttons` (minimise, close,
// system menu), and no maximise button. The customised frame keeps Qt from adding its default
// buttons, the maximise button among them.
Qt::WindowFlags FrameFlags(Qt::WindowType type, Qt::WindowFlags buttons);

// Undoes a maximise asked of the window: by the window manager's keys or menu, or by the title
// bar Qt draws itself under Wayland, which offers the button whatever the flags say.
void RefuseMaximise(QWidget* window);

}  // namespace qrv::shell
