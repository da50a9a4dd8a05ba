// The program's frame: a fixed-size window, sized to show every page and the
// row of tabs whole, holding the tabbed sheet of the seven pages and the OK, Cancel and Apply buttons; menu "&Help" and "&About".
#pragma once
#include <QDialog>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "page_form.h"
#include "pxsetup/folders.h"
#include "pxsetup/pages.h"

class QPushButton;
class QTabWidget;

namespace pxsetup_qt {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

class ConfigFrame : public QMainWindow, public px::setup::PageHost {
  Q_OBJECT
 public:
  explicit ConfigFrame(const std::string& file, QWidget* parent = nullptr);
  ~ConfigFrame() override;

  px::setup::ConfigSheet& sheet() { return *sheet_; }
  PageForm* form(int32_t index) const { return forms_[static_cast<size_t>(index)]; }
  QTabWidget* tabs() const { return tabs_; }
  QPushButton* button(int32_t number) const;
  QAction* helpAction() const { return help_; }
  QAction* aboutAction() const { return about_; }

  // Apply: every page written; false (the message shown) when a write failed.
  bool Apply();
  // OK: Apply, then close; the window stays when a write failed.
  void Ok();

  // Replaces the modal folder browser (tests script it).
  using Browser = std::function<std::optional<std::string>(int32_t captionString,
                                                           const std::string& start)>;
  void SetBrowser(Browser b) { browser_ = std::move(b); }
  using DerateRunner = std::function<void(const std::string& file)>;
  void SetDerateRunner(DerateRunner r) { derate_ = std::move(r); }

  std::optional<std::string> BrowseFolder(int32_t captionString, const std::string& start) override;
  void OpenDeratedTable(const std::string& file) override;

 private:
  static constexpr int32_t kTabRowInset = 4;
  QSize FrameSize();

  std::unique_ptr<px::setup::ConfigSheet> sheet_;
  std::array<PageForm*, px::setup::ConfigSheet::kPages> forms_{};
  QTabWidget* tabs_;
  QAction* help_;
  QAction* about_;
  Browser browser_;
  DerateRunner derate_;
  px::setup::DiskFolders disk_;
};

// Start-up: the INI file named by the arguments, refused with its message
// (no frame), or the frame shown on it.
std::unique_ptr<ConfigFrame> StartProgram(int argc, const char* const* argv);

}  // namespace pxsetup_qt
