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
// Every file of a set is in the set's folder. On disk, in that folder:
//   .px-<pid>-<n>.tmp   a staged file: the whole new bytes of one file of the
//                       set, flushed to disk (px::ReplacingFile's temporary)
//   .px-<pid>.set       the journal of a set being put in place, written
//                       whole beside it and renamed to this name once every
//                       staged file and its name are on disk: its rename is
//                       the moment the new set takes effect. Text lines:
//                         PX-SET 1
//                         <staged file> TAB <file it replaces>   (one a file)
//                         END <number of files>
//                       each a plain name of the folder.
// Commit: stage files, fsync them and their folder; write the journal;
// rename each staged file over its file; fsync the folder; remove the
// journal. Recover (at the next start of the program that saves there):
// a journal left by a save that is no longer running is rolled forward
// (each staged file still there renamed over its file, then the journal
// removed); staged files without a journal are removed, so the files keep
// the bytes of the set before.
//
// Whether a save is still running rests on the folder's lock (an advisory
// lock, flock(2), on the folder itself: no file of its own; on a file
// system that refuses flock, the lock file .px-lock, FolderLock::ByFile,
// naming its holder's process and host), not on a process number alone,
// which a later program may reuse: a set holds it from its
// first staged file to the end of its commit, and Recover takes it before it
// touches anything. A second save into the folder waits for the first to
// end, and gives up after a few seconds (EBUSY) rather than mix two sets. A
// folder that a lesson copied from elsewhere brought is outside input: a
// journal is carried out only when it is a regular file of bounded size
// whose every entry is a plain name of its own folder, the staged file one of
// the journal's own process and a regular file (not a link); any other is
// refused whole, nothing moved, and Recovery names it.
#pragma once
#include <string>
#include <vector>

#include "px/export.h"

namespace px {

// The lock of a folder (flock(2) on the folder): one save or recovery at a
// time. Within a process a lock already held is shared (counted), so a set
// staged while the process holds its folder's lock does not wait on itself.
class PX_API FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of `folder` (a Linux path), waiting while another program
  // holds it: 0; EBUSY when it was still held at the end of the wait; EINTR
  // when a signal (Ctrl-C) ended the wait; or the errno value of opening the
  // folder. On a file system without locks, see ByFile.
  int Take(const std::string& folder);
  void Release();
  bool Held() const { return held_; }
  // The folder's file system refused flock: the lock is the file .px-lock
  // of the folder (made by the first holder, naming its process, when it
  // started and its host; one whose process ended is taken over, one of
  // another host never), or, where no file can be made there, none at all.
  bool ByFile() const { return byFile_; }
  // After a Take refused by the lock file: its holder ("process 123", or
  // "process 123 of the host 'name'" for one of another host or container),
  // "" when unknown.
  const std::string& Holder() const { return holder_; }
  // This holder stages files of a set in the folder (FileSet::Lock marks it).
  void MarkStaging();
  // A holder in this process stages files of a set in the folder now.
  bool Staging() const;

  // How long Take waits for another program, in milliseconds (10 s unless
  // set; tests make it short).
  static void SetWait(int ms);

 private:
  bool held_ = false;
  bool forSet_ = false;
  bool byFile_ = false;
  std::string holder_;
  unsigned long long dev_ = 0, ino_ = 0;
};

class PX_API FileSet {
 public:
  // A set whose journal goes into `folder` (a Linux path).
  explicit FileSet(std::string folder);
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;
  // Abandons what was staged and not put in place.
  ~FileSet();

  // Takes the folder's lock (FolderLock::Take's answer) unless the set holds
  // it; ReplacingFile takes it before staging a file. The set holds it until
  // its Commit or Abandon ends.
  int Lock();

  // Takes the whole file `staged` (on disk, fsynced) as the new bytes of
  // `target`; a second file for the same target replaces the first. 0, or an
  // errno value (the staged file is then removed): EXDEV for a target outside
  // the set's folder, EINVAL for a staged file not named as ReplacingFile
  // names it. ReplacingFile calls this.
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
  // After a failed Commit: the journal stays for Recover to finish the set
  // (some files may already hold their new bytes).
  bool Pending() const { return pending_; }
  // The journal this set writes (Pending: the one left).
  std::string Journal() const;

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

  // What Recover did in a folder, and what it could not do.
  struct Recovery {
    int completed = 0;  // sets of an interrupted save put in place
    int removed = 0;    // staged files of an interrupted save removed
    bool busy = false;  // another program held the folder all the wait
    // The journal not carried out (full path): refused (`refused`, nothing
    // moved, `why` says why), or stopped at `failed`, the file its rename
    // could not replace (the journal stays for a later run to finish).
    std::string journal;
    bool refused = false;
    std::string why;
    std::string failed;
  };
  // Finishes or undoes what an interrupted save left in `folder`: 0, or an
  // errno value: EBUSY (or EINTR) when another program is saving there,
  // EBADMSG when a journal is refused, else the failure of reading the
  // folder or a journal or of carrying one out. A journal not carried out
  // stays, with every staged file of the folder. A folder that does not
  // exist holds nothing to recover.
  static int Recover(const std::string& folder, Recovery* done = nullptr);

  // The largest journal Recover reads.
  static constexpr long kJournalMax = 1 << 20;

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
  // `path` as the set names it (folder_ + "/" + its name) when it is a
  // plain name of the set's folder, else "".
  std::string InFolder(const std::string& path) const;

  std::string folder_;
  std::vector<Entry> entries_;
  std::string failed_;
  bool pending_ = false;
  FolderLock lock_;
};

}  // namespace px
