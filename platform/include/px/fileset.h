// Sets of files replaced together: every file of the set takes its new bytes,
// or every one keeps the bytes it had, whatever fails (a full disk, a
// read-only folder) and wherever the process is killed.
//
//   px::FileSet set(folder);
//   px::ReplacingFile f;
//   f.Open(folder + "/A.BIN", &set); f.Write(a); f.Commit();  // staged
//   f.Open(folder + "/B.BIN", &set); f.Write(b); f.Commit();  // staged
//   if (int err = set.Commit()) ...;  // both in place, or neither
//
// On disk, in the set's folder:
//   .px-<pid>-<n>.tmp   a staged file: the whole new bytes of one file of the
//                       set, flushed to disk (px::ReplacingFile's temporary)
//   .px-<pid>.set       the journal of a set being put in place, written
//                       whole beside it and renamed to this name once every
//                       staged file and its name are on disk: its rename is
//                       the moment the new set takes effect. Text lines:
//                         PX-SET 1
//                         <staged file> TAB <file it replaces>   (one a file)
//                         END <number of files>
//                       a name without '/' is in the set's folder, any
//                       other is a full path.
// Commit: stage files, fsync them and their folders; write the journal;
// rename each staged file over its file; fsync the folders; remove the
// journal. Recover (at the next start of the program that saves there):
// a journal of a process no longer running is rolled forward (each staged
// file still there renamed over its file, then the journal removed); staged
// files without a journal, of processes no longer running, are removed, so
// the files keep the bytes of the set before.
#pragma once
#include <string>
#include <vector>

#include "px/export.h"

namespace px {

class PX_API FileSet {
 public:
  // A set whose journal goes into `folder` (a Linux path).
  explicit FileSet(std::string folder);
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;
  // Abandons what was staged and not put in place.
  ~FileSet();

  // Takes the whole file `staged` (on disk, fsynced) as the new bytes of
  // `target`; a second file for the same target replaces the first. 0, or an
  // errno value (the staged file is then removed). ReplacingFile calls this.
  int Add(const std::string& staged, const std::string& target);
  // The file holding the bytes `path` has in this set: its staged file, or
  // `path` itself when the set stages none for it.
  std::string Current(const std::string& path) const;
  size_t Count() const { return entries_.size(); }
  // The files staged, in the order they were added.
  std::vector<std::string> Targets() const;

  // Puts every staged file in place at once: 0, or the errno value of the
  // failure, with FailedPath() naming the file that could not be written or
  // renamed. A failure before the journal takes effect, or at the first
  // rename, leaves every file as it was and removes the staged ones; a later
  // one leaves the journal for Recover to finish the set.
  int Commit();
  // Removes every staged file: the files keep the bytes they had.
  void Abandon();
  const std::string& FailedPath() const { return failed_; }
  // After a failed Commit: the journal stays for Recover to finish the set.
  bool Pending() const { return pending_; }

  // The set Tabulon's whole-database saves join on this thread (null when
  // none): set by a Scope.
  static FileSet* Active();
  class PX_API Scope {
   public:
    explicit Scope(FileSet& set);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FileSet* previous_;
  };

  // What Recover did in a folder.
  struct Recovery {
    int completed = 0;  // sets of an interrupted save put in place
    int removed = 0;    // staged files of an interrupted save removed
  };
  // Finishes or undoes what an interrupted save left in `folder`: 0, or an
  // errno value when a journal could not be read or carried out (it then
  // stays, with its staged files). A folder that does not exist holds
  // nothing to recover.
  static int Recover(const std::string& folder, Recovery* done = nullptr);

  // Tests only: `hook` is called at each step of staging, committing and
  // recovering (a staged file opened or added, the journal in place, a file
  // renamed, the journal removed), numbered from 1 since the hook was set, so
  // a test can stop the process at any of them.
  using StepHook = void (*)(int step);
  static void SetStepHook(StepHook hook);
  static void Step();

 private:
  struct Entry {
    std::string staged, target;
  };
  void Clear();

  std::string folder_;
  std::vector<Entry> entries_;
  std::string failed_;
  bool pending_ = false;
};

}  // namespace px
