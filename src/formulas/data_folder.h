// Where the program finds the files it ships with and where it keeps the files it writes.
#pragma once

#include <string>

namespace qrv {

inline constexpr const char* kConstantFileName = "qrvncnst.dat";
inline constexpr const char* kFormulaFileName = "qrvnfmla.dat";

struct DataFolders {
  std::string ProgramFolder;  // the folder of the program file
  std::string WriteFolder;    // the formula and constants files live here
  // Said once, through the message dialog, when the data files of a program that is not
  // installed had to move to the per-user folder; "" otherwise.
  std::string Notice;

  std::string ConstantFilePath() const { return WriteFolder + "/" + kConstantFileName; }
  std::string FormulaFilePath() const { return WriteFolder + "/" + kFormulaFileName; }
  // A shipped file: beside the program, else in ../share/quorvance4 beside its folder (an
  // installed program); the first place when it is in neither, "" when the program's folder is
  // not known.
  std::string ShippedPath(const std::string& name) const;
};

// The folder the program itself lives in (for the files shipped beside it), from /proc or,
// without it, from the name the program was started by; "" when neither says.
std::string ProgramFolder();

// The folders for a program in `programFolder`. A non-empty `dataDir` (--data-dir) is the
// write folder, created when missing. Otherwise the program's folder when it can be written,
// else the per-user data folder ($XDG_DATA_HOME, or ~/.local/share, then /quorvance4), with a
// notice the first time the files go there unless the program is installed. An unknown program
// folder ("") always uses the per-user folder and says so.
DataFolders FindDataFolders(const std::string& programFolder, const std::string& dataDir = "");

// The per-user data folder: $XDG_DATA_HOME, or $HOME/.local/share, then /quorvance4. A relative
// XDG_DATA_HOME counts as unset; without an absolute HOME the account's home folder is used.
std::string UserDataFolder();

}  // namespace qrv
