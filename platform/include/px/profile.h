// Profile (INI) files with the Windows private-profile behaviour: section and
// key names compare without regard to case, the first match wins, blanks
// around names and values are trimmed, CRLF and LF are both read, a write
// changes only its own line and keeps the file's line ends. Values are bytes.
// A file read again while unchanged on disk is not read twice: its status
// tells whether the text kept from the last read, and the rights found for
// it, still hold.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "px/export.h"

namespace px::profile {

// The value of `key` in `section`, or nothing when the file, the section or
// the key is missing. A value wrapped in matching quotes loses them.
PX_API std::optional<std::string> Get(const std::string& file, std::string_view section,
                                      std::string_view key);

PX_API std::string GetString(const std::string& file, std::string_view section,
                             std::string_view key, std::string_view def);

// For a file a program must be able to rewrite: whether `file` (in the
// Windows form or not, as NativePath reads it) names an entry that exists, is
// not a folder and may be read and written by this process, as its status
// and access rights tell. When it does and `value` is given, `value` gets
// what Get answers for the native path.
PX_API bool GetIfWritable(std::string_view file, std::string_view section, std::string_view key,
                          std::optional<std::string>* value);

// An optional sign and the leading digits ("-5" is -5, "55zz" 55, "zz" 0);
// a missing key gives `def`.
PX_API int32_t GetInt(const std::string& file, std::string_view section, std::string_view key,
                      int32_t def);

// The same integer rule applied to a text.
PX_API int32_t ParseInt(std::string_view text);

// Writes `key`=`value` into `section`. A missing key goes to the end of its
// section, a missing section to the end of the file; a missing file is
// created. A null value removes the key; a null key removes the section.
// Answers false when the file cannot be written; a read-only file (no write
// permission for anyone, or none for this process) is left as it is.
PX_API bool Write(const std::string& file, std::string_view section, const char* key,
                  const char* value);

// Writes several keys of one section as that many Writes in turn would, with
// the file read and replaced once: all of them or, on false, none.
PX_API bool WriteKeys(const std::string& file, std::string_view section,
                      const std::vector<std::pair<std::string, std::string>>& keys);

// A program's own profile in the user's configuration folder:
// $XDG_CONFIG_HOME/<program>.ini, else ~/.config/<program>.ini.
PX_API std::string UserProfilePath(std::string_view program);

// Section names in file order, and the key names of one section.
PX_API std::vector<std::string> Sections(const std::string& file);
PX_API std::vector<std::string> Keys(const std::string& file, std::string_view section);

// The same services over a text held in memory (the file's bytes).
class PX_API Text {
 public:
  explicit Text(std::string bytes = {});
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  void Write(std::string_view section, const char* key, const char* value);
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;
  const std::string& Bytes() const { return bytes_; }

 private:
  struct Line {
    size_t begin, end;  // content, without the line end
    size_t next;        // start of the following line
  };
  std::vector<Line> Lines() const;
  std::string eol() const;
  // What ends the file's last line before more is added: nothing after a
  // line feed, a line feed after a lone CR, else the file's line end.
  std::string LastLineEnd(const std::string& nl) const;
  std::string bytes_;
};

}  // namespace px::profile
