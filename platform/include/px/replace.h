// Files saved whole or not at all: the new bytes go to a temporary file
// beside the file saved, reach the disk, and only then take its name, so a
// save failing half-way (full disk, write error) leaves the file saved before
// as it was.
//
//   px::ReplacingFile out;
//   if (int err = out.Open(path)) return err;          // an errno value
//   std::fwrite(bytes, 1, n, out.File());
//   if (int err = out.Commit()) return err;            // the old file stays
// Opened with a px::FileSet, the file is staged into the set at Commit and
// takes its name only when the whole set is committed (px/fileset.h).
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "px/export.h"

namespace px {

class FileSet;

class PX_API ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() { Abandon(); }

  // Opens the file that takes the place of `path` (a Linux path): 0 or the
  // errno value of the failure. The new file keeps the owner and permissions
  // of the regular file it replaces.
  //
  // Decision: with a `set` (a lesson's state files, a database update:
  // files that may come in a folder copied from elsewhere), a save replaces
  // a link at `path` by a regular file of the folder and never writes
  // through it: a folder holding `MEMO04.BIN -> <a file elsewhere>` cannot
  // make a save overwrite a file outside it. Any other file that is not a regular one (a folder, a pipe,
  // a device) is refused (EISDIR, EINVAL), as is a folder the user may not
  // create files in: a set is never written in place, where a failure would
  // leave it half new. The set's folder lock is taken first (FileSet::Lock).
  //
  // Saved alone (a profile, one Tabulon relation file), a file is the one
  // its link leads to, as a user who links a profile elsewhere expects (the
  // link stays); an existing file that is not a regular one (a device, a
  // pipe), or one in a folder the user may not create files in, is written
  // in place, opened without waiting (a pipe nobody reads refuses, ENXIO).
  int Open(const std::string& path, FileSet* set = nullptr);
  // The open file (null before Open or after Commit/Abandon).
  std::FILE* File() const { return f_; }
  // Writes all of `bytes`: 0 or the errno value of the failure (the file is
  // then abandoned).
  int Write(std::string_view bytes);
  // Flushes the bytes to disk and puts the file in place (with a set: stages
  // it into the set): 0 or the errno value of the failure, after which the
  // file saved before is untouched.
  int Commit();
  // Closes and removes the temporary file; the file saved before stays.
  void Abandon();

 private:
  int Fail(int err);

  std::FILE* f_ = nullptr;
  FileSet* set_ = nullptr;
  std::string target_, tmp_;
};

// The file a save of `path` outside a set replaces: the target of a link,
// else `path`.
PX_API std::string ReplacedPath(const std::string& path);

// Replaces the file at `path` (a Linux path) by `bytes`, whole or not at all:
// 0 or the errno value of the failure.
PX_API int ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace px
