// A window's pictures put on an X display by the thread that paints them,
// with no Qt call and no wait on the thread that owns the window: a
// connection of its own to the display, a child window laid over the
// whole of the Qt window (its pixels are what the trainee sees; input it
// does not select goes on to the Qt window under it), and the changed
// parts of each image put through a shared-memory segment (MIT-SHM; plain
// image requests where the server cannot share memory, e.g. over a
// network). Everything here, Open included, runs on that one thread.
//
//   auto out = pxqt::X11Present::Open(window.internalWinId(), image.size());  // null: not on X
//   out->Put(image, changed);            // after each image, on the painting thread
//   out->Put(image, out->Exposed());     // what the server lost, now and then
#pragma once
#include <QImage>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <memory>

namespace pxqt {

class X11Present {
 public:
  // True when the process's windows are on an X display (Qt's xcb
  // platform) and this build can put images there; on the Qt thread.
  static bool Possible();
  // Over the X window `parent` (the Qt window's id), `size` pixels: null
  // when the display cannot be reached, the window is not there (yet), or
  // its pixels are not 32-bit xRGB in this machine's byte order, the
  // layout of QImage::Format_RGB32.
  static std::unique_ptr<X11Present> Open(uint64_t parent, QSize size);
  ~X11Present();
  X11Present(const X11Present&) = delete;
  X11Present& operator=(const X11Present&) = delete;

  // Puts `area` of `image` (Format_RGB32) on the window, which takes the
  // image's size first when it differs, and waits until the server has
  // taken the pixels; false once the window or the connection is gone.
  bool Put(const QImage& image, const QRegion& area);
  // The parts of the window the server lost since the last call (it was
  // uncovered or mapped again), without waiting.
  QRegion Exposed();
  // Whether the pixels go through shared memory.
  bool Shared() const;

  struct Impl;

 private:
  explicit X11Present(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace pxqt
