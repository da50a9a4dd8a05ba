/*
 * Reports a running job to a ProgressView as a percentage and collects the user's wish to stop.
 * Create resets the counters and shows the view, Step advances them and returns the cancel state,
 * and Destroy draws 100 percent before hiding. The destructor hides a view that is still open.
 */
#include "navconv/progress.h"

#include <cstdint>
#include <cstdio>

#include "px/clock.h"

namespace navconv {

std::string CaptionText(int32_t stringId, const std::string& name) {
  std::string fmt;
  switch (stringId) {
    case kCaptionRecovery: fmt = "Recovery of %1"; break;
    case kCaptionUpdate: fmt = "Update %1"; break;
    default: fmt = "%1"; break;
  }
  size_t p = fmt.find("%1");
  if (p != std::string::npos) fmt.replace(p, 2, name);
  return fmt;
}

Progress::Progress(ProgressView* view) : view_(view ? view : &null_) {}

Progress::~Progress() {
  if (open_) view_->Hide();
}

void Progress::Create(int32_t total, const std::string& name, int32_t captionId) {
  total_ = total;
  current_ = 0;
  cancel_ = false;
  open_ = true;
  lastDraw_ = px::TickMs();
  view_->Show(CaptionText(captionId, name));
}

int32_t Progress::Percent(int32_t current, int32_t total) {
  if (total <= 0) return 0;
  // Computed in 64 bits, as 30,000,000 * 100 already exceeds int32_t.
  int64_t p = static_cast<int64_t>(current) * 100 / total;
  if (p > 100) p = 100;
  if (p < 0) p = 0;
  return static_cast<int32_t>(p);
}

std::string Progress::PercentText(int32_t percent) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "% 3d%s", percent, "%");
  return buf;
}

void Progress::Draw(int32_t percent) {
  lastDraw_ = px::TickMs();
  view_->Redraw(percent, PercentText(percent));
}

bool Progress::Step(int32_t increment) {
  int64_t next = static_cast<int64_t>(current_) + increment;
  current_ = next > INT32_MAX ? INT32_MAX : (next < INT32_MIN ? INT32_MIN : static_cast<int32_t>(next));
  uint32_t now = px::TickMs();
  // Between the two ends a redraw comes at most about once a second, but Pump below runs on each
  // step, so input is read without one. cancel_ stays set until the next Create.
  if (now - lastDraw_ > 1000 || current_ == 0 || current_ >= total_)
    Draw(Percent(current_, total_));
  ProgressView::Input in = view_->Pump();
  if (in == ProgressView::Input::kEnter || in == ProgressView::Input::kCancel) cancel_ = true;
  return cancel_;
}

void Progress::Destroy() {
  if (!open_) return;
  Draw(100);
  view_->Hide();
  open_ = false;
}

}  // namespace navconv
