#include "pxqt/x11_present.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#if PXQT_X11
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#endif

namespace pxqt {

#if PXQT_X11

struct X11Present::Impl {
  xcb_connection_t* c = nullptr;
  xcb_window_t window = 0;  // ours, the Qt window's child
  xcb_gcontext_t gc = 0;
  uint8_t depth = 0;
  QSize size;               // the window's
  size_t maxRequest = 0;    // bytes a request may hold
  bool gone = false;        // the window or the connection was lost
  QRegion lost;             // exposed, not yet asked for
  // The shared segment, the window's size in 32-bit pixels (none: 0).
  bool shm = false;
  xcb_shm_seg_t seg = 0;
  int shmId = -1;
  uint8_t* mem = nullptr;
  size_t memBytes = 0;
  std::vector<uint8_t> rows;  // a band of rows for plain image requests

  ~Impl() {
    if (!c) return;
    DropSegment();
    if (!xcb_connection_has_error(c)) {
      if (gc) xcb_free_gc(c, gc);
      if (window && !gone) xcb_destroy_window(c, window);
      xcb_flush(c);
    }
    xcb_disconnect(c);
  }

  // One round trip: every request before it has been carried out (the
  // server has read the shared pixels). False when the connection broke.
  bool Sync() {
    xcb_generic_error_t* e = nullptr;
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), &e));
    free(e);
    return !xcb_connection_has_error(c);
  }

  void DropSegment() {
    if (!mem) return;
    if (!xcb_connection_has_error(c)) {
      xcb_shm_detach(c, seg);
      Sync();
    }
    shmdt(mem);
    mem = nullptr;
    memBytes = 0;
  }

  // A segment of `bytes`, shared with the server; false (and shm off for
  // good) when the server cannot attach it.
  bool Segment(size_t bytes) {
    DropSegment();
    shmId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shmId < 0) return shm = false;
    void* at = shmat(shmId, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
      shmctl(shmId, IPC_RMID, nullptr);
      return shm = false;
    }
    seg = xcb_generate_id(c);
    xcb_generic_error_t* e = xcb_request_check(c, xcb_shm_attach_checked(c, seg, static_cast<uint32_t>(shmId), 1));
    // Attached (or refused): the segment goes once both sides let it go.
    shmctl(shmId, IPC_RMID, nullptr);
    if (e) {
      free(e);
      shmdt(at);
      return shm = false;
    }
    mem = static_cast<uint8_t*>(at);
    memBytes = bytes;
    return true;
  }

  // The window at the image's size (and the segment with it).
  void Take(QSize s) {
    if (s == size) return;
    const uint32_t wh[] = {static_cast<uint32_t>(s.width()), static_cast<uint32_t>(s.height())};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, wh);
    size = s;
    if (shm) Segment(static_cast<size_t>(s.width()) * static_cast<size_t>(s.height()) * 4);
  }

  void PutShared(const QImage& image, const QRect& r) {
    const int stride = size.width() * 4;
    for (int y = r.top(); y <= r.bottom(); ++y)
      std::memcpy(mem + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(r.left()) * 4,
                  image.constScanLine(y) + r.left() * 4, static_cast<size_t>(r.width()) * 4);
    xcb_shm_put_image(c, window, gc, static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height()),
                      static_cast<uint16_t>(r.left()), static_cast<uint16_t>(r.top()),
                      static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height()),
                      static_cast<int16_t>(r.left()), static_cast<int16_t>(r.top()), depth,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, seg, 0);
  }

  // The events waiting: what the server lost, and whether the window went
  // with its parent (the Qt window closed).
  void Drain() {
    if (xcb_connection_has_error(c)) {
      gone = true;
      return;
    }
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      const uint8_t type = e->response_type & 0x7F;
      if (type == XCB_EXPOSE) {
        const auto* x = reinterpret_cast<const xcb_expose_event_t*>(e);
        if (x->window == window) lost += QRect(x->x, x->y, x->width, x->height);
      } else if (type == 0) {
        const auto* err = reinterpret_cast<const xcb_generic_error_t*>(e);
        if (err->error_code == XCB_WINDOW || err->error_code == XCB_DRAWABLE || err->error_code == XCB_G_CONTEXT)
          gone = true;
      }
      free(e);
    }
  }

  // Bands of rows, each within the largest request the server takes.
  void PutPlain(const QImage& image, const QRect& r) {
    const size_t rowBytes = static_cast<size_t>(r.width()) * 4;
    const int band = std::max<int>(1, static_cast<int>((maxRequest - 64) / rowBytes));
    for (int y0 = r.top(); y0 <= r.bottom(); y0 += band) {
      const int n = std::min(band, r.bottom() + 1 - y0);
      rows.resize(rowBytes * static_cast<size_t>(n));
      for (int k = 0; k < n; ++k)
        std::memcpy(rows.data() + rowBytes * static_cast<size_t>(k), image.constScanLine(y0 + k) + r.left() * 4,
                    rowBytes);
      xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, static_cast<uint16_t>(r.width()),
                    static_cast<uint16_t>(n), static_cast<int16_t>(r.left()), static_cast<int16_t>(y0), 0, depth,
                    static_cast<uint32_t>(rows.size()), rows.data());
    }
  }
};

namespace {

// The visual `id` of the connection's screens when its pixels are
// QImage::Format_RGB32's (xRGB in a 32-bit word of this machine's order).
bool Rgb32Visual(xcb_connection_t* c, xcb_visualid_t id, uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const bool little = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
  if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != little) return false;
  bool bits32 = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == depth) bits32 = f.data->bits_per_pixel == 32;
  if (!bits32) return false;
  for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
    for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
      if (d.data->depth != depth) continue;
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
        if (v.data->visual_id == id)
          return (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR || v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
                 v.data->red_mask == 0xFF0000u && v.data->green_mask == 0xFF00u && v.data->blue_mask == 0xFFu;
    }
  return false;
}

}  // namespace

bool X11Present::Possible() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

std::unique_ptr<X11Present> X11Present::Open(uint64_t parent, QSize size) {
  if (parent == 0 || parent > 0xFFFFFFFFu || size.isEmpty() || size.width() > 0xFFFF || size.height() > 0xFFFF)
    return nullptr;
  auto impl = std::make_unique<Impl>();
  // The display Qt's platform opened: the one DISPLAY names.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return nullptr;
  }
  impl->c = c;
  const auto p = static_cast<xcb_window_t>(parent);
  xcb_get_window_attributes_reply_t* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, p), nullptr);
  xcb_get_geometry_reply_t* geo = xcb_get_geometry_reply(c, xcb_get_geometry(c, p), nullptr);
  const bool fits = attrs && geo && Rgb32Visual(c, attrs->visual, geo->depth);
  if (geo) impl->depth = geo->depth;
  free(attrs);
  free(geo);
  if (!fits) return nullptr;

  // The parent's depth and visual; no background, so that the server
  // leaves what it shows when uncovered (this side puts it again).
  impl->window = xcb_generate_id(c);
  const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_GRAVITY_NORTH_WEST, XCB_EVENT_MASK_EXPOSURE};
  xcb_void_cookie_t made = xcb_create_window_checked(
      c, XCB_COPY_FROM_PARENT, impl->window, p, 0, 0, static_cast<uint16_t>(size.width()),
      static_cast<uint16_t>(size.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
      XCB_CW_BACK_PIXMAP | XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK, values);
  if (xcb_generic_error_t* e = xcb_request_check(c, made)) {
    free(e);
    impl->window = 0;
    return nullptr;
  }
  impl->size = size;
  impl->gc = xcb_generate_id(c);
  const uint32_t noExposures[] = {0};
  xcb_create_gc(c, impl->gc, impl->window, XCB_GC_GRAPHICS_EXPOSURES, noExposures);
  xcb_map_window(c, impl->window);
  impl->maxRequest = static_cast<size_t>(xcb_get_maximum_request_length(c)) * 4;

  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shm_id);
  if (ext && ext->present) {
    xcb_shm_query_version_reply_t* v = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
    impl->shm = v != nullptr;
    free(v);
  }
  if (impl->shm) impl->Segment(static_cast<size_t>(size.width()) * static_cast<size_t>(size.height()) * 4);
  if (!impl->Sync()) return nullptr;
  return std::unique_ptr<X11Present>(new X11Present(std::move(impl)));
}

X11Present::X11Present(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11Present::~X11Present() = default;

bool X11Present::Shared() const { return impl_->shm; }

bool X11Present::Put(const QImage& image, const QRegion& area) {
  Impl& m = *impl_;
  if (m.gone || xcb_connection_has_error(m.c)) return false;
  if (image.format() != QImage::Format_RGB32 || image.isNull() || image.width() > 0xFFFF ||
      image.height() > 0xFFFF)
    return false;
  m.Take(image.size());
  const QRegion parts = area & QRect(QPoint(0, 0), image.size());
  for (const QRect& r : parts) {
    if (m.shm)
      m.PutShared(image, r);
    else
      m.PutPlain(image, r);
  }
  if (!m.Sync()) return false;
  m.Drain();  // the errors the puts caused, if any
  return !m.gone;
}

QRegion X11Present::Exposed() {
  impl_->Drain();
  return std::exchange(impl_->lost, QRegion());
}

#else  // no X libraries in this build: nothing is put on a display

struct X11Present::Impl {};
bool X11Present::Possible() { return false; }
std::unique_ptr<X11Present> X11Present::Open(uint64_t, QSize) { return nullptr; }
X11Present::X11Present(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11Present::~X11Present() = default;
bool X11Present::Put(const QImage&, const QRegion&) { return false; }
QRegion X11Present::Exposed() { return {}; }
bool X11Present::Shared() const { return false; }

#endif

}  // namespace pxqt
