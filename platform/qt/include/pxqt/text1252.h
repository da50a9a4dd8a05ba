// Windows-1252 bytes inside, Unicode only where a widget shows text.
#pragma once
#include <QString>
#include <string>

namespace px::qt {

QString FromCp1252(const std::string& bytes);
// Characters without a Windows-1252 byte become '?'.
std::string ToCp1252(const QString& text);

}  // namespace px::qt
