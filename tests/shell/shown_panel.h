// The calculator window as the window tests start it: the shipped files from the source tree,
// the data files in a test's own folder, the window shown and active.
#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include "formulas/data_folder.h"
#include "shell/panel_window.h"

namespace qrv::shell {

inline DataFolders FoldersIn(const QTemporaryDir& dir) {
  DataFolders folders;
  folders.ProgramFolder = QRV_DATA_DIR;
  folders.WriteFolder = dir.path().toStdString();
  return folders;
}

// Shows `window` as the active window and loads the data files of `folders` into it.
inline void ShowAndLoad(PanelWindow& window, const DataFolders& folders) {
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  window.Load(folders);
}

}  // namespace qrv::shell
