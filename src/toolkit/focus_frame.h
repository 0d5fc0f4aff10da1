// The focus frame: whatever control has the keyboard focus shows it with a frame of two rings
// around it, the inner one black or white, whichever stands out against the control's face, the
// outer one the other, so that the frame shows on every face and every ground. Each ring is as
// wide as the zoom makes a pixel, the inner one twice that; the frame lies around the control,
// not over its caption.
#pragma once

class QWidget;

namespace qrv::shell {

// Follows the focus in every window of the program from now on (once; later calls do nothing).
void InstallFocusFrame();

// The frame of a window, while it shows one (for tests); nullptr otherwise.
QWidget* FocusFrameOf(const QWidget* window);

}  // namespace qrv::shell
