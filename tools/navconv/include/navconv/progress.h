// Progress of the converter's long steps: a caption, a bar with a percentage
// and a cancel flag set by Enter or the Cancel button. The logic lives here;
// a window front implements ProgressView.
#pragma once
#include <cstdint>
#include <string>

namespace navconv {

// Caption strings; %1 is replaced by the name.
constexpr int32_t kCaptionRecovery = 61443;  // "Recovery of %1"
constexpr int32_t kCaptionUpdate = 61461;    // "Update %1"

// The caption text for a string number with %1 replaced by `name`.
std::string CaptionText(int32_t stringId, const std::string& name);

class ProgressView {
 public:
  enum class Input { kNone, kEnter, kCancel };
  virtual ~ProgressView() = default;
  virtual void Show(const std::string& caption) = 0;
  // `percent` 0..100 and its text ("% 3d%s" with "%").
  virtual void Redraw(int32_t percent, const std::string& text) = 0;
  // One pending input of the window, if any.
  virtual Input Pump() = 0;
  virtual void Hide() = 0;
};

// A view that shows nothing and never cancels.
class NullProgressView : public ProgressView {
 public:
  void Show(const std::string&) override {}
  void Redraw(int32_t, const std::string&) override {}
  Input Pump() override { return Input::kNone; }
  void Hide() override {}
};

class Progress {
 public:
  // A null view gets the null view.
  explicit Progress(ProgressView* view);
  ~Progress();
  void Create(int32_t total, const std::string& name, int32_t captionId);
  void SetTotal(int32_t total) { total_ = total; }
  // Adds `increment`, redraws when due, takes one pending input; answers the
  // cancel flag.
  bool Step(int32_t increment);
  // The Cancel button of a window front.
  void Cancel() { cancel_ = true; }
  void Destroy();

  bool cancelled() const { return cancel_; }
  int32_t current() const { return current_; }
  int32_t total() const { return total_; }

  // Percentage of current in total, 0..100 (0 for a total of 0).
  static int32_t Percent(int32_t current, int32_t total);
  static std::string PercentText(int32_t percent);

 private:
  void Draw(int32_t percent);
  NullProgressView null_;
  ProgressView* view_;
  bool open_ = false;
  bool cancel_ = false;
  int32_t total_ = 0, current_ = 0;
  uint32_t lastDraw_ = 0;
};

}  // namespace navconv
