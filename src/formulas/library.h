// The learned formulas and the constants as their files hold them: read at start-up, read again
// where another instance changed a file, changed under the file's lock, a record fetched
// afresh. Nothing here talks to the user: each step returns what to tell, and the caller (the
// main window's logic, a command) tells it its own way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "formulas/constants_file.h"
#include "formulas/data_folder.h"
#include "formulas/formula_record.h"

namespace qrv {

// What to tell the user, in order; an empty text is nothing to tell.
using Messages = std::vector<std::string>;

// What is said when the wait for another instance's lock on `path` was given up.
std::string GaveUpWaiting(const std::string& path);

// The constants memory and its file.
class ConstantsMemory {
 public:
  std::string ConstantFilePath;
  std::vector<ConstantRecord> Constants;
  // The last write failed (the old file is left, the constants kept in memory).
  bool ConstantWriteFailed = false;
  // How a long wait for another instance's lock on the file is said (and may be stopped).
  LockWaiter Waiter;

  int ConstantCount() const { return static_cast<int>(Constants.size()); }

  // Reads the file; where it is missing or cannot be read, starts with the three standard
  // constants and writes them (an unreadable file is set aside first).
  Messages LoadConstants();
  // Reads the file again when another program changed it since this one last read or wrote it.
  // `chosen` (a list index, -1 for none) follows the constant it chose; a message when that
  // constant is gone.
  std::string ReloadConstantsIfChanged(int& chosen);
  // Under the file's lock: reads it again where it changed (as above), makes `change` to what
  // it holds and writes the result; what to tell goes to `say`. False when nothing was
  // changed: the wait for another instance's lock was given up.
  bool ChangeConstants(int& chosen, const std::function<void()>& change, Messages& say);
  // Writes the memory to the file (setting an unreadable file aside first; its new name goes to
  // `aside`); what to tell, "" when all went well. The caller holds the file's lock.
  std::string WriteConstantsLocked(std::string* aside = nullptr);
  // Deletes `chosen`, found at `was` or else where it is now; nothing when it is gone.
  void EraseConstant(const ConstantRecord& chosen, int was);

 private:
  bool constantFileBad_ = false;  // copy it aside before it is next written
  FileStamp constantStamp_;       // the file as last read or written
};

// The learned formulas and the formula file. In the formula list the built-in formulas come
// first (kBuiltinCount of them), learned formula u (1-based) at list index kBuiltinCount + u - 1.
class FormulaLibrary {
 public:
  std::string FormulaFilePath;
  // Learned formula u is Learned[u - 1].
  std::vector<FormulaRecord> Learned;
  // How often a formula record was read from the file (selection and replay).
  int FormulaFileReads = 0;
  // The last write failed (the old file is left, the formulas kept in memory).
  bool FormulaWriteFailed = false;
  // How a long wait for another instance's lock on the file is said (and may be stopped).
  LockWaiter Waiter;

  // Reads the file, creating it where it is missing. Each learned formula is handed to `list`
  // instead of kept, when it is given.
  using FormulaTake = std::function<void(const FormulaRecord&)>;
  std::string LoadFormulas(const FormulaTake* list = nullptr);
  // Reads of the file only its count and learned formula u (none for 0), the ones before it
  // left empty; false when the file does not count u formulas or record u cannot be read.
  bool LoadOneFormula(int u);
  // Reads the file again when another program changed it; `listIndex` (an index of the formula
  // list, -1 for none) follows the learned formula it chose. A message when that one is gone.
  // `reread` is set when the formulas were read again.
  std::string ReloadFormulasIfChanged(int& listIndex, bool* reread = nullptr);
  // Under the file's lock: reads it again where it changed (as above), makes `change` to what
  // it holds (told whether it was read again) and writes the result; what to tell goes to
  // `say`. False when nothing was changed: the wait for the lock was given up.
  bool ChangeFormulas(int& listIndex, const std::function<void(bool reread)>& change,
                      Messages& say);
  // Changes the learned formulas as ChangeFormulas does, but `change` is handed what the file
  // holds and leaves it as it was when it returns false; only a change is written. True when a
  // change was made and saved. `relisted` is set when the formulas were read again or changed.
  bool ChangeLearned(int& listIndex,
                     const std::function<bool(std::vector<FormulaRecord>&)>& change,
                     Messages& say, bool* relisted = nullptr);
  // Writes the formulas to the file; what to tell, "" when all went well. The caller holds the
  // file's lock.
  std::string WriteFormulasLocked();
  // Deletes `chosen`, found at index `was` of Learned or else where it is now; returns the
  // index it had, -1 when it is gone already (another program deleted it).
  int EraseLearned(const FormulaRecord& chosen, int was);
  // The record of learned formula u, read afresh from the file where the file can be trusted,
  // else the copy in memory.
  const FormulaRecord& FetchLearned(int u);
  // The formula list's texts: the built-in ones kept in `items`, the learned names after them.
  void ListLearned(std::vector<std::string>& items) const;

 private:
  bool formulaFileTrusted_ = true;  // the file holds exactly what Learned holds
  bool formulaFileBad_ = false;     // copy it aside before it is next written
  FileStamp formulaStamp_;          // the file as last read or written
};

// The start-up's reading of both files from `folders`, in its order, each file's messages handed
// to `tell` once its lock is let go: the constants, then the formulas (each handed to `list`
// instead of kept, when it is given). The folders' own notice is the caller's to tell first.
void LoadDataFiles(const DataFolders& folders, ConstantsMemory& constants,
                   FormulaLibrary& library, const std::function<void(const Messages&)>& tell,
                   const FormulaLibrary::FormulaTake* list = nullptr);

// The index in `items` (a formula list) of the entry named by its number (1-based) or by its
// text exactly; -1 when there is none.
int FindListed(const std::vector<std::string>& items, const std::string& numberOrText);

// The list index of a formula named by its number (as `formulas` prints it) or by its list text
// exactly, in the list as the files give it; -1 when there is none.
int FindFormula(const FormulaLibrary& library, const std::string& numberOrText);

}  // namespace qrv
